/*
 * Produces the GetARInt interest report. It reads the options, adds the rights and company filters
 * to the document statement, and reads the matching documents (or plan lines) on an uncommitted
 * connection. Lines arrive ordered by customer, number, id and date. The loop writes one row per
 * document: in plan mode it folds a document's adjacent plan lines into one base, otherwise it
 * uses the document's own amounts. A change of customer id first writes the running subtotal. A
 * total row follows when there are two or more customers.
 */
#include "analysis/interest/interest.h"

#include <vector>

#include "analysis/interest/base.h"
#include "analysis/interest/options.h"
#include "analysis/interest/result.h"
#include "analysis/interest/sql.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "frame/rights_filter.h"
#include "frame/rowset_columns.h"
#include "frame/scope_filters.h"
#include "platform/object_context.h"
#include "platform/variant.h"
#include "schema/vocabulary.h"

namespace qomar::analysis {

namespace {

namespace kind = schema::doc_kind;

// A row of the document statement.
struct InterestLine {
  // These fields mirror the statement's columns. In plan mode, date, remain and amount come from
  // the plan line rather than the document.
  int32_t document_id = 0;
  int32_t customer_id = 0;
  std::string number;
  int32_t type = 0;
  db::Decimal annual_rate;
  std::string currency;
  std::string customer_number;
  std::string customer_name;
  std::string employee_number;
  std::string employee_name;
  Date date;
  frame::MoneyPair remain;
  frame::MoneyPair amount;
};

std::vector<InterestLine> read_lines(const db::Rowset& rows) {
  const frame::RowsetColumns c(rows);
  std::vector<InterestLine> lines;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    InterestLine l;
    l.document_id = c.integer(i, "FID");
    l.customer_id = c.integer(i, "FCustomer");
    l.number = c.text(i, "FNumber");
    l.type = c.integer(i, "FType");
    const db::Value& rate = c.value(i, "FInterestRate");
    const auto* exact = std::get_if<db::Decimal>(&rate);
    // A decimal rate is kept exactly. Any other column type is converted through a currency value.
    l.annual_rate = exact ? *exact : Variant::from_db(rate).to_currency("FInterestRate").to_decimal();
    l.currency = c.text(i, "FCurrencyName");
    l.customer_number = c.text(i, "FCustomerNumber");
    l.customer_name = c.text(i, "FCustomerName");
    l.employee_number = c.text(i, "FEmployeeNumber");
    l.employee_name = c.text(i, "FEmployeeName");
    l.date = Variant::from_db(c.value(i, "FDate")).to_date("FDate").date_only();
    l.remain = c.money_pair(i, "FRemainAmount", "FRemainAmountFor");
    l.amount = c.money_pair(i, "FAmount", "FAmountFor");
    lines.push_back(std::move(l));
  }
  return lines;
}

struct KindCaption {
  std::string caption;
  bool with_number = false;
};
// Opening-balance kinds get the caption without the document number. Unknown types get an empty
// caption and no number.
KindCaption kind_caption(int32_t type, bool arp, const std::string& language) {
  switch (type) {
    case kind::kOtherReceivable:
    case kind::kOtherPayable: return {frame::GetCaption(arp ? "应收单" : "应付单", language), true};
    case kind::kSalesInvoice:
    case kind::kPurchaseInvoice: return {frame::GetCaption(arp ? "销售发票" : "采购发票", language), true};
    case kind::kInitialOtherReceivable:
    case kind::kInitialOtherPayable: return {frame::GetCaption(arp ? "应收单" : "应付单", language), false};
    case kind::kInitialSalesInvoice:
    case kind::kInitialPurchaseInvoice: return {frame::GetCaption(arp ? "销售发票" : "采购发票", language), false};
    default: return {};
  }
}

// The annual rate in per cent as a daily fraction (a 360-day year).
double daily_rate(const db::Decimal& annual_rate) {
  double divisor = 36000;
  for (int i = 0; i < annual_rate.scale; ++i) divisor *= 10;
  return static_cast<double>(annual_rate.units) / divisor;
}

// Only the name and interest are set, so sum rows have zero base, zero days and empty dates.
InterestRow sum_row(const std::string& caption, frame::MoneyPair interest) {
  InterestRow row;
  row.name = caption;
  row.interest = interest;
  return row;
}

}  // namespace

