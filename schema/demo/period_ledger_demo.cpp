#include "schema/demo/period_ledger_demo.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "schema/demo/table_writer.h"
#include "schema/vocabulary.h"

namespace qomar::schema::demo {

namespace {

// Contacts of each side that get these documents.
constexpr int kContactsPerSide = 3;
// Estimate voucher tran types of received goods and of outsourced processing, and their reversals.
constexpr int kEstimate = 4000;
constexpr int kEstimateReversal = -4000;
constexpr int kProcessingEstimate = 5;
// t_MakeVouchTemp.FVchInterID of an estimate whose voucher is still to be made.
constexpr int kVoucherNotMade = -1;

// The first contacts of a side that book in the local currency, in demo order.
std::vector<const Contact*> local_contacts(const DemoData& data, bool customer) {
  std::vector<const Contact*> found;
  for (const Contact& c : data.contacts) {
    if (c.customer == customer && c.currency == 1 && static_cast<int>(found.size()) < kContactsPerSide) {
      found.push_back(&c);
    }
  }
  return found;
}

// The account of the contact's first document, so that an offset joins the
// contact's balance line.
int account_of(const DemoData& data, const Contact& contact) {
  for (const Document& d : data.documents) {
    if (d.customer == contact.item_id && d.account_id > 0) return d.account_id;
  }
  return 0;
}

const Period& period_at(const DemoData& data, int year, int period) {
  for (const Period& p : data.calendar) {
    if (p.year == year && p.period == period) return p;
  }
  throw std::logic_error("the demo calendar has no period " + std::to_string(year) + "." + std::to_string(period));
}

// The period after the current one, or the current one when it is the last with documents.
std::pair<int, int> period_after_current(const DemoData& data) {
  if (data.current_year == data.last_year && data.current_period == data.last_period) {
    return {data.current_year, data.current_period};
  }
  return data.current_period == 12 ? std::pair{data.current_year + 1, 1}
                                   : std::pair{data.current_year, data.current_period + 1};
}

// The contact's oldest checked invoice still open by at least `amount` on
// `date`, or -1.
int open_invoice(const DemoData& data, const Contact& contact, Cents amount, Date date) {
  for (size_t d = 0; d < data.documents.size(); ++d) {
    const Document& doc = data.documents[d];
    const bool invoice = doc.type == doc_kind::kSalesInvoice || doc.type == doc_kind::kPurchaseInvoice;
    if (invoice && doc.customer == contact.item_id && doc.checked() && doc.remain >= amount &&
        doc.remain_for >= amount && !(date < doc.date)) {
      return static_cast<int>(d);
    }
  }
  return -1;
}

// Settles `amount` of an invoice in the offset's settlement: its open
// amounts, its plan lines (the earliest due first, with their check details)
// and its lines go down.
void settle_invoice(DemoData& data, int d, Cents amount, Date date, int check_id, int offset_id) {
  Document& invoice = data.documents[d];
  invoice.remain -= amount;
  invoice.remain_for -= amount;
  CheckRow row;
  row.inter_id = static_cast<int>(data.checks.size()) + 1;
  row.check_id = check_id;
  row.document = d;
  row.date = date;
  row.amount = row.amount_for = amount;
  row.transfer_id = offset_id;
  row.explanation = "应收冲应付";
  data.checks.push_back(std::move(row));
  Cents left = amount;
  for (PlanLine& line : data.plans) {
    if (line.document != d || left == 0 || line.remain == 0) continue;
    const Cents take = std::min(left, line.remain);
    data.check_details.push_back(CheckDetail{check_id, d, line.date, date, line.remain, line.remain_for,
                                             line.remain - take, line.remain_for - take});
    line.remain -= take;
    line.remain_for -= take;
    left -= take;
  }
  left = amount;
  for (DocumentLine& line : invoice.lines) {
    const Cents take = std::min(left, line.remain);
    line.remain -= take;
    line.remain_for -= take;
    left -= take;
  }
}

}  // namespace

void add_offsets(DemoData& data) {
  const std::vector<const Contact*> customers = local_contacts(data, true);
  const std::vector<const Contact*> suppliers = local_contacts(data, false);
  const auto [next_year, next_period] = period_after_current(data);
  // One offset in the current (closed) period and one after it, each booked
  // on both sides of a customer and a supplier of the same company.
  const std::pair<int, int> periods[] = {{data.current_year, data.current_period}, {next_year, next_period}};
  int number = 0;
  for (size_t i = 0; i < customers.size() && i < suppliers.size(); ++i) {
    const auto [year, period] = periods[i % 2];
    const Cents amount = 5000 + 2500 * static_cast<Cents>(i);  // 50.00, 75.00, 100.00
    const Date date = period_at(data, year, period).end;
    // The offset settles an open invoice on each side in one settlement; without
    // one on either side it is not booked.
    const int sale = open_invoice(data, *customers[i], amount, date);
    const int purchase = open_invoice(data, *suppliers[i], amount, date);
    if (sale < 0 || purchase < 0) continue;
    int check_id = 0;
    for (const CheckRow& row : data.checks) check_id = std::max(check_id, row.check_id);
    ++check_id;
    for (const Contact* contact : {customers[i], suppliers[i]}) {
      Document d;
      d.id = static_cast<int>(data.documents.size()) + 1;
      d.rp = contact->customer ? 1 : 0;
      d.type = doc_kind::kOffset;
      d.number = "DX" + std::to_string(++number);
      d.date = date;
      d.year = year;
      d.period = period;
      d.customer = contact->item_id;
      d.item_class = contact->customer ? item_class::kCustomer : item_class::kSupplier;
      d.department = contact->department;
      d.employee = contact->employee;
      d.amount = d.amount_for = d.remain = d.remain_for = amount;
      d.explanation = contact->customer ? "应收冲应付" : "应付冲应收";
      d.account_id = account_of(data, *contact);
      const int offset_id = d.id;
      data.documents.push_back(std::move(d));
      settle_invoice(data, contact->customer ? sale : purchase, amount, date, check_id, offset_id);
    }
  }
}

namespace {

// Numbers the vouchers of the estimates after the register's vouchers, per period.
class EstimateVouchers {
 public:
  EstimateVouchers(db::Connection& connection, const DemoData& data)
      : vouchers_(connection, "t_Voucher", {"FVoucherID", "FNumber", "FGroupID", "FDate", "FYear", "FPeriod"}),
        entries_(connection, "t_VoucherEntry", {"FVoucherID", "FAccountID"}),
        data_(data) {
    for (const Voucher& v : data.vouchers) {
      last_id_ = std::max(last_id_, v.id);
      last_number_[{v.year, v.period}] = std::max(last_number_[{v.year, v.period}], v.number);
    }
  }

