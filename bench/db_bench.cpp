// The engine's typical database pattern: a `#` work table filled by thousands
// of single-row INSERT and UPDATE statements with spliced literals, then read
// back grouped and ordered. Measured through the database layer (T-SQL
// translated and run on SQLite) and, in the same run, as the equivalent SQL on
// a raw SQLite handle; plus the translator's throughput alone.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/sqlite/sqlite_connection.h"

namespace {

// A database file that exists for one benchmark run.
class TempDatabase {
 public:
  // mkstemp replaces the XXXXXX with a unique suffix and creates the file. Only the path is kept,
  // so the descriptor is closed at once, and SQLite opens the file by name later. A failure throws
  // before any benchmark touches the path.
  TempDatabase() {
    char name[] = "/tmp/qomar_db_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("cannot create a temporary database file");
    close(fd);
    path_ = name;
  }
  ~TempDatabase() {
    // Removes the database and each side file SQLite may leave beside it: the WAL and
    // shared-memory files from the raw benchmark's WAL mode, and a rollback journal. std::remove
    // just fails on a file that is absent, so trying every suffix is harmless.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path_ + suffix).c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

constexpr int kCustomers = 50;

// Rows share 50 names, the fixed prefix followed by row % 50; row 123 and row 73 both end in 23.
std::string customer_name(int row) { return "客户" + std::to_string(row % kCustomers); }

// Builds a decimal literal with a whole part of 0..996 and a fraction of 10..99, so there are
// always two fraction digits. For example, row 1000 gives 1000 % 997 = 3 and 10 + 1000 % 90 = 20,
// so "3.20".
std::string amount(int row) { return std::to_string(row % 997) + "." + std::to_string(10 + row % 90); }

// --- T-SQL, as the engine writes it -------------------------------------------

const char* const kTsqlCreate =
    "CREATE TABLE #TTempGenTable(FSonCompany VarChar(255) null,FLngYear int null,FLngPeriod int null,"
    "FCustomer int null,FNumber VarChar(255) null,FName VarChar(255) null,FBeginBalance money null,"
    "FDebit money null,FCredit money null,FEndBalance money null,FDispRPAmtFor bit null)";

// FCustomer is the row itself, so it is unique. FLngPeriod cycles 1..12 (row 13 gives 2). FNumber
// '01.' plus row % 50 puts rows in 50 groups that match customer_name. Begin and end balances take
// amount(row), the debit takes amount(row + 1) and the credit is 0.
std::string tsql_insert(int row) {
  return "Insert into #TTempGenTable(FSonCompany,FLngYear,FLngPeriod,FCustomer,FNumber,FName,FBeginBalance,"
         "FDebit,FCredit,FEndBalance,FDispRPAmtFor)Values('',2005," +
         std::to_string(row % 12 + 1) + "," + std::to_string(row) + ",'01." + std::to_string(row % kCustomers) + "','" +
         customer_name(row) + "'," + amount(row) + "," + amount(row + 1) + ",0," + amount(row) + ",1)";
}

// Because FCustomer is unique per inserted row, each update matches exactly the one row inserted
// with the same row number. Both update columns add to their current values.
std::string tsql_update(int row) {
  return " Update #TTempGenTable set FEndBalance=FEndBalance +(" + amount(row + 7) + "),FCredit=FCredit+(" +
         amount(row + 3) + ") where FCustomer=" + std::to_string(row);
}

// With 2000 rows this gives 50 groups, one per FNumber and FName pair.
const char* const kTsqlRead =
    "select FNumber,FName,sum(FBeginBalance) FBeginBalance,sum(FDebit) FDebit,sum(FCredit) FCredit,"
    "sum(FEndBalance) FEndBalance from #TTempGenTable group by FNumber,FName order by FNumber,FName";

// --- the same work in SQLite's own dialect -------------------------------------

const char* const kRawCreate =
    "CREATE TEMP TABLE \"#TTempGenTable\"(FSonCompany TEXT,FLngYear INT,FLngPeriod INT,FCustomer INT,"
    "FNumber TEXT,FName TEXT,FBeginBalance REAL,FDebit REAL,FCredit REAL,FEndBalance REAL,FDispRPAmtFor INT)";

// Writes the same values as tsql_insert, so both paths build identical data. The table name is in
// double quotes so SQLite takes the # as part of the identifier.
std::string raw_insert(int row) {
  return "INSERT INTO \"#TTempGenTable\"(FSonCompany,FLngYear,FLngPeriod,FCustomer,FNumber,FName,FBeginBalance,"
         "FDebit,FCredit,FEndBalance,FDispRPAmtFor) VALUES('',2005," +
         std::to_string(row % 12 + 1) + "," + std::to_string(row) + ",'01." + std::to_string(row % kCustomers) + "','" +
         customer_name(row) + "'," + amount(row) + "," + amount(row + 1) + ",0," + amount(row) + ",1)";
}

std::string raw_update(int row) {
  return "UPDATE \"#TTempGenTable\" SET FEndBalance=FEndBalance+(" + amount(row + 7) + "),FCredit=FCredit+(" +
         amount(row + 3) + ") WHERE FCustomer=" + std::to_string(row);
}

const char* const kRawRead =
    "SELECT FNumber,FName,sum(FBeginBalance),sum(FDebit),sum(FCredit),sum(FEndBalance) FROM \"#TTempGenTable\" "
    "GROUP BY FNumber,FName ORDER BY FNumber,FName";

// sqlite3_exec runs with no callback, so any rows are discarded. The error text SQLite allocates
// is copied before sqlite3_free releases it, and the failing SQL is appended to it.
void raw_exec(sqlite3* handle, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(text + " in: " + sql);
  }
}

// Reads every row of a query, as the layer materialises rowsets.
int64_t raw_read(sqlite3* handle, const char* sql) {
  // The -1 length makes SQLite read sql up to its terminating NUL.
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(handle));
  }
  int64_t rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // sqlite3_column_text makes SQLite convert every value to text, and DoNotOptimize keeps that
    // work in the timing.
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
      benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
    ++rows;
  }
  // The statement is finalized only after the loop. A step error also ends the loop, and the rows
  // counted so far are returned.
  sqlite3_finalize(statement);
  return rows;
}

