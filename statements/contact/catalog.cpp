// NewLedger.GetContactStmt as front ends show it.
#include "statements/contact/catalog.h"
#include "frame/catalog_blocks.h"

#include "statements/catalog.h"

namespace qomar::statements {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

// by_date_default becomes bFDate's default, so each report decides whether the period is tested on
// the document date; contact_stmt_description passes "True". DateFrom and DateTo are the only
// entries here marked required, and they have no defaults.
std::vector<frame::OptionDescription> contact_stmt_option_descriptions(std::string_view by_date_default) {
  // The five groups are joined in the order written: the dates and bFDate, the contact number
  // bounds, the contact filters, the shared currency and amount options, and then the statement
  // switches. The meanings record how the switches interact: bIncludeCheck removes both the
  // remaining-amount filter and receipt pairing, which bIncludeReceiveBill and bBillRemainAmount
  // otherwise drive.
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
           {.key = "bFDate",
            .type = OptionType::Boolean,
            .default_value = by_date_default,
            .caption = {"按单据日期", "按單據日期", "By document date"},
            .meaning = "test the period on the document date (True) or on the financial date"},
       },
       frame::number_bound_options(frame::kContactNumberKeys),
       {
           {.key = "FItemClassID",
            .type = OptionType::Long,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts when above 0"},
           {.key = "DepartmentID",
            .type = OptionType::Long,
            .caption = {"部门", "部門", "Department"},
            .meaning = "one department (id) when above 0"},
           {.key = "EmployeeID",
            .type = OptionType::Long,
            .caption = {"职员", "職員", "Employee"},
            .meaning = "one employee (id) when above 0"},
           {.key = "bQueryByManager",
            .type = OptionType::Boolean,
            .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
            .meaning = "test department and employee through the contact's responsible ones"},
           {.key = "Region", .caption = {"地区", "地區", "Region"}, .meaning = "region of the contacts"},
           {.key = "Trade", .caption = {"行业", "行業", "Trade"}, .meaning = "trade of the contacts"},
       },
       amount_range_option_descriptions(),
       {
           {.key = "bIncludeCheck",
            .type = OptionType::Boolean,
            .caption = {"包括已核销单据", "包括已核銷單據", "Include settled documents"},
            .meaning = "keep settled documents: no remaining-amount filter and no receipt pairing"},
           {.key = "bIncludeNotAudit",
            .type = OptionType::Boolean,
            .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
            .meaning = "list the documents not yet audited too"},
           {.key = "bSortByNumber",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按代码排序", "按代碼排序", "Sort by number"},
            .meaning = "order the contacts by number (True) or by name"},
           {.key = "bContractNo",
            .type = OptionType::Boolean,
            .caption = {"按合同号小计", "按合同號小計", "Subtotal by contract"},
            .meaning = "order by contract within a contact and add contract subtotal rows"},
           {.key = "bShowSumQty",
            .type = OptionType::Boolean,
            .caption = {"显示数量合计", "顯示數量合計", "Show quantity totals"},
            .meaning = "put the quantity totals into the subtotal and total rows"},
           {.key = "bIncludeReceiveBill",
            .type = OptionType::Boolean,
            .caption = {"收款单对应发票", "收款單對應發票", "Pair receipts with invoices"},
            .meaning = "list each receipt under the invoices it settled"},
           {.key = "bBillRemainAmount",
            .type = OptionType::Boolean,
            .caption = {"按单据余额", "按單據餘額", "Document remaining amounts"},
            .meaning = "only documents with a remaining amount; the balance is each document's remaining amount"},
           {.key = "F_InvID",
            .caption = {"物料代码从", "物料代碼從", "Item number from"},
            .meaning = "lowest item number of the item lines (with bShowDetail)"},
           {.key = "L_InvID",
            .caption = {"物料代码至", "物料代碼至", "Item number to"},
            .meaning = "highest item number of the item lines (with bShowDetail)"},
       }});
}

