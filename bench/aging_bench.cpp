// The receivable aging (NewLedger.GetContactAge) of all customers at the last
// day of the demo, by customer and by document, on demo databases of scale 1,
// 10 and 50, each aged by the due dates of the payment-plan lines (the default)
// with not-due groups of 30, 60 and 90 days.
// Beside each, timed in the same run, one plain SQLite query over the same
// open documents and plan lines: by customer their open amounts summed into
// the age groups of the default scheme, by document every open plan line with
// its age group, in the report's order.
#include <memory>
#include <string>
#include <vector>

#include "bench/demo_bench.h"
#include "classes/register_classes.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace {

using namespace qomar::bench;

// The age group of a plan line due on FDate at `to`, in the groups of the
// default scheme (today, 1-30, 31-60, 61-90, 91-180, 181-365 days overdue,
// older) and the not-due groups 30, 60 and 90 days (and later).
std::string age_group_sql(const std::string& to) {
  const std::string days = "(julianday(" + to + ") - julianday(e.FDate))";
  std::string sql = "(case when " + days + " = 0 then 0";
  int group = 1;
  for (int limit : {30, 60, 90, 180, 365}) {
    sql += " when " + days + " > 0 and " + days + " <= " + std::to_string(limit) + " then " + std::to_string(group++);
  }
  sql += " when " + days + " > 365 then " + std::to_string(group++);
  for (int limit : {30, 60, 90}) {
    sql += " when " + days + " >= -" + std::to_string(limit) + " then " + std::to_string(group++);
  }
  return sql + " else " + std::to_string(group) + " end)";
}
constexpr int kAgeGroups = 11;

// The open plan lines of audited receivable debit documents up to `to`, each
// with its age group.
std::string open_lines_sql(const std::string& to, const char* plan_table) {
  return "select c.FID, c.FCustomer, c.FDate, c.FIsInit, c.FType, c.FNumber, i.FNumber FCustomerNumber, "
         "i.FName, e.FRemainAmount, e.FRemainAmountFor, " +
         age_group_sql(to) + " FGroup from t_RP_Contact c join t_Item i on i.FItemID = c.FCustomer join " + plan_table +
         " e on e.FOrgID = c.FID where e.FRemainAmount <> 0 and c.FDate <= " + to +
         " and (c.FStatus & 1) = 1 and c.FRemainAmount <> 0 and c.FRP = 1 and c.FType in (1, 3, 11, 13)";
}

std::string by_customer_floor_sql(const std::string& to) {
  std::string sql = "select FCustomer, FCustomerNumber, FName, sum(FRemainAmount), sum(FRemainAmountFor)";
  for (int group = 0; group < kAgeGroups; ++group) {
    sql += ", sum(case FGroup when " + std::to_string(group) + " then FRemainAmount else 0 end)";
  }
  return sql + " from (" + open_lines_sql(to, "t_RP_Plan_AR") +
         ") group by FCustomer, FCustomerNumber, FName order by FName, FCustomerNumber";
}

std::string by_document_floor_sql(const std::string& to) {
  return open_lines_sql(to, "t_RP_RPDetail") +
         " order by i.FNumber, c.FCustomer, c.FDate, c.FIsInit desc, c.FType, c.FNumber, c.FID";
}

// The not-due groups: up to 30, 60 and 90 days before the due date.
std::shared_ptr<qomar::Recordset> not_due_groups() {
  auto groups = qomar::Recordset::create();
  groups->append_field("FMaxDay", qomar::FieldType::Integer);
  groups->open();
  for (int days : {30, 60, 90}) {
    groups->add_new();
    groups->set_value("FMaxDay", qomar::Variant(days));
    groups->update();
  }
  groups->move_first();
  return groups;
}

// sdsn, arp, rsUnage, prop.
auto aging_args(const DemoDatabase& database, const std::shared_ptr<qomar::Dictionary>& prop) {
  return [&database, prop] {
    return std::vector<qomar::Variant>{qomar::Variant(descriptor(database)), qomar::Variant(true),
                                       qomar::Variant(not_due_groups()), qomar::Variant(prop)};
  };
}

void run_aging(benchmark::State& state, bool by_customer) {
  qomar::classes::register_all();
  const DemoDatabase& database = demo_database(static_cast<int>(state.range(0)));
  state.counters["contacts"] = database.customers;
  const DateSpan span = dates_of(database, last_periods(database, 1));
  const std::string to = "'" + span.to + "'";
  const Floor floor = floor_of(database, by_customer ? by_customer_floor_sql(to) : by_document_floor_sql(to), "aging");
  auto prop = qomar::Dictionary::create();
  prop->set("DateTo", span.to);
  prop->set("bAnaByCustomer", by_customer);
  run_report(state, "GetContactAge", aging_args(database, prop), floor);
}

void BM_AgingByCustomer(benchmark::State& state) { run_aging(state, true); }
BENCHMARK(BM_AgingByCustomer)->ArgName("scale")->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_AgingByDocument(benchmark::State& state) { run_aging(state, false); }
BENCHMARK(BM_AgingByDocument)->ArgName("scale")->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