// The file outlives the loop, but each iteration opens a new connection in Create mode, builds the
// # table, runs the 2 × rows statements and the read, and closes.
void BM_Layer_InsertUpdateRead(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TempDatabase database;
  for (auto _ : state) {
    auto connection =
        qomar::db::open_connection("Provider=SQLite;Data Source=" + database.path(), qomar::db::OpenMode::Create);
    connection->execute(kTsqlCreate);
    for (int row = 0; row < rows; ++row) connection->execute(tsql_insert(row));
    for (int row = 0; row < rows; ++row) connection->execute(tsql_update(row));
    auto results = connection->execute(kTsqlRead);
    benchmark::DoNotOptimize(results);
    connection->close();
  }
  // Each iteration counts rows inserts, rows updates, the CREATE and the read: 4002 items at 2000
  // rows.
  state.SetItemsProcessed(state.iterations() * (2 * rows + 2));
}

void BM_RawSqlite_InsertUpdateRead(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  TempDatabase database;
  for (auto _ : state) {
    sqlite3* handle = nullptr;
    if (sqlite3_open(database.path().c_str(), &handle) != SQLITE_OK) throw std::runtime_error("cannot open");
    // WAL mode is what produces the -wal and -shm files the TempDatabase destructor removes.
    raw_exec(handle, "PRAGMA journal_mode=WAL");
    // A TEMP table lives only as long as its connection, so closing the handle drops it. That is
    // why the next iteration's CREATE finds no table already there.
    raw_exec(handle, kRawCreate);
    for (int row = 0; row < rows; ++row) raw_exec(handle, raw_insert(row));
    for (int row = 0; row < rows; ++row) raw_exec(handle, raw_update(row));
    benchmark::DoNotOptimize(raw_read(handle, kRawRead));
    sqlite3_close(handle);
  }
  state.SetItemsProcessed(state.iterations() * (2 * rows + 2));
}

// Statements translated per second (nothing executed).
void BM_Translate(benchmark::State& state) {
  TempDatabase database;
  auto connection =
      qomar::db::open_connection("Provider=SQLite;Data Source=" + database.path(), qomar::db::OpenMode::Create);
  connection->execute(kTsqlCreate);
  std::vector<std::string> statements;
  // 100 inserts, 100 updates and the read below: 201 statements per iteration.
  for (int row = 0; row < 100; ++row) {
    statements.push_back(tsql_insert(row));
    statements.push_back(tsql_update(row));
  }
  statements.push_back(kTsqlRead);
  for (auto _ : state) {
    for (const auto& statement : statements) {
      benchmark::DoNotOptimize(qomar::db::sqlite::translate_batch(*connection, statement));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(statements.size()));
}

}  // namespace

// Both whole-workload benchmarks use the same row count, so their times compare directly.
BENCHMARK(BM_Layer_InsertUpdateRead)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqlite_InsertUpdateRead)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Translate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
