// The receivable general ledger for all contacts and the subsidiary ledger of
// the busiest customer, on demo databases of scale 1, 10 and 50. Each is set
// beside the time of one plain SQLite query over the same data that sums the
// same balances and documents (the floor for any engine), measured in the
// same run, and the process's peak memory.
#include <string>
#include <vector>

#include "bench/demo_bench.h"
#include "classes/register_classes.h"
#include "platform/dictionary.h"

namespace {

using namespace qomar::bench;

// One plain query on a raw SQLite handle over what the general ledger reads:
// the balances of the range per contact and period, and the checked documents
// after the current period summed per contact, period and type.
Floor general_floor(const DemoDatabase& database, const Range& range) {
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
  return floor_of(database, sql, "general ledger");
}

// The floor of the subsidiary ledger: one customer's balance before the range
// and its documents of the range in date order.
Floor sub_ledger_floor(const DemoDatabase& database, const Range& range) {
  const std::string customer = std::to_string(database.busiest_customer_id);
  const std::string from = std::to_string(index_of(range.start_year, range.start_period));
  const std::string to = std::to_string(index_of(range.end_year, range.end_period));
  const std::string sql =
      "select 0, null, sum(FBeginBalance), sum(FBeginBalanceFor) from t_RP_ContactBal where FRP = 1 and "
      "FCustomer = " +
      customer + " and FYear * 12 + FPeriod = " + from +
      " union all select FType, FDate, FAmount, FAmountFor from t_RP_Contact where FRP = 1 and FCustomer = " +
      customer + " and (FStatus & 1) = 1 and FYear * 12 + FPeriod between " + from + " and " + to + " order by 2";
  return floor_of(database, sql, "subsidiary ledger");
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

// The arguments of a ledger call: sdsn, arp, prop.
auto ledger_args(const DemoDatabase& database, const std::shared_ptr<qomar::Dictionary>& prop) {
  return [&database, prop] {
    return std::vector<qomar::Variant>{qomar::Variant(descriptor(database)), qomar::Variant(true),
                                       qomar::Variant(prop)};
  };
}

void BM_GeneralLedger(benchmark::State& state) {
  qomar::classes::register_all();
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  const Range range = last_periods(database, static_cast<int>(state.range(1)));
  state.counters["contacts"] = database.customers;
  run_report(state, "GetGenLdg", ledger_args(database, ledger_options(range)), general_floor(database, range));
}
BENCHMARK(BM_GeneralLedger)
    ->ArgNames({"scale", "periods"})
    ->Args({1, 6})
    ->Args({1, 12})
    ->Args({10, 12})
    ->Args({50, 12})
    ->Unit(benchmark::kMillisecond);

void BM_SubsidiaryLedger(benchmark::State& state) {
  qomar::classes::register_all();
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  const Range range = last_periods(database, 12);
  auto prop = ledger_options(range);
  prop->set("CustomerID", database.busiest_customer_id);
  prop->set("BillType", 2);
  run_report(state, "GetSubLdg", ledger_args(database, prop), sub_ledger_floor(database, range));
}
BENCHMARK(BM_SubsidiaryLedger)->ArgName("scale")->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