std::shared_ptr<Recordset> GetARInt(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                    const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetARInt", arp);
  const InterestOptions o = read_interest_options(prop);
  const frame::CDataSource& ds = call.ds();

  InterestSqlParts parts;
  parts.arp = arp;
  parts.rights_conditions = frame::BuildRightsFilter(ds, frame::kRightsContact, "c", false) +
                            frame::BuildRightsFilter(ds, frame::kRightsDepartment, "c", false) +
                            frame::BuildRightsFilter(ds, frame::kRightsEmployee, "c", false);
  parts.company_filter = frame::BuildCompanyFilter(ds, o.region, o.trade, "c", false, o.region, o.trade, false, true);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  const std::vector<InterestLine> lines = read_lines(frame::query_rows(*cn, interest_documents_sql(o, parts)));

  const frame::ResultTable<InterestRow>& columns = interest_columns();
  std::shared_ptr<Recordset> result = columns.make_recordset();
  // This counts every written row, sum rows included.
  int64_t rows_written = 0;
  auto write = [&](const InterestRow& row) {
    columns.write(*result, row);
    ++rows_written;
  };

  frame::MoneyPair customer_interest;
  frame::MoneyPair total_interest;
  bool second_customer = false;
  const InterestLine* previous = nullptr;
  const std::string subtotal = frame::GetCaption("小计", call.language);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const InterestLine& l = lines[i];
    // Customers are told apart by id, not by number.
    const bool new_customer = !previous || previous->customer_id != l.customer_id;
    // The previous customer's subtotal goes out before the first row of the next customer.
    if (previous && new_customer) {
      write(sum_row(subtotal, customer_interest));
      customer_interest = {};
      second_customer = true;
    }
    InterestRow row;
    // Number and name appear only on a customer's first row.
    if (new_customer) {
      row.number = l.customer_number;
      row.name = l.customer_name;
    }
    const KindCaption caption = kind_caption(l.type, arp, call.language);
    row.bill_type = caption.caption;
    row.bill_number = caption.with_number ? l.number : "";
    row.employee_number = l.employee_number;
    row.employee_name = l.employee_name;
    row.currency = l.currency;
    row.daily_rate = daily_rate(l.annual_rate);
    // In plan mode these come from the document's first plan line.
    row.start_date = o.start_of(l.date);
    row.end_date = o.date_to;
    row.days = static_cast<int32_t>(Date::days_between(*row.start_date, o.date_to));

    // Plan lines of one document are adjacent because of the statement's order by FID and date.
    // Each line contributes its amount times the days from its own start. Setting i to last - 1
    // lets the loop's increment land on the next document.
    if (o.from_plan()) {
      // The plan lines of one document end in one row.
      frame::MoneyPair base;
      std::size_t last = i;
      for (; last < lines.size() && lines[last].document_id == l.document_id; ++last) {
        const int64_t days = Date::days_between(o.start_of(lines[last].date), o.date_to);
        const frame::MoneyPair amount = o.include_check ? lines[last].amount : lines[last].remain;
        base += frame::MoneyPair{amount.local * days, amount.foreign * days};
      }
      // With settlements included, full amounts are counted and the amount-days that the
      // settlements no longer earn are taken off.
      if (o.include_check) base -= GetPlanCheckBase(*cn, l.document_id, o);
      row.base = base;
      i = last - 1;
    } else if (o.start_type == kInterestFromDocument) {
      if (o.include_check) {
        row.base = GetDocIntBase(*cn, {l.document_id, l.amount, l.remain.foreign, l.date}, o);
      } else {
        row.base = {l.remain.local * row.days, l.remain.foreign * row.days};
      }
    }
    // Local and foreign interest are computed and rounded separately.
    row.interest = {interest_of(row.base.local, l.annual_rate), interest_of(row.base.foreign, l.annual_rate)};
    customer_interest += row.interest;
    total_interest += row.interest;
    write(row);
    previous = &l;
  }
  // A single document row gets no subtotal, and no rows means none either.
  if (rows_written > 1) write(sum_row(subtotal, customer_interest));
  // The total appears only when at least two customers were listed.
  if (second_customer) write(sum_row(frame::GetCaption("合计", call.language), total_interest));
  cn->close();
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::analysis
