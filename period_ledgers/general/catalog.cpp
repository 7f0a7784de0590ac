// CRPDataLdg.GetGenLdg as front ends show it.
#include <vector>

#include "frame/catalog_blocks.h"
#include "period_ledgers/catalog.h"

namespace qomar::period_ledgers {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// Builds the options in the order callers see them: the start and end year and period first, then
// this report's own switches and grouping, then the section filters shared with the other period
// ledgers. A key added here is only a description; read_gen_ldg_options must read it for it to
// take effect.
std::vector<frame::OptionDescription> period_gen_ldg_option_descriptions() {
  // read_gen_ldg_options reads intStartYear, intStartPeriod, intEndYear and intEndPeriod as
  // required options, so a call without any of them fails there. The end must also lie inside the
  // module's calendar.
  std::vector<frame::OptionDescription> options =
      frame::period_range_options(frame::kIntPeriodRangeKeys, frame::PeriodRangeUse::RequiredFromFirstUse);
  // These must agree with read_gen_ldg_options. cmbGroupBy is read within 0 to 3, with 1 when
  // absent, matching its default and choices, and 0 and 1 both cut the contact number. Level0 and
  // Level1 are read only with chkGroupBy, and the call fails unless 1 <= Level0 <= Level1; Level0
  // 2 with Level1 3 adds the level columns 2 and 3. GroupByClass "2|0" makes one line per
  // department and contact, and a repeated or unknown code fails.
  const std::vector<frame::OptionDescription> own = {
      {.key = "chkStockUnBill",
       .type = OptionType::Boolean,
       .caption = {"包括未开票出(入)库单", "包括未開票出(入)庫單", "Include stock bills not invoiced"},
       .meaning = "count the stock bills not yet invoiced (all currencies or local only)"},
      {.key = "chkExpense",
       .type = OptionType::Boolean,
       .caption = {"包括委外加工暂估", "包括委外加工暫估", "Include processing estimates"},
       .meaning = "count the outsourced processing estimates (all currencies or local only)"},
      {.key = "chkHideOccZero",
       .type = OptionType::Boolean,
       .caption = {"不显示无发生额期间", "不顯示無發生額期間", "Only periods with movement"},
       .meaning = "keep only the rows with movement"},
      {.key = "chkHideBalanceZero",
       .type = OptionType::Boolean,
       .caption = {"不显示余额为零期间", "不顯示餘額為零期間", "Hide zero balances"},
       .meaning = "drop the periods whose opening and closing balances are zero in both currencies"},
      {.key = "chkShowSumOnly",
       .type = OptionType::Boolean,
       .caption = {"只显示汇总行", "只顯示匯總行", "Totals only"},
       .meaning = "return only the subtotal and total rows"},
      {.key = "chkGroupBy",
       .type = OptionType::Boolean,
       .caption = {"按代码级次汇总", "按代碼級次匯總", "Group by number levels"},
       .meaning = "add one number and name column per number level, Level0 to Level1"},
      {.key = "cmbGroupBy",
       .type = OptionType::Long,
       .default_value = "1",
       .choices = {"0", "1", "2", "3"},
       .caption = {"级次依据", "級次依據", "Levels of"},
       .meaning = "whose number the levels cut: 0 or 1 the contact, 2 department, 3 employee"},
      {.key = "Level0",
       .type = OptionType::Long,
       .caption = {"起始级次", "起始級次", "From level"},
       .meaning = "first number level grouped, 1 or more; with chkGroupBy"},
      {.key = "Level1",
       .type = OptionType::Long,
       .caption = {"截止级次", "截止級次", "To level"},
       .meaning = "last number level grouped, Level0 or more; with chkGroupBy"},
      {.key = "GroupByClass",
       .caption = {"汇总依据", "匯總依據", "Lines by"},
       .meaning = "what one line is: codes 0 contact, 2 department, 3 employee, each at most once, "
                  "separated by '|'; empty: contact"},
  };
  // Appending keeps the range options first and the shared section options last; the whole list is
  // built once, since the description below is a static.
  options.insert(options.end(), own.begin(), own.end());
  const std::vector<frame::OptionDescription> sections = section_option_descriptions();
  options.insert(options.end(), sections.begin(), sections.end());
  return options;
}

}  // namespace

