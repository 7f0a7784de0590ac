// Writes the demo books into the accounting tables.
#include <map>

#include "schema/demo/demo.h"
#include "schema/demo/table_writer.h"

namespace qomar::schema::demo {
namespace {

bool is_initial(const Document& d) { return d.is_init; }
// Initial documents store their base kind plus kInitialOffset in FType; subtracting the offset
// gives the kind the source columns expect.
int base_kind(const Document& d) { return d.is_init ? d.type - doc_kind::kInitialOffset : d.type; }

// Class types of the source bills.
int initial_class_type(const Document& d) {
  // The initial document's FType picks its class type; any type not listed falls to 1000511. Every
  // result is one of the ids written to t_rp_BillType.
  switch (d.type) {
    case 11: return 1000520;
    case 12: return 1000521;
    case 13: return 1000501;
    case 14: return 1000503;
    case 15: return 1000510;
    default: return 1000511;
  }
}

// Chosen by side and FPre: 1 gives the advance bill types, -1 the refund types, any other value
// the plain receipt (1000005) or payment (1000016), matching the names written to t_rp_BillType.
int receive_bill_class_type(const Document& d) {
  const bool receivable = d.rp == 1;
  if (d.pre == 1) return receivable ? 1000006 : 1000007;
  if (d.pre == -1) return receivable ? 1000015 : 1000017;
  return receivable ? 1000005 : 1000016;
}

// Kind of a settled line in t_rp_checkentry, or 0 when the document has no lines there.
int check_line_kind(const Document& d) {
  // Initial documents get 21 or 22 by side alone, whatever their type.
  if (d.is_init) return d.rp == 1 ? 21 : 22;
  switch (d.type) {
    case doc_kind::kSalesInvoice: return 3;
    case doc_kind::kPurchaseInvoice: return 4;
    case doc_kind::kReceipt:
    // A receipt or payment gets settlement lines only when it has a source bill, and then its own
    // type is the kind.
    case doc_kind::kPayment: return d.source_id > 0 ? d.type : 0;
    default: return 0;
  }
}

// Holds references to the connection, books and callback, so all three must outlive it;
// write_demo_data uses it as a temporary.
class Writer {
 public:
  Writer(db::Connection& connection, const DemoData& data, const ProgressFn& progress)
      : connection_(connection), data_(data), progress_(progress) {
    // The total is fixed before any row is written, so every progress call reports against the
    // same denominator.
    total_ = count_rows();
  }

  // write_settings deletes t_Currency along with the settings and calendar. write_master_data must
  // therefore run after it, or the demo's currencies would be deleted.
  void write() {
    write_settings();
    write_master_data();
    write_documents();
    write_source_bills();
    write_settlements();
    write_plans();
    write_bad_debts();
    write_vouchers();
    write_balances();
  }

 private:
  // Every table shares done_ through this callback, so progress counts rows across all tables, not
  // per table.
  TableWriter table(std::string_view name, const std::vector<std::string_view>& columns) {
    return TableWriter(connection_, name, columns, [this, name](int64_t rows) {
      done_ += rows;
      // An empty std::function is skipped, so progress reporting is optional.
      if (progress_) progress_(name, done_, total_);
    });
  }

  // A close estimate of the rows to write, for the progress bar.
  int64_t count_rows() const {
    int64_t lines = 0;
    for (const Document& d : data_.documents) lines += static_cast<int64_t>(d.lines.size());
    // Documents count twice (the t_RP_Contact row plus a source-bill header), checks twice (check
    // info and entry) and vouchers three times (header and two entries). Documents without a
    // source bill and checks without entries make the total an estimate.
    return static_cast<int64_t>(data_.documents.size()) * 2 + lines + static_cast<int64_t>(data_.checks.size()) * 2 +
           static_cast<int64_t>(data_.plans.size() + data_.check_details.size() + data_.vouchers.size() * 3 +
                                data_.balances.size() + data_.items.size() + data_.contacts.size());
  }

