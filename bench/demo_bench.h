// What the report benchmarks share: the demo databases they run on (made once
// and kept in $QOMAR_BENCH_DIR, default /tmp/qomar_ledger_bench, since writing
// scale 10 takes a while), the plain SQLite "floor" query timed beside each
// report in the same run, a late-bound call of a NewLedger method, and the
// process's peak memory.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/functions.h"
#include "platform/object_context.h"
#include "platform/recordset.h"
#include "platform/registry.h"
#include "schema/accounting_schema.h"
#include "schema/demo/demo.h"
#include "schema/demo/demo_data.h"
#include "schema/initial_data.h"

namespace qomar::bench {

namespace fs = std::filesystem;

// A demo database and the facts the benchmarks need about it.
struct DemoDatabase {
  std::string path;
  int customers = 0;
  int current_year = 0, current_period = 0;
  int last_year = 0, last_period = 0;  // the last period with documents
  int busiest_customer_id = 0;
  std::string busiest_customer_number;
};

inline fs::path bench_dir() {
  const char* dir = std::getenv("QOMAR_BENCH_DIR");
  return dir && *dir ? fs::path(dir) : fs::path("/tmp/qomar_ledger_bench");
}

// A plain read-only SQLite handle on the database, with the functions and the
// text collation its columns are declared with (and nothing else of the T-SQL
// layer).
inline sqlite3* open_raw(const std::string& path) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      qomar::db::sqlite::register_tsql_functions(handle) != SQLITE_OK) {
    sqlite3_close(handle);
    throw std::runtime_error("cannot open " + path);
  }
  return handle;
}

// The columns of the first row of `sql` as text.
inline std::vector<std::string> first_row(sqlite3* handle, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("bench query: ") + sqlite3_errmsg(handle) + ": " + sql);
  }
  std::vector<std::string> values;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(statement);
  if (values.empty()) throw std::runtime_error("bench query gave no row: " + sql);
  return values;
}

inline int first_int(sqlite3* handle, const std::string& sql) { return std::stoi(first_row(handle, sql)[0]); }

// Writes the demo database of a scale with the default seed (kept for later runs).
inline void write_demo_database(int scale, const std::string& path) {
  namespace demo = qomar::schema::demo;
  fs::create_directories(bench_dir());
  const std::string partial = path + ".partial";
  fs::remove(partial);
  {
    auto cn = qomar::db::open_connection(qomar::db::sqlite_connection_string(partial), qomar::db::OpenMode::Create);
    qomar::schema::create_accounting_schema(*cn);
    qomar::schema::create_initial_data(*cn, demo::kFirstYear);
    demo::generate_demo(*cn, {.scale = static_cast<double>(scale)});
    cn->close();
  }
  fs::rename(partial, path);
}

// The demo database of a scale, written on first use. Its facts are read from
// the file, so that a run over existing files measures only the reports.
inline const DemoDatabase& demo_database(int scale) {
  static std::map<int, DemoDatabase> made;
  auto found = made.find(scale);
  if (found != made.end()) return found->second;

  DemoDatabase database;
  database.path = (bench_dir() / ("demo-scale-" + std::to_string(scale) + ".db")).string();
  if (!fs::exists(database.path)) write_demo_database(scale, database.path);
  sqlite3* handle = open_raw(database.path);
  database.customers = first_int(handle, "select count(*) from t_Item where FItemClassID = 1");
  database.current_year =
      first_int(handle, "select cast(FValue as int) from t_RP_SystemProfile where FKey = 'FARCurYear'");
  database.current_period =
      first_int(handle, "select cast(FValue as int) from t_RP_SystemProfile where FKey = 'FARCurPeriod'");
  const std::vector<std::string> last =
      first_row(handle, "select FYear, FPeriod from t_RP_Contact order by FYear desc, FPeriod desc limit 1");
  database.last_year = std::stoi(last[0]);
  database.last_period = std::stoi(last[1]);
  const std::vector<std::string> busiest = first_row(
      handle,
      "select c.FCustomer, i.FNumber from t_RP_Contact c join t_Item i on i.FItemID = c.FCustomer where c.FRP = 1 "
      "group by c.FCustomer, i.FNumber order by count(*) desc, c.FCustomer limit 1");
  database.busiest_customer_id = std::stoi(busiest[0]);
  database.busiest_customer_number = busiest[1];
  sqlite3_close(handle);
  return made.emplace(scale, std::move(database)).first->second;
}

