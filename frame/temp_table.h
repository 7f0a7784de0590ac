// Work tables of a report call.
#pragma once

#include <string_view>

#include "platform/db/connection.h"

namespace qomar::frame {

// "drop Table <name>" on `cn`; a table that is not there (or any other
// error) is ignored and cleared from the connection's error collection.
// `name` is a code constant, never an option value.
void DropTempTable(db::Connection& cn, std::string_view name);

}  // namespace qomar::frame
