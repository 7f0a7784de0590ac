# find_package(qomarLedger): the reporting engine.
#   qomarLedger::qomarledger     the C++ engine (static libraries and headers)
#   qomarLedger::qomarledger_c   the C entry point (shared library, qomar_ledger.h)
include(CMakeFindDependencyMacro)
find_dependency(SQLite3)
find_dependency(ODBC)
find_dependency(Iconv)
find_dependency(Threads)
include("${CMAKE_CURRENT_LIST_DIR}/qomarLedgerTargets.cmake")
