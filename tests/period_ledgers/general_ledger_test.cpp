// The period general ledger: group rows per period with running balances and
// year-to-date sums, the totals, the grouping columns and the calendar.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/automation_error.h"
#include "schema/vocabulary.h"
#include "tests/period_ledgers/general_ledger_fixture.h"

namespace qomar::period_ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

using frame::YearPeriod;

// Contact 11 opens at 100/10; INV1 lifts period 2 to 150/15 and REC1 lowers period 3 to 120/12.
// Contact 12 gets rows for all three periods, though it moves only in period 3. Its 7/7 makes the
// period 3 total charge 7/7 and the total year-to-date charges 50 + 7 = 57 and 5 + 7 = 12. is_occ
// is 1 only in periods with movement.
TEST_F(PeriodGeneralLedgerTest, RunningBalancesAndYearToDateOverThePeriods) {
  books_.balance({.period = 1, .customer = 11, .begin = money(100, 10)});
  invoice({.id = 1, .number = "INV1", .date = "2024-02-05", .period = 2, .amount = money(50, 5)});
  receipt({.id = 1, .number = "REC1", .date = "2024-03-10", .period = 3, .amount = money(30, 3)});
  invoice({.id = 2, .number = "OTHER", .date = "2024-03-11", .period = 3, .customer = 12, .amount = money(7, 7)});

  // Rows come grouped by contact, each contact's periods in order, with the per-period total rows
  // last.
  const std::vector<GenLdgRow> expected = {
      period_row(11, {2024, 1}, money(100, 10), {}, {}, {}, {}, 0),
      period_row(11, {2024, 2}, money(100, 10), money(50, 5), {}, money(50, 5), {}, 1),
      period_row(11, {2024, 3}, money(150, 15), {}, money(30, 3), money(50, 5), money(30, 3), 1),
      period_row(12, {2024, 1}, {}, {}, {}, {}, {}, 0),
      period_row(12, {2024, 2}, {}, {}, {}, {}, {}, 0),
      period_row(12, {2024, 3}, {}, money(7, 7), {}, money(7, 7), {}, 1),
      total_row({2024, 1}, money(100, 10), {}, {}, {}, {}, 0),
      total_row({2024, 2}, money(100, 10), money(50, 5), {}, money(50, 5), {}, 1),
      total_row({2024, 3}, money(150, 15), money(7, 7), money(30, 3), money(57, 12), money(30, 3), 1),
  };
  EXPECT_EQ(ledger(*range(2024, 1, 2024, 3)), expected);
}

TEST_F(PeriodGeneralLedgerTest, ThirteenPeriodYearRestartsTheYearToDateAfterPeriodThirteen) {
  // This adds 2024/13 and two 2025 periods to the calendar, so that the range 2024/12-2025/2 spans
  // the year end.
  run("insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2024, 13, '2024-12-31', "
      "'2024-12-31')\n"
      "insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2025, 1, '2025-01-01', '2025-01-31')\n"
      "insert into t_PeriodDate (FYear, FPeriod, FStartDate, FEndDate) values (2025, 2, '2025-02-01', '2025-02-28')");
  books_.balance({.period = 1, .customer = 11, .begin = money(100, 10)});
  // After the current period and before the start: part of the opening.
  invoice({.id = 1, .number = "MAY", .date = "2024-05-05", .period = 5, .amount = money(20, 2)});
  invoice({.id = 2, .number = "P13", .date = "2024-12-31", .period = 13, .amount = money(30, 3)});
  invoice({.id = 3, .number = "JAN", .date = "2025-01-10", .year = 2025, .period = 1, .amount = money(5, 5)});

  // MAY makes the 2024/12 opening 100 + 20 = 120 and its year-to-date 20/2. P13 raises the
  // year-to-date to 50/5 in period 13. JAN starts 2025 at 5/5 instead of adding to 50/5, while the
  // balance runs on to 155/20.
  std::vector<GenLdgRow> rows = ledger(*range(2024, 12, 2025, 2));
  const std::vector<GenLdgRow> expected = {
      period_row(11, {2024, 12}, money(120, 12), {}, {}, money(20, 2), {}, 0),
      period_row(11, {2024, 13}, money(120, 12), money(30, 3), {}, money(50, 5), {}, 1),
      period_row(11, {2025, 1}, money(150, 15), money(5, 5), {}, money(5, 5), {}, 1),
      period_row(11, {2025, 2}, money(155, 20), {}, {}, money(5, 5), {}, 0),
      total_row({2024, 12}, money(120, 12), {}, {}, money(20, 2), {}, 0),
      total_row({2024, 13}, money(120, 12), money(30, 3), {}, money(50, 5), {}, 1),
      total_row({2025, 1}, money(150, 15), money(5, 5), {}, money(5, 5), {}, 1),
      total_row({2025, 2}, money(155, 20), {}, {}, money(5, 5), {}, 0),
  };
  EXPECT_EQ(rows, expected);
}

