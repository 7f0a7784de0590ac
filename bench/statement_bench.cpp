// The receivable contact statement (NewLedger.GetContactStmt) of all
// customers for the last quarter of the demo, and of the busiest customer for
// its last year, on demo databases of scale 1, 10 and 50. Each is set beside one
// plain SQLite query over the same documents, timed in the same run: every
// customer's opening balance (its audited documents before the range less what
// was settled on them before it) and the documents of the range with what is
// left of each after the settlements up to its end, in the statement's order.
#include <memory>
#include <string>
#include <vector>

#include "bench/demo_bench.h"
#include "classes/register_classes.h"
#include "platform/dictionary.h"

namespace {

using namespace qomar::bench;

// One customer's statement, or every customer's.
struct Customer {
  int id = 0;  // 0: all customers
  std::string number;
};

std::string statement_floor_sql(const DateSpan& span, const Customer& customer) {
  const std::string from = "'" + span.from + "'";
  const std::string to = "'" + span.to + "'";
  const std::string one = customer.id == 0 ? "" : " and i.FNumber = " + quoted(customer.number);
  const std::string settled_of_one = customer.id == 0 ? "" : " and FCustomer = " + std::to_string(customer.id);
  const std::string settled_before =
      "(select FContactID, sum(FCheckAmount) FCheckAmount, sum(FCheckAmountFor) FCheckAmountFor "
      "from t_rp_newcheckinfo where FRP = 1 and FCheckDate < " +
      from + settled_of_one + " group by FContactID)";
  const std::string settled_to_end =
      "(select FContactID, sum(FCheckAmount) FCheckAmount, sum(FCheckAmountFor) FCheckAmountFor "
      "from t_rp_newcheckinfo where FRP = 1 and FCheckDate <= " +
      to + settled_of_one + " group by FContactID)";
  const std::string sign = "(case when c.FType in (5, 6, 15, 16, 101) then -1 else 1 end)";
  return "select i.FNumber, i.FName, -1 FType, null FDate, '' FNumber, 0, 0, "
         "sum(" +
         sign + " * (c.FAmount - ifnull(h.FCheckAmount, 0))), sum(" + sign +
         " * (c.FAmountFor - ifnull(h.FCheckAmountFor, 0))) "
         "from t_RP_Contact c join t_Item i on i.FItemID = c.FCustomer left join " +
         settled_before +
         " h on h.FContactID = c.FID "
         "where c.FRP = 1 and (c.FStatus & 1) = 1 and c.FDate < " +
         from + " and c.FIsBad <> 1 and c.FType not in (8, 9)" + one +
         " group by c.FCustomer, i.FNumber, i.FName "
         "union all "
         "select i.FNumber, i.FName, c.FType, c.FDate, c.FNumber, c.FAmount, c.FAmountFor, "
         "c.FAmount - ifnull(t.FCheckAmount, 0), c.FAmountFor - ifnull(t.FCheckAmountFor, 0) "
         "from t_RP_Contact c join t_Item i on i.FItemID = c.FCustomer left join " +
         settled_to_end +
         " t on t.FContactID = c.FID "
         "where c.FRP = 1 and (c.FStatus & 1) = 1 and c.FType in (1, 3, 5, 11, 13, 15, 8, 9, 101) "
         "and c.FDate >= " +
         from + " and c.FDate <= " + to + one + " order by 1, 4, 5";
}

std::shared_ptr<qomar::Dictionary> statement_options(const DateSpan& span, const Customer& customer) {
  auto prop = qomar::Dictionary::create();
  prop->set("DateFrom", span.from);
  prop->set("DateTo", span.to);
  if (customer.id != 0) {
    prop->set("CustomerNumberFrom", customer.number);
    prop->set("CustomerNumberTo", customer.number);
  }
  return prop;
}

// sdsn, arp, prop, bShowDetail.
auto statement_args(const DemoDatabase& database, const std::shared_ptr<qomar::Dictionary>& prop) {
  return [&database, prop] {
    return std::vector<qomar::Variant>{qomar::Variant(descriptor(database)), qomar::Variant(true), qomar::Variant(prop),
                                       qomar::Variant(false)};
  };
}

void run_statement(benchmark::State& state, const DemoDatabase& database, const Range& range,
                   const Customer& customer) {
  const DateSpan span = dates_of(database, range);
  const Floor floor = floor_of(database, statement_floor_sql(span, customer), "contact statement");
  run_report(state, "GetContactStmt", statement_args(database, statement_options(span, customer)), floor);
}

void BM_ContactStatementQuarter(benchmark::State& state) {
  qomar::classes::register_all();
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  state.counters["contacts"] = database.customers;
  run_statement(state, database, last_periods(database, 3), Customer{});
}
BENCHMARK(BM_ContactStatementQuarter)->ArgName("scale")->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_ContactStatementBusiestYear(benchmark::State& state) {
  qomar::classes::register_all();
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  state.counters["contacts"] = 1;
  run_statement(state, database, last_periods(database, 12),
                Customer{database.busiest_customer_id, database.busiest_customer_number});
}
BENCHMARK(BM_ContactStatementBusiestYear)->ArgName("scale")->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