  void write_settings() {
    // A new database may hold the default settings, calendar and local currency
    // of its initial rows; the demo's own replace them.
    // One statement a call: a driver may take no more (the SQLite ODBC driver).
    for (const char* table : {"t_RP_SystemProfile", "t_SystemProfile", "t_PeriodDate", "t_Currency"}) {
      // These deletes run before any demo row is inserted, so they remove only rows that were
      // already there.
      connection_.execute(std::string("delete from ") + table);
    }
    auto calendar = table("t_PeriodDate", {"FYear", "FPeriod", "FStartDate", "FEndDate"});
    for (const Period& p : data_.calendar) {
      calendar.integer(p.year).integer(p.period).date(p.start).date(p.end).end_row();
    }
    calendar.flush();
    auto module = table("t_RP_SystemProfile", {"FCategory", "FKey", "FValue"});
    auto suite = table("t_SystemProfile", {"FCategory", "FKey", "FValue"});
    // module_profile routes each setting to t_RP_SystemProfile or t_SystemProfile; both writers
    // stay open across the loop.
    for (const Setting& s : data_.settings) {
      (s.module_profile ? module : suite).text(s.category).text(s.key).text(s.value).end_row();
    }
    module.flush();
    suite.flush();
  }

  void write_master_data() {
    auto currencies = table("t_Currency", {"FCurrencyID", "FNumber", "FName", "FScale", "FExchangeRate", "FOperator"});
    for (const Currency& c : data_.currencies) {
      // The operator char is written as a one-character string.
      currencies.integer(c.id).text(c.number).text(c.name).integer(c.scale).rate(c.rate).text(std::string(1, c.op));
      currencies.end_row();
    }
    currencies.flush();

    auto accounts = table("t_Account", {"FAccountID", "FNumber", "FName", "FDC"});
    for (const Account& a : data_.accounts) accounts.integer(a.id).text(a.number).text(a.name).integer(a.dc).end_row();
    accounts.flush();

    auto classes = table("t_ItemClass", {"FItemClassID", "FNumber"});
    // Each class number is "00" followed by its id, so class 3 would get "003".
    for (const int item_class : {item_class::kCustomer, item_class::kDepartment, item_class::kEmployee,
                                 item_class::kProduct, item_class::kSupplier}) {
      classes.integer(item_class).text("00" + std::to_string(item_class)).end_row();
    }
    classes.flush();

    auto codes = table("t_SubMessage", {"FInterID", "FID", "FName", "FTypeID"});
    for (const Code& c : data_.codes) codes.integer(c.id).text(c.number).text(c.name).integer(c.kind).end_row();
    codes.flush();

    auto items = table("t_Item", {"FItemID", "FItemClassID", "FNumber", "FName", "FLevel", "FDetail"});
    for (const Item& i : data_.items) {
      items.integer(i.id).integer(i.item_class).text(i.number).text(i.name).integer(i.level).integer(i.detail ? 1 : 0);
      items.end_row();
    }
    items.flush();

    const std::vector<std::string_view> company_columns = {
        "FItemID", "FTypeID", "FRegionID", "FTrade", "FDepartment", "FEmployee", "FMaxDebtAmount", "FMaxDebtDays"};
    auto organizations = table("t_Organization", company_columns);
    auto suppliers = table("t_Supplier", company_columns);
    auto credit = table("t_Credit", {"FItemID", "FCurrencyID"});
    for (const Contact& c : data_.contacts) {
      // Customers go to t_Organization and suppliers to t_Supplier, both with the same columns;
      // only customers get a t_Credit row with their currency.
      TableWriter& company = c.customer ? organizations : suppliers;
      company.integer(c.item_id).integer(c.type_code).integer(c.region_code).integer(c.trade_code);
      company.integer(c.department).integer(c.employee).money(c.credit_limit).integer(c.credit_days).end_row();
      if (c.customer) credit.integer(c.item_id).integer(c.currency).end_row();
    }
    organizations.flush();
    suppliers.flush();
    credit.flush();

    auto units = table("t_MeasureUnit", {"FMeasureUnitID", "FName", "FUnitGroupID", "FCoefficient", "FStandard"});
    // Each unit is its own group (the group id is the unit id), with coefficient 1 and marked as
    // standard.
    for (const Unit& u : data_.units) units.integer(u.id).text(u.name).integer(u.id).integer(1).integer(1).end_row();
    units.flush();
    auto products = table("t_ICItem", {"FItemID", "FNumber", "FName", "FModel", "FPriceDecimal", "FQtyDecimal"});
    for (const Product& p : data_.products) {
      // Price decimals are 2, matching the cent amounts, and quantity decimals are 0, matching the
      // integer quantities of DocumentLine.
      products.integer(p.item_id).text(p.number).text(p.name).text(p.model).integer(2).integer(0).end_row();
    }
    products.flush();

    auto money_types = table("t_RP_SystemEnum", {"FItemID", "FName"});
    for (const auto& [id, name] :
         std::vector<std::pair<int, const char*>>{{money_type::kGoods, "货款"},
                                                  {money_type::kFreight, "运费"},
                                                  {money_type::kService, "服务费"},
                                                  {money_type::kOther, "其他"},
                                                  {money_type::kAdjustReceivableDebit, "调汇(应收借方)"},
                                                  {money_type::kAdjustReceivableCredit, "调汇(应收贷方)"},
                                                  {money_type::kAdjustPayableCredit, "调汇(应付贷方)"},
                                                  {money_type::kAdjustPayableDebit, "调汇(应付借方)"}}) {
      money_types.integer(id).text(name).end_row();
    }
    money_types.flush();

    auto bill_types = table("t_rp_BillType", {"FID", "FName", "FName_CHS", "FName_CHT", "FName_EN"});
    // The simplified Chinese name is written to both FName and FName_CHS.
    for (const auto& [id, chs, cht, en] : std::vector<std::tuple<int, const char*, const char*, const char*>>{
             {1000002, "销售发票", "銷售發票", "Sales invoice"},
             {1000004, "采购发票", "採購發票", "Purchase invoice"},
             {1000005, "收款单", "收款單", "Receipt"},
             {1000006, "预收单", "預收單", "Advance received"},
             {1000007, "预付单", "預付單", "Advance paid"},
             {1000015, "退款单", "退款單", "Refund"},
             {1000016, "付款单", "付款單", "Payment"},
             {1000017, "退款单", "退款單", "Refund"},
             {1000020, "其他应收单", "其他應收單", "Other receivable"},
             {1000021, "其他应付单", "其他應付單", "Other payable"},
             {1000501, "销售增值税发票", "銷售增值稅發票", "Sales VAT invoice"},
             {1000503, "采购增值税发票", "採購增值稅發票", "Purchase VAT invoice"},
             {1000510, "预收单", "預收單", "Advance received"},
             {1000511, "预付单", "預付單", "Advance paid"},
             {1000520, "其他应收单", "其他應收單", "Other receivable"},
             {1000521, "其他应付单", "其他應付單", "Other payable"}}) {
      bill_types.integer(id).text(chs).text(chs).text(cht).text(en).end_row();
    }
    bill_types.flush();

    auto bill_deal = table("t_rpbilldeal", {"FID"});
    // A single t_rpbilldeal row with FID 1.
    bill_deal.integer(1).end_row();
    bill_deal.flush();
  }