// with_init_and_bad_debt keeps the FIsInit and FBadAmount columns. contact_stmt_description passes
// true; false returns the same list without those two columns and with the rest in the same order.
std::vector<frame::ColumnDescription> contact_stmt_column_descriptions(bool with_init_and_bad_debt) {
  // Each money figure comes as a pair: a LocalMoney column and a DocumentMoney column whose name
  // ends in For. The six item columns carry "bShowDetail" as their last value and match the fields
  // that set_item_fields fills. Under that rule, FRemainQuantity shows 0 once the document is
  // settled in its own currency.
  std::vector<frame::ColumnDescription> columns = {
      {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
      {"FFincDate", {"财务日期", "財務日期", "Financial date"}, ColumnKind::Date},
      {"FCustNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
      {"FName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
      {"FBillType", {"单据类型", "單據類型", "Document type"}, ColumnKind::Text},
      {"FIsInit", {"期初标志", "期初標誌", "Opening mark"}, ColumnKind::InternalId, false},
      {"FNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
      {"FMustRPAmount", {"应收(付)金额", "應收(付)金額", "Debit"}, ColumnKind::LocalMoney},
      {"FMustRPAmountFor",
       {"应收(付)金额(原币)", "應收(付)金額(原幣)", "Debit (document currency)"},
       ColumnKind::DocumentMoney},
      {"FRPAmount", {"收(付)款金额", "收(付)款金額", "Credit"}, ColumnKind::LocalMoney},
      {"FRPAmountFor",
       {"收(付)款金额(原币)", "收(付)款金額(原幣)", "Credit (document currency)"},
       ColumnKind::DocumentMoney},
      {"FBadAmount", {"坏账金额", "壞賬金額", "Bad debt"}, ColumnKind::LocalMoney},
      {"FDiscountAmount", {"现金折扣", "現金折扣", "Settlement discount"}, ColumnKind::LocalMoney},
      {"FDiscountAmountFor",
       {"现金折扣(原币)", "現金折扣(原幣)", "Settlement discount (document currency)"},
       ColumnKind::DocumentMoney},
      {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney},
      {"FEndBalanceFor", {"余额(原币)", "餘額(原幣)", "Balance (document currency)"}, ColumnKind::DocumentMoney},
      {"FStatus", {"核销状态", "核銷狀態", "Settlement status"}, ColumnKind::Text},
      {"FBillID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false},
      {"FType", {"单据类别代码", "單據類別代碼", "Document type code"}, ColumnKind::InternalId, false},
      {"FPre", {"预收标志", "預收標誌", "Advance mark"}, ColumnKind::InternalId, false},
      {"FImport", {"引入标志", "引入標誌", "Imported"}, ColumnKind::Flag, false},
      {"FGroupID", {"凭证字", "憑證字", "Voucher group"}, ColumnKind::InternalId, false},
      {"FVchNumber", {"凭证号", "憑證號", "Voucher number"}, ColumnKind::Number},
      {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
      {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text},
      {"FInvName", {"物料名称", "物料名稱", "Item"}, ColumnKind::Text, true, "bShowDetail"},
      {"FModel", {"规格型号", "規格型號", "Model"}, ColumnKind::Text, true, "bShowDetail"},
      {"FMeasureUnitName", {"单位", "單位", "Unit"}, ColumnKind::Text, true, "bShowDetail"},
      {"FPrice", {"单价", "單價", "Price"}, ColumnKind::Number, true, "bShowDetail"},
      {"FQuantity", {"数量", "數量", "Quantity"}, ColumnKind::Quantity, true, "bShowDetail"},
      {"FRemainQuantity",
       {"未核销数量", "未核銷數量", "Unsettled quantity"},
       ColumnKind::Quantity,
       true,
       "bShowDetail"},
      {"FCurrencyID", {"币别内码", "幣別內碼", "Currency id"}, ColumnKind::InternalId, false},
      {"FRPQty", {"收(付)数量", "收(付)數量", "Settled quantity"}, ColumnKind::Quantity, false},
      {"FCustomer", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false},
  };
  // Columns are removed by name, so a name that matches nothing removes nothing without any error.
  // Renaming either column means changing this test too.
  if (!with_init_and_bad_debt) {
    std::erase_if(columns,
                  [](const frame::ColumnDescription& c) { return c.name == "FIsInit" || c.name == "FBadAmount"; });
  }
  return columns;
}

// Total and subtotal rows carry their caption in FName, or in FContractNo
// when the statement subtotals by contract ("合计" is then the contact's).
std::vector<frame::RowMarker> contact_stmt_row_markers() {
  // Each marker gives the column to test, the text that marks the row and the row kind. "总计" marks
  // a total in FName or FContractNo, and "小计" marks a subtotal in either column. "合计" counts as a
  // subtotal only in FContractNo, and "期初余额" in FBillType marks the opening row. These are the
  // same source texts that StatementCaptions passes to GetCaption for grand_total, subtotal, total
  // and opening.
  return {{"FName", "总计", RowKind::Total, true},          {"FContractNo", "总计", RowKind::Total, true},
          {"FName", "小计", RowKind::Subtotal, true},       {"FContractNo", "小计", RowKind::Subtotal, true},
          {"FContractNo", "合计", RowKind::Subtotal, true}, {"FBillType", "期初余额", RowKind::Opening, true}};
}

// Opens the aging report for the row's contact. Both customer number bounds take the row's
// FCustNumber, so the aging covers just that contact. The other three parameters have no source
// column and use their fixed values.
frame::Drill contact_stmt_aging() {
  return {"NewLedger.GetContactAge",
          {{"CustomerNumberFrom", "FCustNumber"},
           {"CustomerNumberTo", "FCustNumber"},
           {"bAnaByCustomer", "", "True"},
           {"bCurBal", "", "False"},  // open at the statement's end, not now
           {"SumType", "", "0"}}};
}

// The description is built once, on the first call, as a function-local static. Every later call
// returns the same object, so the pointer that statement_descriptions stores keeps pointing at it.
const frame::ReportDescription& contact_stmt_description() {
  // There is a single unnamed rowset. Its contact entry names the columns that hold the contact's
  // id, number and name (FCustomer, FCustNumber, FName) and the drill from a contact into its
  // aging.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContactStmt",
      .title = {"往来对账单", "往來對賬單", "Contact statement"},
      .options = contact_stmt_option_descriptions("True"),
      .rowsets = {{
          .name = "",
          .caption = {"对账单", "對賬單", "Statement"},
          .columns = contact_stmt_column_descriptions(true),
          .rows = contact_stmt_row_markers(),
          .contact = {"FCustomer", "FCustNumber", "FName", contact_stmt_aging()},
      }},
  };
  return description;
}

}  // namespace qomar::statements