inline std::string descriptor(const DemoDatabase& database) {
  return "ConnectString={" + qomar::db::sqlite_connection_string(database.path) +
         "};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR";
}

// A range of periods: the last period with documents and the one `periods - 1`
// before it.
struct Range {
  int start_year, start_period, end_year, end_period;
};
inline Range last_periods(const DemoDatabase& database, int periods) {
  int year = database.last_year;
  int period = database.last_period - (periods - 1);
  while (period < 1) {
    period += 12;
    --year;
  }
  return {year, period, database.last_year, database.last_period};
}

// A text as an SQL literal, its apostrophes doubled.
inline std::string quoted(const std::string& text) {
  std::string literal = "'";
  for (const char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
}

inline int index_of(int year, int period) { return year * 12 + period; }

// The first and the last day of a range of periods, 'yyyy-mm-dd', from the
// database's calendar.
struct DateSpan {
  std::string from, to;
};
inline DateSpan dates_of(const DemoDatabase& database, const Range& range) {
  sqlite3* handle = open_raw(database.path);
  auto day = [handle](const char* column, int year, int period) {
    return first_row(handle, std::string("select substr(") + column + ", 1, 10) from t_PeriodDate where FYear = " +
                                 std::to_string(year) + " and FPeriod = " + std::to_string(period))[0];
  };
  DateSpan span{day("FStartDate", range.start_year, range.start_period),
                day("FEndDate", range.end_year, range.end_period)};
  sqlite3_close(handle);
  return span;
}

// The CPU time the process has used so far (user and system). On a machine
// shared with builds it varies far less than the wall clock.
inline double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The median CPU time of five runs of one plain query on a raw SQLite handle,
// reading every row (the floor for any engine that reads the same data), and
// the rows it read.
struct Floor {
  double seconds = 0;
  int64_t rows = 0;
};
inline Floor floor_of(const DemoDatabase& database, const std::string& sql, std::string_view what) {
  sqlite3* handle = open_raw(database.path);
  std::vector<double> runs;
  int64_t rows = 0;
  for (int run = 0; run < 5; ++run) {
    const double start = cpu_seconds();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(handle);
      sqlite3_close(handle);
      throw std::runtime_error(std::string(what) + " floor query: " + message);
    }
    rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(rows);
    if (rows == 0) throw std::runtime_error(std::string(what) + " floor query read no row: " + sql);
    runs.push_back(cpu_seconds() - start);
  }
  sqlite3_close(handle);
  std::sort(runs.begin(), runs.end());
  return {runs[runs.size() / 2], rows};
}

inline double peak_memory_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Calls `method` of NewLedger late-bound once per iteration with the
// arguments `make_args` gives, and reports the ratio of its CPU time to the
// floor's, the rows it returned and the peak memory.
template <typename MakeArgs>
void run_report(benchmark::State& state, std::string_view method, MakeArgs make_args, const Floor& floor) {
  auto ledger = qomar::Registry::instance().create("qomarLedger.NewLedger");
  double seconds = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    qomar::ObjectContext::current().reset();
    std::vector<qomar::Variant> args = make_args();
    const double start = cpu_seconds();
    qomar::Variant result = ledger->invoke(method, args);
    seconds += cpu_seconds() - start;
    rows = result.to_recordset()->record_count();
  }
  const double per_call = seconds / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor.seconds * 1000;
  state.counters["floor_rows"] = static_cast<double>(floor.rows);
  state.counters["ratio"] = per_call / floor.seconds;
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_mb"] = peak_memory_mb();
}

}  // namespace qomar::bench
