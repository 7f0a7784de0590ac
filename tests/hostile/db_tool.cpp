// What the load and fault tests ask of a database file besides the reports,
// on a raw SQLite handle with the engine's collations and functions (the
// schema's indexes need them):
//   db_tool check FILE    prints the integrity check ("ok" when intact)
//   db_tool tables FILE   prints the tables, one per line, by name
//   db_tool hold FILE     updates every document in a transaction, prints
//                         "held", and rolls back when standard input ends
//   db_tool rollback-journal FILE   leaves write-ahead logging for a rollback journal
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/db/sqlite/functions.h"

namespace {

int fail(sqlite3* db, const std::string& what) {
  std::cerr << what << ": " << (db ? sqlite3_errmsg(db) : "cannot open") << "\n";
  sqlite3_close(db);
  return 2;
}

int print_rows(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return fail(db, sql);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::cout << reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) << "\n";
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: db_tool check|tables|hold|rollback-journal FILE\n";
    return 2;
  }
  const std::string_view command = argv[1];
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return fail(db, argv[2]);
  if (qomar::db::sqlite::register_tsql_functions(db) != SQLITE_OK) return fail(db, "functions");
  sqlite3_busy_timeout(db, 10000);
  if (command == "check") return print_rows(db, "pragma integrity_check");
  if (command == "tables") return print_rows(db, "select name from sqlite_master where type = 'table' order by name");
  if (command == "hold") {
    if (sqlite3_exec(db, "begin immediate; update t_RP_Contact set FAmount = FAmount + 1", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      return fail(db, "hold");
    }
    std::cout << "held" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
  }
  if (command == "rollback-journal") return print_rows(db, "pragma journal_mode = delete");
  std::cerr << "unknown command " << command << "\n";
  sqlite3_close(db);
  return 2;
}
