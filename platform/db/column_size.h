// The column size a client sees for a type that has one size: bytes of
// storage, as SQL Server reports them (a decimal's by its precision).
#pragma once

#include "platform/db/value.h"

namespace qomar::db {

// Bytes a value of `type` takes; 0 for text and unknown types, whose size is
// their length in characters instead.
int fixed_size(SqlType type, int precision);

}  // namespace qomar::db
