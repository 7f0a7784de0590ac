#include "ledgers/subsidiary/subsidiary_ledger.h"

#include <optional>
#include <vector>

#include "frame/caption.h"
#include "frame/frame_errors.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/rights_filter.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "ledgers/subsidiary/balance.h"
#include "ledgers/subsidiary/documents.h"
#include "ledgers/subsidiary/options.h"
#include "ledgers/subsidiary/result.h"
#include "ledgers/subsidiary/sql.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"
#include "schema/vocabulary.h"

namespace qomar::ledgers {

namespace doc_kind = schema::doc_kind;
namespace pre = schema::pre;

namespace {

using frame::YearPeriod;

using frame::query_rows;

// A pair of sums read back from a query; NULL counts as 0.
frame::MoneyPair query_money_pair(db::Connection& cn, const std::string& sql, std::string_view local,
                                  std::string_view foreign) {
  const db::Rowset rows = query_rows(cn, sql);
  if (rows.rows.empty()) return {};
  return frame::RowsetColumns(rows).money_pair(0, local, foreign);
}

// An IC module setting ("StartYear", "StartPeriod"); 0 when it is missing or
// not a whole number.
int32_t ic_setting(db::Connection& cn, std::string_view key) {
  const db::Rowset rows =
      query_rows(cn, "select * from t_SystemProfile where fkey='" + frame::sql_escape(key) + "' and FCategory='IC' ");
  if (rows.rows.empty()) return 0;
  const std::string value = frame::RowsetColumns(rows).text(0, "FValue");
  return frame::parse_int32(value).value_or(0);
}

YearPeriod previous_period(YearPeriod p) { return {p.year, p.period - 1}; }

struct Captions {
  std::string opening;
  std::string period;
  std::string year_to_date;
};

struct Totals {
  frame::MoneyPair charges;
  frame::MoneyPair settlements;
  frame::MoneyPair discount;
};

SubLdgRow opening_row(const std::string& caption, frame::MoneyPair balance) {
  SubLdgRow row;
  row.bill_type = "";
  row.number = "";
  row.contract_no = "";
  row.explanation = caption;
  row.balance = balance;
  row.bill_id = 0;
  row.type = 0;
  row.pre = 0;
  row.imported = false;
  row.voucher_no = "";
  row.currency_name = "";
  return row;
}

SubLdgRow total_row(const std::string& caption, const Totals& totals, std::optional<frame::MoneyPair> balance) {
  SubLdgRow row;
  row.explanation = caption;
  row.charges = totals.charges;
  row.settlements = totals.settlements;
  row.discount = totals.discount;
  row.balance = balance;
  return row;
}

}  // namespace

std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetSubLdg", arp);
  return run_subsidiary_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_subsidiary_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const SubLdgOptions o = read_sub_ldg_options(prop);

  SubLdgQueryParts parts;
  parts.arp = arp;
  parts.start = o.start;
  parts.end = o.end;
  if (o.by_date && frame::IsEarEapSub(ds)) {
    parts.start.period = frame::GetYearPeriod(ds, o.date_from, parts.start.year);
    parts.end.period = frame::GetYearPeriod(ds, o.date_to, parts.end.year);
  }
  const YearPeriod start = parts.start;
  const YearPeriod use = frame::ReadUsePeriod(ds, arp);
  int32_t current_year = 0;
  if (o.bill_type == kBillTypeAdvances || o.bill_type == kBillTypeBills) {
    const char* key = arp ? "FARCurYear" : "FAPCurYear";
    current_year = frame::ReadSysProfile(ds, key, "ARP").to_long(key);
  }
  parts.periods_per_year = frame::GetMaxPeriod(ds);
  parts.rights_joins = frame::BuildRightsFilter(ds, frame::kRightsContact, "t_rp_contact", true) +
                       frame::BuildRightsFilter(ds, frame::kRightsDepartment, "t_rp_contact", true) +
                       frame::BuildRightsFilter(ds, frame::kRightsEmployee, "t_rp_contact", true);
  const Captions captions{frame::GetCaption("期初余额", call.language), frame::GetCaption("本期合计", call.language),
                          frame::GetCaption("本年累计", call.language)};

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  if (o.include_est) {
    parts.ic_start_year = ic_setting(*cn, "StartYear");
    if (parts.ic_start_year >= 1) parts.ic_start_period = ic_setting(*cn, "StartPeriod");
  }
  const SubLdgSql sql(o, parts);
  const std::vector<SubLdgDocument> documents =
      read_sub_ldg_documents(query_rows(*cn, sql.document_query()), o.with_currency_name());
  cn->execute(
      " if exists (select * from sysobjects where id = object_id(N'[dbo].[TTempSubTable]') and "
      "OBJECTPROPERTY(id, N'IsUserTable') = 1) drop table [dbo].[TTempSubTable]");

