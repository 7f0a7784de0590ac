// NewLedger.GetGroupContactAge and clsBillAgaAna.GetGroupContactAge as front
// ends show them: both run NewLedger.GetContactAge per branch with the
// caller's options and not-due groups.
#include "group/catalog.h"
#include "frame/catalog_blocks.h"
#include "group/consolidation/catalog.h"

namespace qomar::group {

using frame::ColumnKind;
using frame::OptionType;
using frame::RowKind;

namespace {

// The contact aging's options, which every branch run reads, and the group's own.
std::vector<frame::OptionDescription> group_age_option_descriptions() {
  // frame::joined concatenates the blocks in order: the branch list first, then DateTo, then the
  // contact number bounds, then the aging options and the keys marked internal. GroupModeOptions
  // writes bGetGroupLdg, SonCompanyName and cnn for the branch runs and puts back the caller's
  // values afterwards, so a caller does not supply them. The bAnaByCustomer default of True has to
  // agree with table_shape, which reads the same key with true as its default when it picks the
  // work table's columns. If the two disagree, the table's columns stop matching what the branches
  // write.
  return frame::joined<frame::OptionDescription>(
      {{
           branch_info_option_description(),
           {.key = "DateTo",
            .type = OptionType::Date,
            .required = true,
            .caption = {"截止日期", "截止日期", "To date"},
            .meaning = "the day the ages are counted to"},
       },
       frame::number_bound_options(frame::kContactNumberKeys),
       {
           {.key = "DepartmentID",
            .type = OptionType::Long,
            .caption = {"部门", "部門", "Department"},
            .meaning = "one department (id) when not 0"},
           {.key = "DepartmentNumber",
            .caption = {"部门代码", "部門代碼", "Department number"},
            .meaning = "department number, for the choice through responsible departments"},
           {.key = "EmployeeID",
            .type = OptionType::Long,
            .caption = {"职员", "職員", "Employee"},
            .meaning = "one employee (id) when not 0"},
           {.key = "Region",
            .caption = {"地区", "地區", "Region"},
            .meaning = "lowest region of the contacts' companies"},
           {.key = "Trade", .caption = {"行业", "行業", "Trade"}, .meaning = "lowest trade of the contacts' companies"},
           {.key = "CurrencyID",
            .type = OptionType::Long,
            .caption = {"币别", "幣別", "Currency"},
            .meaning = "one currency (id) when not 0; 0 for all currencies"},
           {.key = "FItemClassID",
            .type = OptionType::Long,
            .caption = {"核算项目类别", "核算項目類別", "Item class"},
            .meaning = "item class of the contacts when not 0"},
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
            .caption = {"按往来单位分析", "按往來單位分析", "By contact"},
            .meaning = "one row per contact (True) or per document"},
           {.key = "bAnaByStock",
            .type = OptionType::Boolean,
            .caption = {"按物料分析", "按物料分析", "By product"},
            .meaning = "one row per product and contact, when bAnaByCustomer is False"},
           {.key = "bSortByName",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按名称排序", "按名稱排序", "Sort by name"},
            .meaning = "contacts in name order (True) or number order"},
           {.key = "bBillDate",
            .type = OptionType::Boolean,
            .caption = {"按单据日期", "按單據日期", "From document date"},
            .meaning = "count the age from the document date instead of the due date"},
           {.key = "bVoucherDate",
            .type = OptionType::Boolean,
            .caption = {"按凭证日期", "按憑證日期", "From voucher date"},
            .meaning = "count the age from the voucher date, when bBillDate is not set"},
           {.key = "bDebit",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"只分析借方", "只分析借方", "Debit side only"},
            .meaning = "age only the documents of the debit side"},
           {.key = "bAll",
            .type = OptionType::Boolean,
            .caption = {"分析双方", "分析雙方", "Both sides"},
            .meaning = "age both sides, when bDebit is False"},
           {.key = "bCurBal",
            .type = OptionType::Boolean,
            .default_value = "True",
            .caption = {"按当前余额", "按當前餘額", "Current balance"},
            .meaning = "age the balance as it stands now (True) or as it stood at DateTo"},
           {.key = "SumType",
            .type = OptionType::Long,
            .caption = {"小计依据", "小計依據", "Subtotals by"},
            .meaning = "subtotal rows: 1 by region, 2 by trade, any other none"},
           {.key = "iBillType",
            .type = OptionType::Integer,
            .default_value = "-1",
            .caption = {"单据类型", "單據類型", "Document kind"},
            .meaning = "the kind of documents aged; -1 for all"},
           {.key = "bGetGroupLdg",
            .type = OptionType::Boolean,
            .caption = {"集团汇总", "集團匯總", "Group consolidation"},
            .meaning = "set for the branch runs: write the rows into the group's work table",
            .internal = true},
           {.key = "SonCompanyName",
            .caption = {"分支机构", "分支機構", "Branch"},
            .meaning = "set for each branch run: the branch name written into its rows",
            .internal = true},
           group_descriptor_option_description(),
           {.key = "cnn",
            .type = OptionType::Connection,
            .caption = {"集团连接", "集團連接", "Group connection"},
            .meaning = "set for the branch runs: the connection that holds the group's work table",
            .internal = true},
       }});
}