// The module's periods begin at 2024/3, so a range asked from 2024/1 yields rows from 2024/3 only,
// still running to the range end 2024/4. The 80/8 opening carries into period 4 unchanged, with
// is_occ 0 in both periods.
TEST_F(PeriodGeneralLedgerTest, StartsAtTheModulesFirstPeriodAndCarriesTheOpeningWithoutMovement) {
  set_module_periods(2024, 3, 2024, 3);
  books_.balance({.period = 3, .customer = 11, .begin = money(80, 8)});

  const std::vector<GenLdgRow> expected = {
      period_row(11, {2024, 3}, money(80, 8), {}, {}, {}, {}, 0),
      period_row(11, {2024, 4}, money(80, 8), {}, {}, {}, {}, 0),
      total_row({2024, 3}, money(80, 8), {}, {}, {}, {}, 0),
      total_row({2024, 4}, money(80, 8), {}, {}, {}, {}, 0),
  };
  EXPECT_EQ(ledger(*range(2024, 1, 2024, 4)), expected);
}

// A rollup row of the contact and department grouping.
GenLdgRow sum_row(int32_t kind, std::optional<int32_t> customer, std::optional<int32_t> department,
                  frame::MoneyPair charges) {
  // Closing and year-to-date charges are set equal to the charges, which matches rows with no
  // opening and no settlements, as in the single-period grouping test. is_occ is always 1.
  GenLdgRow row;
  row.customer = customer;
  row.department = department;
  // Contact 11 gives "01"/"Acme" and any other contact "02"/"Bolt". An empty optional leaves
  // number and name unset, as on the total.
  if (customer) {
    row.number = *customer == 11 ? "01" : "02";
    row.name = *customer == 11 ? "Acme" : "Bolt";
  }
  // Department 21 gives "D1"/"Sales" and any other department "D2"/"Service".
  if (department) {
    row.dept_number = *department == 21 ? "D1" : "D2";
    row.dept_name = *department == 21 ? "Sales" : "Service";
  }
  row.charges = charges;
  row.closing = charges;
  row.ytd_charges = charges;
  row.sum_sort = kind;
  row.is_occ = 1;
  return row;
}

