// The work table of the group aging in the group database: the columns the
// aging layouts write in group mode, shaped by the layout and the buckets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qomar::group {

inline constexpr std::string_view kGroupAgeTable = "tmpArGroupAgeLdg";

struct GroupAgeShape {
  bool by_customer = true;         // "bAnaByCustomer": customer columns, else document columns
  std::size_t age_groups = 0;      // rows of the group's aging scheme; the first takes no column
  std::size_t not_due_groups = 0;  // rows of rsUnage
};

// FName is as wide as the names the aging layouts write (80).
std::string create_group_age_table(const GroupAgeShape& shape);

// Every row of the work table as the branches wrote it.
std::string_view group_age_rows();

}  // namespace qomar::group
