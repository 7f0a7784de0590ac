// NewLedger.GetGroupGenLdg and Contract.GetGroupGenLdg: the branches' general
// ledgers in one table, the lines of item class 10, and a run that fails in
// a branch.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "classes/contract.h"
#include "frame/caption.h"
#include "group/consolidation/work_table.h"
#include "group/general_ledger/result.h"
#include "tests/group/group_fixture.h"

namespace qomar::group {

// These printers are what gtest shows for the rows when an EXPECT_EQ fails.
inline std::ostream& operator<<(std::ostream& os, const GroupGenLdgRow& row) {
  group_gen_ldg_columns().print(os, row);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const GroupBranchLine& row) {
  group_branch_line_columns().print(os, row);
  return os;
}

namespace {

// The ledger line's id, number and name, as they appear in each of its three rows.
struct Line {
  int32_t id;
  std::string number;
  std::string name;
};

// The three rows of a ledger line and period, as a branch writes them.
std::vector<GroupGenLdgRow> triple(const std::string& branch, const Line& line, int32_t period, MoneyPair opening,
                                   MoneyPair charges, MoneyPair settlements, MoneyPair ytd_charges,
                                   MoneyPair ytd_settlements) {
  // For example, O'Neil with no opening, charges of 5/5 and settlements of 2/2 closes at 3/3.
  const MoneyPair closing = opening + charges - settlements;
  // Only the opening row carries the "2024.period" date, with the opening balance in the last
  // column. The period row holds that period's charges, settlements and closing. The year-to-date
  // row holds only the year's totals.
  return {
      {branch,
       2024,
       period,
       line.id,
       "2024." + std::to_string(period),
       line.number,
       line.name,
       "期初余额",
       {},
       {},
       opening},
      {branch, 2024, period, line.id, "", line.number, line.name, "本期合计", charges, settlements, closing},
      {branch, 2024, period, line.id, "", line.number, line.name, "本年累计", ytd_charges, ytd_settlements, {}},
  };
}

void append(std::vector<GroupGenLdgRow>& rows, const std::vector<GroupGenLdgRow>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
}

class GroupGenLdgTest : public GroupTest {
 protected:
  void SetUp() override {
    // Branch "North": two customers in period 1; branch "O'Neil": one
    // customer with a charge and a settlement.
    north_.item(11, "01.001", "Acme");
    north_.item(12, "01.002", "Bolt");
    north_.books.balance({.period = 1, .customer = 11, .debit = money(10, 1), .ytd_debit = money(10, 1)});
    north_.books.balance({.period = 1, .customer = 12, .debit = money(20, 2), .ytd_debit = money(20, 2)});
    oneil_.item(11, "01.001", "Cedar");
    oneil_.books.balance({.period = 1,
                          .customer = 11,
                          .debit = money(5, 5),
                          .credit = money(2, 2),
                          .ytd_debit = money(5, 5),
                          .ytd_credit = money(2, 2)});
  }

  // Periods run from 1 to end_period of 2024 in currency 0; item class 1 is the customers, and 10
  // gives the per-branch sums.
  std::shared_ptr<Dictionary> options(const std::string& branches, int32_t end_period = 1, int32_t item_class = 1) {
    auto prop = Dictionary::create();
    prop->set("SonCompanyInfo", branches);
    prop->set("iStartYear", 2024);
    prop->set("iStartPeriod", 1);
    prop->set("iEndYear", 2024);
    prop->set("iEndPeriod", end_period);
    prop->set("CurrencyID", 0);
    prop->set("FItemClassID", item_class);
    return prop;
  }

  // The language goes into each branch's descriptor, so every branch writes its captions in it.
  std::string both_branches(std::string_view language = "chs") {
    return branch_entry("North", north_, language) + "&&" + branch_entry("O'Neil", oneil_, language);
  }

  // Runs NewLedger on the group database and reads the result with the group ledger layout.
  std::vector<GroupGenLdgRow> consolidate(std::shared_ptr<Dictionary> prop) {
    classes::NewLedger ledger;
    std::shared_ptr<Recordset> rs = ledger.GetGroupGenLdg(group_.descriptor(), true, prop);
    return group_gen_ldg_columns().read(*rs);
  }

