#include "schema/demo/contracts_demo.h"

#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>

#include "schema/demo/calendar.h"
#include "schema/demo/table_writer.h"
#include "schema/vocabulary.h"

namespace qomar::schema::demo {

namespace {

// Contract types (t_RP_SystemEnum).
constexpr int kSalesContract = 1101;
constexpr int kPurchaseContract = 1102;
// Contracts per side with documents; one more of each side has none.
constexpr int kCustomerContracts = 6;
constexpr int kSupplierContracts = 3;
// Hooks of a stock bill line to an invoice (icHookRelations.FIBTag).
constexpr int kHookedToInvoice = 1;

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The first audited invoice of the contact with product lines.
const Document* first_invoice(const DemoData& data, const Contact& contact) {
  const int kind = contact.customer ? doc_kind::kSalesInvoice : doc_kind::kPurchaseInvoice;
  for (const Document& d : data.documents) {
    if (d.customer == contact.item_id && d.type == kind && !d.is_init && d.checked() && !d.lines.empty() &&
        d.lines.front().product > 0) {
      return &d;
    }
  }
  return nullptr;
}

// The row of the invoice in the first settlement of it by a receipt or payment
// (ordinary or an advance), and that receipt's document; {nullptr, nullptr}
// when no receipt settled it.
std::pair<const CheckRow*, const Document*> first_settlement_of(const DemoData& data, const Document& invoice) {
  for (size_t i = 0; i < data.checks.size(); ++i) {
    const CheckRow& row = data.checks[i];
    if (data.documents[row.document].id != invoice.id) continue;
    // The settling document is the last row of its settlement.
    size_t last = i;
    while (last + 1 < data.checks.size() && data.checks[last + 1].check_id == row.check_id) ++last;
    const Document& paid_by = data.documents[data.checks[last].document];
    const bool receipt = paid_by.type == doc_kind::kReceipt || paid_by.type == doc_kind::kPayment;
    if (receipt && paid_by.bill_id > 0 && paid_by.pre != pre::kRefund && paid_by.checked()) return {&row, &paid_by};
  }
  return {nullptr, nullptr};
}

// The last day of the demo's current (last closed) period.
Date current_period_end(const DemoData& data) {
  for (const Period& p : data.calendar) {
    if (p.year == data.current_year && p.period == data.current_period) return p.end;
  }
  throw std::logic_error("the demo calendar has no current period " + std::to_string(data.current_year) + "." +
                         std::to_string(data.current_period));
}

class ContractWriter {
 public:
  ContractWriter(db::Connection& connection, const DemoData& data)
      : connection_(connection),
        data_(data),
        contracts_(table("t_RPContract",
                         {"FContractID", "FContractNo", "FContractName", "FContractTypeID", "FCustomer", "FDepartment",
                          "FEmployee", "FCurrencyID", "FExchangeRate", "FTotalAmountFor", "FDate", "FStatus", "FRP"})),
        lines_(table("t_RPContractEntry", {"FEntryID", "FDetailID", "FContractID", "FIndex", "FProductID", "FUnitID",
                                           "FQuantity", "FAmountIncludeTaxFor"})),
        sales_orders_(table("SEOrder", {"FInterID", "FBillNo", "FDate", "FContractID", "FCustID", "FCurrencyID",
                                        "FExchangeRate", "FStatus", "FCancellation"})),
        sales_order_lines_(table("SEOrderEntry", {"FInterID", "FEntryID", "FItemID", "FQty", "FFinalAmount",
                                                  "FSourceEntryID", "FAmount", "FTaxAmt"})),
        purchase_orders_(table("POOrder", {"FInterID", "FBillNo", "FDate", "FContractID", "FSupplyID", "FCurrencyID",
                                           "FExchangeRate", "FStatus", "FCancellation"})),
        purchase_order_lines_(table("POOrderEntry", {"FInterID", "FEntryID", "FItemID", "FQty", "FAmount", "FTaxRate",
                                                     "FSourceEntryID", "FTaxAmount"})),
        stock_bills_(
            table("ICStockBill", {"FInterID", "FBillNo", "FDate", "FTranType", "FSupplyID", "FDeptID", "FEmpID",
                                  "FCussentAcctID", "FCurrencyID", "FStatus", "FCancellation", "FOrderInterID"})),
        stock_lines_(table("ICStockBillEntry", {"FInterID", "FEntryID", "FItemID", "FUnitID", "FQty", "FAmount",
                                                "FConsignAmount", "FSourceEntryID"})),
        hooks_(table("icHookRelations", {"FIBInterID", "FEntryID", "FIBTag", "FGroupNo", "FHookQty", "FEquityHook",
                                         "FYear", "FPeriod", "FTranType", "FCustID", "FSupplyID"})),
        receipt_lines_(table("t_rp_arbillofsh", {"FBillID", "FIndex", "FAccountID", "FSettleAmount", "FSettleAmountFor",
                                                 "FDiscount", "FDiscountFor", "FRemainAmount", "FRemainAmountFor",
                                                 "FContractNo", "FContractEntryID", "FID_SRC", "FQuantity"})),
        check_lines_(table("t_rp_checkentry",
                           {"FInterID", "FID", "FContactID", "FType", "FIsInit", "FBillID", "FEntryID", "FInvoiceID",
                            "FItemID", "FUnitID", "FCheckAmount", "FCheckAmountFor", "FCheckQuantity", "FBillID_SRC",
                            "FEntryID_SRC", "FType_SRC", "FIsInit_SRC", "FContractNo", "FContractEntryID"})) {}

