// NewLedger.GetGroupContactAge and clsBillAgaAna.GetGroupContactAge: the
// branches' aging by customer in one table, in the buckets of the group's
// aging scheme.
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "aging/common/aging_table.h"
#include "aging/customer/result.h"
#include "classes/cls_bill_aga_ana.h"
#include "frame/sql_literals.h"
#include "platform/connection_object.h"
#include "schema/vocabulary.h"
#include "tests/group/group_fixture.h"

namespace qomar::group {

namespace doc_kind = qomar::schema::doc_kind;

using aging::BucketCell;
using aging::BucketCells;
using aging::CustomerAgeRow;

// A row of the consolidated aging: the branch's name and the layout's row.
struct AgeRow {
  // The branch's name, read by rows_of from the FSonCompany column of the same record.
  std::string son_company;
  CustomerAgeRow row;
  // The defaulted equality compares the branch name and the whole layout row member by member, so
  // EXPECT_EQ on vectors of AgeRow checks every column and every bucket.
  friend bool operator==(const AgeRow&, const AgeRow&) = default;
};

// gtest uses this printer when an EXPECT_EQ on AgeRow fails: the branch, the layout's own columns,
// then each bucket as local/foreign.
inline std::ostream& operator<<(std::ostream& os, const AgeRow& row) {
  os << row.son_company << ": ";
  aging::customer_age_columns().print(os, row.row);
  for (const BucketCell& c : row.row.buckets) {
    // An absent side prints "Null" rather than zero, so a share row's missing foreign side shows
    // up differently from a zero amount.
    os << " " << (c.local ? c.local->to_string() : "Null") << "/" << (c.foreign ? c.foreign->to_string() : "Null");
  }
  return os;
}

namespace {

// Collects the recordset's column names in field order, so the test can check the whole column
// layout, including its order.
std::vector<std::string> field_names(const Recordset& rs) {
  std::vector<std::string> names;
  for (const Field& field : rs.fields()) names.push_back(field.name);
  return names;
}

// The buckets of the group's scheme [0, 30, 60] and the not-due groups [30].
const std::vector<std::string> kBuckets = {"FAge2", "FAge3", "FUnAge1", "FAgeToday"};

// Starts with one zero local and zero foreign cell per kBuckets column, then puts each named
// amount into its column; a name not in kBuckets is dropped. For example, cells({{"FAge3",
// money(3, 3)}}) gives zero, 3/3, zero, zero.
BucketCells cells(std::initializer_list<std::pair<std::string, MoneyPair>> amounts) {
  BucketCells result(kBuckets.size(), BucketCell{Currency(), Currency()});
  for (const auto& [name, amount] : amounts) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      if (kBuckets[i] == name) result[i] = {amount.local, amount.foreign};
    }
  }
  return result;
}

// A customer row with zero credit days and zero credit limits on both sides; the fields not set
// here, such as the end balance and the tag, keep their defaults.
AgeRow customer(const std::string& branch, const std::string& name, const std::string& number, MoneyPair sum,
                BucketCells buckets) {
  return {branch,
          {.name = name,
           .number = number,
           .credit_days = 0,
           .credit_limit = Currency(),
           .credit_limit_for = Currency(),
           .sum = sum,
           .buckets = std::move(buckets)}};
}
// The total row has no number, and both its name and its tag are "合计"; unlike a customer row, it
// leaves credit_limit_for at its default.
AgeRow total(const std::string& branch, MoneyPair sum, BucketCells buckets) {
  return {branch,
          {.name = "合计",
           .credit_days = 0,
           .credit_limit = Currency(),
           .sum = sum,
           .tag = "合计",
           .buckets = std::move(buckets)}};
}
// The share row: each bucket's percent of the total, local side only.
AgeRow share(const std::string& branch, std::initializer_list<int64_t> percent) {
  // Each percent becomes a local-only cell with an empty foreign side, in the order of kBuckets.
  BucketCells buckets;
  for (int64_t p : percent) buckets.push_back({Currency::from_integer(p), std::nullopt});
  // The end balance and sum are 100 on both sides, and the tag "总计" sets this row apart from the
  // "合计" total row.
  return {branch,
          {.name = "占总额(%)",
           .credit_days = 0,
           .credit_limit = Currency(),
           .end_balance = money(100, 100),
           .sum = money(100, 100),
           .tag = "总计",
           .buckets = std::move(buckets)}};
}

