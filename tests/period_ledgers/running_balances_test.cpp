// The running closing balances and year-to-date sums of the period general
// ledger's group rows, against the per-row form they replace: a sum per row
// over the rows of its group up to its period, run on the same rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/period_index.h"
#include "frame/query.h"
#include "period_ledgers/general/grouping.h"
#include "period_ledgers/general/sql.h"
#include "period_ledgers/sections/work_tables.h"
#include "tests/support/test_database.h"

namespace qomar::period_ledgers {
namespace {

// The per-row form: six correlated sums per row, with the group matched by
// isnull() on both sides so that a missing id and 0 are the same group.
std::string per_row_accumulation(const GroupingTexts& g, int32_t periods_per_year) {
  std::string group;
  std::string fields = g.analyze_fields + ",";
  for (std::size_t comma = fields.find(','); comma != std::string::npos; comma = fields.find(',')) {
    const std::string column = fields.substr(0, comma);
    fields.erase(0, comma + 1);
    group += (group.empty() ? "" : " and ") + std::string("isnull(a.") + column + ",0)=isnull(b." + column + ",0)";
  }
  const std::string key_b = frame::period_index_sql("b.FlngYear", "b.FlngPeriod", periods_per_year);
  const std::string key_a = frame::period_index_sql("a.FlngYear", "a.FlngPeriod", periods_per_year);
  const auto running = [&](const char* column) {
    return std::string(column) + "=(select sum(b." + column + ") from #TTempGenDetail b where " + group + " and " +
           key_b + "<=" + key_a + ")";
  };
  const auto year_to_date = [&](const char* column) {
    return std::string(column) + "=(select sum(b." + column + ") from #TTempGenDetail b where " + group +
           " and b.FlngYear=a.FlngYear and b.FlngPeriod<=a.FlngPeriod)";
  };
  return "update a set " + running("FEndBalance") + "," + running("FEndBalanceFor") + "," +
         year_to_date("FYearMustRPAmount") + "," + year_to_date("FYearMustRPAmountFor") + "," +
         year_to_date("FYearRPAmount") + "," + year_to_date("FYearRPAmountFor") + "\r\nfrom #TTempGenDetail a";
}

std::string id_or_null(int64_t value) { return value < 0 ? "NULL" : std::to_string(value); }

// An amount of four decimals from `seed`, NULL for some seeds.
std::string fixture_amount(int64_t seed) {
  if (seed % 11 == 0) return "NULL";
  const int64_t units = (seed * 7919) % 2000003 - 600000;
  const int64_t whole = units / 10000;
  const int64_t fraction = (units < 0 ? -units : units) % 10000;
  std::string digits = std::to_string(fraction);
  digits.insert(0, 4 - digits.size(), '0');
  return (units < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + digits;
}

// The rows of #TTempGenDetail, each tagged in FExplanation: contacts NULL, 0
// (one group with NULL) and two others, departments and employees likewise,
// over periods that cross a year end (period 13 when the year has one), a
// second row for some keys, and rows without a year or a period.
std::string fixture_rows(int32_t periods_per_year) {
  std::vector<frame::YearPeriod> periods = {{2024, 11}, {2024, 12}, {2025, 1}, {2025, 2}, {2025, 3}};
  if (periods_per_year == 13) periods.insert(periods.begin() + 2, frame::YearPeriod{2024, 13});
  std::string sql;
  int64_t tag = 0;
  const auto add = [&](int64_t customer, int64_t department, int64_t employee, const std::string& year,
                       const std::string& period) {
    ++tag;
    sql +=
        "insert into #TTempGenDetail (FExplanation,FCustomer,FDepartment,FEmployee,FlngYear,FlngPeriod,"
        "FEndBalance,FEndBalanceFor,FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor) "
        "values ('r" +
        std::to_string(tag) + "'," + id_or_null(customer) + "," + id_or_null(department) + "," + id_or_null(employee) +
        "," + year + "," + period;
    for (int64_t column = 0; column < 6; ++column) sql += "," + fixture_amount(tag * 6 + column);
    sql += ")\r\n";
  };
  for (int64_t customer : {-1, 0, 11, 12}) {
    for (int64_t department : {-1, 0, 5}) {
      for (int64_t employee : {-1, 7}) {
        for (const frame::YearPeriod& p : periods) {
          add(customer, department, employee, std::to_string(p.year), std::to_string(p.period));
          if ((customer + department + p.period) % 4 == 0) {
            add(customer, department, employee, std::to_string(p.year), std::to_string(p.period));
          }
        }
      }
      add(customer, department, -1, "NULL", "2");
      add(customer, department, 7, "2025", "NULL");
    }
  }
  return sql;
}

db::Rowset detail_rows(db::Connection& cn) {
  return frame::query_rows(
      cn,
      "select FExplanation,FCustomer,FDepartment,FEmployee,FlngYear,FlngPeriod,FEndBalance,FEndBalanceFor,"
      "FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor from #TTempGenDetail "
      "order by FExplanation");
}

std::string cell_text(const db::Value& v) {
  if (db::is_null(v)) return "NULL";
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* d = std::get_if<db::Decimal>(&v)) {
    return std::to_string(static_cast<int64_t>(d->units)) + "e-" + std::to_string(d->scale);
  }
  return "?";
}

struct GroupingCase {
  const char* name;
  std::vector<GroupColumn> columns;
  int32_t periods_per_year;
};

TEST(PeriodRunningBalancesTest, EveryCellMatchesThePerRowSums) {
  const GroupingCase cases[] = {
      {"contact (default)", {}, 12},
      {"contact", {GroupColumn::Contact}, 12},
      {"department", {GroupColumn::Department}, 12},
      {"employee", {GroupColumn::Employee}, 12},
      {"contact, department", {GroupColumn::Contact, GroupColumn::Department}, 12},
      {"employee, contact, department", {GroupColumn::Employee, GroupColumn::Contact, GroupColumn::Department}, 12},
      {"contact, 13 periods", {GroupColumn::Contact}, 13},
      {"department, employee, 13 periods", {GroupColumn::Department, GroupColumn::Employee}, 13},
  };
  testing::TestDatabase db;
  for (const GroupingCase& c : cases) {
    SCOPED_TRACE(c.name);
    GenLdgOptions options;
    options.group_columns = c.columns;
    const GroupingTexts g = build_grouping_texts(options, 1, "(小计)", "合计");
    const GroupRange range{{2024, 11}, {2025, 3}, c.periods_per_year};
    std::unique_ptr<db::Connection> expected_cn = db.connect();
    std::unique_ptr<db::Connection> actual_cn = db.connect();
    for (db::Connection* cn : {expected_cn.get(), actual_cn.get()}) {
      create_general_tables(*cn, "", g.analyze_fields);
      cn->execute(fixture_rows(c.periods_per_year));
    }
    expected_cn->execute(per_row_accumulation(g, c.periods_per_year));
    actual_cn->execute(accumulate_balances_sql(g, range));

    const db::Rowset expected = detail_rows(*expected_cn);
    const db::Rowset actual = detail_rows(*actual_cn);
    ASSERT_EQ(actual.rows.size(), expected.rows.size());
    int64_t summed = 0;
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
      for (std::size_t col = 0; col < expected.columns.size(); ++col) {
        EXPECT_EQ(cell_text(actual.rows[r][col]), cell_text(expected.rows[r][col]))
            << cell_text(expected.rows[r][0]) << " " << expected.columns[col].name;
      }
      if (!db::is_null(expected.rows[r][6])) ++summed;
    }
    // The reference itself gives sums to the rows with a year and a period
    // and NULL to the others, so the comparison is not between empty columns.
    EXPECT_GT(summed, static_cast<int64_t>(expected.rows.size()) * 3 / 4);
    EXPECT_LT(summed, static_cast<int64_t>(expected.rows.size()));
  }
}

// A hand-checked group: contact NULL and contact 0 are one group, a second
// row of a period counts in both rows, and the year-to-date restarts in the
// new year while the closing balance runs on.
TEST(PeriodRunningBalancesTest, MissingIdIsGroupZeroAndSamePeriodRowsCountInEachOther) {
  testing::TestDatabase db;
  std::unique_ptr<db::Connection> cn = db.connect();
  const GroupingTexts g = build_grouping_texts(GenLdgOptions{}, 1, "(小计)", "合计");
  create_general_tables(*cn, "", g.analyze_fields);
  cn->execute(
      "insert into #TTempGenDetail (FExplanation,FCustomer,FlngYear,FlngPeriod,FEndBalance,FYearMustRPAmount) "
      "values ('r1',NULL,2024,12,10,1)\r\n"
      "insert into #TTempGenDetail (FExplanation,FCustomer,FlngYear,FlngPeriod,FEndBalance,FYearMustRPAmount) "
      "values ('r2',0,2025,1,20,2)\r\n"
      "insert into #TTempGenDetail (FExplanation,FCustomer,FlngYear,FlngPeriod,FEndBalance,FYearMustRPAmount) "
      "values ('r3',NULL,2025,1,0.5,4)\r\n"
      "insert into #TTempGenDetail (FExplanation,FCustomer,FlngYear,FlngPeriod,FEndBalance,FYearMustRPAmount) "
      "values ('r4',11,2025,1,1000,1000)\r\n"
      "insert into #TTempGenDetail (FExplanation,FCustomer,FlngYear,FlngPeriod,FEndBalance,FYearMustRPAmount) "
      "values ('r5',0,NULL,2,7,7)");
  cn->execute(accumulate_balances_sql(g, GroupRange{{2024, 12}, {2025, 1}, 12}));
  const db::Rowset rows =
      frame::query_rows(*cn, "select FEndBalance,FYearMustRPAmount from #TTempGenDetail order by FExplanation");
  const std::vector<std::vector<std::string>> expected = {
      {"100000e-4", "10000e-4"},       // r1: itself
      {"305000e-4", "60000e-4"},       // r2: r1+r2+r3; this year r2+r3
      {"305000e-4", "60000e-4"},       // r3: the same
      {"10000000e-4", "10000000e-4"},  // r4: a group of its own
      {"NULL", "NULL"},                // r5: no year
  };
  ASSERT_EQ(rows.rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(cell_text(rows.rows[r][0]), expected[r][0]) << "row " << r + 1;
    EXPECT_EQ(cell_text(rows.rows[r][1]), expected[r][1]) << "row " << r + 1;
  }
}

}  // namespace
}  // namespace qomar::period_ledgers
