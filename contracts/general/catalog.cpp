// Contract.GetGenLdg as front ends show it.
#include "contracts/general/catalog.h"
#include "frame/catalog_blocks.h"

#include "contracts/catalog.h"
#include "frame/options.h"

namespace qomar::contracts {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

// Builds the options that the general and subsidiary ledgers both read: first the section number
// bounds, then the account range, then the Boolean source switches. Captions run simplified
// Chinese, traditional Chinese, English. The switches carry no default value, and the account
// range decides which settlement lines take part. Each ledger appends this list after its own
// options, so its order is the order the ledgers read these keys in.
std::vector<frame::OptionDescription> contract_source_option_descriptions() {
  // The number-bound block is handed to frame::joined before the listed options, which keeps the
  // section keys ahead of the account and switch keys.
  return frame::joined<frame::OptionDescription>(
      {frame::number_bound_options(frame::kSectionNumberKeys),
       {
           {.key = "sAcctFrom",
            .caption = {"科目代码从", "科目代碼從", "Account number from"},
            .meaning = "lowest account number; with sAcctTo, settlement lines of the account range take part"},
           {.key = "sAcctTo",
            .caption = {"科目代码至", "科目代碼至", "Account number to"},
            .meaning = "highest account number"},
           {.key = "chkUnCheck",
            .type = OptionType::Boolean,
            .caption = {"包括未审核单据", "包括未審核單據", "Include unaudited documents"},
            .meaning = "take the documents not yet audited as well"},
           {.key = "chkStockUnBill",
            .type = OptionType::Boolean,
            .caption = {"包括未开票的出入库单", "包括未開票的出入庫單", "Include stock bills not invoiced"},
            .meaning = "take the estimated stock receipts and deliveries not yet invoiced"},
           {.key = "chkOnSale",
            .type = OptionType::Boolean,
            .caption = {"包括分期收款发出商品", "包括分期收款發出商品", "Include goods sent out"},
            .meaning = "take the goods sent out and not yet invoiced"},
           {.key = "chkExpense",
            .type = OptionType::Boolean,
            .caption = {"包括委外加工费用", "包括委外加工費用", "Include outsourced processing costs"},
            .meaning = "payable side: take the outsourced processing costs"},
           {.key = "chkHideOccZero",
            .type = OptionType::Boolean,
            .caption = {"不显示无发生额的记录", "不顯示無發生額的記錄", "Hide lines without movement"},
            .meaning = "leave out the lines that charge and settle nothing"},
           {.key = "chkHideBalanceZero",
            .type = OptionType::Boolean,
            .caption = {"不显示余额为零的记录", "不顯示餘額為零的記錄", "Hide lines with a zero balance"},
            .meaning = "leave out the lines that end with a zero balance"},
       }});
}

namespace {

// Assembles the full option list of Contract.GetGenLdg. It has the period range, the contact
// bounds, the trade and region ranges of the contacts' companies, and the required currency and
// item class. Then come the grouping switches and levels, the group run options of the ledger work
// table, and the shared source options. CurrencyID picks one currency above 0 and all currencies
// below 1. Level0 and Level1 have a minimum of 1 and are needed only when chkGroupBy is set.
std::vector<frame::OptionDescription> contract_gen_ldg_option_descriptions() {
  // The period range uses the integer keys and is required from its first use.
  std::vector<frame::OptionDescription> options =
      frame::period_range_options(frame::kIntPeriodRangeKeys, frame::PeriodRangeUse::RequiredFromFirstUse);
  // The contact bounds, the listed options and the group run options are joined in that order.
  const std::vector<frame::OptionDescription> more = frame::joined<frame::OptionDescription>(
      {frame::number_bound_options(frame::kContactNumberKeys),
       {
           {.key = "txtTrade0",
            .caption = {"行业从", "行業從", "Trade from"},
            .meaning = "lowest trade of the contacts' companies"},
           {.key = "txtTrade1",
            .caption = {"行业至", "行業至", "Trade to"},
            .meaning = "highest trade of the contacts' companies"},
           {.key = "txtDistrinct0",
            .caption = {"地区从", "地區從", "Region from"},
            .meaning = "lowest region of the contacts' companies"},
           {.key = "txtDistrinct1",
            .caption = {"地区至", "地區至", "Region to"},
            .meaning = "highest region of the contacts' companies"},
           {.key = "CurrencyID",
            .type = OptionType::Long,
            .required = true,
            .caption = {"币别", "幣別", "Currency"},
            .meaning = "one currency (id) when above 0; below 1 for all currencies"},
           {.key = "FItemClassID",
            .type = OptionType::Long,
            .required = true,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts (1 customers, 8 suppliers)"},
           {.key = "bQueryByManager",
            .type = OptionType::Boolean,
            .caption = {"按负责部门职员查询", "按負責部門職員查詢", "By responsible department and employee"},
            .meaning = "choose departments and employees through the contact's responsible ones"},
           {.key = "chkGroupBy",
            .type = OptionType::Boolean,
            .caption = {"分级汇总", "分級匯總", "Subtotals by level"},
            .meaning = "subtotal the lines by the levels Level0..Level1 of what cmbGroupBy names"},
           {.key = "cmbGroupBy",
            .type = OptionType::Long,
            .default_value = "1",
            .caption = {"汇总依据", "匯總依據", "Lines by"},
            .meaning = "with chkGroupBy: 2 one line per department, 3 per employee, any other per contact"},
           {.key = "Level0",
            .type = OptionType::Long,
            .min = 1,
            .caption = {"起始级次", "起始級次", "From level"},
            .meaning = "with chkGroupBy (then needed): the first item level subtotalled"},
           {.key = "Level1",
            .type = OptionType::Long,
            .min = 1,
            .caption = {"截止级次", "截止級次", "To level"},
            .meaning = "with chkGroupBy (then needed): the last item level subtotalled, not below Level0"},
           {.key = "chkShowSumOnly",
            .type = OptionType::Boolean,
            .caption = {"只显示汇总行", "只顯示匯總行", "Subtotals only"},
            .meaning = "with chkGroupBy: keep only the subtotal and total lines"},
       },
       frame::group_run_options(frame::GroupWorkTable::Ledger)});
  // The contact options follow the period range.
  options.insert(options.end(), more.begin(), more.end());
  // The shared source options come last, after everything specific to the general ledger.
  const std::vector<frame::OptionDescription> sources = contract_source_option_descriptions();
  options.insert(options.end(), sources.begin(), sources.end());
  return options;
}

}  // namespace

// The description is a function-local static, so it is built once, on the first call, and every
// call returns the same object for the rest of the program.
const frame::ReportDescription& contract_gen_ldg_description() {
  // The one unnamed rowset lists the branch and period columns, the line identity and opening
  // columns, the shared charge and settlement columns, and then the year totals, the closing
  // balance and the internal markers. Some columns name chkGroupBy as their last field. The
  // FNumber# and FName# columns carry a %1 for the level in their captions. Total and subtotal
  // lines are told apart through the FSumSort value.
  static const frame::ReportDescription description = {
      .method = "Contract.GetGenLdg",
      .title = {"合同应收应付总账", "合同應收應付總賬", "Contract receivables and payables general ledger"},
      .options = contract_gen_ldg_option_descriptions(),
      .rowsets = {{
          .name = "",
          .caption = {"总账", "總賬", "General ledger"},
          .columns = frame::joined<frame::ColumnDescription>(
              {frame::branch_period_columns(),
               {
                   {"FCustomer", {"项目内码", "項目內碼", "Line id"}, ColumnKind::InternalId, false},
                   {"FPeriod", {"期间", "期間", "Period"}, ColumnKind::Text},
                   {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
                   {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text},
                   {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
                   {"FLevelID", {"级次", "級次", "Level"}, ColumnKind::Number, false, "chkGroupBy"},
                   {"FBegAmount", {"期初余额", "期初餘額", "Opening balance"}, ColumnKind::LocalMoney},
                   {"FBegAmountFor",
                    {"期初余额(原币)", "期初餘額(原幣)", "Opening balance (document currency)"},
                    ColumnKind::DocumentMoney},
               },
               frame::charge_settlement_columns(),
               {
                   {"FYearMustRPAmount",
                    {"本年累计应收(付)", "本年累計應收(付)", "Charges this year"},
                    ColumnKind::LocalMoney},
                   {"FYearMustRPAmountFor",
                    {"本年累计应收(付)(原币)", "本年累計應收(付)(原幣)", "Charges this year (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FYearRPAmount",
                    {"本年累计收(付)款", "本年累計收(付)款", "Settlements this year"},
                    ColumnKind::LocalMoney},
                   {"FYearRPAmountFor",
                    {"本年累计收(付)款(原币)", "本年累計收(付)款(原幣)", "Settlements this year (document currency)"},
                    ColumnKind::DocumentMoney},
                   {"FEndBalance", {"期末余额", "期末餘額", "Closing balance"}, ColumnKind::LocalMoney},
                   {"FEndBalanceFor",
                    {"期末余额(原币)", "期末餘額(原幣)", "Closing balance (document currency)"},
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
                   {"FType", {"行来源", "行來源", "Row source"}, ColumnKind::InternalId, false, "chkGroupBy"},
                   {"FIsNewYear", {"新年度", "新年度", "Starts a year"}, ColumnKind::Flag, false, "chkGroupBy"},
                   {"FSumSort", {"行类型", "行類型", "Row kind"}, ColumnKind::InternalId, false},
                   {"FAmountDecimal", {"金额精度", "金額精度", "Amount decimals"}, ColumnKind::Number, false},
               }}),
          // 101: a period's total over all contacts; with chkGroupBy 103 the
          // finest group and 105 + level each level rolled up (the grand
          // total is 105 + Level0), also told by the "(小计)" in its name.
          .rows = {{"FSumSort", "101", RowKind::Total}, {"FSumSort", "103", RowKind::Subtotal}},
          .chart = frame::Chart::BalanceLine,
      }},
  };
  // Callers get a reference to the static, which stays valid for the program's lifetime.
  return description;
}

}  // namespace qomar::contracts
