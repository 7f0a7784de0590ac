// What the sessions of one SQLite handle learn that a later session on the
// same handle may use: the file's tables and views as the catalog read them,
// and the translations made while the catalog held nothing else. It travels
// with the handle through the idle pool (handle_pool.h), which keeps a handle
// only while its file is unchanged on disk; SessionCatalog tells when the
// schema has changed meanwhile.
#pragma once

#include "platform/db/sqlite/session_catalog.h"
#include "platform/db/sqlite/shape_cache.h"

namespace qomar::db::sqlite {

struct HandleMemory {
  SharedTables tables;
  ShapeCache shapes;
};

}  // namespace qomar::db::sqlite