  void write_documents() {
    // The chained calls below must follow this column order exactly; TableWriter matches values to
    // columns by position.
    auto contact = table("t_RP_Contact", {"FID",
                                          "FRP",
                                          "FType",
                                          "FPre",
                                          "FNumber",
                                          "FDate",
                                          "FFincDate",
                                          "FYear",
                                          "FPeriod",
                                          "FCustomer",
                                          "FItemClassID",
                                          "FDepartment",
                                          "FEmployee",
                                          "FCurrencyID",
                                          "FExchangeRate",
                                          "FAmount",
                                          "FAmountFor",
                                          "FRemainAmount",
                                          "FRemainAmountFor",
                                          "FStatus",
                                          "FIsInit",
                                          "FBegID",
                                          "FInvoiceID",
                                          "FRPBillID",
                                          "FBillID",
                                          "FInvoiceType",
                                          "FIsBad",
                                          "FICImport",
                                          "FBillType",
                                          "FContractNo",
                                          "FExplanation",
                                          "FVoucherID",
                                          "FAccountID",
                                          "FCheckType",
                                          "FRPDate",
                                          "FInterestRate"});
    for (const Document& d : data_.documents) {
      contact.integer(d.id).integer(d.rp).integer(d.type).integer(d.pre).text(d.number);
      // FFincDate repeats FDate.
      contact.date(d.date).date(d.date).integer(d.year).integer(d.period).integer(d.customer);
      contact.integer(d.item_class).integer(d.department).integer(d.employee).integer(d.currency).rate(d.rate);
      contact.money(d.amount).money(d.amount_for).money(d.remain).money(d.remain_for).integer(d.status);
      contact.integer(d.is_init ? 1 : 0)
          .integer(d.beg_id)
          .integer(d.invoice_id)
          .integer(d.rp_bill_id)
          .integer(d.bill_id);
      // Flags the non-initial sales and purchase invoices, the ones write_invoices gives ICSale or
      // ICPurchase rows.
      const bool imported = !d.is_init && (d.type == doc_kind::kSalesInvoice || d.type == doc_kind::kPurchaseInvoice);
      // FInvoiceType is 0, FBillType takes money_type, and FContractNo is left empty.
      contact.integer(0).integer(d.is_bad ? 1 : 0).integer(imported ? 1 : 0).integer(d.money_type).text("");
      // FCheckType is 0, FRPDate is the due date, and FInterestRate is 0.
      contact.text(d.explanation).integer(d.voucher_id).integer(d.account_id).integer(0).date(d.due_date).integer(0);
      contact.end_row();
    }
    contact.flush();
  }