  void write() {
    auto types = table("t_RP_SystemEnum", {"FItemID", "FName"});
    types.integer(kSalesContract).text("销售合同").end_row();
    types.integer(kPurchaseContract).text("采购合同").end_row();
    types.flush();

    int customers = 0, suppliers = 0;
    for (const Contact& contact : data_.contacts) {
      int& count = contact.customer ? customers : suppliers;
      const int wanted = contact.customer ? kCustomerContracts : kSupplierContracts;
      if (count > wanted) continue;
      const Document* invoice = first_invoice(data_, contact);
      if (!invoice) continue;
      ++count;
      if (count <= wanted) {
        executed_contract(contact, *invoice, count);
      } else {
        contract_header(contact, *invoice, count);  // no documents at all
      }
    }
    for (TableWriter* t :
         {&contracts_, &lines_, &sales_orders_, &sales_order_lines_, &purchase_orders_, &purchase_order_lines_,
          &stock_bills_, &stock_lines_, &hooks_, &receipt_lines_, &check_lines_}) {
      t->flush();
    }
    for (const std::string& statement : links_) connection_.execute(statement);
    connection_.execute("update t_RPContractEntry set FQuantity_Base=FQuantity");
  }

 private:
  TableWriter table(std::string_view name, const std::vector<std::string_view>& columns) {
    return TableWriter(connection_, name, columns, {});
  }

  static std::string contract_number(const Contact& contact, int n) {
    return std::string(contact.customer ? "HTS" : "HTP") + two_digits(n);
  }

  // The contract, worth half as much again as the invoice it is built on.
  int contract_header(const Contact& contact, const Document& invoice, int n) {
    const int id = ++contract_ids_;
    contracts_.integer(id).text(contract_number(contact, n));
    contracts_.text(data_.item(contact.item_id).name + (contact.customer ? " 供货合同" : " 采购合同"));
    contracts_.integer(contact.customer ? kSalesContract : kPurchaseContract).integer(contact.item_id);
    contracts_.integer(invoice.department).integer(invoice.employee).integer(invoice.currency).rate(invoice.rate);
    contracts_.money(invoice.amount_for * 3 / 2).date(invoice.date).integer(1).integer(invoice.rp).end_row();
    return id;
  }

  // A stock bill of the order for the contact, booked on the invoice's account.
  void stock_bill(int id, const std::string& number, const Date& date, const Contact& contact, const Document& invoice,
                  int order) {
    stock_bills_.integer(id).text(number).date(date).integer(contact.customer ? stock_bill::kSalesDelivery
                                                                              : stock_bill::kPurchaseReceipt);
    stock_bills_.integer(contact.item_id).integer(invoice.department).integer(invoice.employee);
    stock_bills_.integer(invoice.account_id).integer(1).integer(1).integer(0).integer(order).end_row();
  }

  // A line of a stock bill executing a contract line; a delivery is worth its
  // consignment amount until invoiced.
  void stock_line(int bill, const Contact& contact, const DocumentLine& l, int64_t quantity, Cents amount) {
    stock_lines_.integer(bill).integer(l.entry_id).integer(l.product).integer(l.unit).integer(quantity);
    stock_lines_.money(amount);
    if (contact.customer) {
      stock_lines_.money(amount);
    } else {
      stock_lines_.null();
    }
    stock_lines_.integer(l.entry_id).end_row();
  }

