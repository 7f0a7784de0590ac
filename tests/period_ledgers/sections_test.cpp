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
            for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
              const std::size_t end = text.find('\n', at);
              ASSERT_NE(end, std::string::npos) << where << ": a comment ends the text";
              EXPECT_EQ(text[end - 1], '\r') << where;
            }
          }
        }
        EXPECT_EQ(period_section(c, 7, Phase::Period), "");
        EXPECT_EQ(period_section(c, 6, Phase::Opening), "");
      }
    }
  }
}

TEST(PeriodSectionsTest, StockFiltersRenameColumnsAndFixCurrencySideAndClass) {
  const std::string where =
      " where b.FRP=1 and b.FItemClassID=1 and b.FCurrencyID=2 and b.FCustomer in(select 1)"
      " and b.FDepartment=3 and b.FEmployee=4 and b.FAccountID=5";
  EXPECT_EQ(stock_where_text(where, false, 1),
            " where 0=1 and 1=1 and 1=2 and b.FSupplyID in(select 1) and b.FDeptID=3 and b.FEmpID=4 and "
            "b.FCussentAcctID=5");
  EXPECT_EQ(stock_from_text(" join t_item k on b.FCustomer = k.FItemID left join t_account t on b.FAccountID = "
                            "t.FAccountID"),
            " join t_item k on b.FSupplyID = k.FItemID left join t_account t on b.FCussentAcctID = t.FAccountID");
}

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
