// The SQLite interface of the collation and the SQL Server functions.
//
// The engine calls the SQLite it links. The loadable extension (libqomarsql,
// extension/) compiles the same sources with QOMAR_SQLITE_EXTENSION defined:
// then every sqlite3_* call goes through the routine table the host hands to
// the extension's entry point. A host such as the sqlite3 shell, Python or a
// GUI tool may carry its own SQLite, linked statically, and a call into any
// other SQLite would act on a handle that library never made. Compiling the
// sources twice keeps one copy of each function and leaves the engine's own
// calls direct.
#pragma once

#ifdef QOMAR_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