  // Documents dated before the date range are not listed; those of the
  // start period or later correct the opening balance.
  std::size_t next = 0;
  PreDateAmounts pre_date;
  if (o.by_date) {
    for (; next < documents.size(); ++next) {
      const SubLdgDocument& d = documents[next];
      if (!d.date || !(*d.date < o.date_from)) break;
      if (sql.index_of(d.period) < sql.start_index()) continue;
      const PreDateAmounts a = pre_date_amounts(d, o.bill_type);
      pre_date.charges += a.charges;
      pre_date.settlements += a.settlements;
    }
  }
  const std::optional<YearPeriod> first_listed =
      next < documents.size() ? std::optional<YearPeriod>(documents[next].period) : std::nullopt;

  ContactScope scope;
  scope.arp = arp;
  scope.bill_type = o.bill_type;
  scope.customer_id = o.customer_id;
  scope.dept_emp = o.scope;
  scope.currency_id = o.currency_id;
  scope.periods_per_year = parts.periods_per_year;
  const char* current_year_key = arp ? "FARCurYear" : "FAPCurYear";
  const char* current_period_key = arp ? "FARCurPeriod" : "FAPCurPeriod";
  scope.current = {frame::ReadSysProfile(ds, current_year_key, "ARP").to_long(current_year_key),
                   frame::ReadSysProfile(ds, current_period_key, "ARP").to_long(current_period_key)};

  frame::MoneyPair opening;
  ChargesAndSettlements ytd;
  if (o.bill_type == kBillTypeBills || o.bill_type == kBillTypeAll) {
    const YearPeriod at = frame::clamp_start_period(first_listed.value_or(start), use);
    opening = opening_balance(*cn, scope, at, o.include_not_check);
    if (o.bill_type == kBillTypeBills) {
      opening += query_money_pair(*cn, sql.remaining_advances_sql(true, 0), "FAmount", "FAmountFor");
    }
    if (!first_listed) {
      if (use >= start) {
        ytd = year_to_date(*cn, scope, use, o.include_not_check, false);
      } else if (start.period > 1) {
        ytd = year_to_date(*cn, scope, previous_period(start), o.include_not_check, false);
      }
    } else if (*first_listed <= use) {
      // The walk adds the period's unchecked documents itself.
      ytd = year_to_date(*cn, scope, *first_listed, o.include_not_check, true);
    } else if (first_listed->period >= 2) {
      // Everything up to and including the period before the first listed one.
      ytd = year_to_date(*cn, scope, previous_period(*first_listed), o.include_not_check, false);
    }
  } else if (o.bill_type == kBillTypeAdvances) {
    opening = -query_money_pair(*cn, sql.remaining_advances_sql(false, 0), "FAmount", "FAmountFor");
    ytd.settlements = query_money_pair(*cn, sql.remaining_advances_sql(false, current_year), "FAmount", "FAmountFor");
  }
  if (sql.estimates_included()) {
    const Currency estimates = query_money_pair(*cn, sql.estimate_opening_sql(), "FAmt", "FAmt").local;
    opening += frame::MoneyPair{estimates, estimates};
  }
  if (o.by_date) opening += pre_date.charges - pre_date.settlements;

