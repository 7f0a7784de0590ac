// The receivable general ledger for all contacts and the subsidiary ledger of
// the busiest customer, on demo databases of scale 1 and 10. Each is set
// beside the time of one plain SQLite query over the same data that sums the
// same balances and documents (the floor for any engine), measured in the
// same run, and the process's peak memory.
//
// The demo databases are made once and kept in $QOMAR_BENCH_DIR (default
// /tmp/qomar_ledger_bench), since writing scale 10 takes minutes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "classes/register_classes.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/sqlite/functions.h"
#include "platform/dictionary.h"
#include "platform/object_context.h"
#include "platform/recordset.h"
#include "platform/registry.h"
#include "schema/accounting_schema.h"
#include "schema/demo/demo.h"
#include "schema/demo/demo_data.h"
#include "schema/initial_data.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A demo database and the facts the benchmarks need about it.
struct DemoDatabase {
  std::string path;
  int customers = 0;
  int current_year = 0, current_period = 0;
  int last_year = 0, last_period = 0;  // the last period with documents
  int busiest_customer_id = 0;
};

fs::path bench_dir() {
  const char* dir = std::getenv("QOMAR_BENCH_DIR");
  return dir && *dir ? fs::path(dir) : fs::path("/tmp/qomar_ledger_bench");
}

// A plain SQLite handle on the database, with the text collation its columns
// are declared with (and nothing else of the T-SQL layer).
sqlite3* open_raw(const std::string& path) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      qomar::db::sqlite::register_tsql_functions(handle) != SQLITE_OK) {
    sqlite3_close(handle);
    throw std::runtime_error("cannot open " + path);
  }
  return handle;
}

// The integer columns of the first row of `sql`.
std::vector<int> first_row(sqlite3* handle, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("bench query: ") + sqlite3_errmsg(handle));
  }
  std::vector<int> values;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i) values.push_back(sqlite3_column_int(statement, i));
  }
  sqlite3_finalize(statement);
  if (values.empty()) throw std::runtime_error("bench query gave no row: " + sql);
  return values;
}

// Writes the demo database of a scale (kept for later runs).
void write_demo_database(int scale, const std::string& path) {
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

// The demo database of a scale, written on first use. Its facts are read
// from the file, so that a run over existing files measures only the ledgers.
const DemoDatabase& demo_database(int scale) {
  static std::map<int, DemoDatabase> made;
  auto found = made.find(scale);
  if (found != made.end()) return found->second;

  DemoDatabase database;
  database.path = (bench_dir() / ("demo-scale-" + std::to_string(scale) + ".db")).string();
  if (!fs::exists(database.path)) write_demo_database(scale, database.path);
  sqlite3* handle = open_raw(database.path);
  database.customers = first_row(handle, "select count(*) from t_Item where FItemClassID = 1")[0];
  database.current_year =
      first_row(handle, "select cast(FValue as int) from t_RP_SystemProfile where FKey = 'FARCurYear'")[0];
  database.current_period =
      first_row(handle, "select cast(FValue as int) from t_RP_SystemProfile where FKey = 'FARCurPeriod'")[0];
  const std::vector<int> last =
      first_row(handle, "select FYear, FPeriod from t_RP_Contact order by FYear desc, FPeriod desc limit 1");
  database.last_year = last[0];
  database.last_period = last[1];
  database.busiest_customer_id = first_row(
      handle, "select FCustomer from t_RP_Contact where FRP = 1 group by FCustomer order by count(*) desc limit 1")[0];
  sqlite3_close(handle);
  return made.emplace(scale, std::move(database)).first->second;
}

std::string descriptor(const DemoDatabase& database) {
  return "ConnectString={" + qomar::db::sqlite_connection_string(database.path) +
         "};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR";
}

// The report's last period and the period `periods - 1` before it.
struct Range {
  int start_year, start_period, end_year, end_period;
};
Range last_periods(const DemoDatabase& database, int periods) {
  int year = database.last_year;
  int period = database.last_period - (periods - 1);
  while (period < 1) {
    period += 12;
    --year;
  }
  return {year, period, database.last_year, database.last_period};
}

int index_of(int year, int period) { return year * 12 + period; }

// One plain query on a raw SQLite handle over what the general ledger reads:
// the balances of the range per contact and period, and the checked documents
// after the current period summed per contact, period and type.
double floor_seconds(const DemoDatabase& database, const Range& range) {
  sqlite3* handle = open_raw(database.path);
  const std::string from = std::to_string(index_of(range.start_year, range.start_period));
  const std::string to = std::to_string(index_of(range.end_year, range.end_period));
  const std::string current = std::to_string(index_of(database.current_year, database.current_period));
  const std::string sql =
      "select b.FCustomer, b.FYear, b.FPeriod, k.FNumber, k.FName, 0, sum(b.FBeginBalance), "
      "sum(b.FBeginBalanceFor), sum(b.FDebit), sum(b.FDebitFor), sum(b.FCredit), sum(b.FCreditFor), "
      "sum(b.FYtdDebit), sum(b.FYtdDebitFor), sum(b.FYtdCredit), sum(b.FYtdCreditFor), sum(b.FEndBalance), "
      "sum(b.FEndBalanceFor) from t_RP_ContactBal b join t_Item k on k.FItemID = b.FCustomer "
      "where b.FRP = 1 and b.FYear * 12 + b.FPeriod between " +
      from + " and " + to +
      " group by b.FCustomer, b.FYear, b.FPeriod, k.FNumber, k.FName "
      "union all "
      "select b.FCustomer, b.FYear, b.FPeriod, k.FNumber, k.FName, b.FType, sum(b.FAmount), sum(b.FAmountFor), "
      "0, 0, 0, 0, 0, 0, 0, 0, 0, 0 from t_RP_Contact b join t_Item k on k.FItemID = b.FCustomer "
      "where b.FRP = 1 and (b.FStatus & 1) = 1 and b.FIsInit = 0 and b.FType in (1, 3, 5, 8, 9, 101) "
      "and b.FYear * 12 + b.FPeriod > " +
      current + " and b.FYear * 12 + b.FPeriod between " + from + " and " + to +
      " group by b.FCustomer, b.FYear, b.FPeriod, k.FNumber, k.FName, b.FType "
      "order by 4, 2, 3";
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(handle);
      sqlite3_close(handle);
      throw std::runtime_error("floor query: " + message);
    }
    int64_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(rows);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  sqlite3_close(handle);
  return best;
}

