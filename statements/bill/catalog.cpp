// clsStmt.GetContactStmt, the bill statement, as front ends show it.
#include "statements/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::statements {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// Lists the options in the order front ends show them: the dates, optFDate and MultiRpt, the item
// class, the shared contact number bounds, then the manager, region, trade and item number
// options. After those come the shared amount range and the switches for what the statement lists
// and how it shows it. frame::joined takes the groups in the order written, so moving a group here
// moves it in the description.
std::vector<frame::OptionDescription> bill_stmt_option_descriptions() {
  // These defaults and choices agree with read_bill_stmt_options when a key is absent. optFDate,
  // chkXX, optNumber and ChkCurrency default to True there too. MultiRpt is accepted there only as
  // 0, 1 or 2, the three choices listed, and any other value is the invalid-argument error.
  return frame::joined<frame::OptionDescription>(
      {{
           {.key = "DateFrom",
            .type = OptionType::Date,
            .required = true,
            .caption = {"起始日期", "起始日期", "From date"},
            .meaning = "first day of the statement"},
           {.key = "DateTo",
            .type = OptionType::Date,
            .required = true,
            .caption = {"截止日期", "截止日期", "To date"},
            .meaning = "last day of the statement"},
           {.key = "optFDate",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按单据日期", "按單據日期", "By document date"},
            .meaning = "with MultiRpt 0: select documents by document date (True) or by posting date"},
           {.key = "MultiRpt",
            .type = OptionType::Long,
            .default_value = "0",
            .choices = {"0", "1", "2"},
            .caption = {"对账单类型", "對賬單類型", "Statement kind"},
            .meaning = "0 the period's statement, 1 documents by posting date, 2 the balance at DateTo"},
           {.key = "ItemClassID",
            .type = OptionType::Long,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts when above 0"},
       },
       frame::number_bound_options(frame::kItemNumberKeys),
       {
           {.key = "chkManange",
            .type = OptionType::Boolean,
            .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
            .meaning = "test the department and employee ranges on the contact's responsible ones"},
           {.key = "DistinctNo", .caption = {"地区", "地區", "Region"}, .meaning = "region of the contacts"},
           {.key = "TradeNo", .caption = {"行业", "行業", "Trade"}, .meaning = "trade of the contacts"},
           {.key = "GoodNo1",
            .caption = {"物料代码从", "物料代碼從", "Item number from"},
            .meaning = "lowest item number of the item lines (with chkShowDetail)"},
           {.key = "GoodNo2",
            .caption = {"物料代码至", "物料代碼至", "Item number to"},
            .meaning = "highest item number of the item lines (with chkShowDetail)"},
       },
       amount_range_option_descriptions(),
       {
           {.key = "chkCheck",
            .type = OptionType::Boolean,
            .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
            .meaning = "list the documents not yet audited too"},
           {.key = "chkXX",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"包括自身核销单据", "包括自身核銷單據", "Include self-settling documents"},
            .meaning = "list the documents that settle themselves"},
           {.key = "chkHx",
            .type = OptionType::Boolean,
            .caption = {"显示核销记录", "顯示核銷記錄", "Show settlements"},
            .meaning = "list under each document the documents that settled it"},
           {.key = "optBill",
            .type = OptionType::Boolean,
            .caption = {"按单据余额", "按單據餘額", "Document remaining amounts"},
            .meaning = "the balance is each document's remaining amount; adds the earlier-document settlements"},
           {.key = "optNumber",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按代码排序", "按代碼排序", "Sort by number"},
            .meaning = "order the contacts by number (True) or by name"},
           {.key = "bContractNo",
            .type = OptionType::Boolean,
            .caption = {"按合同号小计", "按合同號小計", "Subtotal by contract"},
            .meaning = "caption the subtotal rows for a statement by contract"},
           {.key = "bShowSumQty",
            .type = OptionType::Boolean,
            .caption = {"显示数量合计", "顯示數量合計", "Show quantity totals"},
            .meaning = "put the quantity totals into the subtotal and total rows"},
           {.key = "chkShowDetail",
            .type = OptionType::Boolean,
            .caption = {"显示明细", "顯示明細", "Show item lines"},
            .meaning = "split invoices into their item lines"},
           {.key = "chkShowAllCur",
            .type = OptionType::Boolean,
            .caption = {"显示所有币别", "顯示所有幣別", "Show every currency"},
            .meaning = "one pair of amount columns per currency"},
           {.key = "chkShowBill",
            .type = OptionType::Boolean,
            .caption = {"不显示无业务往来单位", "不顯示無業務往來單位", "Hide contacts without documents"},
            .meaning = "drop the contacts that have no document in the period"},
           {.key = "chkShowZero",
            .type = OptionType::Boolean,
            .caption = {"不显示余额为零的往来单位", "不顯示餘額為零的往來單位", "Hide contacts with a zero balance"},
            .meaning = "drop the contacts whose closing balance is 0"},
           {.key = "ChkCurrency",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按币别核销", "按幣別核銷", "Settle by currency"},
            .meaning = "with MultiRpt 1 or 2: the remaining-amount filter and exchange adjustments by currency"},
       }});
}

