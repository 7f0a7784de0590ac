/*
 * Builds reusable option and column descriptions for report catalogues: the four year and period
 * bounds, paired number bounds, the internal options of a group run, and two shared column sets.
 * Each function returns a fresh vector in a fixed order and keeps no state. Captions always come
 * as the simplified, traditional and English texts.
 */
#include "frame/catalog_blocks.h"

#include <cassert>

#include "frame/options.h"

namespace qomar::frame {

std::vector<OptionDescription> period_range_options(const PeriodRangeKeys& keys, PeriodRangeUse use) {
  // Only UnlessDateRange makes the four bounds optional; its meanings then say when each is still
  // needed.
  const bool required = use != PeriodRangeUse::UnlessDateRange;
  struct Meanings {
    std::string_view start_year, start_period, end_year, end_period;
  };
  static constexpr Meanings kRequired = {"first year of the range", "first period of the range",
                                         "last year of the range", "last period of the range"};
  // This set differs from kRequired only in the start year's text, which notes that the start is
  // raised to the first period of use.
  static constexpr Meanings kFromFirstUse = {"first year of the range; raised to the module's first period of use",
                                             kRequired.start_period, kRequired.end_year, kRequired.end_period};
  static constexpr Meanings kUnlessDates = {
      "first year of the range, needed when neither optDate nor optFincDate is set",
      "first period of the range, needed for a period range", "last year of the range, needed for a period range",
      "last period of the range, needed for a period range"};
  const Meanings& meanings = use == PeriodRangeUse::Required               ? kRequired
                             : use == PeriodRangeUse::RequiredFromFirstUse ? kFromFirstUse
                                                                           : kUnlessDates;
  // Order is start year, start period, end year, end period; years are bounded by kFirstYear and
  // kLastYear, periods by 1 and kMaxPeriod.
  return {
      {.key = keys.start_year,
       .type = OptionType::Long,
       .required = required,
       .min = kFirstYear,
       .max = kLastYear,
       .caption = {"起始年度", "起始年度", "From year"},
       .meaning = meanings.start_year},
      {.key = keys.start_period,
       .type = OptionType::Long,
       .required = required,
       .min = 1,
       .max = kMaxPeriod,
       .caption = {"起始期间", "起始期間", "From period"},
       .meaning = meanings.start_period},
      {.key = keys.end_year,
       .type = OptionType::Long,
       .required = required,
       .min = kFirstYear,
       .max = kLastYear,
       .caption = {"截止年度", "截止年度", "To year"},
       .meaning = meanings.end_year},
      {.key = keys.end_period,
       .type = OptionType::Long,
       .required = required,
       .min = 1,
       .max = kMaxPeriod,
       .caption = {"截止期间", "截止期間", "To period"},
       .meaning = meanings.end_period},
  };
}

// Each pair of keys must be both set or both empty, checked by assert only in builds without
// NDEBUG. An empty pair adds neither option.
std::vector<OptionDescription> number_bound_options(const NumberBoundKeys& keys) {
  assert(keys.contact_from.empty() == keys.contact_to.empty());
  assert(keys.department_from.empty() == keys.department_to.empty());
  assert(keys.employee_from.empty() == keys.employee_to.empty());
  // Pairs come as contact, department, then employee, each as its from key followed by its to key,
  // so one to three pairs give two to six options.
  std::vector<OptionDescription> options;
  if (!keys.contact_from.empty()) {
    options.push_back({.key = keys.contact_from,
                       .caption = {"往来单位代码从", "往來單位代碼從", "Contact number from"},
                       .meaning = "lowest contact number"});
    options.push_back({.key = keys.contact_to,
                       .caption = {"往来单位代码至", "往來單位代碼至", "Contact number to"},
                       .meaning = "highest contact number"});
  }
  if (!keys.department_from.empty()) {
    options.push_back({.key = keys.department_from,
                       .caption = {"部门代码从", "部門代碼從", "Department number from"},
                       .meaning = "lowest department number"});
    options.push_back({.key = keys.department_to,
                       .caption = {"部门代码至", "部門代碼至", "Department number to"},
                       .meaning = "highest department number"});
  }
  if (!keys.employee_from.empty()) {
    options.push_back({.key = keys.employee_from,
                       .caption = {"职员代码从", "職員代碼從", "Employee number from"},
                       .meaning = "lowest employee number"});
    options.push_back({.key = keys.employee_to,
                       .caption = {"职员代码至", "職員代碼至", "Employee number to"},
                       .meaning = "highest employee number"});
  }
  return options;
}

std::vector<OptionDescription> group_run_options(GroupWorkTable table, std::optional<OptionDescription> descriptor) {
  // Only the meanings depend on the table; the keys and captions are the same for the ledger and
  // the aging work table.
  const bool ledger = table == GroupWorkTable::Ledger;
  std::vector<OptionDescription> options = {
      {.key = "bGetGroupLdg",
       .type = OptionType::Boolean,
       .caption = {"集团汇总", "集團匯總", "Group consolidation"},
       .meaning = ledger ? "write the rows into the group ledger's work table instead of returning them"
                         : "write the rows into the group aging's work table instead of returning them",
       .internal = true},
      {.key = "SonCompanyName",
       .caption = {"分支机构", "分支機構", "Branch"},
       .meaning = "the branch name written into every row of a group run",
       .internal = true},
  };
  // An extra descriptor goes between SonCompanyName and cnn and must itself be internal, as the
  // assert checks in debug builds.
  if (descriptor) {
    assert(descriptor->internal);
    options.push_back(*descriptor);
  }
  // The connection option always comes last, whether or not a descriptor was added.
  options.push_back({.key = "cnn",
                     .type = OptionType::Connection,
                     .caption = {"集团连接", "集團連接", "Group connection"},
                     .meaning = ledger ? "the connection that holds the group ledger's work table"
                                       : "the connection that holds the group aging's work table",
                     .internal = true});
  return options;
}

std::vector<ColumnDescription> branch_period_columns() {
  return {
      {"FSonCompany", {"分支机构", "分支機構", "Branch"}, ColumnKind::Text, false},
      {"FLngYear", {"年度", "年度", "Year"}, ColumnKind::Number, false},
      {"FLngPeriod", {"期间", "期間", "Period"}, ColumnKind::Number, false},
  };
}

// Each amount comes as its local-money column followed by its document-currency column: charges
// first, then settlements.
std::vector<ColumnDescription> charge_settlement_columns() {
  return {
      {"FMustRPAmount", {"应收(付)金额", "應收(付)金額", "Charges"}, ColumnKind::LocalMoney},
      {"FMustRPAmountFor",
       {"应收(付)金额(原币)", "應收(付)金額(原幣)", "Charges (document currency)"},
       ColumnKind::DocumentMoney},
      {"FRPAmount", {"收(付)款金额", "收(付)款金額", "Settlements"}, ColumnKind::LocalMoney},
      {"FRPAmountFor",
       {"收(付)款金额(原币)", "收(付)款金額(原幣)", "Settlements (document currency)"},
       ColumnKind::DocumentMoney},
  };
}

}  // namespace qomar::frame