// A one-column FMaxDay recordset with one row per day, in the given order; the tests pass {30},
// which is the FUnAge1 column.
std::shared_ptr<Recordset> not_due_groups(std::initializer_list<int32_t> days) {
  auto rs = Recordset::create();
  rs->append_field("FMaxDay", FieldType::Integer);
  rs->open();
  for (int32_t d : days) {
    rs->add_new();
    rs->set_value("FMaxDay", Variant(d));
    rs->update();
  }
  return rs;
}

// Replaces the kind-0 groups of scheme 1 in one database. Deleting them first makes the call
// repeatable, and FIndex counts from 1 in the order given, so {0, 30, 60} gives three rows with
// indexes 1, 2 and 3.
void set_age_groups(Books& books, std::initializer_list<int32_t> days) {
  books.db.execute("delete from t_RPAgeGroup where FSchemeID=1 and FKind=0");
  int32_t index = 0;
  for (int32_t d : days) {
    books.db.execute("insert into t_RPAgeGroup(FSchemeID,FKind,FIndex,FGroupName,FMaxDay) values(1,0," +
                     frame::sql_int(++index) + ",''," + frame::sql_int(d) + ")");
  }
}

class GroupContactAgeTest : public GroupTest {
 protected:
  // The group and North get different schemes, so the expected rows show which scheme did the
  // aging. With the group's {0, 30, 60}, Bolt at 45 days lands in FAge3; under North's own {0, 10}
  // it would not.
  void SetUp() override {
    // The branches keep schemes of their own; the group's decides the buckets.
    set_age_groups(group_, {0, 30, 60});
    set_age_groups(north_, {0, 10});
    north_.item(11, "01", "Acme");
    north_.item(12, "02", "Bolt");
    invoice(north_, 11, money(1, 1), "2024-03-10");  // 21 days overdue
    invoice(north_, 12, money(3, 3), "2024-02-15");  // 45 days overdue
    oneil_.item(11, "01", "Cedar");
    // Cedar is due on DateTo itself, so its whole amount falls in FAgeToday.
    invoice(oneil_, 11, money(4, 4), "2024-03-31");  // due on the report date
  }

  // Writes a sales invoice numbered "INV" for `customer` through the branch's books.
  static void invoice(Books& branch, int32_t customer, MoneyPair amount, const std::string& date) {
    branch.books.document(
        {.type = doc_kind::kSalesInvoice, .number = "INV", .date = date, .customer = customer, .amount = amount});
  }

  // DateTo 2024-03-31 is the report date against which the day counts in SetUp are taken.
  std::shared_ptr<Dictionary> options(const std::string& branches) {
    auto prop = Dictionary::create();
    prop->set("SonCompanyInfo", branches);
    prop->set("DateTo", Date::parse("2024-03-31"));
    prop->set("bBillDate", true);
    return prop;
  }

  // The apostrophe in O'Neil puts a quote character into the branch name, and that name must still
  // come back unchanged in FSonCompany.
  std::string both_branches() { return branch_entry("North", north_) + "&&" + branch_entry("O'Neil", oneil_); }

  // Reads the rows with the customer layout over kBuckets, then walks the records from the first
  // one in step with those rows to pair each row with its FSonCompany. This relies on read giving
  // one row per record, in record order.
  static std::vector<AgeRow> rows_of(Recordset& rs) {
    const std::vector<CustomerAgeRow> rows =
        aging::AgingTable<CustomerAgeRow>(aging::customer_age_columns(), kBuckets).read(rs);
    std::vector<AgeRow> result;
    // Rewinds the cursor so that the branch names line up with the rows read from the start.
    rs.move_first();
    for (const CustomerAgeRow& row : rows) {
      result.push_back({rs.value("FSonCompany").to_string(), row});
      rs.move_next();
    }
    return result;
  }