  void write_source_bills() {
    // The arguments give the header table, line table, contact and style columns, FTranType and
    // FClassTypeID; 1000002 and 1000004 are the sales and purchase invoice ids of t_rp_BillType.
    write_invoices(doc_kind::kSalesInvoice, "ICSale", "ICSaleEntry", "FCustID", "FSaleStyle", 80, 1000002);
    write_invoices(doc_kind::kPurchaseInvoice, "ICPurchase", "ICPurchaseEntry", "FSupplyID", "FPOStyle", 75, 1000004);

    auto bills = table("t_rp_arpbill",
                       {"FBillID",          "FNumber",   "FDate",       "FFincDate",  "FRP",          "FClassTypeID",
                        "FBillType",        "FCustomer", "FDepartment", "FEmployee",  "FItemClassID", "FCurrencyID",
                        "FExchangeRate",    "FYear",     "FPeriod",     "FAmount",    "FAmountFor",   "FRemainAmount",
                        "FRemainAmountFor", "FStatus",   "FAccountID",  "FVoucherID", "FContractNo",  "FExplanation"});
    auto bill_lines = table("t_rp_arpbillentry", {"FBillID", "FEntryID", "FEntryID_SRC", "FItemID", "FAmount",
                                                  "FAmountFor", "FCheckQty", "FRemainQty", "FContractNo"});
    auto receipts = table("t_rp_newreceivebill", {"FBillID",
                                                  "FNumber",
                                                  "FDate",
                                                  "FFincDate",
                                                  "FRP",
                                                  "FPre",
                                                  "FClassTypeID",
                                                  "FBillType",
                                                  "FCustomer",
                                                  "FDepartment",
                                                  "FEmployee",
                                                  "FItemClassID",
                                                  "FCurrencyID",
                                                  "FExchangeRate",
                                                  "FYear",
                                                  "FPeriod",
                                                  "FStatus",
                                                  "FAccountID",
                                                  "FVoucherID",
                                                  "FSubSystemID",
                                                  "FConfirm",
                                                  "FDiscountAmount",
                                                  "FDiscountAmountFor",
                                                  "FSettleDiscount",
                                                  "FSettleDiscountFor",
                                                  "FExplanation",
                                                  "FContractNo"});
    auto receipt_lines =
        table("t_rp_arbillofsh",
              {"FBillID", "FIndex", "FAccountID", "FSettleAmount", "FSettleAmountFor", "FDiscount", "FDiscountFor",
               "FRemainAmount", "FRemainAmountFor", "FContractNo", "FContractEntryID", "FID_SRC", "FQuantity"});
    auto initial =
        table("t_rp_begdata", {"FInterID",      "FRP",        "FClassTypeID",  "FType",          "FItemClassID",
                               "FComID",        "FDepID",     "FEmpID",        "FAccountID",     "FCurrencyID",
                               "FExchangeRate", "FBillNo",    "FDate",         "FFincDate",      "FExplanation",
                               "FThisYear",     "FOccAmount", "FOccAmountFor", "FReceiveAmount", "FReceiveAmountFor",
                               "FAmount",       "FAmountFor", "FYear",         "FPeriod"});
    auto initial_lines =
        table("t_rp_begdataentry", {"FInterID", "FEntryID", "FProductID", "FUnitID", "FQuantity", "FRealTaxPriceFor",
                                    "FAmount", "FAmountFor", "FOccAmount", "FOccAmountFor", "FContractNo",
                                    "FContractID", "FEntryID_SRC", "FRemainAmount", "FRemainAmountFor"});
    // An initial document goes only to t_rp_begdata. Other receivables and payables with a bill id
    // go to t_rp_arpbill, and the rest with a bill_id go to t_rp_newreceivebill. Invoices match no
    // branch; write_invoices writes them.
    for (const Document& d : data_.documents) {
      if (d.is_init) {
        initial.integer(d.beg_id).integer(d.rp).integer(initial_class_type(d)).integer(d.type).integer(d.item_class);
        initial.integer(d.customer).integer(d.department).integer(d.employee).integer(d.account_id).integer(d.currency);
        initial.rate(d.rate).text(d.number).date(d.date).date(d.date).text(d.explanation).integer(0);
        // FOccAmount holds the amount before the take-over, the received amounts are 0, and
        // FAmount holds the document's current amount.
        initial.money(d.occurred).money(d.occurred_for).money(0).money(0).money(d.amount).money(d.amount_for);
        initial.integer(d.year).integer(d.period).end_row();
        for (const DocumentLine& l : d.lines) {
          initial_lines.integer(d.beg_id).integer(l.entry_id).integer(l.product).integer(l.unit).integer(l.quantity);
          // Each line's amounts are written twice, as FAmount and as FOccAmount.
          initial_lines.money(l.price_for).money(l.amount).money(l.amount_for).money(l.amount).money(l.amount_for);
          initial_lines.text("").integer(0).integer(0).money(l.remain).money(l.remain_for).end_row();
        }
      } else if (d.rp_bill_id > 0 && (d.type == doc_kind::kOtherReceivable || d.type == doc_kind::kOtherPayable)) {
        bills.integer(d.rp_bill_id).text(d.number).date(d.date).date(d.date).integer(d.rp);
        // The class type follows the side, and FBillType takes the money type.
        bills.integer(d.rp == 1 ? 1000020 : 1000021).integer(d.money_type).integer(d.customer).integer(d.department);
        bills.integer(d.employee).integer(d.item_class).integer(d.currency).rate(d.rate).integer(d.year);
        bills.integer(d.period).money(d.amount).money(d.amount_for).money(d.remain).money(d.remain_for);
        bills.integer(d.status).integer(d.account_id).integer(d.voucher_id).text("").text(d.explanation).end_row();
        for (const DocumentLine& l : d.lines) {
          // Bill lines carry no source entry and no item.
          bill_lines.integer(d.rp_bill_id)
              .integer(l.entry_id)
              .integer(0)
              .integer(0)
              .money(l.amount)
              .money(l.amount_for);
          bill_lines.integer(0).integer(0).text("").end_row();
        }
      } else if (d.bill_id > 0) {
        receipts.integer(d.bill_id).text(d.number).date(d.date).date(d.date).integer(d.rp).integer(d.pre);
        receipts.integer(receive_bill_class_type(d)).integer(d.money_type).integer(d.customer).integer(d.department);
        receipts.integer(d.employee).integer(d.item_class).integer(d.currency).rate(d.rate).integer(d.year);
        // FSubSystemID is 0 and FConfirm is 1.
        receipts.integer(d.period).integer(d.status).integer(d.account_id).integer(d.voucher_id).integer(0).integer(1);
        // All discount columns are 0 and the contract number is empty.
        receipts.money(0).money(0).money(0).money(0).text(d.explanation).text("").end_row();
        // A refund's lines are positive like every other receipt's; its FPre gives the sign.
        const Cents sign = d.pre == -1 ? -1 : 1;
        // Each receipt gets exactly one line, indexed 1, holding the whole amount; a refund whose
        // amount is -5000 gets a line of 5000.
        receipt_lines.integer(d.bill_id).integer(1).integer(d.account_id).money(sign * d.amount);
        receipt_lines.money(sign * d.amount_for)
            .money(0)
            .money(0)
            .money(sign * d.remain)
            .money(sign * d.remain_for)
            .text("")
            .integer(0)
            .integer(0)
            .integer(0);
        receipt_lines.end_row();
      }
    }
    // Rows of the six tables interleave within the loop, so they are all flushed only after it.
    for (TableWriter* w : {&bills, &bill_lines, &receipts, &receipt_lines, &initial, &initial_lines}) w->flush();
  }

