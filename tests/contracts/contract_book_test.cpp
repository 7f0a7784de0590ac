/*
 * Checks the contract ledger book: kind_effect turns each movement kind into debit, credit and
 * balance changes, and ContractBook builds per-period rows for one item from seed rows and
 * movements. Each test seeds or moves a book, then compares its whole row list. That list includes
 * every carried period up to the book's last period and the year-to-date reset in period 1.
 * Balances the book lacks come from the lookups passed to apply_in_range and apply_before_start;
 * here those lookups return fixed balances or nothing.
 */
#include "contracts/general/book.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "schema/vocabulary.h"

namespace qomar::contracts {

// Lets gtest print whole rows when a vector comparison fails; it sits in the row's namespace so
// argument-dependent lookup finds it. Money prints as local/foreign.
inline std::ostream& operator<<(std::ostream& os, const BookRow& r) {
  auto m = [](const frame::MoneyPair& p) { return p.local.to_string() + "/" + p.foreign.to_string(); };
  return os << "{" << r.item.id << " " << r.period.year << "." << r.period.period << " '" << r.explanation << "' open "
            << m(r.opening) << " dr " << m(r.debit) << " cr " << m(r.credit) << " end " << m(r.ending) << " ytd "
            << m(r.ytd_debit) << " " << m(r.ytd_credit) << " type " << r.type << " new " << r.is_new_year << "}";
}

namespace {

frame::MoneyPair mp(int64_t local, int64_t foreign) {
  return {Currency::from_integer(local), Currency::from_integer(foreign)};
}
// All amounts here are whole numbers in both currencies, so one figure per column is enough in the
// expected rows.
frame::MoneyPair mp(int64_t both) { return mp(both, both); }

// Every movement and expected row uses this single item, so rows differ only by period, amounts
// and flags.
const LedgerItem kItem{11, "01", "O'Neil"};

// Arguments follow the column order: opening, debit, credit, ending, the two year-to-date figures,
// row type and new-year flag. The flag is 1 on an item's first row and on each period 1.
BookRow row(frame::YearPeriod p, const char* explanation, int64_t opening, int64_t debit, int64_t credit,
            int64_t ending, int64_t ytd_debit, int64_t ytd_credit, int32_t type, int32_t is_new_year) {
  return {p,          kItem,         explanation,    mp(opening), mp(debit),  mp(credit),
          mp(ending), mp(ytd_debit), mp(ytd_credit), type,        is_new_year};
}

// The remaining members stay value-initialized; a test that needs must_rp or rp sets them
// afterwards.
Movement movement(frame::YearPeriod p, int32_t kind, int64_t amount) { return {kItem, p, kind, mp(amount), {}, {}}; }

// Lookups that find nothing, for cases where the book already holds the row or no outside balance
// applies.
auto none_earlier = [](const Movement&) -> std::optional<FoundBalance> { return std::nullopt; };
auto none_current = [](int32_t) -> std::optional<FoundBalance> { return std::nullopt; };

TEST(ContractBookTest, KindsMoveDebitCreditAndBalanceAsTheirClassSays) {
  struct Case {
    int32_t kind;
    int64_t debit, credit, balance;
  };
  namespace k = schema::doc_kind;
  // Every kind the movement table can hold, and two it cannot (no effect).
  const Case cases[] = {{k::kOtherReceivable, 40, 0, 40},
                        {k::kOtherPayable, 40, 0, 40},
                        {k::kSalesInvoice, 40, 0, 40},
                        {k::kPurchaseInvoice, 40, 0, 40},
                        {k::kInitialOtherReceivable, 40, 0, 40},
                        {k::kInitialOtherPayable, 40, 0, 40},
                        {k::kInitialSalesInvoice, 40, 0, 40},
                        {k::kInitialPurchaseInvoice, 40, 0, 40},
                        {k::kCharge, 40, 0, 40},
                        {k::kEstimate, 40, 0, 40},
                        {k::kEstimateBeforeStart, 40, 0, 40},
                        {k::kChargeOther, 40, 0, 40},
                        {k::kOtherDebit, 40, 0, 40},
                        {k::kBadDebtLoss, -40, 0, -40},
                        {k::kTransfer, -40, 0, -40},
                        {k::kReceipt, 0, 40, -40},
                        {k::kPayment, 0, 40, -40},
                        {k::kInitialReceipt, 0, 40, -40},
                        {k::kInitialPayment, 0, 40, -40},
                        {k::kOffset, 0, 40, -40},
                        {k::kSentOut, 40, 40, 0},
                        {k::kInvoicedSentOut, 40, 40, 0},
                        {k::kInitialOffset, 0, 0, 0},
                        {k::kAdvanceApplication, 0, 0, 0}};
  for (const Case& c : cases) {
    // Each kind moves 40 in 2024.1, and the year-to-date effect must equal the period's debit and
    // credit. For example, a receipt gives credit 40, balance -40 and year-to-date credit 40.
    const KindEffect e = kind_effect(movement({2024, 1}, c.kind, 40));
    EXPECT_EQ(e.debit, mp(c.debit)) << c.kind;
    EXPECT_EQ(e.credit, mp(c.credit)) << c.kind;
    EXPECT_EQ(e.balance, mp(c.balance)) << c.kind;
    EXPECT_EQ(e.ytd_debit, mp(c.debit)) << c.kind;
    EXPECT_EQ(e.ytd_credit, mp(c.credit)) << c.kind;
  }
  // Settlement lines take debit and credit from must_rp and rp instead of the amount: debit 30,
  // credit 5, and a balance of 25, which is both the amount and 30 - 5.
  Movement lines = movement({2024, 1}, schema::doc_kind::kSettlementLines, 25);
  lines.must_rp = mp(30);
  lines.rp = mp(5);
  const KindEffect e = kind_effect(lines);
  EXPECT_EQ(e.debit, mp(30));
  EXPECT_EQ(e.credit, mp(5));
  EXPECT_EQ(e.balance, mp(25));
}

TEST(ContractBookTest, SeedRowsAreCarriedToTheEndAndTheYearToDateRestartsInTheNewYear) {
  ContractBook book({2025, 2}, 12, "期初余额");
  // Seed fields run opening, debit, credit, year-to-date debit, year-to-date credit, ending. The
  // ending 100 + 20 - 5 = 115 carries unchanged to 2025.2. Year-to-date 300/40 stays in 2024.12
  // and resets to 0 in 2025.1, and only the seed row gets the explanation.
  SeedRow s{kItem, {2024, 11}, mp(100), mp(20), mp(5), mp(300), mp(40), mp(115)};
  book.seed({s}, false);
  EXPECT_EQ(book.rows(), (std::vector<BookRow>{
                             row({2024, 11}, "期初余额", 100, 20, 5, 115, 300, 40, kSeedRow, 1),
                             row({2024, 12}, "", 115, 0, 0, 115, 300, 40, kCarriedSeedRow, 0),
                             row({2025, 1}, "", 115, 0, 0, 115, 0, 0, kCarriedSeedRow, 1),
                             row({2025, 2}, "", 115, 0, 0, 115, 0, 0, kCarriedSeedRow, 0),
                         }));
}

TEST(ContractBookTest, ItemZeroIsSkippedUnlessAsked) {
  // Item id 0; the second argument of seed decides whether such a row is kept.
  SeedRow zero{{0, "", ""}, {2024, 1}, mp(1), {}, {}, {}, {}, mp(1)};
  ContractBook skipped({2024, 1}, 12, "o");
  skipped.seed({zero}, false);
  EXPECT_TRUE(skipped.rows().empty());
  ContractBook kept({2024, 1}, 12, "o");
  kept.seed({zero}, true);
  EXPECT_EQ(kept.rows().size(), 1u);
}

TEST(ContractBookTest, MovementOnAPresentRowMovesItsPeriodAndEveryLaterBalance) {
  ContractBook book({2025, 1}, 12, "o");
  book.seed({{kItem, {2024, 11}, mp(100), {}, {}, mp(10), mp(0), mp(100)}}, false);
  // Kinds 1 and 5 act as debit and credit on the present 2024.12 row: 100 + 50 - 30 = 120,
  // year-to-date 10 + 50 = 60 and 30. 2025.1 then opens at 120 with a fresh year-to-date.
  book.apply_in_range(movement({2024, 12}, 1, 50), none_earlier);
  book.apply_in_range(movement({2024, 12}, 5, 30), none_earlier);
  EXPECT_EQ(book.rows(), (std::vector<BookRow>{
                             row({2024, 11}, "o", 100, 0, 0, 100, 10, 0, kSeedRow, 1),
                             row({2024, 12}, "", 100, 50, 30, 120, 60, 30, kCarriedSeedRow, 0),
                             row({2025, 1}, "", 120, 0, 0, 120, 0, 0, kCarriedSeedRow, 1),
                         }));
}

TEST(ContractBookTest, FirstMovementOfANewItemOpensItsRowAndCarriedRowsKeepTheYearToDate) {
  // The balance found before the movement has a year-to-date debit of 500
  // in the movement's year; the carried rows keep it with the movement's 100.
  ContractBook book({2024, 6}, 12, "o");
  auto earlier = [](const Movement&) -> std::optional<FoundBalance> {
    return FoundBalance{mp(500), mp(500), mp(0), true};
  };
  // The found balance opens 2024.3 at 500, and its year-to-date 500 plus the movement's 100 gives
  // 600. Rows filled after a movement are kCarriedRow, unlike the kCarriedSeedRow rows after a
  // seed.
  book.apply_in_range(movement({2024, 3}, 1, 100), earlier);
  book.apply_in_range(movement({2024, 5}, 5, 40), none_earlier);
  EXPECT_EQ(book.rows(), (std::vector<BookRow>{
                             row({2024, 3}, "o", 500, 100, 0, 600, 600, 0, kSeedRow, 1),
                             row({2024, 4}, "", 600, 0, 0, 600, 600, 0, kCarriedRow, 0),
                             row({2024, 5}, "", 600, 0, 40, 560, 600, 40, kCarriedRow, 0),
                             row({2024, 6}, "", 560, 0, 0, 560, 600, 40, kCarriedRow, 0),
                         }));
}

TEST(ContractBookTest, BalanceFoundInAnEarlierYearCarriesNoYearToDate) {
  ContractBook book({2025, 2}, 12, "o");
  auto earlier = [](const Movement&) -> std::optional<FoundBalance> {
    // The false flag drops the found 900/900 year-to-date: 2024.12 shows only the movement's 30,
    // and 70 + 30 = 100 carries into 2025.
    return FoundBalance{mp(70), mp(900), mp(900), false};
  };
  book.apply_in_range(movement({2024, 12}, 2, 30), earlier);
  EXPECT_EQ(book.rows(), (std::vector<BookRow>{
                             row({2024, 12}, "o", 70, 30, 0, 100, 30, 0, kSeedRow, 1),
                             row({2025, 1}, "", 100, 0, 0, 100, 0, 0, kCarriedRow, 1),
                             row({2025, 2}, "", 100, 0, 0, 100, 0, 0, kCarriedRow, 0),
                         }));
}

TEST(ContractBookTest, MovementsBeforeTheStartOpenTheStartRowFromTheCurrentBalance) {
  ContractBook book({2024, 6}, 12, "o");
  auto current = [](int32_t) -> std::optional<FoundBalance> { return FoundBalance{mp(200), mp(250), mp(50), true}; };
  // Movements before the start go into the start row's opening, not its debit or credit. The first
  // opens 2024.4 from the current 200: 200 + 40 - 15 = 225, year-to-date 250 + 40 = 290 and 50 +
  // 15 = 65. The second finds the row present, so the current balance is not taken twice.
  book.apply_before_start(movement({2024, 2}, 1, 40), {2024, 4}, current);
  book.apply_before_start(movement({2024, 3}, 5, 15), {2024, 4}, current);
  EXPECT_EQ(book.rows(), (std::vector<BookRow>{
                             row({2024, 4}, "o", 225, 0, 0, 225, 290, 65, kCarriedSeedRow, 1),
                             row({2024, 5}, "", 225, 0, 0, 225, 290, 65, kCarriedRow, 0),
                             row({2024, 6}, "", 225, 0, 0, 225, 290, 65, kCarriedRow, 0),
                         }));
}

TEST(ContractBookTest, MovementBeforeTheStartShiftsAPresentStartRowAndItsYear) {
  ContractBook book({2024, 3}, 12, "o");
  book.seed({{kItem, {2024, 2}, mp(10), mp(5), {}, mp(5), {}, mp(15)}}, false);
  book.apply_before_start(movement({2024, 1}, 999, 7), {2024, 2}, none_current);
  // The present seed row loses 4 from both opening and ending (10 to 6, 15 to 11) and keeps its
  // debit 5, type and flag.
  book.apply_before_start(movement({2024, 1}, 6, 4), {2024, 2}, none_current);
  EXPECT_EQ(book.rows(), (std::vector<BookRow>{
                             row({2024, 2}, "o", 6, 5, 0, 11, 12, 11, kSeedRow, 1),
                             row({2024, 3}, "", 11, 0, 0, 11, 12, 11, kCarriedSeedRow, 0),
                         }));
}

}  // namespace
}  // namespace qomar::contracts