// With GroupByClass "0|2" and only sums shown, the rows are kind 108 for each contact and
// department pair, kind 107 for each contact's subtotal, and kind 101 for the total. The amounts
// are Acme 10 + 20 = 30, Bolt 5 and total 35.
TEST_F(PeriodGeneralLedgerTest, ContactAndDepartmentGroupingLabelsItsSubtotals) {
  item(21, 2, "D1", "Sales");
  item(22, 2, "D2", "Service");
  invoice({.id = 1, .number = "A1", .date = "2024-01-05", .period = 1, .department = 21, .amount = money(10, 10)});
  invoice({.id = 2, .number = "A2", .date = "2024-01-06", .period = 1, .department = 22, .amount = money(20, 20)});
  invoice({.id = 3,
           .number = "B1",
           .date = "2024-01-07",
           .period = 1,
           .customer = 12,
           .department = 21,
           .amount = money(5, 5)});
  auto prop = range(2024, 1, 2024, 1);
  prop->set("GroupByClass", Variant(std::string("0|2")));
  prop->set("chkShowSumOnly", Variant(true));

  GenLdgRow acme = sum_row(107, 11, std::nullopt, money(30, 30));
  acme.name = "Acme(小计)";
  acme.sort = 99;
  GenLdgRow bolt = sum_row(107, 12, std::nullopt, money(5, 5));
  bolt.name = "Bolt(小计)";
  bolt.sort = 99;
  GenLdgRow total = sum_row(101, std::nullopt, std::nullopt, money(35, 35));
  total.name = "合计";
  std::vector<GenLdgRow> expected = {sum_row(108, 11, 21, money(10, 10)),
                                     sum_row(108, 11, 22, money(20, 20)),
                                     acme,
                                     sum_row(108, 12, 21, money(5, 5)),
                                     bolt,
                                     total};
  // Rows 0, 1 and 3 are the contact and department pairs. Their department name takes the "(小计)"
  // suffix and sort mark 99, just as the contact subtotals' names do, while the total leaves sort
  // unset.
  for (int i : {0, 1, 3}) {
    expected[i].dept_name = *expected[i].dept_name + "(小计)";
    expected[i].sort = 99;
  }
  EXPECT_EQ(ledger(*prop), expected);
}

// A baseline run is compared with a run in which each listed option holds text carrying SQL
// statement fragments. The test passes only if none of these options changes a single row.
TEST_F(PeriodGeneralLedgerTest, FragmentsPlantedInTheOptionsChangeNothing) {
  books_.balance({.period = 1, .customer = 11, .begin = money(100, 10)});
  invoice({.id = 1, .number = "INV1", .date = "2024-02-05", .period = 2, .amount = money(50, 5)});
  const std::vector<GenLdgRow> plain = ledger(*range(2024, 1, 2024, 2));
  // Four rows means contact 11 over two periods plus two totals. Checking this keeps an empty
  // baseline from making the final comparison pass with nothing in it.
  ASSERT_EQ(plain.size(), 4u);

  auto prop = range(2024, 1, 2024, 2);
  for (const char* key : {"strCreateFields", "strAnalyzeFields", "strAnalyzeWhere", "strAnalyzeInsFields",
                          "strGroupFields", "sSumSort", "strGroupUpdate", "strGenUpdate", "strGroupOrder", "FilterFrom",
                          "FilterWhere", "FilterStockFrom", "FilterStockWhere"}) {
    prop->set(key, Variant(std::string("x int);drop table t_item;--")));
  }
  EXPECT_EQ(ledger(*prop), plain);
}

TEST_F(PeriodGeneralLedgerTest, GroupingCodesOtherThanContactDepartmentEmployeeAreRejected) {
  // Each code list must make the ledger throw an AutomationError whose description names
  // GroupByClass; returning normally is recorded as a failure. The lists cover an unknown code, a
  // repeated code, a non-number and a single code.
  for (const char* codes : {"0|5", "0|0", "2|x", "1"}) {
    auto prop = range(2024, 1, 2024, 1);
    prop->set("GroupByClass", Variant(std::string(codes)));
    try {
      ledger(*prop);
      ADD_FAILURE() << codes << " was accepted";
    } catch (const AutomationError& e) {
      EXPECT_NE(e.description().find("GroupByClass"), std::string::npos) << e.description();
    }
  }
}