  void write_invoices(int type, std::string_view header_table, std::string_view line_table,
                      std::string_view contact_column, std::string_view style_column, int tran_type, int class_type) {
    auto headers =
        table(header_table,
              {"FInterID",      "FBillNo",        "FDate",        "FFincDate",   "FYear",         "FPeriod",
               "FTranType",     "FClassTypeID",   contact_column, "FDeptID",     "FEmpID",        "FCurrencyID",
               "FExchangeRate", "FCompactNo",     style_column,   "FArApStatus", "FCancellation", "FNote",
               "FExplanation",  "FCussentAcctID", "FAccount",     "FVchInterID", "FSubSystemID",  "FItemClassID"});
    auto lines =
        table(line_table, {"FInterID", "FEntryID", "FItemID", "FUnitID", "FAuxPropID", "FQty", "FAuxQty", "FPrice",
                           "FAuxTaxPrice", "FDiscountRate", "FAmount", "FTaxAmount", "FAmountIncludeTax", "FStdAmount",
                           "FStdTaxAmount", "FStdAmountIncludeTax", "FRemainAmount", "FRemainAmountFor"});
    for (const Document& d : data_.documents) {
      // Only non-initial documents of the requested type get invoice rows.
      if (d.is_init || d.type != type) continue;
      headers.integer(d.invoice_id).text(d.number).date(d.date).date(d.date).integer(d.year).integer(d.period);
      headers.integer(tran_type).integer(class_type).integer(d.customer).integer(d.department).integer(d.employee);
      // FCompactNo is empty; the style is 101 for sales and 252 for purchases.
      headers.integer(d.currency).rate(d.rate).text("").integer(type == doc_kind::kSalesInvoice ? 101 : 252);
      // FArApStatus is 1 only for checked documents (checked bit set, excluded bit clear);
      // FCancellation is set by the excluded bit alone.
      headers.integer(d.checked() ? 1 : 0).integer((d.status & status::kExcluded) ? 1 : 0).text(d.explanation);
      // The explanation fills both FNote and FExplanation, and the account fills both
      // FCussentAcctID and FAccount.
      headers.text(d.explanation).integer(d.account_id).integer(d.account_id).integer(d.voucher_id).integer(0);
      headers.integer(d.item_class).end_row();
      for (const DocumentLine& l : d.lines) {
        // Amounts include tax, so the net is the amount minus the tax.
        const Cents net_for = l.amount_for - l.tax_for, net = l.amount - l.tax;
        lines.integer(d.invoice_id).integer(l.entry_id).integer(l.product).integer(l.unit).integer(0);
        // The unit price uses integer division and truncates: a net of 10001 cents over 3 units
        // gives 3333. A quantity of 0 gives 0 rather than dividing by zero.
        lines.integer(l.quantity).integer(l.quantity).money(l.quantity > 0 ? net_for / l.quantity : 0);
        // FAuxTaxPrice takes the tax-inclusive price, and the discount rate is 0.
        lines.money(l.price_for).integer(0).money(net_for).money(l.tax_for).money(l.amount_for).money(net);
        // The Std columns take the local-currency amounts.
        lines.money(l.tax).money(l.amount).money(l.remain).money(l.remain_for).end_row();
      }
    }
    headers.flush();
    lines.flush();
  }