  // A contract with its lines, an order drawn from them, a stock bill of the
  // order, the invoice made from the stock bill (hooked to it), and a receipt
  // (payment). Every second sales contract has delivered the rest of its
  // lines at the end of the current period, not yet invoiced.
  void executed_contract(const Contact& contact, const Document& invoice, int n) {
    const int contract = contract_header(contact, invoice, n);
    const std::string number = contract_number(contact, n);
    const int order = contact.customer ? ++sales_order_ids_ : ++purchase_order_ids_;
    const int stock_bill_id = ++stock_bill_ids_;
    if (contact.customer) {
      sales_orders_.integer(order).text("SO" + number.substr(3)).date(invoice.date).integer(contract);
      sales_orders_.integer(contact.item_id)
          .integer(invoice.currency)
          .rate(invoice.rate)
          .integer(1)
          .integer(0)
          .end_row();
    } else {
      purchase_orders_.integer(order).text("PO" + number.substr(3)).date(invoice.date).integer(contract);
      purchase_orders_.integer(contact.item_id).integer(invoice.currency).rate(invoice.rate).integer(1).integer(0);
      purchase_orders_.end_row();
    }
    stock_bill(stock_bill_id, (contact.customer ? "OUT" : "IN") + number.substr(3), invoice.date, contact, invoice,
               order);
    const bool rest_delivered = contact.customer && n % 2 == 0;
    const int rest_bill = rest_delivered ? ++stock_bill_ids_ : 0;
    if (rest_delivered) {
      stock_bill(rest_bill, "OUT" + number.substr(3) + "B", current_period_end(data_), contact, invoice, order);
    }
    int index = 0;
    std::vector<std::pair<const DocumentLine*, int>> executed;  // invoice line, contract line
    for (const DocumentLine& l : invoice.lines) {
      if (l.product <= 0) continue;
      const int detail = ++contract_line_ids_;
      executed.emplace_back(&l, detail);
      lines_.integer(detail).integer(detail).integer(contract).integer(++index).integer(l.product).integer(l.unit);
      lines_.integer(l.quantity * 3 / 2).money(l.amount_for * 3 / 2).end_row();
      if (contact.customer) {
        sales_order_lines_.integer(order).integer(l.entry_id).integer(l.product).integer(l.quantity);
        // The order phase reads the amount before tax and the tax; together the invoiced amount.
        sales_order_lines_.money(l.amount_for).integer(detail);
        sales_order_lines_.money(l.amount_for - l.tax_for).money(l.tax_for).end_row();
      } else {
        // Purchase order lines carry no tax: their amount is the invoiced amount.
        purchase_order_lines_.integer(order).integer(l.entry_id).integer(l.product).integer(l.quantity);
        purchase_order_lines_.money(l.amount_for).integer(0).integer(detail).money(0).end_row();
      }
      stock_line(stock_bill_id, contact, l, l.quantity, l.amount);
      hooks_.integer(stock_bill_id).integer(l.entry_id).integer(kHookedToInvoice).integer(stock_bill_id);
      hooks_.integer(l.quantity).integer(0).integer(invoice.year).integer(invoice.period);
      hooks_.integer(contact.customer ? stock_bill::kSalesDelivery : stock_bill::kPurchaseReceipt);
      hooks_.integer(contact.customer ? contact.item_id : 0).integer(contact.customer ? 0 : contact.item_id).end_row();
      if (rest_delivered && l.quantity * 3 / 2 > l.quantity) {
        stock_line(rest_bill, contact, l, l.quantity * 3 / 2 - l.quantity, l.amount * 3 / 2 - l.amount);
      }
      // Each document line names the contract line it executes.
      const std::string line = " set FContractEntryID=" + std::to_string(detail) +
                               " where FEntryID=" + std::to_string(l.entry_id) + " and FInterID=";
      links_.push_back(std::string("update ") + (contact.customer ? "SEOrderEntry" : "POOrderEntry") + line +
                       std::to_string(order));
      links_.push_back("update ICStockBillEntry" + line + std::to_string(stock_bill_id));
      if (rest_bill != 0) links_.push_back("update ICStockBillEntry" + line + std::to_string(rest_bill));
      links_.push_back(std::string("update ") + (contact.customer ? "ICSaleEntry" : "ICPurchaseEntry") + line +
                       std::to_string(invoice.invoice_id));
    }
    const std::string quoted = "'" + number + "'";
    const std::string id = std::to_string(invoice.invoice_id);
    if (contact.customer) {
      links_.push_back("update ICSale set FCompactNo=" + quoted + ", FOrderInterID=0, FOutStockInterID=" +
                       std::to_string(stock_bill_id) + " where FInterID=" + id);
      links_.push_back("update ICSaleEntry set FSourceEntryID=FEntryID where FInterID=" + id);
    } else {
      links_.push_back("update ICPurchase set FCompactNo=" + quoted +
                       ", FOrderInterID=0, FInStockInterID=" + std::to_string(stock_bill_id) + " where FInterID=" + id);
      links_.push_back("update ICPurchaseEntry set FSourceEntryID=FEntryID where FInterID=" + id);
    }
    links_.push_back("update t_RP_Contact set FContractNo=" + quoted + " where FID=" + std::to_string(invoice.id));
    const auto [settled, receipt] = first_settlement_of(data_, invoice);
    if (receipt != nullptr) link_receipt(*receipt, *settled, invoice, number, contract, executed);
  }

