// The rows a new accounting database starts with, so that a report runs at
// once: the administrator (user 1, member of the administrators group 1000)
// and a user without rights (2, "guest"), the module's settings (in use and
// open from period 1 of `year`), a 12-period calendar of `year`, the local
// currency (id 1) and a default aging scheme.
#pragma once

#include "platform/db/connection.h"

namespace qomar::schema {

// Runs on a database made by create_accounting_schema. Throws db::DbError.
void create_initial_data(db::Connection& cn, int year);

}  // namespace qomar::schema