// The single description of the general ledger: method name, title, options and one unnamed
// rowset. The columns run branch and period, then contact, currency, period and names, department
// and employee, the opening balances, the charge and settlement columns, the closing and
// year-to-date amounts, and last the row kind and sort fields. FNumber# and FName# stand for the
// FNumber n and FName n columns the grouping adds for each level n from Level0 to Level1 when
// chkGroupBy is set, with n filling %1.
const frame::ReportDescription& period_gen_ldg_description() {
  // The function-local static is built once, on the first call, and the language makes that
  // initialisation thread-safe. Every call returns the same object. The row rules match what
  // build_grouping_texts writes: the grand total's rollup kind 106 becomes FSumSort 101, and
  // labelled subtotals get FSort 99.
  static const frame::ReportDescription description = {
      .method = "CRPDataLdg.GetGenLdg",
      .title = {"应收应付总账(期间)", "應收應付總賬(期間)", "Period general ledger"},
      .options = period_gen_ldg_option_descriptions(),
      .rowsets = {{
          .name = "",
          .caption = {"总账", "總賬", "General ledger"},
          .columns = frame::joined<frame::ColumnDescription>(
              {frame::branch_period_columns(),
               {
                   {"FCustomer", {"往来单位内码", "往來單位內碼", "Contact id"}, ColumnKind::InternalId, false},
                   {"FCurrencyID", {"币别内码", "幣別內碼", "Currency id"}, ColumnKind::InternalId, false},
                   {"FPeriod", {"期间", "期間", "Period"}, ColumnKind::Text},
                   {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
                   {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text},
                   {"FDepartment", {"部门内码", "部門內碼", "Department id"}, ColumnKind::InternalId, false},
                   {"FDeptNumber", {"部门代码", "部門代碼", "Department number"}, ColumnKind::Text},
                   {"FDeptName", {"部门", "部門", "Department"}, ColumnKind::Text},
                   {"FEmployee", {"职员内码", "職員內碼", "Employee id"}, ColumnKind::InternalId, false},
                   {"FEmpNumber", {"职员代码", "職員代碼", "Employee number"}, ColumnKind::Text},
                   {"FEmpName", {"职员", "職員", "Employee"}, ColumnKind::Text},
                   {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text, false},
                   {"FLevelID", {"级次", "級次", "Level"}, ColumnKind::InternalId, false},
                   {"FBegAmount", {"期初余额", "期初餘額", "Opening balance"}, ColumnKind::LocalMoney},
                   {"FBegAmountFor",
                    {"期初余额(原币)", "期初餘額(原幣)", "Opening balance (document currency)"},
                    ColumnKind::DocumentMoney},
               },
               frame::charge_settlement_columns(),
               {
                   {"FEndBalance", {"期末余额", "期末餘額", "Closing balance"}, ColumnKind::LocalMoney},
                   {"FEndBalanceFor",
                    {"期末余额(原币)", "期末餘額(原幣)", "Closing balance (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FYearRPAmount",
                    {"本年累计收(付)款", "本年累計收(付)款", "Year-to-date settlements"},
                    ColumnKind::LocalMoney},
                   {"FYearRPAmountFor",
                    {"本年累计收(付)款(原币)", "本年累計收(付)款(原幣)",
                     "Year-to-date settlements (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FYearMustRPAmount",
                    {"本年累计应收(付)", "本年累計應收(付)", "Year-to-date charges"},
                    ColumnKind::LocalMoney},
                   {"FYearMustRPAmountFor",
                    {"本年累计应收(付)(原币)", "本年累計應收(付)(原幣)", "Year-to-date charges (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FNumber#", {"第%1级代码", "第%1級代碼", "Level %1 number"}, ColumnKind::Text, true, "chkGroupBy"},
                   {"FName#", {"第%1级名称", "第%1級名稱", "Level %1 name"}, ColumnKind::Text, true, "chkGroupBy"},
                   {"FDispRPAmtFor",
                    {"有原币发生", "有原幣發生", "Document-currency movement"},
                    ColumnKind::Flag,
                    false},
                   {"FDispAmtFor",
                    {"本期原币收(付)款", "本期原幣收(付)款", "Period settlements (document currency)"},
                    ColumnKind::DocumentMoney,
                    false},
                   {"FDispEndBal",
                    {"期末原币余额", "期末原幣餘額", "Period-end balance (document currency)"},
                    ColumnKind::DocumentMoney,
                    false},
                   {"FType", {"类型", "類型", "Type"}, ColumnKind::InternalId, false},
                   {"FIsNewYear", {"年初", "年初", "First period of a year"}, ColumnKind::Flag, false},
                   {"FSumSort", {"行类型代码", "行類型代碼", "Row kind code"}, ColumnKind::InternalId, false},
                   {"FIsOcc", {"有发生额", "有發生額", "Has movement"}, ColumnKind::Flag, false},
                   {"FSort", {"汇总行标志", "匯總行標誌", "Labelled total"}, ColumnKind::InternalId, false},
                   {"FAmountDecimal", {"金额小数位", "金額小數位", "Amount decimals"}, ColumnKind::Number, false},
               }}),
          // The grand total has FSumSort 101; the subtotals that got a label FSort 99.
          .rows = {{"FSumSort", "101", RowKind::Total}, {"FSort", "99", RowKind::Subtotal}},
          .chart = frame::Chart::BalanceLine,
      }},
  };
  return description;
}

}  // namespace qomar::period_ledgers
