/*
 * Seeds a new database for a given year in three batches, each one SQL text of newline-separated
 * statements sent with a single execute. The first is fixed: users and a group, the local
 * currency, a twelve-period setting and the default ageing scheme. The second opens the receivable
 * and payable modules in period 1 of the year. The third writes the year's calendar of twelve
 * monthly periods.
 */
#include "schema/initial_data.h"

#include <string>

#include "platform/db/civil_date.h"

namespace qomar::schema {
namespace {

// FKind 0 has seven age groups and FKind 1 has four; each FMaxDay is the group's upper bound in
// days. The N prefix makes the Chinese names Unicode literals.
constexpr const char* kUsersAndSettings = R"sql(
insert into t_User (FUserID, FName, FDataVokeType) values (1, 'administrator', 0)
insert into t_User (FUserID, FName, FDataVokeType) values (2, 'guest', 1)
insert into t_User (FUserID, FName, FDataVokeType) values (1000, 'administrators', 0)
insert into t_Group (FGroupID, FUserID) values (1000, 1)
insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate, FOperator) values (1, 'RMB', N'人民币', 2, 1, '*')
insert into t_SystemProfile (FCategory, FKey, FValue) values ('GL', 'PeriodCount', '12')
insert into t_RPAgeScheme (FSchemeID, FSchemeName, FIsDefault) values (1, N'默认方案', 1)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 1, 'not overdue', 0)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 2, '1-30', 30)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 3, '31-60', 60)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 4, '61-90', 90)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 5, '91-180', 180)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 6, '181-365', 365)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 0, 7, 'over 365', 36500)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 1, 1, '0-30', 30)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 1, 2, '31-60', 60)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 1, 3, '61-90', 90)
insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FGroupName, FMaxDay) values (1, 1, 4, 'over 90', 36500)
)sql";

// Wraps the text from db::date_text in single quotes for use inside the SQL.
std::string date_literal(int year, int month, int day) { return "'" + db::date_text(year, month, day) + "'"; }

std::string module_settings(int year) {
  std::string batch;
  // For year 2024 this yields eight rows: FARUseYear 2024, FARUsePeriod 1, FARCurYear 2024,
  // FARCurPeriod 1, and the same four keys for FAP.
  for (const char* side : {"FAR", "FAP"}) {
    for (const auto& [key, value] :
         {std::pair{"UseYear", year}, {"UsePeriod", 1}, {"CurYear", year}, {"CurPeriod", 1}}) {
      batch += "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', '" + std::string(side) + key +
               "', '" + std::to_string(value) + "')\n";
    }
  }
  return batch;
}

std::string calendar(int year) {
  std::string batch;
  // Each month runs from day 1 to its own last day, so in 2024 period 2 ends on the 29th.
  for (int month = 1; month <= 12; ++month) {
    batch += "insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (" + std::to_string(year) + ", " +
             std::to_string(month) + ", " + date_literal(year, month, 1) + ", " +
             date_literal(year, month, db::days_in_month(year, month)) + ")\n";
  }
  return batch;
}

}  // namespace

// The batches run in this order.
void create_initial_data(db::Connection& cn, int year) {
  cn.execute(kUsersAndSettings);
  cn.execute(module_settings(year));
  cn.execute(calendar(year));
}

}  // namespace qomar::schema