  const frame::ResultTable<SubLdgRow>& columns = sub_ldg_columns();
  std::shared_ptr<Recordset> result =
      o.with_currency_name() ? columns.make_recordset() : columns.make_recordset({"FCurrencyName"});
  columns.write(*result, opening_row(captions.opening, opening));

  frame::MoneyPair balance = opening;
  Totals period_totals;
  Totals ytd_totals{ytd.charges, ytd.settlements, {}};
  std::optional<YearPeriod> previous;
  DocumentRowContext context{arp, o.bill_type, call.language, {}, cn.get()};
  for (; next < documents.size(); ++next) {
    const SubLdgDocument& d = documents[next];
    context.applied = {};
    if (o.bill_type == kBillTypeBills && (d.pre == pre::kAdvance || d.pre == pre::kRefund)) {
      const bool refund = d.pre == pre::kRefund;
      context.applied = query_money_pair(*cn, sql.applications_sql(d.id, refund), "FCheckAmt", "FCheckAmtFor");
      if (!refund && (context.applied.local.is_zero() || context.applied.foreign.is_zero())) continue;
      if (refund && (d.amount.local == -context.applied.local || d.amount.foreign == -context.applied.foreign)) {
        continue;
      }
    }
    // A document dated after the range is left out; later ones may still fall in it.
    if (o.by_date && d.date && o.date_to < *d.date) continue;

    if (previous && d.period != *previous) {
      columns.write(*result, total_row(captions.period, period_totals, std::nullopt));
      columns.write(*result,
                    total_row(captions.year_to_date, {ytd_totals.charges, ytd_totals.settlements, {}}, std::nullopt));
      period_totals = {};
      if (d.period.year != previous->year) ytd_totals = {};
    }

    SubLdgRow row = document_row(d, context);
    period_totals.charges += row.charges;
    period_totals.settlements += row.settlements;
    period_totals.discount += row.discount;
    // The balance rows of the use period already hold its checked documents.
    const bool in_use_period_balance = d.checked() && d.period == use && d.type != doc_kind::kEstimate;
    if (!in_use_period_balance) {
      ytd_totals.charges += row.charges;
      ytd_totals.settlements += row.settlements;
    }
    balance += row.charges - row.settlements;
    row.balance = balance;
    columns.write(*result, row);
    previous = d.period;
  }

  columns.write(*result, total_row(captions.period, period_totals, balance));
  columns.write(*result,
                total_row(captions.year_to_date, {ytd_totals.charges, ytd_totals.settlements, {}}, std::nullopt));
  cn->close();
  result->move_first();
  return result;
}

void GetUnCkeckInit(const std::shared_ptr<frame::CDataSource>& data_source, Currency& mMustAmount,
                    Currency& mMustAmountFor, Currency& mRPAmount, Currency& mRPAmountFor, int32_t iBillType,
                    int32_t CustomerID, int32_t DepartmentID, const std::string& DepartmentNumber, int32_t EmployeeID,
                    int32_t CurrencyID, int32_t iYear, int32_t iPeriod, bool arp, bool bFlag, bool bQueryByManager) {
  if (!data_source) {
    throw AutomationError(
        hresult::kObjectRequired, std::string(frame::kLibrarySource),
        "NewLedger.GetUnCkeckInit needs the data source of an earlier report call on the same object");
  }
  ContactScope scope;
  scope.arp = arp;
  scope.bill_type = iBillType;
  scope.customer_id = CustomerID;
  scope.dept_emp = {DepartmentID, DepartmentNumber, EmployeeID, bQueryByManager};
  scope.currency_id = CurrencyID;
  std::unique_ptr<db::Connection> cn = data_source->UnCommittedConnection();
  const ChargesAndSettlements sums = sum_unchecked(*cn, scope, iYear, iPeriod, bFlag);
  cn->close();
  mMustAmount = sums.charges.local;
  mMustAmountFor = sums.charges.foreign;
  mRPAmount = sums.settlements.local;
  mRPAmountFor = sums.settlements.foreign;
}

}  // namespace qomar::ledgers