  void write_settlements() {
    auto checks = table(
        "t_rp_newcheckinfo",
        {"FInterID",    "FID",         "FContactID",  "FRP",           "FType",      "FCustomer",    "FItemClassID",
         "FDepartment", "FEmployee",   "FCurrencyID", "FExchangeRate", "FCheckDate", "FCheckAmount", "FCheckAmountFor",
         "FTransfer",   "FTransferID", "FPreToPre",   "FIsBad",        "FCheckType", "FBillID",      "FVoucherID",
         "FExplanation"});
    auto entries = table("t_rp_checkentry",
                         {"FInterID", "FID", "FContactID", "FType", "FIsInit", "FBillID", "FEntryID", "FInvoiceID",
                          "FItemID", "FUnitID", "FCheckAmount", "FCheckAmountFor", "FCheckQuantity", "FBillID_SRC",
                          "FEntryID_SRC", "FType_SRC", "FIsInit_SRC", "FContractNo", "FContractEntryID"});
    // The rows of a settlement are consecutive; the settling document comes last,
    // so each row's counter-document is the last row, and the last row's the first.
    size_t first = 0;
    // For each row, first is the start of its settlement and last is found by scanning forward, so
    // every row of a group rescans the rest of it.
    for (size_t i = 0; i < data_.checks.size(); ++i) {
      const CheckRow& row = data_.checks[i];
      // This reset relies on the rows of one settlement being consecutive in data_.checks.
      if (i > 0 && data_.checks[i - 1].check_id != row.check_id) first = i;
      size_t last = i;
      while (last + 1 < data_.checks.size() && data_.checks[last + 1].check_id == row.check_id) ++last;
      const Document& d = data_.documents[row.document];
      // In a settlement of rows 7, 8 and 9, rows 7 and 8 take row 9's document as counter and row
      // 9 takes row 7's. A one-row settlement is its own counter.
      const Document& counter = data_.documents[data_.checks[i == last ? first : last].document];
      checks.integer(row.inter_id).integer(row.check_id).integer(d.id).integer(d.rp).integer(d.type);
      checks.integer(d.customer).integer(d.item_class).integer(d.department).integer(d.employee).integer(d.currency);
      checks.rate(d.rate).date(row.date).money(row.amount).money(row.amount_for).integer(row.transfer);
      // FPreToPre is 0, FCheckType is 1, and FBillID is the document's source bill.
      checks.integer(row.transfer_id).integer(0).integer(row.is_bad ? 1 : 0).integer(1).integer(d.source_id);
      checks.integer(0).text(row.explanation).end_row();
      const int kind = check_line_kind(d);
      // Documents whose kind is 0 get a t_rp_newcheckinfo row but no t_rp_checkentry row.
      if (kind == 0) continue;
      // Only the first line is referenced. A document without lines uses entry 1 with product and
      // unit 0.
      const DocumentLine* line = d.lines.empty() ? nullptr : &d.lines.front();
      entries.integer(row.inter_id).integer(row.check_id).integer(d.id).integer(kind).integer(d.is_init ? 1 : 0);
      entries.integer(d.source_id)
          .integer(line ? line->entry_id : 1)
          .integer(d.invoice_id > 0 ? d.invoice_id : d.beg_id);
      entries.integer(line ? line->product : 0).integer(line ? line->unit : 0).money(row.amount).money(row.amount_for);
      // FCheckQuantity is 0; the source columns point at the counter-document's source bill and
      // its first line (entry 1 when it has none).
      entries.integer(0).integer(counter.source_id).integer(counter.lines.empty() ? 1 : counter.lines.front().entry_id);
      // FType_SRC uses the base kind, so an initial counter-document reports its underlying kind
      // and sets FIsInit_SRC.
      entries.integer(base_kind(counter)).integer(is_initial(counter) ? 1 : 0).text("").integer(0).end_row();
    }
    checks.flush();
    entries.flush();
  }

