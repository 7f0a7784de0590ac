// NewLedger.GetGenInitLdg and NewLedger.GetSubInitLdg as front ends show them.
#include "ledgers/catalog.h"
#include "frame/catalog_blocks.h"

namespace qomar::ledgers {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// Both initial-balance ledgers read the same options; only the default of
// QueryByAmt differs.
std::vector<frame::OptionDescription> init_ldg_options(std::string_view query_by_amount_default) {
  // frame::joined receives three groups in order: the item class, the bound options built from
  // frame::kItemNumberKeys, and then the account, currency, sort and amount options. QueryByAmt's
  // default is the only option that differs between the two ledgers; bBillAmt always defaults to
  // "True". The amount range takes effect only when QueryByAmt is set.
  return frame::joined<frame::OptionDescription>(
      {{
           {.key = "ItemClassID",
            .type = OptionType::Long,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts when above 0"},
       },
       frame::number_bound_options(frame::kItemNumberKeys),
       {
           {.key = "AccountStart",
            .caption = {"科目代码从", "科目代碼從", "Account number from"},
            .meaning = "lowest account number"},
           {.key = "AccountEnd",
            .caption = {"科目代码至", "科目代碼至", "Account number to"},
            .meaning = "highest account number"},
           {.key = "CurrencyID",
            .type = OptionType::Long,
            .caption = {"币别", "幣別", "Currency"},
            .meaning = "one currency (id) when above 0; 0 for all currencies in local currency"},
           {.key = "SortBy",
            .type = OptionType::Long,
            .caption = {"排序方式", "排序方式", "Sort by"},
            .meaning = "0 number, 1 name, 2 occurred, 3 charged, 4 settled, 5 initial balance (summary)"},
           {.key = "bBillAmt",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按发生额", "按發生額", "Range on occurred amount"},
            .meaning = "the amount range applies to the occurred amount (True) or to the initial balance"},
           {.key = "AmtMax",
            .type = OptionType::Money,
            .caption = {"金额至", "金額至", "Amount to"},
            .meaning = "highest amount, with QueryByAmt"},
           {.key = "AmtMin",
            .type = OptionType::Money,
            .caption = {"金额从", "金額從", "Amount from"},
            .meaning = "lowest amount, with QueryByAmt"},
           {.key = "chkNoAcct",
            .type = OptionType::Boolean,
            .caption = {"只显示无科目的期初数据", "只顯示無科目的期初數據", "Only initial data without an account"},
            .meaning = "keep only the initial documents that name no account"},
           {.key = "QueryByAmt",
            .type = OptionType::Boolean,
            .default_value = query_by_amount_default,
            .caption = {"按金额范围查询", "按金額範圍查詢", "Filter by amount"},
            .meaning = "apply the amount range AmtMin..AmtMax"},
       }});
}

// The four amounts of an initial document; in the currency chosen, or in
// local currency for all currencies.
constexpr frame::ColumnDescription kOccurred = {
    "FOccAmountFor", {"发生额", "發生額", "Occurred"}, ColumnKind::DocumentMoney};
// kCharged, kSettled and kInitial, like kOccurred, are shared by both descriptions below, so the
// four money columns have the same names, captions and kind in both ledgers.
constexpr frame::ColumnDescription kCharged = {
    "FMustReceiveAmountFor", {"本年应收(付)", "本年應收(付)", "Charged this year"}, ColumnKind::DocumentMoney};
// The "(付)" in the caption lets the same column serve receivables and payables.
constexpr frame::ColumnDescription kSettled = {
    "FReceiveAmountFor", {"本年收(付)款", "本年收(付)款", "Settled this year"}, ColumnKind::DocumentMoney};
// The caption matches the opening caption of the general ledger triple but names a different
// column, FInitAmountFor.
constexpr frame::ColumnDescription kInitial = {
    "FInitAmountFor", {"期初余额", "期初餘額", "Initial balance"}, ColumnKind::DocumentMoney};

}  // namespace

// The function-local static is built on the first call, and its initialisation is thread-safe
// under C++11. Each caller gets a reference to the same description, which lives until the program
// ends.
const frame::ReportDescription& gen_init_ldg_description() {
  // QueryByAmt defaults to "True" here. The rowset is unnamed. The three currency columns carry
  // the condition "CurrencyID above 0", and FSumSort 101 marks the total row.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetGenInitLdg",
      .title = {"期初余额汇总表", "期初餘額匯總表", "Initial balances by contact"},
      .options = init_ldg_options("True"),
      .rowsets = {{
          .name = "",
          .caption = {"期初余额汇总", "期初餘額匯總", "Initial balances"},
          .columns =
              {
                  {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
                  {"ItemName", {"名称", "名稱", "Name"}, ColumnKind::Text},
                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text, true, "CurrencyID above 0"},
                  {"FCurrencyID",
                   {"币别内码", "幣別內碼", "Currency id"},
                   ColumnKind::InternalId,
                   false,
                   "CurrencyID above 0"},
                  {"FAmountDecimal",
                   {"金额精度", "金額精度", "Amount decimals"},
                   ColumnKind::Number,
                   false,
                   "CurrencyID above 0"},
                  {"FItemClassID", {"核算项目类别", "核算項目類別", "Item class"}, ColumnKind::InternalId, false},
                  {"FComID", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false},
                  {"FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false},
                  kOccurred,
                  kCharged,
                  kSettled,
                  kInitial,
              },
          .rows = {{"FSumSort", "101", RowKind::Total}},
      }},
  };
  // The returned reference stays valid for the program's lifetime, so callers may keep it.
  return description;
}

// This is the document-level counterpart of gen_init_ldg_description and reads the same options,
// except that QueryByAmt defaults to "False".
const frame::ReportDescription& sub_init_ldg_description() {
  // The three FSortKey columns come first. FSumSort 100 marks the total and 101 a subtotal,
  // whereas in the summary 101 is the total, so a front end must read the codes of each
  // description separately. The currency columns here carry no condition.
  static const frame::ReportDescription
      description =
          {
              .method = "NewLedger.GetSubInitLdg",
              .title = {"期初余额明细表", "期初餘額明細表", "Initial balances by document"},
              .options = init_ldg_options("False"),
              .rowsets =
                  {
                      {
                          .name = "",
                          .caption = {"期初余额明细", "期初餘額明細", "Initial documents"},
                          .columns =
                              {
                                  {"FSortKey_ItemName", {"排序名称", "排序名稱", "Sort name"}, ColumnKind::Text, false},
                                  {"FSortKey_FNumber",
                                   {"排序代码", "排序代碼", "Sort number"},
                                   ColumnKind::Text,
                                   false},
                                  {"FSortKey_SumSort",
                                   {"排序行类型", "排序行類型", "Sort row kind"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FInterID", {"单据内码", "單據內碼", "Document id"}, ColumnKind::InternalId, false},
                                  {"FClassTypeID",
                                   {"单据类别", "單據類別", "Document class"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
                                  {"ItemName", {"名称", "名稱", "Name"}, ColumnKind::Text},
                                  {"DeptNumber",
                                   {"部门代码", "部門代碼", "Department number"},
                                   ColumnKind::Text,
                                   false},
                                  {"DeptName", {"部门", "部門", "Department"}, ColumnKind::Text},
                                  {"EmpNumber", {"职员代码", "職員代碼", "Employee number"}, ColumnKind::Text, false},
                                  {"EmpName", {"职员", "職員", "Employee"}, ColumnKind::Text},
                                  {"FBillType", {"单据类型", "單據類型", "Document type"}, ColumnKind::Text},
                                  {"FBillNo", {"单据号", "單據號", "Document number"}, ColumnKind::Text},
                                  {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date},
                                  {"FFincDate", {"财务日期", "財務日期", "Financial date"}, ColumnKind::Date},
                                  {"AccountNumber",
                                   {"科目代码", "科目代碼", "Account number"},
                                   ColumnKind::Text,
                                   false},
                                  {"AccountName", {"科目", "科目", "Account"}, ColumnKind::Text},
                                  {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
                                  {"FComID",
                                   {"往来单位内码", "往來單位內碼", "Contact id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false},
                                  // Listed twice by the report; a front end sees one column of each name.
                                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                                  {"FCurrencyID",
                                   {"币别内码", "幣別內碼", "Currency id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FAmountDecimal",
                                   {"金额精度", "金額精度", "Amount decimals"},
                                   ColumnKind::Number,
                                   false},
                                  kOccurred,
                                  kCharged,
                                  kSettled,
                                  kInitial,
                              },
                          .rows = {{"FSumSort", "100", RowKind::Total}, {"FSumSort", "101", RowKind::Subtotal}},
                      }},
          };
  // The same static instance is returned on every call.
  return description;
}

}  // namespace qomar::ledgers