  // A voucher of the last day of the period, debiting stock and crediting `account`.
  int add(int year, int period, int account) {
    const int id = ++last_id_;
    vouchers_.integer(id).integer(++last_number_[{year, period}]).integer(kVoucherGroup);
    vouchers_.date(period_at(data_, year, period).end).integer(year).integer(period).end_row();
    entries_.integer(id).integer(kStockAccount).end_row();
    entries_.integer(id).integer(account).end_row();
    return id;
  }

  void flush() {
    vouchers_.flush();
    entries_.flush();
  }

 private:
  TableWriter vouchers_, entries_;
  const DemoData& data_;
  int last_id_ = 0;
  std::map<std::pair<int, int>, int> last_number_;
};

}  // namespace

void write_stock_estimates(db::Connection& connection, const DemoData& data) {
  const db::Rowset largest = db::first_rowset(connection.execute("select coalesce(max(FInterID), 0) from ICStockBill"));
  int next_id = static_cast<int>(std::get<int64_t>(largest.rows.at(0).at(0)));
  EstimateVouchers vouchers(connection, data);

  auto bills =
      TableWriter(connection, "ICStockBill",
                  {"FInterID", "FBillNo", "FDate", "FTranType", "FSupplyID", "FDeptID", "FEmpID", "FCurrencyID",
                   "FStatus", "FCancellation", "FVchInterID", "FCussentAcctID", "FExplanation"});
  auto lines = TableWriter(connection, "ICStockBillEntry",
                           {"FInterID", "FEntryID", "FQty", "FAmount", "FConsignAmount", "FProcessCost"});
  auto hooks = TableWriter(connection, "icHookRelations",
                           {"FIBInterID", "FEntryID", "FIBTag", "FGroupNo", "FHookQty", "FEquityHook", "FYear",
                            "FPeriod", "FTranType", "FCustID", "FSupplyID"});
  auto estimates =
      TableWriter(connection, "t_MakeVouchTemp", {"FSCBillInterID", "FTranType", "FYear", "FPeriod", "FVchInterID"});

  const Period& current = period_at(data, data.current_year, data.current_period);
  const auto [next_year, next_period] = period_after_current(data);
  const auto bill = [&](const Contact& contact, int tran_type, const std::string& number, int64_t quantity,
                        Cents amount, Cents consign, Cents process_cost) {
    const int id = ++next_id;
    bills.integer(id).text(number).date(current.end).integer(tran_type).integer(contact.item_id);
    bills.integer(contact.department).integer(contact.employee).integer(1).integer(1).integer(0).null();
    bills.integer(account_of(data, contact));
    bills.text(tran_type == stock_bill::kSalesDelivery ? "未开票出库" : "暂估入库").end_row();
    lines.integer(id).integer(1).integer(quantity).money(amount).money(consign).money(process_cost).end_row();
    return id;
  };

  int n = 0;
  for (const Contact* c : local_contacts(data, true)) {
    ++n;
    const Cents sales = 100000 + 25000 * n;  // 1,250.00 and up
    const int id = bill(*c, stock_bill::kSalesDelivery, "XOUT" + std::to_string(n), 10, sales * 4 / 5, sales, 0);
    // The first delivery is partly invoiced: 4 of its 10 pieces are hooked to an invoice.
    if (n == 1) {
      hooks.integer(id).integer(1).integer(1).integer(id).integer(4).integer(0).integer(data.current_year);
      hooks.integer(data.current_period).integer(stock_bill::kSalesDelivery).integer(c->item_id).integer(0).end_row();
    }
  }
  // The first two estimates (the first reversed in the next period, when its
  // invoice comes) and the processing estimate have their vouchers; the last
  // estimate's voucher is not made yet, and every ledger counts it before its
  // range.
  n = 0;
  for (const Contact* c : local_contacts(data, false)) {
    ++n;
    const Cents cost = 80000 + 20000 * n;  // 1,000.00 and up
    const int account = account_of(data, *c);
    const int id = bill(*c, stock_bill::kPurchaseReceipt, "XIN" + std::to_string(n), 20, cost, 0, 0);
    const int voucher =
        n < kContactsPerSide ? vouchers.add(data.current_year, data.current_period, account) : kVoucherNotMade;
    estimates.integer(id).integer(kEstimate).integer(data.current_year).integer(data.current_period);
    estimates.integer(voucher).end_row();
    if (n == 1) {
      estimates.integer(id).integer(kEstimateReversal).integer(next_year).integer(next_period);
      estimates.integer(vouchers.add(next_year, next_period, account)).end_row();
      const int processing = bill(*c, stock_bill::kProcessingReceipt, "XWW" + std::to_string(n), 5, 30000, 0, 12000);
      estimates.integer(processing).integer(kProcessingEstimate).integer(data.current_year);
      estimates.integer(data.current_period).integer(vouchers.add(data.current_year, data.current_period, account));
      estimates.end_row();
    }
  }
  bills.flush();
  lines.flush();
  hooks.flush();
  estimates.flush();
  vouchers.flush();
}

}  // namespace qomar::schema::demo