  void write_plans() {
    auto receivable = table(
        "t_RP_Plan_AR", {"FOrgID", "FEntryID", "FDate", "FAmount", "FAmountFor", "FRemainAmount", "FRemainAmountFor"});
    auto payable = table("t_RP_Plan_AP",
                         {"FOrgID", "FEntryID", "FDate", "FAmount", "FAmountFor", "FRemainAmount", "FRemainAmountFor"});
    for (const PlanLine& p : data_.plans) {
      const Document& d = data_.documents[p.document];
      // Plan lines are split by the side of their document, and FOrgID takes that document's FID.
      TableWriter& plans = d.rp == 1 ? receivable : payable;
      plans.integer(d.id).integer(p.entry_id).date(p.date).money(p.amount).money(p.amount_for).money(p.remain);
      plans.money(p.remain_for).end_row();
    }
    receivable.flush();
    payable.flush();
    auto details = table("t_rp_checkdetail", {"FCheckID", "FContactID", "FARDate", "FCheckDate", "FBegAmount",
                                              "FBegAmountFor", "FRemainAmount", "FRemainAmountFor"});
    for (const CheckDetail& c : data_.check_details) {
      // The stored document index is translated to its FID.
      details.integer(c.check_id).integer(data_.documents[c.document].id).date(c.plan_date).date(c.check_date);
      details.money(c.before).money(c.before_for).money(c.after).money(c.after_for).end_row();
    }
    details.flush();
  }

