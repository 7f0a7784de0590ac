// Option and column blocks that several report families describe alike
// (frame/report_description.h). A report's catalog.cpp joins them with its
// own entries, in the order its screen shows them; a block that only one
// family uses stays in that family.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/report_description.h"

namespace qomar::frame {

// The blocks one after the other, in the order given.
template <typename T>
std::vector<T> joined(std::initializer_list<std::vector<T>> blocks) {
  std::vector<T> all;
  for (const std::vector<T>& block : blocks) all.insert(all.end(), block.begin(), block.end());
  return all;
}

// The option keys of a period range, as a report's callers spell them.
struct PeriodRangeKeys {
  std::string_view start_year;
  std::string_view start_period;
  std::string_view end_year;
  std::string_view end_period;
};
inline constexpr PeriodRangeKeys kPeriodRangeKeys = {"iStartYear", "iStartPeriod", "iEndYear", "iEndPeriod"};
inline constexpr PeriodRangeKeys kIntPeriodRangeKeys = {"intStartYear", "intStartPeriod", "intEndYear", "intEndPeriod"};

enum class PeriodRangeUse {
  Required,              // the range is required as given
  RequiredFromFirstUse,  // required; the start is raised to the module's first period of use
  UnlessDateRange,       // needed only when the range is not given by dates (optDate, optFincDate)
};

// The four options of a period range: start year and period, end year and period.
std::vector<OptionDescription> period_range_options(const PeriodRangeKeys& keys, PeriodRangeUse use);

// The option keys of the number bounds of the contacts, departments and
// employees, as a report's callers spell them; an empty key: the report has
// no such bound.
struct NumberBoundKeys {
  std::string_view contact_from;
  std::string_view contact_to;
  std::string_view department_from = {};
  std::string_view department_to = {};
  std::string_view employee_from = {};
  std::string_view employee_to = {};
};
inline constexpr NumberBoundKeys kContactNumberKeys = {"CustomerNumberFrom", "CustomerNumberTo"};
inline constexpr NumberBoundKeys kSectionNumberKeys = {"",         "", "sDeptNoStart", "sDeptNoEnd", "sEmpNoStart",
                                                       "sEmpNoEnd"};
inline constexpr NumberBoundKeys kContactSectionNumberKeys = {"CustomerNumberFrom", "CustomerNumberTo", "sDeptNoStart",
                                                              "sDeptNoEnd",         "sEmpNoStart",      "sEmpNoEnd"};
inline constexpr NumberBoundKeys kItemNumberKeys = {"ItemNoStart", "ItemNoEnd",  "DeptNoStart",
                                                    "DeptNoEnd",   "EmpNoStart", "EmpNoEnd"};

// The lowest and highest number of the contacts, then of the departments,
// then of the employees, each pair only when its keys are given.
std::vector<OptionDescription> number_bound_options(const NumberBoundKeys& keys);

// Whose work table a group run writes into.
enum class GroupWorkTable { Ledger, Aging };

// The options another report sets when it runs this one for a branch of a
// group (bGetGroupLdg, SonCompanyName, then `descriptor` when given, then cnn).
std::vector<OptionDescription> group_run_options(GroupWorkTable table,
                                                 std::optional<OptionDescription> descriptor = {});

// FSonCompany, FLngYear and FLngPeriod, hidden: the branch of a group run and
// the year and period of a general ledger's line.
std::vector<ColumnDescription> branch_period_columns();

// FMustRPAmount, FMustRPAmountFor, FRPAmount and FRPAmountFor: what a ledger
// line charges and settles, in local and document currency.
std::vector<ColumnDescription> charge_settlement_columns();

}  // namespace qomar::frame