// An amount group: its fixed pair and, with chkShowAllCur, a pair per currency.
void add_amount_group(std::vector<frame::ColumnDescription>& columns, std::string_view local, std::string_view foreign,
                      std::string_view per_currency_local, std::string_view per_currency_foreign,
                      frame::Caption local_caption, frame::Caption foreign_caption,
                      frame::Caption per_currency_local_caption, frame::Caption per_currency_foreign_caption) {
  // The per-currency pair is pushed before the fixed pair, and each of its columns carries
  // "chkShowAllCur" as the option it depends on. Its names end in '#' and its captions hold %1,
  // the form used for a pair per currency.
  columns.push_back({per_currency_local, per_currency_local_caption, ColumnKind::LocalMoney, true, "chkShowAllCur"});
  columns.push_back(
      {per_currency_foreign, per_currency_foreign_caption, ColumnKind::DocumentMoney, true, "chkShowAllCur"});
  // The fixed pair follows with no option attached: the local amount first, then the amount in the
  // document's currency.
  columns.push_back({local, local_caption, ColumnKind::LocalMoney});
  // In every group, the pushed local columns are ColumnKind::LocalMoney and the document-currency
  // columns are DocumentMoney, the per-currency pair included.
  columns.push_back({foreign, foreign_caption, ColumnKind::DocumentMoney});
}