  std::vector<AgeRow> north_rows() {
    // Acme's 1/1 is 21 days overdue, so it lands in FAge2, and Bolt's 3/3 lands in FAge3. The
    // total is 4/4, so the share is 1/4 = 25 and 3/4 = 75 percent.
    return {customer("North", "Acme", "01", money(1, 1), cells({{"FAge2", money(1, 1)}})),
            customer("North", "Bolt", "02", money(3, 3), cells({{"FAge3", money(3, 3)}})),
            total("North", money(4, 4), cells({{"FAge2", money(1, 1)}, {"FAge3", money(3, 3)}})),
            share("North", {25, 75, 0, 0})};
  }
  std::vector<AgeRow> oneil_rows() {
    // A single customer has no total row.
    return {customer("O'Neil", "Cedar", "01", money(4, 4), cells({{"FAgeToday", money(4, 4)}})),
            share("O'Neil", {0, 0, 0, 100})};
  }

  // These members are initialized in declaration order, after GroupTest has built group_ and
  // branches_, so North is branch 1 and O'Neil is branch 2.
  Books& north_ = add_branch();
  Books& oneil_ = add_branch();
};

TEST_F(GroupContactAgeTest, OneAndTwoBranchesAgeIntoTheGroupsBuckets) {
  // For both branches, North's rows come first and O'Neil's follow, in the order of
  // SonCompanyInfo.
  std::vector<AgeRow> both = north_rows();
  for (const AgeRow& row : oneil_rows()) both.push_back(row);
  const std::vector<std::pair<std::string, std::vector<AgeRow>>> cases = {
      {branch_entry("North", north_), north_rows()},
      {both_branches(), both},
  };
  for (const auto& [branches, expected] : cases) {
    SCOPED_TRACE(branches);
    auto prop = options(branches);
    // Each run gets its own not-due recordset.
    std::shared_ptr<Recordset> unage = not_due_groups({30});
    std::shared_ptr<Recordset> rs = classes::NewLedger().GetGroupContactAge(group_.descriptor(), true, unage, prop);
    // The branch column comes first, then the customer columns, then each bucket followed by its
    // For column, in kBuckets order.
    EXPECT_EQ(field_names(*rs), (std::vector<std::string>{
                                    "FSonCompany", "FName", "FNumber", "FCreditLimit", "FCreditLimitFor", "FCreditDays",
                                    "FEndBalance", "FEndBalanceFor", "FSum", "FSumFor", "FTag", "FAge2", "FAge2For",
                                    "FAge3", "FAge3For", "FUnAge1", "FUnAge1For", "FAgeToday", "FAgeTodayFor"}));
    EXPECT_EQ(rows_of(*rs), expected);
    // The work table is gone after the run, and the keys written into prop for the branches have
    // been removed.
    EXPECT_FALSE(group_table_exists("tmpArGroupAgeLdg"));
    expect_no_group_keys(*prop);
  }
}

TEST_F(GroupContactAgeTest, BillAgingClassWorksOnTheCallersConnectionAndLeavesItOpen) {
  // The caller opens its own connection to the group database and passes it in, wrapped as a
  // ConnectionObject.
  std::shared_ptr<db::Connection> cn = group_.db.connect();
  auto cnn = ConnectionObject::create(cn);
  auto prop = options(both_branches());
  std::shared_ptr<Recordset> unage = not_due_groups({30});
  std::shared_ptr<Recordset> rs =
      classes::clsBillAgaAna().GetGroupContactAge(group_.descriptor(), true, unage, prop, cnn);
  std::vector<AgeRow> expected = north_rows();
  for (const AgeRow& row : oneil_rows()) expected.push_back(row);
  EXPECT_EQ(rows_of(*rs), expected);
  EXPECT_FALSE(group_table_exists("tmpArGroupAgeLdg"));
  expect_no_group_keys(*prop);
  // On the caller's connection, the group's scheme still has the three groups {0, 30, 60} that
  // SetUp wrote.
  EXPECT_EQ(frame::query_first_value(*cn, "select count(*) from t_RPAgeGroup where FKind=0")->to_long(), 3);
  // After the call, no transaction is left open on the caller's connection.
  EXPECT_EQ(frame::query_first_value(*cn, "select @@TRANCOUNT")->to_long(), 0) << "the run's transaction is open";
}

