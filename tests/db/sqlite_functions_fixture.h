// An in-memory SQLite handle with the SQL Server functions and collation
// registered, and helpers that evaluate one expression on it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/sqlite/functions.h"

namespace qomar::db::sqlite::testing {

// An expression and its result as text_of gives it: the text, "NULL", or "error: ...".
struct TextCase {
  const char* expression;
  const char* expected;
};

// An expression and the SQL Server error number it raises.
struct ErrorCase {
  const char* expression;
  int number;
};

// The first column of the first row of a query, with its storage class.
struct Cell {
  int type = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string text;
  std::string error;  // set when the statement failed

  bool is_null() const { return error.empty() && type == SQLITE_NULL; }
};

class SqliteFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &handle_), SQLITE_OK);
    ASSERT_EQ(register_tsql_functions(handle_), SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(handle_); }

  // Runs statements that return nothing; fails the test on an error.
  void exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
  }

  // Every row of a query, each column as text ("NULL" for NULL).
  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    std::vector<std::vector<std::string>> result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle_);
      return result;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        row.push_back(text ? text : "NULL");
      }
      result.push_back(row);
    }
    if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle_);
    sqlite3_finalize(statement);
    return result;
  }

  // The first column of a query's first row, or the error it raised.
  Cell eval(const std::string& sql) {
    Cell cell;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      cell.type = sqlite3_column_type(statement, 0);
      cell.integer = sqlite3_column_int64(statement, 0);
      cell.real = sqlite3_column_double(statement, 0);
      if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) cell.text = text;
    } else if (rc != SQLITE_DONE) {
      cell.error = sqlite3_errmsg(handle_);
    }
    sqlite3_finalize(statement);
    return cell;
  }

  // "select <expression>" evaluated; the result as text, or the error.
  std::string text_of(const std::string& expression) {
    const Cell cell = eval("select " + expression);
    if (!cell.error.empty()) return "error: " + cell.error;
    if (cell.type == SQLITE_NULL) return "NULL";
    return cell.text;
  }

  // The SQL Server error number at the start of the message of a failing
  // expression ("[8134] ..." gives 8134), or 0 when it did not fail.
  int error_number(const std::string& expression) {
    const Cell cell = eval("select " + expression);
    if (cell.error.empty()) return 0;
    if (cell.error.front() != '[') return -1;
    return std::stoi(cell.error.substr(1));
  }

  sqlite3* handle_ = nullptr;
};

}  // namespace qomar::db::sqlite::testing
