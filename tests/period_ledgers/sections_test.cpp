// The section texts: comment lines end their line, every section of every
// phase and side has a text, and the stock filters follow the currency.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/sections.h"

namespace qomar::period_ledgers {
namespace {

// Builds a report context for 2024/3 to 2024/5 with the module current at 2024/1 and stock
// starting 2024-01-01. The filter's four texts join and filter on FCustomer and on FSupplyID.
SectionContext context(bool receivable, bool is_com) {
  SectionContext c;
  c.receivable = receivable;
  c.is_com = is_com;
  c.start = {2024, 3};
  c.end = {2024, 5};
  c.current = {2024, 1};
  c.ic_start = Date::from_ymd(2024, 1, 1);
  c.filter = {" join t_item k on b.FCustomer = k.FItemID", " where b.FRP=1",
              " join t_item k on b.FSupplyID = k.FItemID", " where 1=1"};
  c.language = "chs";
  return c;
}

TEST(PeriodSectionsTest, EveryCommentEndsItsLineAndEverySectionHasText) {
  // Period 6 has text only in the Period phase, and 7 appears in neither list.
  const int opening[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14};
  const int period[] = {1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 14, 16, 17, 101};
  for (bool receivable : {true, false}) {
    for (bool is_com : {true, false}) {
      for (bool unchecked : {true, false}) {
        SectionContext c = context(receivable, is_com);
        c.unchecked = unchecked;
        for (Phase phase : {Phase::Opening, Phase::Period}) {
          for (int number : phase == Phase::Opening ? std::vector<int>(std::begin(opening), std::end(opening))
                                                    : std::vector<int>(std::begin(period), std::end(period))) {
            const std::string text = period_section(c, number, phase);
            const std::string where = "section " + std::to_string(number) + " phase " +
                                      std::to_string(static_cast<int>(phase)) + (receivable ? " R" : " P") +
                                      (is_com ? " hooks" : " vouchers");
            EXPECT_NE(text.find("select"), std::string::npos) << where;
            // Each "--" comment must be followed by a line break preceded by '\r'. A comment
            // without a line break would turn any SQL appended after the section into part of the
            // comment.
            for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
              const std::size_t end = text.find('\n', at);
              // ASSERT ends the test here, because otherwise end would be npos and text[end - 1]
              // would index out of range.
              ASSERT_NE(end, std::string::npos) << where << ": a comment ends the text";
              EXPECT_EQ(text[end - 1], '\r') << where;
            }
          }
        }
        // A number with no section in a phase yields an empty string, not a select.
        EXPECT_EQ(period_section(c, 7, Phase::Period), "");
        EXPECT_EQ(period_section(c, 6, Phase::Opening), "");
      }
    }
  }
}

// With these arguments, conditions that stock bills cannot carry become constant comparisons:
// FRP=1 becomes 0=1, class 1 becomes 1=1 and currency 2 becomes 1=2. Contact, department, employee
// and account columns are renamed to the stock columns.
TEST(PeriodSectionsTest, StockAccessTextsRenameColumnsAndFixCurrencySideAndClass) {
  const std::string where =
      " where b.FRP=1 and b.FItemClassID=1 and b.FCurrencyID=2 and b.FCustomer in(select 1)"
      " and b.FDepartment=3 and b.FEmployee=4 and b.FAccountID=5";
  EXPECT_EQ(stock_access_where(where, false, 1),
            " where 0=1 and 1=1 and 1=2 and b.FSupplyID in(select 1) and b.FDeptID=3 and b.FEmpID=4 and "
            "b.FCussentAcctID=5");
  // Only column names in the join conditions change; table names and aliases stay the same.
  EXPECT_EQ(stock_access_from(" join t_item k on b.FCustomer = k.FItemID left join t_account t on b.FAccountID = "
                              "t.FAccountID"),
            " join t_item k on b.FSupplyID = k.FItemID left join t_account t on b.FCussentAcctID = t.FAccountID");
}

// The stock texts name the stock columns, but the caller's values stay as
// typed even when they read like column names.
TEST(PeriodSectionsTest, StockFilterKeepsTheCallersValues) {
  // Each value looks like a column name, so any renaming that reached into literals would show in
  // the expected texts.
  SectionContext c;
  c.receivable = false;
  c.item_class_id = 8;
  c.currency_id = 2;
  c.item_name = "FCustomer's";
  c.department_from = "b.FDepartment";
  c.customer_to = "b.FCurrencyID";
  auto access = Dictionary::create();
  access->set("NeedAccess", Variant(false));
  const PeriodFilterTexts f = build_period_filter(c, *access);
  // The apostrophe in the name is doubled inside the like pattern, and the pattern stays FCustomer
  // even in the stock text.
  EXPECT_EQ(f.from,
            " join t_item k on b.FCustomer = k.FItemID and k.FName like '%FCustomer''s%' left join t_item d on "
            "b.FDepartment = d.FItemID  left join t_item e on b.FEmployee = e.FItemID   left join t_account t on "
            "b.FAccountID = t.FAccountID ");
  EXPECT_EQ(f.stock_from,
            " join t_item k on b.FSupplyID = k.FItemID and k.FName like '%FCustomer''s%' left join t_item d on "
            "b.FDeptID = d.FItemID  left join t_item e on b.FEmpID = e.FItemID   left join t_account t on "
            "b.FCussentAcctID = t.FAccountID ");
  // The contact bound also picks the contact ids, over each source's own contact column.
  EXPECT_EQ(f.where,
            " where b.FRP=0 and b.FItemClassID=8 and d.FNumber>='b.FDepartment' and b.FCurrencyID=2 and "
            "k.FNumber <= 'b.FCurrencyID' and b.FCustomer in (select FItemID from t_item where 1=1 and "
            "FNumber <= 'b.FCurrencyID')");
  // For a payable side the side test reads 0=0, class 8 reads 8=8, and currency 2 reads 1=2. The
  // bounds stay quoted as typed.
  EXPECT_EQ(f.stock_where,
            " where 0=0 and 8=8 and d.FNumber>='b.FDepartment' and 1=2 and k.FNumber <= 'b.FCurrencyID' and "
            "b.FSupplyID in (select FItemID from t_item where 1=1 and FNumber <= 'b.FCurrencyID')");
}

// With 13 periods the start 2024/3 gives 2024*13+3 = 26315 as the opening bound. The always-false
// 1=-1 must be absent, so the opening section is not switched off.
TEST(PeriodSectionsTest, OpeningOfEveryDocumentKindIgnoresTheCalendarLength) {
  for (int number : {10, 11, 12, 13, 14}) {
    SectionContext c = context(true, true);
    c.periods_per_year = 13;
    c.current = {2024, 5};  // the start is not after the current period
    const std::string text = period_section(c, number, Phase::Opening);
    EXPECT_NE(text.find(" and (b.FYear*13+b.FPeriod<26315"), std::string::npos) << number;
    EXPECT_EQ(text.find("1=-1"), std::string::npos) << number;
  }
}

}  // namespace
}  // namespace qomar::period_ledgers
