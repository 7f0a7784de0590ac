// A fresh database file per test, opened through the embedded backend.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/sqlite/sqlite_connection.h"

namespace qomar::db::testing {

class SqliteBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("qomar_tsql_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".db");
    remove_files();
    cn_ = sqlite::open_sqlite(path_.string(), OpenMode::Create);
  }
  void TearDown() override {
    cn_.reset();
    remove_files();
  }

  std::unique_ptr<Connection> open_another() { return sqlite::open_sqlite(path_.string()); }

  // Runs a batch and returns its last rowset.
  Rowset query(std::string_view batch) {
    std::vector<Result> results = cn_->execute(batch);
    for (auto it = results.rbegin(); it != results.rend(); ++it) {
      if (it->is_rowset) return it->rowset;
    }
    ADD_FAILURE() << "no rowset from: " << batch;
    return {};
  }

  // The SQL Server error number of the first error of a batch, or 0.
  int error_of(std::string_view batch) {
    try {
      cn_->execute(batch);
    } catch (const DbError& e) {
      return e.native_error();
    }
    return 0;
  }

  std::unique_ptr<Connection> cn_;
  std::filesystem::path path_;  // of the test's database file

 private:
  void remove_files() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      std::filesystem::remove(path_.string() + suffix, ec);
    }
  }
};

// Renders a cell as text for compact expectations: NULL, integers, decimals
// at their scale, dates 'yyyy-mm-dd[ hh:mm:ss]', bit 0/1.
std::string render(const Value& v);
// Rows as "a|b|c" strings.
std::vector<std::string> render_rows(const Rowset& r);

}  // namespace qomar::db::testing