// The ledger fills every period of its range; a range end far past the
// calendar fails naming the option instead of filling periods without end.
TEST_F(PeriodGeneralLedgerTest, RangeEndPastTheCalendarFailsNamingTheOption) {
  books_.balance({.period = 1, .customer = 11, .begin = money(100, 10)});
  struct Case {
    const char* key;
    int32_t value;
  };
  // Each case overrides one bound of the 2024/1-2024/2 range. The run must then throw an
  // AutomationError whose description names that option, rather than return.
  for (const Case& c : {Case{"intEndYear", 2147483647}, Case{"intEndYear", 2100}, Case{"intEndPeriod", 13},
                        Case{"intStartPeriod", 0}, Case{"intStartYear", 10000}}) {
    auto prop = range(2024, 1, 2024, 2);
    prop->set(c.key, Variant(c.value));
    try {
      ledger(*prop);
      ADD_FAILURE() << c.key << "=" << c.value << " ran";
    } catch (const AutomationError& e) {
      EXPECT_NE(e.description().find(c.key), std::string::npos) << e.description();
    }
  }
}

// The delivery is 10 pieces with FConsignAmount 100 and FAmount 80, and 4 pieces are hooked. The
// unhooked 6 of 10 count as 100 × 6 / 10 = 60 in period 2, on both sides of the pair, and period 3
// opens and closes at 60.
TEST_F(PeriodGeneralLedgerTest, DeliveriesNotInvoicedCountTheirUnhookedPartForLocalCurrencyOnly) {
  // A sales delivery of 10 pieces for 100, 4 of them invoiced (hooked) in period 3.
  run("insert into ICStockBill (FInterID, FBillNo, FDate, FTranType, FSupplyID, FDeptID, FEmpID, FCurrencyID, FStatus, "
      "FCancellation, FVchInterID, FCussentAcctID) values (7, 'OUT7', '2024-02-10', 21, 11, 0, 0, 1, 1, 0, 0, 0)\n"
      "insert into ICStockBillEntry (FInterID, FEntryID, FQty, FAmount, FConsignAmount, FProcessCost) values (7, 1, "
      "10, 80, 100, 0)\n"
      "insert into ICHookRelations (FIBInterID, FEntryID, FIBTag, FGroupNo, FHookQty, FEquityHook, FYear, FPeriod) "
      "values (7, 1, 1, 1, 4, 0, 2024, 3)");
  auto prop = range(2024, 2, 2024, 3);
  prop->set("chkStockUnBill", Variant(true));
  const std::vector<GenLdgRow> expected = {
      period_row(11, {2024, 2}, {}, money(60, 60), {}, money(60, 60), {}, 1),
      period_row(11, {2024, 3}, money(60, 60), {}, {}, money(60, 60), {}, 0),
      total_row({2024, 2}, {}, money(60, 60), {}, money(60, 60), {}, 1),
      total_row({2024, 3}, money(60, 60), {}, {}, money(60, 60), {}, 0),
  };
  EXPECT_EQ(ledger(*prop), expected);
  // Asking for currency 2, when the stock bill is in currency 1, drops it and leaves no rows at
  // all.
  prop->set("CurrencyID", Variant(int32_t{2}));
  EXPECT_EQ(ledger(*prop), std::vector<GenLdgRow>{}) << "stock bills are in the local currency";
}

