// NewLedger.GetContactAge as front ends show it: one rowset whose fixed
// columns depend on the layout (per customer, per document, per product and
// customer), followed by the age-bucket columns.
#include <vector>

#include "aging/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::aging {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// The fixed columns of all three layouts in one list, each with captions in simplified Chinese,
// traditional Chinese and English and a kind; the trailing text, where given, is a condition on
// the layout options: "bAnaByCustomer False, bAnaByStock False" marks the per-document columns
// (FDate, FCustomerName, FContractNo, FExplanation), "bAnaByStock" the per-product ones
// (FCustName, FCustNumber), and "bAnaByCustomer" the per-contact credit columns. FName, FNumber
// and the totals carry no condition.
std::vector<frame::ColumnDescription> contact_age_column_descriptions() {
  // Each money column comes as a LocalMoney column and a DocumentMoney "For" twin, the pairing the
  // bucket columns repeat. FTag's condition "bAnaByCustomer or bAnaByStock False" leaves it out of
  // the per-product layout only, which is why that layout's total row is recognised by FName in
  // the rows list further down.
  std::vector<frame::ColumnDescription> columns = {
      {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date, true, "bAnaByCustomer False, bAnaByStock False"},
      {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text},
      {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
      {"FCustomerName",
       {"往来单位", "往來單位", "Contact"},
       ColumnKind::Text,
       true,
       "bAnaByCustomer False, bAnaByStock False"},
      {"FCustName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text, true, "bAnaByStock"},
      {"FCustNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text, true, "bAnaByStock"},
      {"FContractNo",
       {"合同号", "合同號", "Contract number"},
       ColumnKind::Text,
       true,
       "bAnaByCustomer False, bAnaByStock False"},
      {"FExplanation",
       {"摘要", "摘要", "Explanation"},
       ColumnKind::Text,
       true,
       "bAnaByCustomer False, bAnaByStock False"},
      {"FCreditDays", {"信用天数", "信用天數", "Credit days"}, ColumnKind::Number, true, "bAnaByCustomer"},
      {"FCreditLimit", {"信用额度", "信用額度", "Credit limit"}, ColumnKind::LocalMoney, true, "bAnaByCustomer"},
      {"FCreditLimitFor",
       {"信用额度(原币)", "信用額度(原幣)", "Credit limit (document currency)"},
       ColumnKind::DocumentMoney,
       true,
       "bAnaByCustomer"},
      // 0 on every row but the share row, which holds 100.
      {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney, false},
      {"FEndBalanceFor", {"余额(原币)", "餘額(原幣)", "Balance (document currency)"}, ColumnKind::DocumentMoney, false},
      {"FSum", {"合计", "合計", "Total"}, ColumnKind::LocalMoney},
      {"FSumFor", {"合计(原币)", "合計(原幣)", "Total (document currency)"}, ColumnKind::DocumentMoney},
      {"FTag", {"行类型", "行類型", "Row kind"}, ColumnKind::Text, false, "bAnaByCustomer or bAnaByStock False"},
  };
  // The bucket columns follow FTag in the order age_bucket_column_descriptions gives them: overdue
  // groups, not-due groups, then the amounts due on the report date, each local column before its
  // document-currency twin. The # in their names and the %1 in their captions stand for the group
  // number, so one entry covers every group of a scheme. Each entry is copied in from the returned
  // list.
  for (frame::ColumnDescription& bucket : age_bucket_column_descriptions()) columns.push_back(bucket);
  return columns;
}

}  // namespace

// Built once, on the first call, as a function-local static, which the language initializes once
// even with concurrent callers; every caller, aging_descriptions included, gets a reference to the
// same object, valid until the program ends.
const frame::ReportDescription& contact_age_description() {
  // The report's own options come first, joined with the group-run options that add the internal
  // sDsn entry. Several meanings describe what the statement builders do: the upper contact number
  // keeps longer numbers through the Z that number_range appends, iBillType's default -1 is a
  // value for which BuildBillTypeFilter adds nothing, bDebit and bAll choose among the document
  // kinds side_filter lists, and IncludeNotAudit chooses between the two status tests of
  // audit_condition.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContactAge",
      .title = {"往来账龄分析表", "往來帳齡分析表", "Contact aging"},
      .options = frame::joined<frame::OptionDescription>(
          {{
               {.key = "DateTo",
                .type = OptionType::Date,
                .required = true,
                .caption = {"截止日期", "截止日期", "To date"},
                .meaning = "the day the ages are counted to and the open amounts taken at"},
               {.key = "CustomerNumberFrom",
                .caption = {"往来单位代码从", "往來單位代碼從", "Contact number from"},
                .meaning = "lowest contact number"},
               {.key = "CustomerNumberTo",
                .caption = {"往来单位代码至", "往來單位代碼至", "Contact number to"},
                .meaning = "highest contact number; numbers that begin with it and go on stay inside"},
               {.key = "DepartmentID",
                .type = OptionType::Long,
                .caption = {"部门", "部門", "Department"},
                .meaning = "one department (id) when above 0"},
               {.key = "DepartmentNumber",
                .caption = {"部门代码", "部門代碼", "Department number"},
                .meaning = "department number prefix, used when bQueryByManager is set"},
               {.key = "EmployeeID",
                .type = OptionType::Long,
                .caption = {"职员", "職員", "Employee"},
                .meaning = "one employee (id) when above 0"},
               {.key = "Region", .caption = {"地区", "地區", "Region"}, .meaning = "lowest region of the contacts"},
               {.key = "Trade", .caption = {"行业", "行業", "Trade"}, .meaning = "lowest trade of the contacts"},
               {.key = "CurrencyID",
                .type = OptionType::Long,
                .caption = {"币别", "幣別", "Currency"},
                .meaning = "one currency (id) when above 0; 0 for all currencies"},
               {.key = "FItemClassID",
                .type = OptionType::Long,
                .caption = {"核算项目类别", "核算項目類別", "Item class"},
                .meaning = "item class of the contacts when above 0 (1 customers, 8 suppliers)"},
               {.key = "IncludeNotAudit",
                .type = OptionType::Boolean,
                .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
                .meaning = "age the documents not yet audited as well"},
               {.key = "bQueryByManager",
                .type = OptionType::Boolean,
                .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
                .meaning = "choose departments and employees through the contact's responsible ones"},
               {.key = "bAnaByCustomer",
                .type = OptionType::Boolean,
                .default_value = "True",
                .caption = {"按往来单位分析", "按往來單位分析", "One line per contact"},
                .meaning = "one row per contact (True) or per document or product (False)"},
               {.key = "bAnaByStock",
                .type = OptionType::Boolean,
                .caption = {"按物料分析", "按物料分析", "One line per product"},
                .meaning = "without bAnaByCustomer: one row per product and contact instead of per document"},
               {.key = "bSortByName",
                .type = OptionType::Boolean,
                .default_value = "True",
                .caption = {"按名称排序", "按名稱排序", "Sort by name"},
                .meaning = "order the contacts by name (True) or by number"},
               {.key = "bBillDate",
                .type = OptionType::Boolean,
                .caption = {"按单据日期", "按單據日期", "By document date"},
                .meaning = "count ages from the document date (wins over bVoucherDate)"},
               {.key = "bVoucherDate",
                .type = OptionType::Boolean,
                .caption = {"按凭证日期", "按憑證日期", "By voucher date"},
                .meaning = "count ages from the voucher date; neither flag: from each plan line's due date"},
               {.key = "bDebit",
                .type = OptionType::Boolean,
                .default_value = "True",
                .caption = {"借方", "借方", "Debit side"},
                .meaning = "age the debit side's documents (invoices, or payments on the payable side)"},
               {.key = "bAll",
                .type = OptionType::Boolean,
                .caption = {"双方", "雙方", "Both sides"},
                .meaning = "without bDebit: both sides, receipts and payments netted as negative amounts"},
               {.key = "bCurBal",
                .type = OptionType::Boolean,
                .default_value = "True",
                .caption = {"按当前余额", "按當前餘額", "Current balance"},
                .meaning = "age the amounts open now (True) or those open at the report date"},
               {.key = "SumType",
                .type = OptionType::Long,
                .default_value = "0",
                .choices = {"0", "1", "2"},
                .caption = {"小计依据", "小計依據", "Subtotals by"},
                .meaning = "subtotal rows: 0 none, 1 per region, 2 per trade"},
               {.key = "iBillType",
                .type = OptionType::Integer,
                .default_value = "-1",
                .caption = {"单据类型", "單據類型", "Document kind"},
                .meaning = "one kind of document (1..4 bills and invoices, -5..-10 receipts and payments); -1 all"},
           },
           frame::group_run_options(
               frame::GroupWorkTable::Aging,
               frame::OptionDescription{.key = "sDsn",
                                        .caption = {"集团数据源", "集團數據源", "Group data source"},
                                        .meaning = "the group's descriptor, whose age groups every branch uses",
                                        .internal = true})}),
      .rowsets = {{
          .name = "",
          .caption = {"账龄分析", "帳齡分析", "Aging"},
          .columns = contact_age_column_descriptions(),
          // The per-product layout has no FTag: its total row names itself in FName.
          .rows = {{"FTag", "合计", RowKind::Total, true},
                   {"FTag", "总计", RowKind::Share, true},
                   {"FTag", "客户小计", RowKind::Subtotal, true},
                   {"FTag", "地区小计", RowKind::Subtotal, true},
                   {"FName", "合计", RowKind::Total, true}},
          .chart = frame::Chart::AgingBucketsBar,
          // A contact's row opens its open documents with their ages, at the same date.
          .drills = {{"FName",
                      {"NewLedger.GetContactAge",
                       {{"CustomerNumberFrom", "FNumber"},
                        {"CustomerNumberTo", "FNumber"},
                        {"bAnaByCustomer", "", "False"},
                        {"bAnaByStock", "", "False"}},
                       {{"bAnaByCustomer", "", "True"}}}}},
      }},
  };
  // The returned description has one rowset with an empty name. Its total, share and subtotal rows
  // are recognised by their text in FTag, or in FName for the per-product total. Its drill from
  // FName copies the row's FNumber into both number bounds, so the drilled call takes numbers from
  // it up to it plus Z, and turns both layout flags off for the per-document layout; the last list
  // of the drill holds bAnaByCustomer True.
  return description;
}

}  // namespace qomar::aging
