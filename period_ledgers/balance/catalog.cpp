// CRPDataLdg.GetSMSGenLdg as front ends show it.
#include <vector>

#include "period_ledgers/catalog.h"

namespace qomar::period_ledgers {

using frame::ColumnKind;

namespace {

// The balance query for text messages takes its contact, currency and item
// class by number and name: the section options that name them by id are
// read and then replaced.
std::vector<frame::OptionDescription> sms_gen_ldg_option_descriptions() {
  // The four options of this query come first, followed by every shared section option.
  std::vector<frame::OptionDescription> options = {
      {.key = "FEndPeriod",
       .caption = {"查询期间", "查詢期間", "Period"},
       .meaning = "the period as yyyymm (year and two-digit period); empty: the module's current period"},
      {.key = "FItemNumber",
       .caption = {"往来单位代码", "往來單位代碼", "Contact number"},
       .meaning = "the one contact, by number"},
      {.key = "FCurrencyName",
       .caption = {"币别名称", "幣別名稱", "Currency name"},
       .meaning = "one currency, by name; empty: all currencies"},
      {.key = "FItemClassNumber",
       .caption = {"核算项目类别代码", "核算項目類別代碼", "Item class number"},
       .meaning = "item class of the contact, by number; unknown: customers or suppliers by side"},
  };
  // Each section option is copied, and only the three that are replaced by number or name get a
  // new meaning; the others keep theirs.
  for (frame::OptionDescription option : section_option_descriptions()) {
    // Both contact bounds get the same note, since "FItemNumber" sets both.
    if (option.key == "CustomerNumberFrom" || option.key == "CustomerNumberTo") {
      option.meaning = "read and replaced by FItemNumber";
    } else if (option.key == "CurrencyID") {
      option.meaning = "read and replaced by FCurrencyName";
    } else if (option.key == "FItemClassID") {
      option.meaning = "read and replaced by FItemClassNumber";
    }
    options.push_back(option);
  }
  return options;
}

}  // namespace

const frame::ReportDescription& sms_gen_ldg_description() {
  // Built once on the first call as a function-local static. The column names match the aliases
  // sms_result_query selects, with the closing balance as document-currency money.
  static const frame::ReportDescription description = {
      .method = "CRPDataLdg.GetSMSGenLdg",
      .title = {"往来余额查询", "往來餘額查詢", "Contact balance query"},
      .options = sms_gen_ldg_option_descriptions(),
      .rowsets = {{
          .name = "",
          .caption = {"余额", "餘額", "Balances"},
          .columns =
              {
                  {"FItemNumber", {"往来单位代码", "往來單位代碼", "Contact number"}, ColumnKind::Text},
                  {"FItemName", {"往来单位", "往來單位", "Contact"}, ColumnKind::Text},
                  {"FCurrencyName", {"币别", "幣別", "Currency"}, ColumnKind::Text},
                  {"FEndBalanceFor",
                   {"期末余额(原币)", "期末餘額(原幣)", "Closing balance (document currency)"},
                   ColumnKind::DocumentMoney},
              },
      }},
  };
  return description;
}

}  // namespace qomar::period_ledgers