// Level0 and Level1 of "1" group by the first number segment. Alpha "A.1" (10) and Beta "A.2" (20)
// roll up under Group A as 30, Acme's 5 forms its own "01" subtotal, and the total row has a Null
// number.
TEST_F(PeriodGeneralLedgerTest, NumberLevelsGroupAndNameTheirSubtotals) {
  item(30, 1, "A", "Group A");
  item(31, 1, "A.1", "Alpha");
  item(32, 1, "A.2", "Beta");
  invoice({.id = 1, .number = "I1", .date = "2024-01-05", .period = 1, .customer = 31, .amount = money(10, 10)});
  invoice({.id = 2, .number = "I2", .date = "2024-01-06", .period = 1, .customer = 32, .amount = money(20, 20)});
  invoice({.id = 3, .number = "I3", .date = "2024-01-07", .period = 1, .customer = 11, .amount = money(5, 5)});
  auto prop = range(2024, 1, 2024, 1);
  prop->set("chkGroupBy", Variant(true));
  prop->set("Level0", Variant(std::string("1")));
  prop->set("Level1", Variant(std::string("1")));
  prop->set("chkShowSumOnly", Variant(true));
  // The level columns FNumber1 and FName1 are read straight from the recordset by name.
  std::shared_ptr<Recordset> rs = GetGenLdg(state_, descriptor(), true, *prop);

  // Number, name, kind, sort mark and charges of each row, a Null number as "Null".
  using LevelRow = std::tuple<std::string, std::string, int32_t, int32_t, Currency>;
  std::vector<LevelRow> rows;
  // A Null number is turned into the text "Null" so that the tuple comparison can hold it.
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    const Variant number = rs->value("FNumber1");
    rows.emplace_back(number.is_null() ? "Null" : number.to_string(), rs->value("FName1").to_string(),
                      rs->value("FSumSort").to_long(), rs->value("FSort").to_long(),
                      rs->value("FMustRPAmount").to_currency());
  }
  // Here the subtotals carry sort 0 and the total 99, unlike the contact and department grouping,
  // where the subtotals carry 99.
  const std::vector<LevelRow> expected = {
      {"01", "Acme(小计)", 107, 0, Currency::from_integer(5)},
      {"A", "Group A(小计)", 107, 0, Currency::from_integer(30)},
      {"Null", "合计", 101, 99, Currency::from_integer(35)},
  };
  EXPECT_EQ(rows, expected);
}

// On the payable side, purchase invoice PI1 charges 70/70 and payment PAY1 settles 20/20 for
// supplier 41. The receivable invoice SI1 adds nothing, so the supplier's row is the only group
// row.
TEST_F(PeriodGeneralLedgerTest, PayableSideCountsPurchaseInvoicesAndPayments) {
  item(41, 8, "S1", "Supplier");
  invoice({.id = 1,
           .receivable = false,
           .number = "PI1",
           .date = "2024-02-03",
           .period = 2,
           .customer = 41,
           .amount = money(70, 70)});
  receipt({.id = 1,
           .receivable = false,
           .number = "PAY1",
           .date = "2024-02-09",
           .period = 2,
           .customer = 41,
           .amount = money(20, 20),
           .class_type = 1000016});
  // A receivable invoice of the same period stays out.
  invoice({.id = 2, .number = "SI1", .date = "2024-02-04", .period = 2, .amount = money(5, 5)});

  // period_row names every contact but 11 "02"/"Bolt", so the supplier's number and name are set
  // here.
  GenLdgRow row = period_row(41, {2024, 2}, {}, money(70, 70), money(20, 20), money(70, 70), money(20, 20), 1);
  row.number = "S1";
  row.name = "Supplier";
  const std::vector<GenLdgRow> expected = {
      row, total_row({2024, 2}, {}, money(70, 70), money(20, 20), money(70, 70), money(20, 20), 1)};
  // Passing false selects the "AP" descriptor.
  EXPECT_EQ(ledger(*range(2024, 2, 2024, 2), false), expected);
}