  // The receipt (payment) that settled the contract's invoice carries the
  // contract: its document, one bill line per contract line it paid (the
  // invoice's lines, first lines first) and a line for the rest, and the
  // settlement's lines of the invoice, one per contract line.
  void link_receipt(const Document& receipt, const CheckRow& settled, const Document& invoice,
                    const std::string& number, int contract,
                    const std::vector<std::pair<const DocumentLine*, int>>& executed) {
    links_.push_back("update t_RP_Contact set FContractNo='" + number + "' where FID=" + std::to_string(receipt.id));
    connection_.execute("delete from t_rp_arbillofsh where FBillID=" + std::to_string(receipt.bill_id));
    connection_.execute("delete from t_rp_checkentry where FInterID=" + std::to_string(settled.inter_id));
    // The receipt took settled.amount_for from the invoice, at most what it holds.
    assert(settled.amount_for <= receipt.amount_for);
    const bool rest = settled.amount_for < receipt.amount_for;
    Cents left_for = settled.amount_for, paid = 0, taken = 0;
    int index = 0;
    for (size_t i = 0; i < executed.size() && left_for > 0; ++i) {
      const auto [line, detail] = executed[i];
      const bool last = i + 1 == executed.size() || left_for <= line->amount_for;
      const Cents part_for = last ? left_for : line->amount_for;
      left_for -= part_for;
      // The last part takes the local amount left, so that no cent goes astray.
      const Cents part = last && !rest ? receipt.amount - paid : to_local(part_for, receipt.rate);
      paid += part;
      receipt_lines_.integer(receipt.bill_id).integer(++index).integer(receipt.account_id).money(part);
      receipt_lines_.money(part_for).money(0).money(0).money(0).money(0).text(number).integer(detail);
      receipt_lines_.integer(contract).integer(0).end_row();
      const Cents take = last ? settled.amount - taken : to_local(part_for, invoice.rate);
      taken += take;
      check_lines_.integer(settled.inter_id).integer(settled.check_id).integer(invoice.id).integer(invoice.type);
      check_lines_.integer(0).integer(invoice.source_id).integer(line->entry_id).integer(invoice.invoice_id);
      check_lines_.integer(line->product).integer(line->unit).money(take).money(part_for).integer(0);
      check_lines_.integer(receipt.source_id).integer(index).integer(receipt.type).integer(0).text(number);
      check_lines_.integer(detail).end_row();
    }
    // The rest of the receipt, and what it still leaves open, on a line of its own.
    assert(rest || receipt.remain_for == 0);
    if (rest) {
      receipt_lines_.integer(receipt.bill_id).integer(++index).integer(receipt.account_id).money(receipt.amount - paid);
      receipt_lines_.money(receipt.amount_for - settled.amount_for).money(0).money(0).money(receipt.remain);
      receipt_lines_.money(receipt.remain_for).text("").integer(0).integer(0).integer(0).end_row();
    }
  }

  db::Connection& connection_;
  const DemoData& data_;
  TableWriter contracts_, lines_, sales_orders_, sales_order_lines_, purchase_orders_, purchase_order_lines_,
      stock_bills_, stock_lines_, hooks_, receipt_lines_, check_lines_;
  std::vector<std::string> links_;
  int contract_ids_ = 0, contract_line_ids_ = 0, sales_order_ids_ = 0, purchase_order_ids_ = 0, stock_bill_ids_ = 0;
};

}  // namespace

void write_contract_demo(db::Connection& connection, const DemoData& data) {
  ContractWriter(connection, data).write();
  // Every fifth invoice and bill earns interest once overdue, at 3.6 or 7.2
  // per cent a year.
  connection.execute(
      "update t_RP_Contact set FInterestRate=case when FID % 2 = 0 then 3.6 else 7.2 end "
      "where FType in (1,2,3,4) and FIsInit=0 and FID % 5 = 0");
}

}  // namespace qomar::schema::demo
