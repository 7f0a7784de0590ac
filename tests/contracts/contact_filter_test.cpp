/*
 * Tests build_contact_filter and build_invoice_window_filter. They turn a ContactFilter of report
 * options into SQL text: joins from the register b to contact, department, employee and account
 * items, then a where clause that starts with the side and adds a condition for each option set.
 * Each test compares the whole string, so spacing, keyword case and the order of conditions are
 * part of the expected result. Period conditions use a linear index,
 * FYear*periods_per_year+FPeriod, or an FYear and FPeriod range when both ends fall in one year.
 */
#include "contracts/filter/contact_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace qomar::contracts {
namespace {

// k is the contact joined on FCustomer, d the department, e the employee and t the account.
const std::string kContactJoins =
    " join t_item k on b.FCustomer=k.FItemID   left join t_item d on b.FDepartment=d.FItemID   left join t_item e on "
    "b.FEmployee=e.FItemID   left join t_account t on b.FAccountID=t.FAccountID";

// No row access and no company scope: the text depends on the options alone.
const ContactFilterScope kOpen{};

// Sets only the side and turns off the period window, so only the option a test sets adds text
// after the side.
ContactFilter no_window(bool receivable) {
  ContactFilter f;
  f.receivable = receivable;
  f.window = PeriodWindow::kNone;
  return f;
}

TEST(ContactFilter, EmptyOptionsGiveTheJoinsAndTheSide) {
  // The receivable side writes FRP=1 and the payable side writes FRP=0.
  EXPECT_EQ(build_contact_filter(no_window(true), kOpen), kContactJoins + " where b.FRP=1");
  EXPECT_EQ(build_contact_filter(no_window(false), kOpen), kContactJoins + " where b.FRP=0");
}

TEST(ContactFilter, GroupingMakesKTheGroupedItem) {
  struct Case {
    bool chk;
    int32_t cmb;
    bool stock_columns;
    std::string joins;
  };
  // Without chk the cmb value has no effect. cmb 2 moves k to the department and joins the contact
  // as c. cmb 3 moves k to the employee. The stock columns use FSupplyID and FAccount instead of
  // FCustomer and FAccountID.
  const Case cases[] = {
      {false, 2, false, kContactJoins},
      // Values other than 2 and 3 group by contact, so `k` is always joined.
      {true, 5, false, kContactJoins},
      {true, 1, false, kContactJoins},
      {true, 2, false,
       " join t_item c on b.FCustomer=c.FItemID   left join t_item k on b.FDepartment=k.FItemID   left join t_item e "
       "on b.FEmployee=e.FItemID   left join t_account t on b.FAccountID=t.FAccountID"},
      {true, 3, true,
       " join t_item c on b.FSupplyID=c.FItemID   left join t_item d on b.FDepartment=d.FItemID   left join t_item k "
       "on b.FEmployee=k.FItemID   left join t_account t on b.FAccount=t.FAccountID"},
  };
  for (const Case& c : cases) {
    // The stock-column case uses the payable side, hence FRP=0 in its expected text.
    ContactFilter f = no_window(c.stock_columns ? false : true);
    f.group_by = group_by_option(c.chk, c.cmb);
    f.stock_columns = c.stock_columns;
    f.item_class = 8;
    // The item class condition goes on whichever alias holds the contact: k when grouping by
    // contact, otherwise c.
    const std::string contact_alias = f.group_by == GroupBy::kContact ? "k" : "c";
    EXPECT_EQ(build_contact_filter(f, kOpen),
              c.joins + " where b.FRP=" + (c.stock_columns ? "0" : "1") + " and " + contact_alias + ".FItemClassID=8")
        << c.chk << " " << c.cmb;
  }
}

TEST(ContactFilter, ItemClassTenOfAGroupLedgerHasNoClassCondition) {
  ContactFilter f = no_window(true);
  f.item_class = 10;
  f.group_ledger = true;
  // Class 10 of a group ledger gets no class condition, but any other ledger writes it like any
  // other class.
  EXPECT_EQ(build_contact_filter(f, kOpen), kContactJoins + " where b.FRP=1");
  f.group_ledger = false;
  EXPECT_EQ(build_contact_filter(f, kOpen), kContactJoins + " where b.FRP=1 and k.FItemClassID=10");
}

TEST(ContactFilter, BoundsAreQuotedAndContactRangeWritesOnlyWhatIsGiven) {
  struct Case {
    std::string from, to;
    std::string expected;
  };
  const Case cases[] = {
      {"A'B", "", " AND  k.FNumber >= 'A''B'"},
      {"", "Z", " AND  k.FNumber <= 'Z'"},
      {"01", "09", " AND  k.FNumber >= '01' And  k.FNumber <= '09'"},
      {"  ", "", ""},
  };
  for (const Case& c : cases) {
    ContactFilter f = no_window(true);
    f.contact_from = c.from;
    f.contact_to = c.to;
    EXPECT_EQ(build_contact_filter(f, kOpen), kContactJoins + " where b.FRP=1" + c.expected) << c.from << c.to;
  }
}

TEST(ContactFilter, DepartmentEmployeeAccountAndCurrency) {
  ContactFilter f = no_window(true);
  f.department_id = 4;
  f.department_from = "D'1";
  f.employee_to = "E9";
  f.account_from = "11'22";
  f.account_to = "1199";
  f.currency_id = 2;
  // The department id is compared to b.FDepartment directly, while the department, employee and
  // account bounds compare item numbers with quotes doubled.
  EXPECT_EQ(build_contact_filter(f, kOpen),
            kContactJoins +
                " where b.FRP=1 and b.FDepartment=4 and d.FNumber>='D''1' and e.FNumber<='E9' and t.FNumber>='11''22'"
                " and t.FNumber<='1199' and b.FCurrencyID=2");
  // The single account form ignores the upper bound.
  f.account_range = false;
  EXPECT_EQ(build_contact_filter(f, kOpen),
            kContactJoins +
                " where b.FRP=1 and b.FDepartment=4 and d.FNumber>='D''1' and e.FNumber<='E9' and t.FNumber='11''22'"
                " and b.FCurrencyID=2");
}

TEST(ContactFilter, PeriodWindows) {
  struct Case {
    const char* what;
    PeriodWindow window;
    frame::YearPeriod start, end;
    bool unchecked;
    bool account_range;
    bool only_start;
    bool everything_before;
    int64_t single;
    std::string expected;
  };
  // Worked indexes: 2024*12+3 = 24291, 2024*12+5 = 24293, and 2025*12+2 = 24302. The closed period
  // 2024/2 gives 24290.
  const frame::YearPeriod p2403{2024, 3}, p2405{2024, 5}, p2502{2025, 2};
  const Case cases[] = {
      {"range, one year", PeriodWindow::kRange, p2403, p2405, false, true, false, false, 0,
       " and b.FYear=2024 and b.FPeriod>=3 and b.FPeriod<=5"},
      {"range, two years", PeriodWindow::kRange, p2403, p2502, false, true, false, false, 0,
       " and (b.FYear*12+b.FPeriod>=24291) and (b.FYear*12+b.FPeriod<=24302)"},
      {"single period, start", PeriodWindow::kSinglePeriod, p2403, p2405, false, true, false, false, 0,
       " and b.FYear*12+b.FPeriod=24291"},
      {"single period, given", PeriodWindow::kSinglePeriod, p2403, p2405, false, true, false, false, 24290,
       " and b.FYear*12+b.FPeriod=24290"},
      {"after closed, no account", PeriodWindow::kAfterClosed, p2403, p2405, false, false, false, false, 0,
       " and (((b.FYear*12+b.FPeriod>24290) and (b.FYear*12+b.FPeriod<=24293) and (b.FStatus&1=1)))"},
      {"after closed, unchecked, one year", PeriodWindow::kAfterClosed, p2403, p2405, true, false, false, false, 0,
       " and (((b.FYear*12+b.FPeriod>24290) and (b.FYear*12+b.FPeriod<=24293) and (b.FStatus&1=1)) Or "
       "(b.FYear=2024 and b.FPeriod>=3 and b.FPeriod<=5 and b.FStatus&1=0 and b.FStatus&16<>16))"},
      {"after closed, unchecked, two years", PeriodWindow::kAfterClosed, p2403, p2502, true, false, false, false, 0,
       " and (((b.FYear*12+b.FPeriod>24290) and (b.FYear*12+b.FPeriod<=24302) and (b.FStatus&1=1)) Or "
       "((b.FYear*12+b.FPeriod>=24291) and (b.FYear*12+b.FPeriod<=24302) and (b.FStatus&1=0 and b.FStatus&16<>16)))"},
      {"after closed, account range", PeriodWindow::kAfterClosed, p2403, p2405, true, true, false, false, 0,
       " and (((b.FYear*12+b.FPeriod>24290) and (b.FYear*12+b.FPeriod<24293) and (b.FStatus&1=1)) or  "
       "((b.FYear*12+b.FPeriod<24293) and (b.FStatus&1=0 and b.FStatus&16<>16 )))"},
      {"after closed, only the start", PeriodWindow::kAfterClosed, p2403, p2405, true, true, true, false, 0,
       " and ((b.FYear*12+b.FPeriod=24291) and (b.FStatus&1=0 and b.FStatus&16<>16))"},
      {"before start", PeriodWindow::kBeforeStart, p2403, p2405, true, true, false, false, 0,
       " and (  ((b.FYear*12+b.FPeriod>24291) and (b.FYear*12+b.FPeriod<24293) and (b.FStatus&1=1)) or "
       "((isnull(b.FYear,0)*12+isnull(b.FPeriod,0)<24293) and b.FStatus&1=0 and b.FStatus&16<>16))"},
      {"everything before start", PeriodWindow::kBeforeStart, p2403, p2405, true, true, false, true, 0,
       " and (isnull(b.FYear,0)*12+isnull(b.FPeriod,0)<24293)"},
  };
  for (const Case& c : cases) {
    ContactFilter f = no_window(true);
    f.window = c.window;
    f.start = c.start;
    f.end = c.end;
    // The closed period 2024/2 supplies the 24290 lower bound in the after-closed windows.
    f.closed = {2024, 2};
    f.include_unchecked = c.unchecked;
    f.account_range = c.account_range;
    f.unchecked_only_in_start = c.only_start;
    f.everything_before_start = c.everything_before;
    f.single_period_index = c.single;
    EXPECT_EQ(build_contact_filter(f, kOpen), kContactJoins + " where b.FRP=1" + c.expected) << c.what;
  }
}

// 2024*13+13 = 26325 and 2025*13+1 = 26326, so period 13 of 2024 sits directly before period 1 of
// 2025 in the index.
TEST(ContactFilter, ThirteenPeriodCalendarKeepsPeriodThirteenBeforeTheNextYear) {
  ContactFilter f = no_window(true);
  f.window = PeriodWindow::kRange;
  f.start = {2024, 13};
  f.end = {2025, 1};
  f.periods_per_year = 13;
  EXPECT_EQ(build_contact_filter(f, kOpen),
            kContactJoins + " where b.FRP=1" + " and (b.FYear*13+b.FPeriod>=26325) and (b.FYear*13+b.FPeriod<=26326)");
}

TEST(ContactFilter, InvoiceWindow) {
  struct Case {
    frame::YearPeriod closed;
    bool unchecked;
    std::string expected;
  };
  // With start at index 24291: a closed period before the start (24290) gives index < 24291. A
  // closed period at or after the start gives <= 24291.
  const Case cases[] = {
      {{2024, 2},
       false,
       " and ((b.FYear*12+b.FPeriod<24291) and (b.FStatus&1=1 and b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))"},
      {{2024, 2}, true, " and ((b.FYear*12+b.FPeriod<24291) and (b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))"},
      {{2024, 3},
       true,
       " and (((b.FYear*12+b.FPeriod<=24291) and (b.FStatus&16<>16 ) and b.FinvoiceType in (3,4)) or "
       "((b.FYear*12+b.FPeriod =24291) and (b.FStatus&1=0) and b.FinvoiceType not in (3,4)))"},
      {{2024, 4},
       false,
       " and ((b.FYear*12+b.FPeriod<=24291) and (b.FStatus&1=1 and b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))"},
  };
  for (const Case& c : cases) {
    ContactFilter f = no_window(true);
    f.start = {2024, 3};
    f.closed = c.closed;
    f.include_unchecked = c.unchecked;
    // The contact bound is written after the invoice window condition, at the end of the text.
    f.contact_from = "C1";
    EXPECT_EQ(build_invoice_window_filter(f, kOpen),
              kContactJoins + " where b.FRP=1" + c.expected + " AND  k.FNumber >= 'C1'");
  }
}

}  // namespace
}  // namespace qomar::contracts