// Condition for the columns shown only when bAnaByCustomer is true. These are the credit columns
// that create_group_age_table adds when shape.by_customer is set.
constexpr std::string_view kByContact = "bAnaByCustomer";
// Condition for the document columns FDate, FCustomerName, FContractNo and FExplanation.
// create_group_age_table adds exactly these in its else branch when bAnaByCustomer is False.
constexpr std::string_view kByDocument = "bAnaByCustomer False";

// The columns follow tmpArGroupAgeLdg as create_group_age_table lays it out, and the result is
// read back with select *. The names with # stand for the numbered column families. For an aging
// scheme of N rows these are FAge2 to FAgeN, with no FAge1. For M not-due groups they are FUnAge1
// to FUnAgeM, and each has a For twin. Adding a column to the table means adding it here as well.
frame::RowsetDescription group_age_rowset_description() {
  // Rows are classified by their FTag value. The four values must be spelled exactly as the branch
  // reports write them; any other value is treated as a plain row.
  return {
      .name = "",
      .caption = {"集团账龄分析", "集團帳齡分析", "Group aging"},
      .columns =
          {
              {"FSonCompany", {"分支机构", "分支機構", "Branch"}, ColumnKind::Text},
              {"FName", {"名称", "名稱", "Name"}, ColumnKind::Text},
              {"FNumber", {"代码", "代碼", "Number"}, ColumnKind::Text},
              {"FCreditLimit", {"信用额度", "信用額度", "Credit limit"}, ColumnKind::LocalMoney, true, kByContact},
              {"FCreditLimitFor",
               {"信用额度(原币)", "信用額度(原幣)", "Credit limit (document currency)"},
               ColumnKind::DocumentMoney,
               true,
               kByContact},
              {"FCreditDays", {"信用天数", "信用天數", "Credit days"}, ColumnKind::Number, true, kByContact},
              {"FDate", {"日期", "日期", "Date"}, ColumnKind::Date, true, kByDocument},
              {"FCustomerName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text, true, kByDocument},
              {"FContractNo", {"合同号", "合同號", "Contract number"}, ColumnKind::Text, true, kByDocument},
              {"FExplanation", {"摘要", "摘要", "Explanation"}, ColumnKind::Text, true, kByDocument},
              {"FEndBalance", {"余额", "餘額", "Balance"}, ColumnKind::LocalMoney},
              {"FEndBalanceFor",
               {"余额(原币)", "餘額(原幣)", "Balance (document currency)"},
               ColumnKind::DocumentMoney},
              {"FSum", {"合计", "合計", "Total"}, ColumnKind::LocalMoney},
              {"FSumFor", {"合计(原币)", "合計(原幣)", "Total (document currency)"}, ColumnKind::DocumentMoney},
              {"FTag", {"行类型", "行類型", "Row kind"}, ColumnKind::Text, false},
              {"FAge#", {"账龄组%1", "帳齡組%1", "Age group %1"}, ColumnKind::LocalMoney},
              {"FAge#For",
               {"账龄组%1(原币)", "帳齡組%1(原幣)", "Age group %1 (document currency)"},
               ColumnKind::DocumentMoney},
              {"FUnAge#", {"未到期%1", "未到期%1", "Not due %1"}, ColumnKind::LocalMoney},
              {"FUnAge#For",
               {"未到期%1(原币)", "未到期%1(原幣)", "Not due %1 (document currency)"},
               ColumnKind::DocumentMoney},
              {"FAgeToday", {"今日到期", "今日到期", "Due today"}, ColumnKind::LocalMoney},
              {"FAgeTodayFor",
               {"今日到期(原币)", "今日到期(原幣)", "Due today (document currency)"},
               ColumnKind::DocumentMoney},
          },
      // The branch reports' row kinds, as each branch wrote them.
      .rows = {{"FTag", "合计", RowKind::Total, true},
               {"FTag", "总计", RowKind::Share, true},
               {"FTag", "地区小计", RowKind::Subtotal, true},
               {"FTag", "客户小计", RowKind::Subtotal, true}},
      .chart = frame::Chart::AgingBucketsBar,
  };
}

}  // namespace

// A function-local static, built once on the first call with thread-safe initialization. The
// returned reference stays valid for the life of the program.
const frame::ReportDescription& new_ledger_group_contact_age_description() {
  // The options come from group_age_option_descriptions and the single rowset from
  // group_age_rowset_description.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetGroupContactAge",
      .title = {"集团往来账龄分析表", "集團往來帳齡分析表", "Group contact aging"},
      .options = group_age_option_descriptions(),
      .rowsets = {group_age_rowset_description()},
  };
  return description;
}

// clsBillAgaAna shares this description with NewLedger. Only the method name differs, so any
// change to the NewLedger description shows in both.
const frame::ReportDescription& bill_aga_ana_group_contact_age_description() {
  static const frame::ReportDescription description = [] {
    // A copy of the NewLedger description, so the static returned above is left unchanged.
    frame::ReportDescription d = new_ledger_group_contact_age_description();
    d.method = "clsBillAgaAna.GetGroupContactAge";
    return d;
  }();
  return description;
}

}  // namespace qomar::group
