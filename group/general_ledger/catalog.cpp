// NewLedger.GetGroupGenLdg and Contract.GetGroupGenLdg as front ends show
// them: both run NewLedger.GetGenLdg per branch with the caller's options.
#include "group/catalog.h"
#include "frame/catalog_blocks.h"
#include "group/consolidation/catalog.h"
#include "ledgers/catalog.h"

namespace qomar::group {

using frame::ColumnKind;

namespace {

// The general ledger's options, which every branch run reads, and the group's own.
std::vector<frame::OptionDescription> group_gen_ldg_option_descriptions() {
  // The branch list comes first. Each option of the branch general ledger follows, and the group
  // descriptor comes last.
  std::vector<frame::OptionDescription> options = {branch_info_option_description()};
  // Each option is copied by value, so rewriting FItemClassID's meaning leaves the ledger's own
  // description unchanged.
  for (frame::OptionDescription option : ledgers::gen_ldg_description().options) {
    if (option.key == "FItemClassID") {
      option.meaning = "item class of the contacts (1 customers, 8 suppliers); 10 sums each branch's period rows";
    }
    options.push_back(option);
  }
  options.push_back(group_descriptor_option_description());
  return options;
}

// With FItemClassID 10 a branch's period rows are summed into one line:
// the contact columns are gone.
constexpr std::string_view kContactLines = "FItemClassID not 10";

// The columns are joined in order: branch, the contact columns hidden when FItemClassID is 10, the
// charge and settlement columns, then the balances. The row kinds are taken from the first rowset
// of the branch ledger's description.
frame::RowsetDescription group_gen_ldg_rowset_description() {
  return {
      .name = "",
      .caption = {"集团总账", "集團總賬", "Group general ledger"},
      .columns = frame::joined<frame::ColumnDescription>(
          {{
               {"FSonCompany", {"分支机构", "分支機構", "Branch"}, ColumnKind::Text},
               {"FLngYear", {"年度", "年度", "Year"}, ColumnKind::Number, false, kContactLines},
               {"FLngPeriod", {"期间", "期間", "Period"}, ColumnKind::Number, false, kContactLines},
               {"FCustomer", {"项目内码", "項目內碼", "Line id"}, ColumnKind::InternalId, false, kContactLines},
               {"FPeriod", {"期间", "期間", "Period"}, ColumnKind::Text},
               {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text, true, kContactLines},
               {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text, true, kContactLines},
               {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text},
           },
           frame::charge_settlement_columns(),
           {
               {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney},
               {"FEndBalanceFor",
                {"余额(原币)", "餘額(原幣)", "Balance (document currency)"},
                ColumnKind::DocumentMoney},
           }}),
      // The branch ledgers' own row kinds.
      .rows = ledgers::gen_ldg_description().rowsets.front().rows,
      .chart = frame::Chart::BalanceLine,
  };
}

}  // namespace

const frame::ReportDescription& new_ledger_group_gen_ldg_description() {
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetGroupGenLdg",
      .title = {"集团应收应付总账", "集團應收應付總賬", "Group receivables and payables general ledger"},
      .options = group_gen_ldg_option_descriptions(),
      .rowsets = {group_gen_ldg_rowset_description()},
  };
  return description;
}

// Contract shares the NewLedger description through a copy with only the method name changed, so
// any change to the NewLedger description shows in both.
const frame::ReportDescription& contract_group_gen_ldg_description() {
  static const frame::ReportDescription description = [] {
    frame::ReportDescription d = new_ledger_group_gen_ldg_description();
    d.method = "Contract.GetGroupGenLdg";
    return d;
  }();
  return description;
}

}  // namespace qomar::group