// The floor of the subsidiary ledger: one customer's balance before the range
// and its documents of the range in date order.
double sub_ledger_floor_seconds(const DemoDatabase& database, const Range& range) {
  sqlite3* handle = open_raw(database.path);
  const std::string customer = std::to_string(database.busiest_customer_id);
  const std::string from = std::to_string(index_of(range.start_year, range.start_period));
  const std::string to = std::to_string(index_of(range.end_year, range.end_period));
  const std::string sql =
      "select 0, null, sum(FBeginBalance), sum(FBeginBalanceFor) from t_RP_ContactBal where FRP = 1 and "
      "FCustomer = " +
      customer + " and FYear * 12 + FPeriod = " + from +
      " union all select FType, FDate, FAmount, FAmountFor from t_RP_Contact where FRP = 1 and FCustomer = " +
      customer + " and (FStatus & 1) = 1 and FYear * 12 + FPeriod between " + from + " and " + to + " order by 2";
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(handle);
      sqlite3_close(handle);
      throw std::runtime_error("subsidiary floor query: " + message);
    }
    int64_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(rows);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  sqlite3_close(handle);
  return best;
}

double peak_memory_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::shared_ptr<qomar::Dictionary> ledger_options(const Range& range) {
  auto prop = qomar::Dictionary::create();
  prop->set("iStartYear", range.start_year);
  prop->set("iStartPeriod", range.start_period);
  prop->set("iEndYear", range.end_year);
  prop->set("iEndPeriod", range.end_period);
  prop->set("CurrencyID", 0);
  prop->set("FItemClassID", 0);
  return prop;
}

bool is_registered(std::string_view progid, std::string_view method) {
  for (const auto& info : qomar::Registry::instance().classes()) {
    if (info.progid != progid) continue;
    for (const auto& m : info.methods) {
      if (m.name == method) return true;
    }
  }
  return false;
}

// Runs `method` of NewLedger late-bound once per iteration and reports the
// ratio to `floor`, the rows it returned and the peak memory.
void run_ledger(benchmark::State& state, const DemoDatabase& database, std::string_view method,
                const std::shared_ptr<qomar::Dictionary>& prop, double floor) {
  auto ledger = qomar::Registry::instance().create("qomarLedger.NewLedger");
  double seconds = 0;
  int64_t rows = 0;
  for (auto _ : state) {
    qomar::ObjectContext::current().reset();
    std::vector<qomar::Variant> args{qomar::Variant(descriptor(database)), qomar::Variant(true), qomar::Variant(prop)};
    const auto start = Clock::now();
    qomar::Variant result = ledger->invoke(method, args);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    rows = result.to_recordset()->record_count();
  }
  const double per_call = seconds / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1000;
  state.counters["ratio"] = per_call / floor;
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_mb"] = peak_memory_mb();
}

void BM_GeneralLedger(benchmark::State& state) {
  qomar::classes::register_all();
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  const Range range = last_periods(database, static_cast<int>(state.range(1)));
  state.counters["contacts"] = database.customers;
  run_ledger(state, database, "GetGenLdg", ledger_options(range), floor_seconds(database, range));
}
BENCHMARK(BM_GeneralLedger)
    ->ArgNames({"scale", "periods"})
    ->Args({1, 6})
    ->Args({1, 12})
    ->Args({10, 12})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SubsidiaryLedger(benchmark::State& state) {
  qomar::classes::register_all();
  if (!is_registered("qomarLedger.NewLedger", "GetSubLdg")) {
    state.SkipWithError("NewLedger.GetSubLdg is not registered yet");
    return;
  }
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  const Range range = last_periods(database, 12);
  auto prop = ledger_options(range);
  prop->set("CustomerID", database.busiest_customer_id);
  prop->set("BillType", 2);
  run_ledger(state, database, "GetSubLdg", prop, sub_ledger_floor_seconds(database, range));
}
BENCHMARK(BM_SubsidiaryLedger)->ArgName("scale")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