// The caller's transaction on its connection stays open with the caller's
// own work in it, whether the consolidation succeeds or a branch fails after
// another branch has written its rows; the caller commits it.
TEST_F(GroupContactAgeTest, BillAgingClassKeepsTheTransactionTheCallerHolds) {
  std::shared_ptr<db::Connection> cn = group_.db.connect();
  auto cnn = ConnectionObject::create(cn);
  std::vector<AgeRow> both = north_rows();
  for (const AgeRow& row : oneil_rows()) both.push_back(row);
  struct Case {
    std::string name;
    std::string branches;
    int32_t error;  // 0: the rows of `both`
  };
  const std::vector<Case> cases = {
      {"a run that succeeds", both_branches(), 0},
      {"a run whose second branch fails", branch_entry("North", north_) + "&&South", hresult::kSubscriptOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caller's own transaction and work exist before the call; the test checks that they are
    // still there afterwards.
    cn->execute("begin transaction; create table t_CallersWork (x int); insert into t_CallersWork values (1)");
    std::shared_ptr<Recordset> unage = not_due_groups({30});
    std::shared_ptr<Dictionary> prop = options(c.branches);
    std::shared_ptr<Recordset> rs;
    // error_of returns number 0 when the call raises nothing, which is what the success case
    // expects.
    const AutomationError error = error_of(
        [&] { rs = classes::clsBillAgaAna().GetGroupContactAge(group_.descriptor(), true, unage, prop, cnn); });
    EXPECT_EQ(error.number(), c.error) << error.description();
    if (c.error == 0) {
      ASSERT_TRUE(rs);
      EXPECT_EQ(rows_of(*rs), both);
    }
    // Exactly one transaction is open: the caller's own. It was neither committed nor rolled back,
    // and no nested transaction was left.
    EXPECT_EQ(frame::query_first_value(*cn, "select @@TRANCOUNT")->to_long(), 1);
    EXPECT_EQ(frame::query_first_value(*cn, "select count(*) from t_CallersWork")->to_long(), 1)
        << "the caller's own work is undone";
    // The work table cannot be seen even inside the caller's still-open transaction.
    EXPECT_EQ(
        frame::query_first_value(*cn, "select count(*) from sysobjects where name = 'tmpArGroupAgeLdg'")->to_long(), 0);
    // Undoes the caller's work so that the next case can create t_CallersWork again.
    cn->execute("rollback transaction");
  }
}

TEST_F(GroupContactAgeTest, LongCustomerNamesFitTheTable) {
  const std::string long_name(80, 'N');
  // An 80-character name is written straight into the branch's item table.
  north_.db.execute("update t_Item set FName=" + frame::sql_quote(long_name) + " where FItemID=11");
  auto prop = options(branch_entry("North", north_));
  std::shared_ptr<Recordset> unage = not_due_groups({30});
  std::shared_ptr<Recordset> rs = classes::NewLedger().GetGroupContactAge(group_.descriptor(), true, unage, prop);
  std::vector<AgeRow> expected = north_rows();
  expected[0].row.name = long_name;
  // The rows are ordered by name, and 80 'N's sort after "Bolt", so Bolt now comes first.
  std::swap(expected[0], expected[1]);  // by name
  EXPECT_EQ(rows_of(*rs), expected);
}

}  // namespace
}  // namespace qomar::group
