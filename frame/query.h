// Small reads the frame's lookups make: one statement, one value.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/variant.h"

namespace qomar::frame {

// Runs `sql` (with `params` bound to its `?` marks, if any) and answers the
// first column of the first row of its first rowset, or nullopt when no row
// comes back. Database errors pass unchanged.
std::optional<Variant> query_first_value(db::Connection& cn, std::string_view sql,
                                         const std::vector<db::Value>& params = {});

}  // namespace qomar::frame