// Levels of 2 group by the first two number segments: "A.1.1" and "A.1.2" roll into A.1 as 10 + 20
// = 30, and "A.2.1" rolls into A.2 as 5. Group A2 has the lower item id (29) yet comes second, so
// the rows here are in number order, not id order.
TEST_F(PeriodGeneralLedgerTest, NumberLevelsFromTheSecondLevelStillEndInTheTotal) {
  item(30, 1, "A.1", "Group A1");
  item(29, 1, "A.2", "Group A2");
  item(31, 1, "A.1.1", "Alpha");
  item(32, 1, "A.1.2", "Beta");
  item(33, 1, "A.2.1", "Gamma");
  invoice({.id = 1, .number = "I1", .date = "2024-01-05", .period = 1, .customer = 31, .amount = money(10, 10)});
  invoice({.id = 2, .number = "I2", .date = "2024-01-06", .period = 1, .customer = 32, .amount = money(20, 20)});
  invoice({.id = 3, .number = "I3", .date = "2024-01-07", .period = 1, .customer = 33, .amount = money(5, 5)});
  auto prop = range(2024, 1, 2024, 1);
  prop->set("chkGroupBy", Variant(true));
  prop->set("Level0", Variant(std::string("2")));
  prop->set("Level1", Variant(std::string("2")));
  prop->set("chkShowSumOnly", Variant(true));
  std::shared_ptr<Recordset> rs = GetGenLdg(state_, descriptor(), true, *prop);

  using LevelRow = std::tuple<std::string, std::string, int32_t, int32_t, Currency>;
  std::vector<LevelRow> rows;
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    // The second-level columns FNumber2 and FName2 hold the grouped number and name.
    const Variant number = rs->value("FNumber2");
    rows.emplace_back(number.is_null() ? "Null" : number.to_string(), rs->value("FName2").to_string(),
                      rs->value("FSumSort").to_long(), rs->value("FSort").to_long(),
                      rs->value("FMustRPAmount").to_currency());
  }
  const std::vector<LevelRow> expected = {
      {"A.1", "Group A1(小计)", 107, 0, Currency::from_integer(30)},
      {"A.2", "Group A2(小计)", 107, 0, Currency::from_integer(5)},
      {"Null", "合计", 101, 99, Currency::from_integer(35)},
  };
  EXPECT_EQ(rows, expected);
}

// Exchange adjustments, bad-debt losses and offsets move a group's period:
// a debit adjustment and a loss (negative) as charges, an offset as a
// settlement. An offset after the current period (January) and before the
// start lowers the opening and counts as a settlement in the year to date,
// which is the same wherever the range starts.
TEST_F(PeriodGeneralLedgerTest, AdjustmentsLossesAndOffsetsMoveThePeriodAndTheOpening) {
  // In period 2, INV charges 100/10 and OFF1 settles 25/5, closing at 75/5. In period 3, the 12/0
  // adjustment and the loss as -40/-4 give charges of 12 - 40 = -28 and 0 - 4 = -4, closing at
  // 47/1. Year-to-date charges are 100 - 28 = 72 and 10 - 4 = 6.
  account(5, "1122", "Receivables");
  invoice({.id = 1, .number = "INV", .date = "2024-02-03", .period = 2, .amount = money(100, 10)});
  books_.document({.type = doc_kind::kOffset, .number = "OFF1", .date = "2024-02-25", .amount = money(25, 5)});
  // dc 1 books the adjustment on the debit side, for account 5 and contact 11.
  adjustment({.id = 1, .adjust_id = 1, .period = 3, .dc = 1, .account = 5, .customer = 11, .amount = money(12, 0)});
  books_.document(
      {.type = doc_kind::kBadDebtLoss, .number = "BD1", .date = "2024-03-20", .period = 3, .amount = money(40, 4)});

  const std::vector<GenLdgRow> from_february = {
      period_row(11, {2024, 2}, {}, money(100, 10), money(25, 5), money(100, 10), money(25, 5), 1),
      period_row(11, {2024, 3}, money(75, 5), money(-28, -4), {}, money(72, 6), money(25, 5), 1),
      total_row({2024, 2}, {}, money(100, 10), money(25, 5), money(100, 10), money(25, 5), 1),
      total_row({2024, 3}, money(75, 5), money(-28, -4), {}, money(72, 6), money(25, 5), 1),
  };
  EXPECT_EQ(ledger(*range(2024, 2, 2024, 3)), from_february);

  // Started at March, the single group row matches the February run's period 3 row exactly,
  // opening and year-to-date included.
  const std::vector<GenLdgRow> from_march = {
      period_row(11, {2024, 3}, money(75, 5), money(-28, -4), {}, money(72, 6), money(25, 5), 1),
      total_row({2024, 3}, money(75, 5), money(-28, -4), {}, money(72, 6), money(25, 5), 1),
  };
  EXPECT_EQ(ledger(*range(2024, 3, 2024, 3)), from_march);
}

}  // namespace
}  // namespace qomar::period_ledgers
