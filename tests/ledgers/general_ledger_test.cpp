// The general ledger over balance rows: triples, the fill of later periods,
// totals over several lines, and the foreign-currency filters.
#include <gtest/gtest.h>

#include "tests/ledgers/general_ledger_fixture.h"

namespace qomar::ledgers {
namespace {

TEST_F(GeneralLedgerTest, BalanceRowsAreCarriedThroughLaterPeriodsAndYears) {
  const Line acme = item(11, 1, "01.001", "Acme");
  set_current_period(2024, 3);
  balance({.customer = 11, .period = 1, .begin = mp(50, 5), .debit = mp(100, 10), .credit = mp(30, 3),
           .ytd_debit = mp(100, 10), .ytd_credit = mp(30, 3)});
  balance({.customer = 11, .period = 2, .begin = mp(120, 12), .debit = mp(200, 20),
           .ytd_debit = mp(300, 30), .ytd_credit = mp(30, 3)});
  balance({.customer = 11, .period = 3, .begin = mp(320, 32), .credit = mp(20, 2),
           .ytd_debit = mp(300, 30), .ytd_credit = mp(50, 5)});

  auto prop = options(2024, 1, 2025, 2);
  std::vector<LedgerRow> expected;
  append(expected, triple(acme, 2024, 1, mp(50, 5), mp(100, 10), mp(30, 3), mp(120, 12), mp(100, 10), mp(30, 3)));
  append(expected, triple(acme, 2024, 2, mp(120, 12), mp(200, 20), {}, mp(320, 32), mp(300, 30), mp(30, 3)));
  append(expected, triple(acme, 2024, 3, mp(320, 32), {}, mp(20, 2), mp(300, 30), mp(300, 30), mp(50, 5)));
  for (int p = 4; p <= 12; ++p) append(expected, quiet_triple(acme, 2024, p, mp(300, 30), mp(300, 30), mp(50, 5)));
  for (int p = 1; p <= 2; ++p) append(expected, quiet_triple(acme, 2025, p, mp(300, 30), {}, {}));
  EXPECT_EQ(ledger(true, *prop), expected);
}

}  // namespace
}  // namespace qomar::ledgers
