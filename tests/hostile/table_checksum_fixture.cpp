/*
 * Hashes every table of an SQLite file so that two snapshots, taken before and after a call, can
 * be compared. table_checksums opens the file read-only, lists the tables from sqlite_schema by
 * name, and feeds each table's rows in rowid order into one 64-bit hash per table. For each cell,
 * the hash takes its storage type, its byte length and then its bytes, so NULL, empty text and a
 * zero all hash differently. checksum_difference then compares the two maps by table name.
 */
#include "tests/hostile/table_checksum.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace qomar::hostile {
namespace {

struct Fnv1a {
  uint64_t hash = 1469598103934665603ull;
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each byte is mixed in by xor and then a multiply, so the order of the bytes changes the
    // result.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
};

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error("checksum: " + sql + ": " + sqlite3_errmsg(db));
  }
  return Statement(statement, &sqlite3_finalize);
}

uint64_t hash_rows(sqlite3* db, const std::string& table) {
  std::string quoted = "\"";
  // Embedded double quotes are doubled so that any table name forms one quoted identifier; a"b
  // becomes "a""b".
  for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  quoted += '"';
  // rowid order gives the same rows the same hash from one snapshot to the next.
  Statement rows = prepare(db, "select * from " + quoted + " order by rowid");
  Fnv1a fnv;
  const int columns = sqlite3_column_count(rows.get());
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      const int type = sqlite3_column_type(rows.get(), c);
      // The type and size go in before the bytes, so cell boundaries count: the cells "ab","c" and
      // "a","bc" hash differently.
      fnv.add(&type, sizeof type);
      const void* bytes = sqlite3_column_blob(rows.get(), c);
      const int size = sqlite3_column_bytes(rows.get(), c);
      fnv.add(&size, sizeof size);
      // An empty value may give no pointer; its size of zero has already been hashed.
      if (bytes) fnv.add(bytes, static_cast<size_t>(size));
    }
  }
  return fnv.hash;
}

}  // namespace

TableChecksums table_checksums(const std::filesystem::path& database) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Handle db(raw, &sqlite3_close);
  if (rc != SQLITE_OK) throw std::runtime_error("checksum: cannot open " + database.string());
  // Waits up to ten seconds for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(db.get(), 10000);
  std::vector<std::string> tables;
  Statement names = prepare(db.get(), "select name from sqlite_schema where type = 'table' order by name");
  while (sqlite3_step(names.get()) == SQLITE_ROW) {
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)));
  }
  TableChecksums sums;
  for (const std::string& table : tables) sums[table] = hash_rows(db.get(), table);
  return sums;
}

// Dropped and changed tables come first in name order, then added ones, joined by "; "; equal maps
// give the empty string.
std::string checksum_difference(const TableChecksums& before, const TableChecksums& after) {
  std::string difference;
  auto note = [&](const std::string& what) { difference += (difference.empty() ? "" : "; ") + what; };
  for (const auto& [table, sum] : before) {
    auto now = after.find(table);
    if (now == after.end()) {
      note(table + " dropped");
    } else if (now->second != sum) {
      note(table + " changed");
    }
  }
  for (const auto& [table, sum] : after) {
    if (!before.count(table)) note(table + " added");
  }
  return difference;
}

}  // namespace qomar::hostile
