// A fresh embedded database for a test, removed again when the test is done.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace qomar::testing {

class TestDatabase {
 public:
  enum class Schema { Accounting, Empty };

  // Creates a database file in a new temporary directory, with the accounting
  // schema (copied from one made once per process) or empty.
  explicit TestDatabase(Schema schema = Schema::Accounting);
  // Closes the shared connection and removes the directory with every file.
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // "Provider=SQLite;Data Source=<path>", as a caller of the engine passes it.
  const std::string& connection_string() const { return connection_string_; }

  // A new connection of its own (its own # tables), through open_connection.
  std::unique_ptr<db::Connection> connect() const;
  // One connection kept open for the life of the database.
  db::Connection& connection();

  // Runs a batch on connection() and returns its results; for fixtures.
  std::vector<db::Result> execute(std::string_view batch) { return connection().execute(batch); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::string connection_string_;
  std::unique_ptr<db::Connection> connection_;
};

}  // namespace qomar::testing