  void write_bad_debts() {
    auto debts = table("t_RP_NewBadDebt", {"FDebtID", "FContactID", "FDate", "FAmount", "FAmountFor", "FVoucherID",
                                           "FBack", "FType", "FReContactID"});
    auto debt_lines = table("t_rp_newbaddebtentry",
                            {"FDebtID", "FContactID", "FQty", "FAmount", "FAmountFor", "FID_SRC", "FEntryID_SRC"});
    for (const BadDebt& b : data_.bad_debts) {
      const Document& invoice = data_.documents[b.document];
      debts.integer(b.id).integer(invoice.id).date(b.date).money(b.amount).money(b.amount_for).integer(b.voucher_id);
      // FBack is 0, FType is 1, and FReContactID is 0; the loss document is not written here.
      debts.integer(0).integer(1).integer(0).end_row();
      debt_lines.integer(b.id).integer(invoice.id).integer(0).money(b.amount).money(b.amount_for);
      // The debt line points at the invoice's source bill and first line entry (1 when the invoice
      // has no lines).
      debt_lines.integer(invoice.source_id).integer(invoice.lines.empty() ? 1 : invoice.lines.front().entry_id);
      debt_lines.end_row();
    }
    debts.flush();
    debt_lines.flush();
  }

  void write_vouchers() {
    auto groups = table("t_VoucherGroup", {"FGroupID", "FName"});
    // One voucher group, referenced by every voucher below.
    groups.integer(kVoucherGroup).text("记").end_row();
    groups.flush();
    auto vouchers = table("t_Voucher", {"FVoucherID", "FNumber", "FGroupID", "FDate", "FYear", "FPeriod"});
    auto entries = table("t_VoucherEntry", {"FVoucherID", "FAccountID"});
    for (const Voucher& v : data_.vouchers) {
      vouchers.integer(v.id).integer(v.number).integer(kVoucherGroup).date(v.date).integer(v.year).integer(v.period);
      vouchers.end_row();
      entries.integer(v.id).integer(v.account_id).end_row();
      // Each voucher gets exactly two entries, its account and its counter account, with no
      // amounts.
      entries.integer(v.id).integer(v.counter_account_id).end_row();
    }
    vouchers.flush();
    entries.flush();
  }

  void write_balances() {
    auto balances =
        table("t_RP_ContactBal",
              {"FRP",           "FYear",        "FPeriod",       "FCustomer",     "FDepartment",      "FEmployee",
               "FCurrencyID",   "FItemClassID", "FAccountID",    "FBeginBalance", "FBeginBalanceFor", "FDebit",
               "FDebitFor",     "FCredit",      "FCreditFor",    "FYtdDebit",     "FYtdDebitFor",     "FYtdCredit",
               "FYtdCreditFor", "FEndBalance",  "FEndBalanceFor"});
    for (const Balance& b : data_.balances) {
      // The values must follow the column order listed above.
      balances.integer(b.rp).integer(b.year).integer(b.period).integer(b.customer).integer(b.department);
      balances.integer(b.employee).integer(b.currency).integer(b.item_class).integer(b.account_id);
      balances.money(b.begin).money(b.begin_for).money(b.debit).money(b.debit_for).money(b.credit).money(b.credit_for);
      balances.money(b.ytd_debit).money(b.ytd_debit_for).money(b.ytd_credit).money(b.ytd_credit_for);
      balances.money(b.end).money(b.end_for).end_row();
    }
    balances.flush();
  }

  db::Connection& connection_;
  const DemoData& data_;
  const ProgressFn& progress_;
  int64_t total_ = 0;
  int64_t done_ = 0;
};

}  // namespace

void write_demo_data(db::Connection& connection, const DemoData& data, const ProgressFn& progress) {
  // The aging schemes are written after the books, on the same connection and inside whatever
  // transaction the caller opened.
  Writer(connection, data, progress).write();
  write_aging_schemes(connection);
}

}  // namespace qomar::schema::demo