// Builds the statement's columns: a left block of dates, contact, department, employee and
// document fields with three precision columns, then the debit, credit, bad debt, discount and
// balance amounts, then a right block. The entries given false as their fourth field are the
// department and employee numbers, the internal ids and marks, and the precisions.
std::vector<frame::ColumnDescription> bill_stmt_column_descriptions() {
  // FDate and FFincDate are the two dates optFDate chooses between for the ordinary statement;
  // FRPDate is the due date.
  std::vector<frame::ColumnDescription> columns = {
      {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
      {"FFincDate", {"财务日期", "財務日期", "Financial date"}, ColumnKind::Date},
      {"FRPDate", {"收(付)款日期", "收(付)款日期", "Due date"}, ColumnKind::Date},
      {"FCustNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
      {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
      {"FDeptNumber", {"部门代码", "部門代碼", "Department number"}, ColumnKind::Text, false},
      {"FDeptName", {"部门", "部門", "Department"}, ColumnKind::Text},
      {"FEmpNumber", {"职员代码", "職員代碼", "Employee number"}, ColumnKind::Text, false},
      {"FEmpName", {"职员", "職員", "Employee"}, ColumnKind::Text},
      {"FBillType", {"单据类型", "單據類型", "Document type"}, ColumnKind::Text},
      {"FIsInit", {"期初标志", "期初標誌", "Opening mark"}, ColumnKind::InternalId, false},
      {"FClassTypeID", {"单据类别", "單據類別", "Document class"}, ColumnKind::InternalId, false},
      {"FNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
      {"FCustID", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false},
      {"FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false},
      {"FAmountDecimal", {"金额精度", "金額精度", "Amount decimals"}, ColumnKind::Number, false},
      {"FQtyDecimal", {"数量精度", "數量精度", "Quantity decimals"}, ColumnKind::Number, false},
      {"FPriceDecimal", {"单价精度", "單價精度", "Price decimals"}, ColumnKind::Number, false},
  };
  // The debit group is FMustRPAmount, FMustRPAmountFor and their per-currency pair. Each later
  // group has the same four-column shape, built the same way.
  add_amount_group(columns, "FMustRPAmount", "FMustRPAmountFor", "FMustRPAmount#", "FMustRPAmountFor#",
                   {"应收(付)金额", "應收(付)金額", "Debit"},
                   {"应收(付)金额(原币)", "應收(付)金額(原幣)", "Debit (document currency)"},
                   {"应收(付)金额(币别%1)", "應收(付)金額(幣別%1)", "Debit (currency %1)"},
                   {"应收(付)金额原币(币别%1)", "應收(付)金額原幣(幣別%1)", "Debit in currency %1"});
  // The credit group, for amounts received or paid, comes right after debit.
  add_amount_group(columns, "FRPAmount", "FRPAmountFor", "FRPAmount#", "FRPAmountFor#",
                   {"收(付)款金额", "收(付)款金額", "Credit"},
                   {"收(付)款金额(原币)", "收(付)款金額(原幣)", "Credit (document currency)"},
                   {"收(付)款金额(币别%1)", "收(付)款金額(幣別%1)", "Credit (currency %1)"},
                   {"收(付)款金额原币(币别%1)", "收(付)款金額原幣(幣別%1)", "Credit in currency %1"});
  // Bad debt has only a local-money column, with no document-currency or per-currency pair, so it
  // is pushed directly between the credit and discount groups rather than through
  // add_amount_group.
  columns.push_back({"FBadAmount", {"坏账金额", "壞賬金額", "Bad debt"}, ColumnKind::LocalMoney});
  add_amount_group(columns, "FDiscountAmount", "FDiscountAmountFor", "FDiscountAmount#", "FDiscountAmountFor#",
                   {"现金折扣", "現金折扣", "Settlement discount"},
                   {"现金折扣(原币)", "現金折扣(原幣)", "Settlement discount (document currency)"},
                   {"现金折扣(币别%1)", "現金折扣(幣別%1)", "Settlement discount (currency %1)"},
                   {"现金折扣原币(币别%1)", "現金折扣原幣(幣別%1)", "Settlement discount in currency %1"});
  // The balance group is the last of the amounts, so its per-currency columns are the last
  // per-currency ones in the list.
  add_amount_group(columns, "FEndBalance", "FEndBalanceFor", "FEndBalance#", "FEndBalanceFor#",
                   {"余额", "餘額", "Balance"}, {"余额(原币)", "餘額(原幣)", "Balance (document currency)"},
                   {"余额(币别%1)", "餘額(幣別%1)", "Balance (currency %1)"},
                   {"余额原币(币别%1)", "餘額原幣(幣別%1)", "Balance in currency %1"});
  // Lists the columns after the amounts: settlement status, document and voucher fields, and the
  // item-line columns that depend on chkShowDetail. These are followed by currency id, settled
  // quantity and two contact ids, FCustomer1 being the one captioned for the totals.
  const std::vector<frame::ColumnDescription> right = {
      {"FStatus", {"核销状态", "核銷狀態", "Settlement status"}, ColumnKind::Text},
      {"FInterID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false},
      {"FType", {"单据类别代码", "單據類別代碼", "Document type code"}, ColumnKind::InternalId, false},
      {"FPre", {"预收标志", "預收標誌", "Advance mark"}, ColumnKind::InternalId, false},
      {"FImport", {"引入标志", "引入標誌", "Imported"}, ColumnKind::Flag, false},
      {"FGroupID", {"凭证字", "憑證字", "Voucher group"}, ColumnKind::InternalId, false},
      {"FVchNumber", {"凭证字号", "憑證字號", "Voucher"}, ColumnKind::Text},
      {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
      {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
      {"FInvName", {"物料名称", "物料名稱", "Item"}, ColumnKind::Text, true, "chkShowDetail"},
      {"FModel", {"规格型号", "規格型號", "Model"}, ColumnKind::Text, true, "chkShowDetail"},
      {"FAuxName", {"辅助属性", "輔助屬性", "Auxiliary attribute"}, ColumnKind::Text, true, "chkShowDetail"},
      {"FMeasureUnitName", {"单位", "單位", "Unit"}, ColumnKind::Text, true, "chkShowDetail"},
      {"FPrice", {"单价", "單價", "Price"}, ColumnKind::Number, true, "chkShowDetail"},
      {"FQuantity", {"数量", "數量", "Quantity"}, ColumnKind::Quantity, true, "chkShowDetail"},
      {"FRemainQuantity",
       {"未核销数量", "未核銷數量", "Unsettled quantity"},
       ColumnKind::Quantity,
       true,
       "chkShowDetail"},
      {"FCurrencyID", {"币别内码", "幣別內碼", "Currency id"}, ColumnKind::InternalId, false},
      {"FRPQty", {"收(付)数量", "收(付)數量", "Settled quantity"}, ColumnKind::Quantity, false},
      {"FCustomer", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false},
      {"FCustomer1",
       {"往来单位内码(合计)", "往來單位內碼(合計)", "Contact id of totals"},
       ColumnKind::InternalId,
       false},
  };
  // Appending the right block at the end keeps the amount groups, with their per-currency columns,
  // between the left and right blocks.
  columns.insert(columns.end(), right.begin(), right.end());
  return columns;
}

}  // namespace

// The method name matches the one GetBillStmt passes to begin_call, which ties this description to
// that call.
const frame::ReportDescription& bill_stmt_description() {
  // Built once, on the first call, as a function-local static whose initialization C++ makes
  // thread-safe; later calls return the same object. Only FSumSort 100, 101 and 103 get a row
  // kind, while detail rows (0) and earlier-document settlements (104) have no entry.
  static const frame::ReportDescription description = {
      .method = "clsStmt.GetContactStmt",
      .title = {"单据对账单", "單據對賬單", "Bill statement"},
      .options = bill_stmt_option_descriptions(),
      .rowsets = {{
          .name = "",
          .caption = {"对账单", "對賬單", "Statement"},
          .columns = bill_stmt_column_descriptions(),
          // FSumSort: 0 detail, 100 opening balance, 104 earlier-document
          // settlements, 101 contact subtotal, 103 grand total.
          .rows = {{"FSumSort", "100", RowKind::Opening},
                   {"FSumSort", "101", RowKind::Subtotal},
                   {"FSumSort", "103", RowKind::Total}},
          .contact = {"FCustID", "FCustNumber", "FName"},
      }},
  };
  return description;
}

}  // namespace qomar::statements
