// clsBillAgaAna.GetContactAge as front ends show it: one row per customer or
// one per document (OptItem), followed by the age-bucket columns.
#include <vector>

#include "aging/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::aging {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// Lists the fixed columns of both layouts. Each entry has a name, captions in simplified Chinese,
// traditional Chinese and English, a column kind, a flag and an option condition. "OptItem False"
// limits a column to the document layout and "OptItem" to the customer layout; a column with no
// condition shows in both. FTranType also carries chkNewCheck, which matches
// bill_document_columns: only its current-balance table has FTranType. With the OptItem filter
// applied, the customer columns come out in the same order as bill_customer_columns(false).
std::vector<frame::ColumnDescription> bill_age_column_descriptions() {
  std::vector<frame::ColumnDescription> columns = {
      {"FDate", {"单据日期", "單據日期", "Document date"}, ColumnKind::Date, true, "OptItem False"},
      {"FFincDate", {"财务日期", "財務日期", "Accounting date"}, ColumnKind::Date, true, "OptItem False"},
      {"FName", {"单据类型", "單據類型", "Document kind"}, ColumnKind::Text, true, "OptItem False"},
      {"FNumber", {"单据号", "單據號", "Document number"}, ColumnKind::Text, true, "OptItem False"},
      {"FCustomerName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
      {"FCustomerNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
      {"FDepartmentName", {"部门", "部門", "Department"}, ColumnKind::Text, true, "OptItem False"},
      {"FDepartmentNumber", {"部门代码", "部門代碼", "Department number"}, ColumnKind::Text, false, "OptItem False"},
      {"FEmployeeName", {"职员", "職員", "Employee"}, ColumnKind::Text, true, "OptItem False"},
      {"FEmployeeNumber", {"职员代码", "職員代碼", "Employee number"}, ColumnKind::Text, false, "OptItem False"},
      {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text, true, "OptItem False"},
      {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text, true, "OptItem False"},
      {"FCreditDays", {"信用天数", "信用天數", "Credit days"}, ColumnKind::Number, true, "OptItem"},
      {"FCreditLimit", {"信用额度", "信用額度", "Credit limit"}, ColumnKind::LocalMoney, true, "OptItem"},
      {"FCreditLimitFor",
       {"信用额度(原币)", "信用額度(原幣)", "Credit limit (document currency)"},
       ColumnKind::DocumentMoney,
       true,
       "OptItem"},
      // 0 on every row but the share row, which holds 100.
      {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney, false},
      {"FEndBalanceFor", {"余额(原币)", "餘額(原幣)", "Balance (document currency)"}, ColumnKind::DocumentMoney, false},
      {"FSum", {"合计", "合計", "Total"}, ColumnKind::LocalMoney},
      {"FSumFor", {"合计(原币)", "合計(原幣)", "Total (document currency)"}, ColumnKind::DocumentMoney},
      {"FCustID", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false, "OptItem"},
      {"FTag", {"行类型", "行類型", "Row kind"}, ColumnKind::Text, false},
      {"FSumSort", {"行类型代码", "行類型代碼", "Row kind code"}, ColumnKind::InternalId, false},
      {"FClassTypeID", {"单据类别", "單據類別", "Document class"}, ColumnKind::InternalId, false, "OptItem False"},
      {"FTranType",
       {"事务类型", "事務類型", "Transaction type"},
       ColumnKind::InternalId,
       false,
       "OptItem False, chkNewCheck"},
      {"FInterID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false, "OptItem False"},
      {"FAmountDecimal", {"金额小数位", "金額小數位", "Amount decimals"}, ColumnKind::Number, false},
  };
  // The age-bucket columns are appended one by one after the fixed columns, so they always come
  // last in the description.
  for (frame::ColumnDescription& bucket : age_bucket_column_descriptions()) columns.push_back(bucket);
  // The list is built again on every call; bill_age_description calls it only once, while building
  // its static.
  return columns;
}

}  // namespace

// The description is a function-local static: it is built on the first call and every caller
// shares that same object by reference.
const frame::ReportDescription& bill_age_description() {
  // The options are made of three blocks joined in order: the four required ones, the item number
  // bounds, and the rest. group_run_options then adds the group-run options for the Aging work
  // table, plus the internal sDsn. The defaults match read_bill_age_options: OptItem, chkRPBill,
  // chkInvoice, chkBackBill, chkReceiveBill, chkPreBill and chkNewCheck default to True, chkStock
  // to false, cmbSum to 0, and ProjectName to the same scheme name. FSumSort codes 101 to 104 tag
  // the total, subtotal and share rows. The drill on FCustomerName reruns this same method with
  // ItemNoStart and ItemNoEnd both set to the row's FCustomerNumber and OptItem set to False; its
  // trailing pair names OptItem True, the customer layout in which those rows are contacts.
  static const frame::ReportDescription description = {
      .method = "clsBillAgaAna.GetContactAge",
      .title = {"单据账龄分析表", "單據帳齡分析表", "Bill aging"},
      .options = frame::joined<frame::OptionDescription>(
          {frame::joined<frame::OptionDescription>(
               {{
                    {.key = "DateFrom",
                     .type = OptionType::Date,
                     .required = true,
                     .caption = {"开始日期", "開始日期", "From date"},
                     .meaning = "first day of the document window"},
                    {.key = "DateTo",
                     .type = OptionType::Date,
                     .required = true,
                     .caption = {"截止日期", "截止日期", "To date"},
                     .meaning = "last day of the document window and the day the open amounts are taken at"},
                    {.key = "DateAga",
                     .type = OptionType::Date,
                     .required = true,
                     .caption = {"账龄日期", "帳齡日期", "Aging date"},
                     .meaning = "the day the ages are counted to"},
                    {.key = "OptFincDate",
                     .type = OptionType::Boolean,
                     .required = true,
                     .caption = {"按财务日期", "按財務日期", "By accounting date"},
                     .meaning = "the window is on the accounting date (True) or the document date"},
                },
                frame::number_bound_options(frame::kItemNumberKeys),
                {
                    {.key = "DistinctNo",
                     .caption = {"地区", "地區", "Region"},
                     .meaning = "the contacts' region, by name"},
                    {.key = "TradeNo", .caption = {"行业", "行業", "Trade"}, .meaning = "the contacts' trade, by name"},
                    {.key = "CurrencyID",
                     .type = OptionType::Long,
                     .caption = {"币别", "幣別", "Currency"},
                     .meaning = "one currency (id) when above 0; 0 for all currencies"},
                    {.key = "OptItem",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"按往来单位分析", "按往來單位分析", "One line per contact"},
                     .meaning = "one row per contact (True) or one per document"},
                    {.key = "OptVchDate",
                     .type = OptionType::Boolean,
                     .caption = {"按凭证日期", "按憑證日期", "By voucher date"},
                     .meaning = "count ages from the voucher date (wins over OptBillDate)"},
                    {.key = "OptBillDate",
                     .type = OptionType::Boolean,
                     .caption = {"按单据日期", "按單據日期", "By document date"},
                     .meaning = "count ages from the document date; neither flag: from each plan line's due date"},
                    {.key = "ItemClassID",
                     .type = OptionType::Long,
                     .caption = {"核算项目类别", "核算項目類別", "Item class"},
                     .meaning = "item class of the contacts when above 0 (1 customers, 8 suppliers)"},
                    {.key = "chkRPBill",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"其他应收(付)单", "其他應收(付)單", "Other receivable (payable) bills"},
                     .meaning = "age the other receivable or payable bills"},
                    {.key = "chkInvoice",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"发票", "發票", "Invoices"},
                     .meaning = "age the sales or purchase invoices"},
                    {.key = "chkStock",
                     .type = OptionType::Boolean,
                     .caption = {"出(入)库单", "出(入)庫單", "Stock bills"},
                     .meaning = "age the stock-out (stock-in) bills not yet invoiced"},
                    {.key = "chkBackBill",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"退款单", "退款單", "Refunds"},
                     .meaning = "age the refunds"},
                    {.key = "chkReceiveBill",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"收(付)款单", "收(付)款單", "Receipts (payments)"},
                     .meaning = "age the ordinary receipts or payments"},
                    {.key = "chkPreBill",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"预收(付)单", "預收(付)單", "Advances"},
                     .meaning = "age the advance receipts or payments"},
                    {.key = "MultiRpt",
                     .type = OptionType::Long,
                     .caption = {"报表方式", "報表方式", "Report mode"},
                     .meaning = "3 ages the amounts open at DateTo; any value but 0 drops the window's first day "
                                "on the accounting date"},
                    {.key = "chkNewCheck",
                     .type = OptionType::Boolean,
                     .default_value = "True",
                     .caption = {"按当前余额", "按當前餘額", "Current balance"},
                     .meaning = "age the amounts open now (True) or those open at DateTo"},
                    {.key = "ChkCheck",
                     .type = OptionType::Boolean,
                     .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
                     .meaning = "age the documents not yet audited as well"},
                    {.key = "chkManger",
                     .type = OptionType::Boolean,
                     .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
                     .meaning = "choose departments and employees through the contact's responsible ones"},
                    {.key = "cmbSum",
                     .type = OptionType::Long,
                     .default_value = "0",
                     .choices = {"0", "1", "2"},
                     .caption = {"小计依据", "小計依據", "Subtotals by"},
                     .meaning = "subtotal rows: 0 none, 1 per region, 2 per trade"},
                    {.key = "SortByName",
                     .type = OptionType::Boolean,
                     .caption = {"按名称排序", "按名稱排序", "Sort by name"},
                     .meaning = "order the contacts by name (True) or by number"},
                    {.key = "ProjectName",
                     .default_value = "默认方案",
                     .caption = {"账龄分组方案", "帳齡分組方案", "Age group scheme"},
                     .meaning = "the named scheme both the age groups and the not-due groups come from"},
                }}),
           frame::group_run_options(
               frame::GroupWorkTable::Aging,
               frame::OptionDescription{.key = "sDsn",
                                        .caption = {"集团数据源", "集團數據源", "Group data source"},
                                        .meaning = "the group's descriptor, read in a group run",
                                        .internal = true})}),
      .rowsets = {{
          .name = "",
          .caption = {"账龄分析", "帳齡分析", "Aging"},
          .columns = bill_age_column_descriptions(),
          // 102 is the customer subtotal of the document layout and the group
          // subtotal of the customer layout; 104 the document layout's group subtotal.
          .rows = {{"FSumSort", "101", RowKind::Total},
                   {"FSumSort", "102", RowKind::Subtotal},
                   {"FSumSort", "103", RowKind::Share},
                   {"FSumSort", "104", RowKind::Subtotal}},
          .chart = frame::Chart::AgingBucketsBar,
          // A contact's row opens its open documents with their ages, at the same date.
          .drills = {{"FCustomerName",
                      {"clsBillAgaAna.GetContactAge",
                       {{"ItemNoStart", "FCustomerNumber"}, {"ItemNoEnd", "FCustomerNumber"}, {"OptItem", "", "False"}},
                       {{"OptItem", "", "True"}}}}},
      }},
  };
  // Every call returns the same static instance.
  return description;
}

}  // namespace qomar::aging