  // What the branch North writes: its two customers and their total.
  std::vector<GroupGenLdgRow> north_rows() {
    std::vector<GroupGenLdgRow> rows;
    // North's two customers, each with a period-1 charge and no opening balance.
    append(rows, triple("North", {11, "01.001", "Acme"}, 1, {}, money(10, 1), {}, money(10, 1), {}));
    append(rows, triple("North", {12, "01.002", "Bolt"}, 1, {}, money(20, 2), {}, money(20, 2), {}));
    // The total line uses id 0 and the number "zzzzzzz"; its amounts are Acme's plus Bolt's, 10 +
    // 20 = 30 and 1 + 2 = 3.
    append(rows, triple("North", {0, "zzzzzzz", ""}, 1, {}, money(30, 3), {}, money(30, 3), {}));
    // Index 6 is the opening row of the total triple, and only that row carries the name "合计"; the
    // total's other two rows keep an empty name.
    rows[6].name = "合计";
    return rows;
  }
  std::vector<GroupGenLdgRow> oneil_rows() {
    // O'Neil has one customer, so it gets no total triple.
    return triple("O'Neil", {11, "01.001", "Cedar"}, 1, {}, money(5, 5), money(2, 2), money(5, 5), money(2, 2));
  }

  Books& north_ = add_branch();
  Books& oneil_ = add_branch();
};

// A single branch's rows come back unchanged under its name.
TEST_F(GroupGenLdgTest, OneBranchGivesItsLedgerUnderItsName) {
  auto prop = options(branch_entry("North", north_));
  EXPECT_EQ(consolidate(prop), north_rows());
  EXPECT_FALSE(group_table_exists("tmpArGroupGenLdg"));
  expect_no_group_keys(*prop);
}

TEST_F(GroupGenLdgTest, TwoBranchesFollowEachOtherInTheirOrder) {
  std::vector<GroupGenLdgRow> expected = north_rows();
  append(expected, oneil_rows());
  // The contract class runs the same consolidation of the branches' ledgers.
  using Call = std::function<std::shared_ptr<Recordset>(std::shared_ptr<Dictionary>&)>;
  const std::vector<std::pair<std::string, Call>> callers = {
      {"NewLedger",
       [&](std::shared_ptr<Dictionary>& prop) {
         return classes::NewLedger().GetGroupGenLdg(group_.descriptor(), true, prop);
       }},
      {"Contract",
       [&](std::shared_ptr<Dictionary>& prop) {
         return classes::Contract().GetGroupGenLdg(group_.descriptor(), true, prop);
       }},
  };
  for (const auto& [name, call] : callers) {
    SCOPED_TRACE(name);
    auto prop = options(both_branches());
    // A SonCompanyName the caller already set must be the caller's value again afterwards.
    // expect_no_group_keys is not used here because it would demand that the key is gone.
    prop->set("SonCompanyName", "the caller's own");
    EXPECT_EQ(group_gen_ldg_columns().read(*call(prop)), expected);
    EXPECT_FALSE(group_table_exists("tmpArGroupGenLdg"));
    EXPECT_FALSE(prop->exists("cnn"));
    EXPECT_FALSE(prop->exists("bGetGroupLdg"));
    EXPECT_EQ(prop->get("SonCompanyName").to_string(), "the caller's own");
  }
}

TEST_F(GroupGenLdgTest, ItemClassTenSumsEachBranchPerPeriodRowInTheOrderOpeningPeriodYearToDate) {
  // The order holds in every language, not only where the captions happen to
  // sort that way.
  for (const std::string language : {"chs", "en"}) {
    SCOPED_TRACE(language);
    // Maps a Chinese caption to its text in the run's language.
    auto caption = [&](std::string_view text) { return frame::GetCaption(text, language); };
    auto line = [&](const std::string& branch, int32_t period, std::string_view row, MoneyPair charges,
                    MoneyPair settlements, MoneyPair balance) {
      // Only the opening row carries the "2024.period" date.
      const bool opening = row == "期初余额";
      return GroupBranchLine{
          branch, opening ? "2024." + std::to_string(period) : "", caption(row), charges, settlements, balance};
    };
    // Period 2 opens at period 1's closing balance and has no charges, so North stays at 30/3 and
    // O'Neil at 5 - 2 = 3. The year-to-date rows carry period 1's sums forward.
    const std::vector<GroupBranchLine> expected = {
        line("North", 1, "期初余额", {}, {}, {}),
        line("North", 1, "本期合计", money(30, 3), {}, money(30, 3)),
        line("North", 1, "本年累计", money(30, 3), {}, {}),
        line("North", 2, "期初余额", {}, {}, money(30, 3)),
        line("North", 2, "本期合计", {}, {}, money(30, 3)),
        line("North", 2, "本年累计", money(30, 3), {}, {}),
        line("O'Neil", 1, "期初余额", {}, {}, {}),
        line("O'Neil", 1, "本期合计", money(5, 5), money(2, 2), money(3, 3)),
        line("O'Neil", 1, "本年累计", money(5, 5), money(2, 2), {}),
        line("O'Neil", 2, "期初余额", {}, {}, money(3, 3)),
        line("O'Neil", 2, "本期合计", {}, {}, money(3, 3)),
        line("O'Neil", 2, "本年累计", money(5, 5), money(2, 2), {}),
    };
    // Two periods with item class 10, in both the group's and the branches' language.
    auto prop = options(both_branches(language), 2, 10);
    std::shared_ptr<Recordset> rs = classes::NewLedger().GetGroupGenLdg(group_.descriptor(language), true, prop);
    EXPECT_EQ(group_branch_line_columns().read(*rs), expected);
    expect_no_group_keys(*prop);
  }
}

TEST_F(GroupGenLdgTest, MissingBranchesAreRefusedBeforeAnyTableIsMade) {
  // An empty SonCompanyInfo and a missing one get the same refusal.
  for (const bool present : {false, true}) {
    auto prop = options("");
    if (!present) prop->remove("SonCompanyInfo");
    const AutomationError error = error_of([&] { consolidate(prop); });
    EXPECT_EQ(error.number(), kGroupConsolidationError);
    EXPECT_EQ(error.source(), "qomarLedger.NewLeder.GetGroupGenLdg");
    EXPECT_EQ(error.description(), "缺少分支机构对应账套信息");
    EXPECT_FALSE(group_table_exists("tmpArGroupGenLdg"));
  }
}

// A branch that fails after others have written their rows: the call's
// transaction is rolled back, so no table is left; the branch's error passes
// on; the caller's options hold no connection; the next consolidation runs.
TEST_F(GroupGenLdgTest, AFailingBranchLeavesNoTableAndPassesItsErrorOn) {
  Books& broken = add_branch();
  // Without its contact balance table, this branch's ledger cannot run.
  broken.db.execute("drop table t_RP_ContactBal");
  // The error a branch's ledger raises on its own, called by name.
  auto alone = [&](const std::string& descriptor) {
    std::vector<Variant> args{Variant(descriptor), Variant(true), Variant(options(""))};
    AutomationError error = error_of([&] { classes::NewLedger().invoke("GetGenLdg", args); });
    EXPECT_NE(error.number(), 0) << "the branch must fail on its own";
    return error;
  };
  const AutomationError refused_descriptor = alone("no descriptor");
  const AutomationError broken_alone = alone(broken.descriptor());

  struct Case {
    std::string name;
    std::string branches;
    int32_t number;
    std::string source;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"a trailing &&", both_branches() + "&&", hresult::kSubscriptOutOfRange, "qomarLedger.NewLeder.GetGroupGenLdg",
       "branch 3 of SonCompanyInfo has no database descriptor (an entry is name||descriptor)"},
      {"an entry without a descriptor", both_branches() + "&&South", hresult::kSubscriptOutOfRange,
       "qomarLedger.NewLeder.GetGroupGenLdg",
       "branch 3 of SonCompanyInfo has no database descriptor (an entry is name||descriptor)"},
      {"a descriptor the frame refuses", both_branches() + "&&South||no descriptor", refused_descriptor.number(),
       refused_descriptor.source(), refused_descriptor.description()},
      {"a branch database that fails", both_branches() + "&&" + branch_entry("Broken", broken), broken_alone.number(),
       broken_alone.source(), broken_alone.description()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prop = options(c.branches);
    const AutomationError error = error_of([&] { consolidate(prop); });
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.source(), c.source);
    EXPECT_EQ(error.description(), c.description);
    EXPECT_FALSE(group_table_exists("tmpArGroupGenLdg"));
    expect_no_group_keys(*prop);

    // After each failure, a fresh full consolidation still gives both branches' rows, so the
    // failed run left no table behind that would block it.
    std::vector<GroupGenLdgRow> expected = north_rows();
    append(expected, oneil_rows());
    EXPECT_EQ(consolidate(options(both_branches())), expected) << "the next consolidation";
  }
}

}  // namespace
}  // namespace qomar::group
