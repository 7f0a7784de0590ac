// The general ledger over balance rows: triples, the fill of later periods,
// totals over several lines, and the foreign-currency filters.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/automation_error.h"

#include "schema/vocabulary.h"
#include "tests/ledgers/general_ledger_fixture.h"

namespace qomar::ledgers {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

TEST_F(GeneralLedgerTest, BalanceRowsAreCarriedThroughLaterPeriodsAndYears) {
  const Line acme = item(11, 1, "01.001", "Acme");
  // The current period 2024/3 is also the last balance row, so every later period is filled from
  // it.
  set_current_period(2024, 3);
  balance({.customer = 11,
           .period = 1,
           .begin = mp(50, 5),
           .debit = mp(100, 10),
           .credit = mp(30, 3),
           .ytd_debit = mp(100, 10),
           .ytd_credit = mp(30, 3)});
  balance({.customer = 11,
           .period = 2,
           .begin = mp(120, 12),
           .debit = mp(200, 20),
           .ytd_debit = mp(300, 30),
           .ytd_credit = mp(30, 3)});
  balance({.customer = 11,
           .period = 3,
           .begin = mp(320, 32),
           .credit = mp(20, 2),
           .ytd_debit = mp(300, 30),
           .ytd_credit = mp(50, 5)});

  auto prop = options(2024, 1, 2025, 2);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2024, 1, mp(50, 5), mp(100, 10), mp(30, 3), mp(120, 12), mp(100, 10), mp(30, 3)));
  append(expected, triple(acme, 2024, 2, mp(120, 12), mp(200, 20), {}, mp(320, 32), mp(300, 30), mp(30, 3)));
  // Period 3 ends at 320-20=300 and 32-2=30.
  append(expected, triple(acme, 2024, 3, mp(320, 32), {}, mp(20, 2), mp(300, 30), mp(300, 30), mp(50, 5)));
  // Periods 4 to 12 have no rows. Each one is filled with the closing 300/30 and 2024's
  // year-to-date totals.
  for (int p = 4; p <= 12; ++p) append(expected, quiet_triple(acme, 2024, p, mp(300, 30), mp(300, 30), mp(50, 5)));
  // In 2025 the balance carries over, but both year-to-date totals start empty.
  for (int p = 1; p <= 2; ++p) append(expected, quiet_triple(acme, 2025, p, mp(300, 30), {}, {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, TwoContactsGetTotalRowsPerPeriodNamedOnlyOnTheFirst) {
  const Line acme = item(11, 1, "01.001", "Acme");
  const Line bolt = item(12, 1, "01.002", "Bolt");
  balance({.customer = 11, .period = 1, .debit = mp(100, 10), .ytd_debit = mp(100, 10)});
  balance({.customer = 11,
           .period = 2,
           .begin = mp(100, 10),
           .credit = mp(40, 4),
           .ytd_debit = mp(100, 10),
           .ytd_credit = mp(40, 4)});
  balance({.customer = 12, .period = 1, .begin = mp(7, 1), .credit = mp(5, 5), .ytd_credit = mp(5, 5)});
  // Bolt's period 2 begin is period 1's end: 7-5=2 locally and 1-5=-4 in foreign currency.
  balance({.customer = 12,
           .period = 2,
           .begin = mp(2, -4),
           .debit = mp(3, 3),
           .ytd_debit = mp(3, 3),
           .ytd_credit = mp(5, 5)});

  auto prop = options(2024, 1, 2024, 2);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2024, 1, {}, mp(100, 10), {}, mp(100, 10), mp(100, 10), {}));
  append(expected, triple(acme, 2024, 2, mp(100, 10), {}, mp(40, 4), mp(60, 6), mp(100, 10), mp(40, 4)));
  append(expected, triple(bolt, 2024, 1, mp(7, 1), {}, mp(5, 5), mp(2, -4), {}, mp(5, 5)));
  append(expected, triple(bolt, 2024, 2, mp(2, -4), mp(3, 3), {}, mp(5, -1), mp(3, 3), mp(5, 5)));
  // The period 1 totals open at 0+7=7 and 0+1=1, and end at 100+2=102 and 10-4=6.
  append(expected, total_triple(2024, 1, "合计", mp(7, 1), mp(100, 10), mp(5, 5), mp(102, 6), mp(100, 10), mp(5, 5)));
  // The period 2 total carries no name. It ends at 60+5=65 and 6-1=5. Its year-to-date debit is
  // 100+3=103 and 10+3=13, and its year-to-date credit is 40+5=45 and 4+5=9.
  append(expected, total_triple(2024, 2, "", mp(102, 6), mp(3, 3), mp(40, 4), mp(65, 5), mp(103, 13), mp(45, 9)));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, RowsAreSortedByNameWhenAskedAndSameNamesStayApart) {
  const Line zed = item(11, 1, "01.001", "Zed");
  const Line twin_b = item(12, 1, "01.003", "Twin");
  const Line twin_a = item(13, 1, "01.002", "Twin");
  for (int32_t customer : {11, 12, 13}) {
    balance({.customer = customer, .period = 1, .debit = mp(customer, customer), .ytd_debit = mp(customer, customer)});
  }
  auto prop = options(2024, 1, 2024, 1);
  // Setting this to false sorts the contacts by name instead of by number.
  prop->set("bSortByNumber", false);
  std::vector<LedgerRow> expected;
  // The two "Twin" contacts keep separate triples. With equal names they come in number order,
  // 01.002 before 01.003.
  append(expected, triple(twin_a, 2024, 1, {}, mp(13, 13), {}, mp(13, 13), mp(13, 13), {}));
  append(expected, triple(twin_b, 2024, 1, {}, mp(12, 12), {}, mp(12, 12), mp(12, 12), {}));
  append(expected, triple(zed, 2024, 1, {}, mp(11, 11), {}, mp(11, 11), mp(11, 11), {}));
  // The total debit is 11+12+13=36.
  append(expected, total_triple(2024, 1, "合计", {}, mp(36, 36), {}, mp(36, 36), mp(36, 36), {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, PayableSideReadsOnlyPayableBalances) {
  const Line supplier = item(21, 8, "02.001", "Supplier");
  item(11, 1, "01.001", "Customer");
  balance({.customer = 21, .period = 1, .debit = mp(9, 9), .ytd_debit = mp(9, 9), .rp = 0, .item_class = 8});
  balance({.customer = 11, .period = 1, .debit = mp(5, 5), .ytd_debit = mp(5, 5)});
  auto prop = options(2024, 1, 2024, 1);
  // The customer's row has the fixture's defaults, so only the supplier is listed, and there are
  // no totals.
  EXPECT_EQ(ledger(false, *prop), triple(supplier, 2024, 1, {}, mp(9, 9), {}, mp(9, 9), mp(9, 9), {}));
}

TEST_F(GeneralLedgerTest, StartBeforeTheFirstPeriodOfUseIsRaisedToIt) {
  const Line acme = item(11, 1, "01.001", "Acme");
  // FARUsePeriod 2 moves the 2023/6 start up to 2024/2, so period 1's row is not listed.
  set_arp("FARUsePeriod", "2");
  balance({.customer = 11, .period = 1, .debit = mp(100, 10), .ytd_debit = mp(100, 10)});
  balance({.customer = 11, .period = 2, .begin = mp(100, 10), .ytd_debit = mp(100, 10)});
  auto prop = options(2023, 6, 2024, 2);
  EXPECT_EQ(ledger(true, *prop), triple(acme, 2024, 2, mp(100, 10), {}, {}, mp(100, 10), mp(100, 10), {}));
}

TEST_F(GeneralLedgerTest, AnEmptyAmountInABalanceRowCountsAsZero) {
  const Line acme = item(11, 1, "01.001", "Acme");
  // The raw insert sets only FDebit and FEndBalance among the amounts. The expected triple reads
  // the foreign amounts as 0 and the begin, credit and year-to-date totals as empty.
  run("insert into t_RP_ContactBal(FRP,FYear,FPeriod,FCustomer,FDepartment,FEmployee,FCurrencyID,FItemClassID,"
      "FAccountID,FDebit,FEndBalance) values(1,2024,1,11,0,0,1,1,0,25,25)");
  auto prop = options(2024, 1, 2024, 1);
  EXPECT_EQ(ledger(true, *prop), triple(acme, 2024, 1, {}, mp(25, 0), {}, mp(25, 0), {}, {}));
}

TEST_F(GeneralLedgerTest, LargeAmountsKeepEveryDecimalThroughTheWorkTableAndTheMerge) {
  const Line acme = item(11, 1, "01.001", "Acme");
  balance({.customer = 11,
           .period = 3,
           .begin = mp("12345678.9999", "0.0001"),
           .debit = mp("0.0001", "0.0001"),
           .ytd_debit = mp("0.0001", "0.0001")});
  document({.customer = 11, .type = doc_kind::kSalesInvoice, .period = 4, .amount = mp("87654321.0001", "0.0003")});
  auto prop = options(2024, 3, 2024, 4);
  // Four decimals are kept: 12345678.9999+0.0001=12345679. Adding 87654321.0001 gives
  // 100000000.0001, and the foreign side goes 0.0002+0.0003=0.0005.
  std::vector<LedgerRow> expected = triple(acme, 2024, 3, mp("12345678.9999", "0.0001"), mp("0.0001", "0.0001"), {},
                                           mp("12345679", "0.0002"), mp("0.0001", "0.0001"), {});
  append(expected, triple(acme, 2024, 4, mp("12345679", "0.0002"), mp("87654321.0001", "0.0003"), {},
                          mp("100000000.0001", "0.0005"), mp("87654321.0002", "0.0004"), {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, NamesNumbersAndBoundsWithApostrophesAreTakenLiterally) {
  const Line obrien = item(11, 1, "01'A", "O'Brien");
  item(12, 1, "!!", "Below the bound");
  balance({.customer = 11, .period = 3, .debit = mp(5, 5), .ytd_debit = mp(5, 5)});
  balance({.customer = 12, .period = 3, .debit = mp(7, 7), .ytd_debit = mp(7, 7)});
  auto prop = options(2024, 3, 2024, 3);
  // The lower number bound is compared as text: "!!" falls below it and is dropped, while "01'A"
  // passes.
  prop->set("CustomerNumberFrom", "' or 1=1 --");
  prop->set("SonCompanyName", "Branch's");
  std::vector<LedgerRow> expected = triple(obrien, 2024, 3, {}, mp(5, 5), {}, mp(5, 5), mp(5, 5), {});
  // SonCompanyName is copied unchanged into every row's son_company.
  for (LedgerRow& row : expected) row.son_company = "Branch's";
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, ContactNumberRangeKeepsTheBoundsAndTheirLowerLevels) {
  item(11, 1, "01", "Below");
  const Line inside = item(12, 1, "02", "Inside");
  const Line upper = item(13, 1, "03", "Upper bound");
  item(14, 1, "03.001", "Lower level of the upper bound");
  for (int32_t customer : {11, 12, 13, 14}) {
    balance({.customer = customer, .period = 1, .debit = mp(1, 1), .ytd_debit = mp(1, 1)});
  }
  auto prop = options(2024, 1, 2024, 1);
  // Only "02" and "03" are listed. "01" lies below the range, and "03.001" is left out too, though
  // it begins with the upper bound.
  prop->set("CustomerNumberFrom", "02");
  prop->set("CustomerNumberTo", "03");
  std::vector<LedgerRow> expected;
  append(expected, triple(inside, 2024, 1, {}, mp(1, 1), {}, mp(1, 1), mp(1, 1), {}));
  append(expected, triple(upper, 2024, 1, {}, mp(1, 1), {}, mp(1, 1), mp(1, 1), {}));
  append(expected, total_triple(2024, 1, "合计", {}, mp(2, 2), {}, mp(2, 2), mp(2, 2), {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, UnknownGroupOptionIsRejected) {
  auto prop = options(2024, 1, 2024, 1);
  // An unknown GroupOption value such as "Region" raises kInvalidArgument, with the value in the
  // description.
  prop->set("GroupOption", "Region");
  try {
    ledger(true, *prop);
    FAIL() << "expected an automation error";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), hresult::kInvalidArgument);
    EXPECT_NE(error.description().find("Region"), std::string::npos) << error.description();
  }
}

// A range end far past the calendar would carry every balance through each
// period up to it; it fails before any SQL, naming the option.
TEST_F(GeneralLedgerTest, RangeEndPastTheCalendarFailsNamingTheOption) {
  item(11, 1, "01.001", "Acme");
  balance({.customer = 11, .period = 1, .debit = mp(1, 1), .ytd_debit = mp(1, 1)});
  // The calendar holds only 2024's twelve periods.
  for (int32_t period = 1; period <= 12; ++period) {
    run("insert into t_PeriodDate(FYear,FPeriod) values(2024," + std::to_string(period) + ")");
  }
  struct Case {
    const char* key;
    int32_t value;
  };
  // Each case sets one bound outside the calendar. The end years lie past 2025, periods 0, 13 and
  // 100 are outside twelve periods, and one start year is negative.
  const Case cases[] = {{"iEndYear", 2147483647}, {"iEndYear", 2100}, {"iEndYear", 2026},   {"iEndPeriod", 13},
                        {"iEndPeriod", 0},        {"iStartYear", -1}, {"iStartPeriod", 100}};
  for (const Case& c : cases) {
    auto prop = options(2024, 1, 2024, 3);
    prop->set(c.key, c.value);
    try {
      ledger(true, *prop);
      ADD_FAILURE() << c.key << "=" << c.value << " ran";
    } catch (const AutomationError& error) {
      EXPECT_EQ(error.number(), hresult::kInvalidArgument) << error.description();
      EXPECT_NE(error.description().find(c.key), std::string::npos) << error.description();
      // The description must name both the key and the rejected value.
      EXPECT_NE(error.description().find(std::to_string(c.value)), std::string::npos) << error.description();
    }
  }
  // The year after the calendar's last is still a range end.
  EXPECT_NO_THROW(ledger(true, *options(2025, 1, 2025, 1)));
}

// Three contacts in one period, each with another kind of foreign-currency
// movement; the filters keep the triples (totals included) whose period row
// qualifies.
struct ForeignFilterCase {
  const char* name;
  bool chk_amt;
  bool chk_ramt;
  std::vector<int32_t> lines;  // visible triples by line id (0: the totals)
};

class ForeignAmountFilterTest : public GeneralLedgerTest, public ::testing::WithParamInterface<ForeignFilterCase> {};

TEST_P(ForeignAmountFilterTest, KeepsTriplesByTheirPeriodRow) {
  const Line moved_with_balance = item(11, 1, "01", "Moved, balance left");
  const Line balance_only = item(12, 1, "02", "No movement, balance");
  const Line moved_to_zero = item(13, 1, "03", "Moved to zero");
  balance({.customer = 11, .period = 1, .debit = mp(100, 10), .ytd_debit = mp(100, 10)});
  // Contact 12's debit has no foreign part, so it moves only in local currency. Its foreign end of
  // 7 comes from the begin. Contact 13's foreign debit and credit cancel to a zero end.
  balance({.customer = 12, .period = 1, .begin = mp(70, 7), .debit = mp(5, 0), .ytd_debit = mp(5, 0)});
  balance({.customer = 13,
           .period = 1,
           .debit = mp(50, 5),
           .credit = mp(50, 5),
           .ytd_debit = mp(50, 5),
           .ytd_credit = mp(50, 5)});
  std::map<int32_t, std::vector<LedgerRow>> triples = {
      {11, triple(moved_with_balance, 2024, 1, {}, mp(100, 10), {}, mp(100, 10), mp(100, 10), {})},
      {12, triple(balance_only, 2024, 1, mp(70, 7), mp(5, 0), {}, mp(75, 7), mp(5, 0), {})},
      {13, triple(moved_to_zero, 2024, 1, {}, mp(50, 5), mp(50, 5), {}, mp(50, 5), mp(50, 5))},
      {0, total_triple(2024, 1, "合计", mp(70, 7), mp(155, 15), mp(50, 5), mp(175, 17), mp(155, 15), mp(50, 5))}};

  const ForeignFilterCase& c = GetParam();
  auto prop = options(2024, 1, 2024, 1);
  prop->set("bChkAmt", c.chk_amt);
  prop->set("bChkRAmt", c.chk_ramt);
  std::vector<LedgerRow> expected;
  for (int32_t line : c.lines) append(expected, triples.at(line));
  EXPECT_EQ(ledger(true, *prop), expected);
}

INSTANTIATE_TEST_SUITE_P(Options, ForeignAmountFilterTest,
                         ::testing::Values(ForeignFilterCase{"Neither", false, false, {11, 12, 13, 0}},
                                           ForeignFilterCase{"Movement", true, false, {11, 13, 0}},
                                           ForeignFilterCase{"EndBalance", false, true, {11, 12, 0}},
                                           ForeignFilterCase{"Both", true, true, {11, 0}}),
                         [](const ::testing::TestParamInfo<ForeignFilterCase>& info) {
                           // The case name becomes the test's suffix.
                           return std::string(info.param.name);
                         });

// More rows than the work table is read in at once, with triples that
// straddle the reads: each triple keeps its own marks and the totals count
// every line once.
TEST_F(GeneralLedgerTest, ManyLinesKeepTheirTriplesMarksAndTotalsAcrossReads) {
  constexpr int32_t kLines = 400;
  std::vector<LedgerRow> expected;
  int64_t local = 0;
  int64_t foreign = 0;
  for (int32_t i = 1; i <= kLines; ++i) {
    char number[16];
    // Zero-padded numbers keep the number order equal to the order of i, which is how the expected
    // rows are appended.
    std::snprintf(number, sizeof number, "01.%03d", i);
    const Line line = item(100 + i, 1, number, std::string("Customer ") + number);
    // Only odd lines move foreign currency, so only their triples pass the filter.
    const frame::MoneyPair moved = mp(i, i % 2 == 1 ? i : 0);
    balance({.customer = 100 + i, .period = 1, .debit = moved, .ytd_debit = moved});
    if (i % 2 == 1) append(expected, triple(line, 2024, 1, {}, moved, {}, moved, moved, {}));
    // units() divided by 10000 gives back the whole amount. Local sums over every line,
    // 1+...+400=80200; foreign sums only over the odd lines, 1+3+...+399=40000.
    local += moved.local.units() / 10000;
    foreign += moved.foreign.units() / 10000;
  }
  const frame::MoneyPair total = mp(local, foreign);
  // The totals include the even lines even though their triples are filtered out.
  append(expected, total_triple(2024, 1, "合计", {}, total, {}, total, total, {}));

  auto prop = options(2024, 1, 2024, 1);
  prop->set("bChkAmt", true);
  EXPECT_EQ(ledger(true, *prop), expected);
}

TEST_F(GeneralLedgerTest, ThirteenPeriodCalendarKeepsPeriodThirteenApartFromTheNextYear) {
  const Line acme = item(11, 1, "01.001", "Acme");
  // A PeriodCount of 13 in the GL profile gives a thirteen-period year, and the loop fills both
  // years' calendars to match.
  run("update t_SystemProfile set FValue='13' where FCategory='GL' and FKey='PeriodCount'");
  for (int32_t year : {2023, 2024}) {
    for (int32_t period = 1; period <= 13; ++period) {
      run("insert into t_PeriodDate(FYear,FPeriod) values(" + std::to_string(year) + "," + std::to_string(period) +
          ")");
    }
  }
  set_arp("FARUseYear", "2023");
  set_current_period(2024, 2);
  // 2023/13 closes at 13/13, which is what 2024/1 opens on.
  balance({.customer = 11, .year = 2023, .period = 13, .debit = mp(13, 13), .ytd_debit = mp(13, 13)});
  balance({.customer = 11, .period = 1, .begin = mp(13, 13), .debit = mp(1, 1), .ytd_debit = mp(1, 1)});
  balance({.customer = 11, .period = 2, .begin = mp(14, 14), .debit = mp(2, 2), .ytd_debit = mp(3, 3)});

  auto prop = options(2024, 1, 2025, 1);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2024, 1, mp(13, 13), mp(1, 1), {}, mp(14, 14), mp(1, 1), {}));
  append(expected, triple(acme, 2024, 2, mp(14, 14), mp(2, 2), {}, mp(16, 16), mp(3, 3), {}));
  // Periods 3 to 13 of 2024 are filled with 16/16, and period 13 stays in 2024.
  for (int p = 3; p <= 13; ++p) append(expected, quiet_triple(acme, 2024, p, mp(16, 16), mp(3, 3), {}));
  // 2025/1 follows 2024/13, with both year-to-date totals empty.
  append(expected, quiet_triple(acme, 2025, 1, mp(16, 16), {}, {}));
  EXPECT_EQ(ledger(true, *prop), expected);

  auto last_period = options(2023, 13, 2023, 13);
  // A range of 2023/13 alone shows that period's own row.
  EXPECT_EQ(ledger(true, *last_period), triple(acme, 2023, 13, {}, mp(13, 13), {}, mp(13, 13), mp(13, 13), {}));
}

TEST_F(GeneralLedgerTest, RestrictedUserSeesGrantedContactsOnceEvenWhenGrantedTwice) {
  const Line acme = item(11, 1, "01.001", "Acme");
  item(12, 1, "01.002", "Not granted");
  balance({.customer = 11, .period = 1, .debit = mp(100, 10), .ytd_debit = mp(100, 10)});
  balance({.customer = 12, .period = 1, .debit = mp(7, 7), .ytd_debit = mp(7, 7)});
  // User 5 also belongs to group 1001 through t_Group. Contact 11 is granted to both of them, and
  // contact 12 to neither.
  run("insert into t_User(FUserID,FDataVokeType,FName) values(5,1,'clerk')");
  run("insert into t_User(FUserID,FDataVokeType,FName) values(1001,0,'clerks')");
  run("insert into t_Group(FGroupID,FUserID) values(1001,5)");
  run("insert into t_SecurityGrant(FUserID,FObjectType,FObjectID,FAccessMask) values(5,105,2,1048576)");
  run("insert into t_ItemRight(FUserID,FTypeID,FItemID) values(5,1,11)");
  run("insert into t_ItemRight(FUserID,FTypeID,FItemID) values(1001,1,11)");

  auto prop = options(2024, 1, 2024, 1);
  // The connect string carries UserID=5, so GetGenLdg runs as the clerk.
  const std::string clerk =
      "ConnectString={" + db_.connection_string() + "};UserID=5;UserName=clerk;LANGUAGE=chs;SubID=AR";
  // Acme appears as a single triple although it is granted twice, and contact 12 does not appear.
  EXPECT_EQ(rows_of(*GetGenLdg(state_, clerk, true, *prop)),
            triple(acme, 2024, 1, {}, mp(100, 10), {}, mp(100, 10), mp(100, 10), {}));
}

}  // namespace
}  // namespace qomar::ledgers
