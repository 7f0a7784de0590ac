// Contract.GetGenInitLdg, Contract.GetSubInitLdg and Contract.GetUnCkeckInit
// as front ends show them.
#include "ledgers/catalog.h"

namespace qomar::ledgers {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// Both initial ledgers read the same options. The ranges are ids of the
// items, departments, employees and accounts, not their numbers.
std::vector<frame::OptionDescription> contract_init_option_descriptions() {
  // Unlike the options in catalog.cpp, every range here is a Long id, not a number. AmtMax and
  // AmtMin apply on their own when above 0, since there is no QueryByAmt option and no chkNoAcct
  // option. bBillAmt switches the range between the occurred amount and the amount charged.
  return {
      {.key = "ItemClassID",
       .type = OptionType::Long,
       .caption = {"核算项目类别", "核算項目類別", "Item class"},
       .meaning = "item class of the contacts when above 0"},
      {.key = "ItemNoStart",
       .type = OptionType::Long,
       .caption = {"往来单位从", "往來單位從", "Contact from"},
       .meaning = "lowest contact id when above 0"},
      {.key = "ItemNoEnd",
       .type = OptionType::Long,
       .caption = {"往来单位至", "往來單位至", "Contact to"},
       .meaning = "highest contact id when above 0"},
      {.key = "DeptNoStart",
       .type = OptionType::Long,
       .caption = {"部门从", "部門從", "Department from"},
       .meaning = "lowest department id"},
      {.key = "DeptNoEnd",
       .type = OptionType::Long,
       .caption = {"部门至", "部門至", "Department to"},
       .meaning = "highest department id"},
      {.key = "EmpNoStart",
       .type = OptionType::Long,
       .caption = {"职员从", "職員從", "Employee from"},
       .meaning = "lowest employee id"},
      {.key = "EmpNoEnd",
       .type = OptionType::Long,
       .caption = {"职员至", "職員至", "Employee to"},
       .meaning = "highest employee id"},
      {.key = "AccountStart",
       .type = OptionType::Long,
       .caption = {"科目从", "科目從", "Account from"},
       .meaning = "lowest account id"},
      {.key = "AccountEnd",
       .type = OptionType::Long,
       .caption = {"科目至", "科目至", "Account to"},
       .meaning = "highest account id"},
      {.key = "CurrencyID",
       .type = OptionType::Long,
       .caption = {"币别", "幣別", "Currency"},
       .meaning = "one currency (id) when above 0; 0 for all currencies in local currency"},
      {.key = "bBillAmt",
       .type = OptionType::Boolean,
       .default_value = "True",
       .caption = {"按发生额", "按發生額", "Range on occurred amount"},
       .meaning = "the amount range applies to the occurred amount (True) or to the amount charged"},
      {.key = "AmtMax",
       .type = OptionType::Money,
       .caption = {"金额至", "金額至", "Amount to"},
       .meaning = "highest amount when above 0"},
      {.key = "AmtMin",
       .type = OptionType::Money,
       .caption = {"金额从", "金額從", "Amount from"},
       .meaning = "lowest amount when above 0"},
      {.key = "SortBy",
       .type = OptionType::Long,
       .caption = {"排序方式", "排序方式", "Sort by"},
       .meaning = "0 number, 1 name, 2 occurred, 3 charged, 4 settled, 5 initial balance; total rows still last"},
  };
}

// The four amounts of an initial document; in the currency chosen, or in
// local currency for all currencies.
constexpr frame::ColumnDescription kContractOccurred = {
    "FOccAmountFor", {"发生额", "發生額", "Occurred"}, ColumnKind::DocumentMoney};
// These constants repeat the names, captions and kinds of kCharged, kSettled and kInitial in
// catalog.cpp but are separate definitions, so a change in one file does not reach the other.
constexpr frame::ColumnDescription kContractCharged = {
    "FMustReceiveAmountFor", {"本年应收(付)", "本年應收(付)", "Charged this year"}, ColumnKind::DocumentMoney};
// Both contract descriptions share this column, so the settled column matches across them.
constexpr frame::ColumnDescription kContractSettled = {
    "FReceiveAmountFor", {"本年收(付)款", "本年收(付)款", "Settled this year"}, ColumnKind::DocumentMoney};
// FInitAmountFor is the last money column in both contract rowsets.
constexpr frame::ColumnDescription kContractInitial = {
    "FInitAmountFor", {"期初余额", "期初餘額", "Initial balance"}, ColumnKind::DocumentMoney};

}  // namespace

// The function-local static is built on the first call, and each caller gets a reference to the
// one instance.
const frame::ReportDescription& contract_gen_init_ldg_description() {
  // This mirrors gen_init_ldg_description but has no FAmountDecimal column. As there, the currency
  // columns show only for a CurrencyID above 0, and FSumSort 101 is the total row.
  static const frame::ReportDescription description = {
      .method = "Contract.GetGenInitLdg",
      .title = {"合同期初余额汇总表", "合同期初餘額匯總表", "Contract initial balances by contact"},
      .options = contract_init_option_descriptions(),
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
                  {"FItemClassID", {"核算项目类别", "核算項目類別", "Item class"}, ColumnKind::InternalId, false},
                  {"FComID", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false},
                  {"FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false},
                  kContractOccurred,
                  kContractCharged,
                  kContractSettled,
                  kContractInitial,
              },
          .rows = {{"FSumSort", "101", RowKind::Total}},
      }},
  };
  // The reference stays valid for the program's lifetime.
  return description;
}

// The document-level contract description shares its option list with
// contract_gen_init_ldg_description.
const frame::ReportDescription& contract_sub_init_ldg_description() {
  // Compared with sub_init_ldg_description, there are no FSortKey columns and no unconditional
  // grand total: only FSumSort 101 is marked, as a subtotal. The amount decimals column is FScale,
  // not FAmountDecimal.
  static const frame::ReportDescription
      description =
          {
              .method = "Contract.GetSubInitLdg",
              .title = {"合同期初余额明细表", "合同期初餘額明細表", "Contract initial balances by document"},
              .options = contract_init_option_descriptions(),
              .rowsets =
                  {
                      {
                          .name = "",
                          .caption = {"期初余额明细", "期初餘額明細", "Initial documents"},
                          .columns =
                              {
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
                                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                                  {"FCurrencyID",
                                   {"币别内码", "幣別內碼", "Currency id"},
                                   ColumnKind::InternalId,
                                   false},
                                  {"FScale", {"金额精度", "金額精度", "Amount decimals"}, ColumnKind::Number, false},
                                  kContractOccurred,
                                  kContractCharged,
                                  kContractSettled,
                                  kContractInitial,
                              },
                          // One total row per contact, its caption in FBillType.
                          .rows = {{"FSumSort", "101", RowKind::Subtotal}},
                      }},
          };
  // The same static instance is returned on every call.
  return description;
}

// The same sums as the ledger's own, so the same description under the
// contract class's name.
const frame::ReportDescription& contract_unchecked_init_description() {
  // The immediately invoked lambda copies the result of unchecked_init_description() once, on the
  // first call, and changes it before it is stored in the static.
  static const frame::ReportDescription description = [] {
    frame::ReportDescription d = unchecked_init_description();
    // Only the method differs from the copied description; the title, options and rowsets stay the
    // same, so a change there reaches both reports.
    d.method = "Contract.GetUnCkeckInit";
    return d;
  }();
  // Callers get the renamed copy, never the ledger's own description.
  return description;
}

}  // namespace qomar::ledgers
