// Small reads of one statement: its first rowset, or its first value.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/variant.h"

namespace qomar::frame {

// Runs `sql` (with `params` bound to its `?` marks, if any) and answers its
// first rowset; an empty rowset when it gives none. Database errors pass
// unchanged.
db::Rowset query_rows(db::Connection& cn, std::string_view sql, const std::vector<db::Value>& params = {});

// The first column of the first row of `sql`'s first rowset, or nullopt when
// no row comes back.
std::optional<Variant> query_first_value(db::Connection& cn, std::string_view sql,
                                         const std::vector<db::Value>& params = {});

}  // namespace qomar::frame
