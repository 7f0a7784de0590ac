// The demo database: deterministic, linear in size, and with balances,
// settlements and remaining amounts that agree with the documents.
#include "schema/demo/demo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/test_database.h"

namespace qomar::schema::demo {
namespace {

namespace fs = std::filesystem;
using testing::TestDatabase;

constexpr int kContacts = 16;  // small enough for sanitizer runs, big enough for every kind of document
constexpr uint64_t kSeed = 7;

// Money read back as an exact number of 1/10000.
int64_t units(const db::Value& value) {
  if (db::is_null(value)) return 0;
  if (const auto* i = std::get_if<int64_t>(&value)) return *i * 10000;
  if (const auto* d = std::get_if<db::Decimal>(&value)) {
    __int128 u = d->units;
    for (int s = d->scale; s < 4; ++s) u *= 10;
    for (int s = d->scale; s > 4; --s) u /= 10;
    return static_cast<int64_t>(u);
  }
  ADD_FAILURE() << "not a number: value of kind " << value.index();
  return 0;
}

int64_t integer(const db::Value& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return *i;
  return units(value) / 10000;
}

db::Rowset query(db::Connection& cn, std::string_view sql) {
  auto results = cn.execute(sql);
  for (auto& r : results) {
    if (r.is_rowset) return std::move(r.rowset);
  }
  ADD_FAILURE() << "no rowset from: " << sql;
  return {};
}

// Every table the generator writes, in a canonical text form (rows sorted),
// so that two databases can be compared whole.
std::string dump(db::Connection& cn) {
  static const char* kTables[] = {"t_PeriodDate",
                                  "t_RP_SystemProfile",
                                  "t_SystemProfile",
                                  "t_Currency",
                                  "t_Account",
                                  "t_ItemClass",
                                  "t_SubMessage",
                                  "t_Item",
                                  "t_Organization",
                                  "t_Supplier",
                                  "t_Credit",
                                  "t_MeasureUnit",
                                  "t_ICItem",
                                  "t_RP_SystemEnum",
                                  "t_rp_BillType",
                                  "t_rpbilldeal",
                                  "t_RP_Contact",
                                  "ICSale",
                                  "ICSaleEntry",
                                  "ICPurchase",
                                  "ICPurchaseEntry",
                                  "t_rp_arpbill",
                                  "t_rp_arpbillentry",
                                  "t_rp_newreceivebill",
                                  "t_rp_arbillofsh",
                                  "t_rp_begdata",
                                  "t_rp_begdataentry",
                                  "t_rp_newcheckinfo",
                                  "t_rp_checkentry",
                                  "t_RP_Plan_AR",
                                  "t_RP_Plan_AP",
                                  "t_RP_NewBadDebt",
                                  "t_rp_newbaddebtentry",
                                  "t_rp_adjustRate",
                                  "t_rp_adjustaccount",
                                  "t_VoucherGroup",
                                  "t_Voucher",
                                  "t_VoucherEntry",
                                  "t_RP_ContactBal"};
  std::string text;
  for (const char* table : kTables) {
    const db::Rowset rows = query(cn, std::string("select * from ") + table);
    std::vector<std::string> lines;
    for (const auto& row : rows.rows) {
      std::string line;
      for (const auto& value : row) {
        std::visit(
            [&](const auto& v) {
              using T = std::decay_t<decltype(v)>;
              if constexpr (std::is_same_v<T, db::Null>) {
                line += "NULL";
              } else if constexpr (std::is_same_v<T, std::string>) {
                line += v;
              } else if constexpr (std::is_same_v<T, db::Decimal>) {
                line += std::to_string(units(v)) + "e-4";
              } else if constexpr (std::is_same_v<T, db::DateTime>) {
                line += std::to_string(v.year) + "-" + std::to_string(v.month) + "-" + std::to_string(v.day);
              } else {
                line += std::to_string(v);
              }
            },
            value);
        line += '|';
      }
      lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    text += table;
    text += '\n';
    for (const auto& line : lines) text += line + '\n';
  }
  return text;
}

// The database the tests that only read it start from. ctest runs every test
// in a process of its own, so it is generated once into a file beside the test
// binary, and again only when the binary is newer than the file; the first
// tests of a parallel run wait for the one that generates it.
fs::path generated_demo_file() {
  const fs::path binary = fs::read_symlink("/proc/self/exe");
  fs::path file = binary.parent_path() / ("demo-" + std::to_string(kSeed) + "-" + std::to_string(kContacts) + ".db");
  const std::string lock_path = file.string() + ".lock";
  const int lock = open(lock_path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + lock_path);
  std::error_code absent;  // an absent file gives the earliest time
  if (fs::last_write_time(file, absent) < fs::last_write_time(binary)) {
    TestDatabase fresh;
    generate_demo(fresh.connection(), DemoOptions{.seed = kSeed, .contacts = kContacts});
    // The online backup copies the pages, those still in the write-ahead log
    // included, into one standalone file.
    const fs::path partial = file.string() + ".partial";
    fs::remove(partial);
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    bool copied = sqlite3_open_v2(fresh.path().c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                  sqlite3_open(partial.c_str(), &target) == SQLITE_OK;
    if (copied) {
      sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
      copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
      if (backup != nullptr) sqlite3_backup_finish(backup);
    }
    const std::string error = sqlite3_errmsg(target != nullptr ? target : source);
    sqlite3_close(target);
    sqlite3_close(source);
    if (!copied) throw std::runtime_error("cannot copy the demo database into " + partial.string() + ": " + error);
    fs::rename(partial, file);
  }
  close(lock);  // releases the lock
  return file;
}

// One generated database shared by the tests that only read it.
class DemoDatabaseTest : public ::testing::Test {
 protected:
  // A failure here would only skip the tests, which ctest counts as passed;
  // it is kept and fails every test instead.
  static void SetUpTestSuite() {
    try {
      database_ = new TestDatabase(TestDatabase::Schema::Empty);
      fs::copy_file(generated_demo_file(), database_->path());
      summary_ = summarize(build_demo_data(DemoOptions{.seed = kSeed, .contacts = kContacts}));
    } catch (const std::exception& e) {
      setup_error_ = e.what();
    }
  }
  void SetUp() override { ASSERT_EQ(setup_error_, "") << "the demo database could not be made"; }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }
  static db::Connection& cn() { return database_->connection(); }

  static TestDatabase* database_;
  static DemoSummary summary_;
  static std::string setup_error_;
};

TestDatabase* DemoDatabaseTest::database_ = nullptr;
DemoSummary DemoDatabaseTest::summary_;
std::string DemoDatabaseTest::setup_error_;

TEST_F(DemoDatabaseTest, SameSeedGivesTheSameDatabase) {
  TestDatabase same;
  generate_demo(same.connection(), DemoOptions{.seed = kSeed, .contacts = kContacts});
  EXPECT_EQ(dump(same.connection()), dump(cn()));
}

// The books themselves differ with the seed, not only their names.
TEST(DemoData, AnotherSeedGivesOtherBooks) {
  const auto amounts = [](const DemoData& data) {
    std::vector<std::tuple<int, int, Cents>> rows;
    for (const Document& d : data.documents) rows.emplace_back(d.customer, d.type, d.amount);
    return rows;
  };
  const DemoData one = build_demo_data(DemoOptions{.seed = kSeed, .contacts = kContacts});
  EXPECT_EQ(amounts(build_demo_data(DemoOptions{.seed = kSeed, .contacts = kContacts})), amounts(one));
  EXPECT_NE(amounts(build_demo_data(DemoOptions{.seed = kSeed + 1, .contacts = kContacts})), amounts(one));
}

TEST_F(DemoDatabaseTest, SummaryMatchesTheTables) {
  EXPECT_EQ(integer(query(cn(), "select count(*) from t_RP_Contact").rows.at(0).at(0)), summary_.documents);
  EXPECT_EQ(integer(query(cn(), "select count(*) from t_rp_newcheckinfo").rows.at(0).at(0)), summary_.settlements);
  EXPECT_EQ(integer(query(cn(), "select count(*) from t_RP_ContactBal").rows.at(0).at(0)), summary_.balances);
  // The busiest customer is a customer and no customer has more documents.
  const auto busiest = query(cn(),
                             "select top 1 i.FItemID, i.FNumber, count(*) from t_RP_Contact c join t_Item i on "
                             "i.FItemID=c.FCustomer where i.FItemClassID=1 group by i.FItemID, i.FNumber "
                             "order by count(*) desc, i.FItemID");
  ASSERT_EQ(busiest.rows.size(), 1u);
  EXPECT_EQ(integer(busiest.rows[0][2]), summary_.busiest_customer_documents);
  EXPECT_EQ(std::get<std::string>(busiest.rows[0][1]), summary_.busiest_customer_number);
}

TEST_F(DemoDatabaseTest, SettingsNameTheFirstAndTheCurrentPeriod) {
  std::map<std::string, std::string> settings;
  for (const auto& row : query(cn(), "select FKey, FValue from t_RP_SystemProfile where FCategory='ARP'").rows) {
    settings[std::get<std::string>(row[0])] = std::get<std::string>(row[1]);
  }
  for (const char* side : {"AR", "AP"}) {
    const std::string f = std::string("F") + side;
    EXPECT_EQ(settings[f + "UseYear"], std::to_string(summary_.first_year));
    EXPECT_EQ(settings[f + "UsePeriod"], "1");
    EXPECT_EQ(settings[f + "CurYear"], std::to_string(summary_.current_year));
    EXPECT_EQ(settings[f + "CurPeriod"], std::to_string(summary_.current_period));
  }
  const auto periods = query(cn(), "select count(*), min(FYear), max(FYear), max(FPeriod) from t_PeriodDate");
  EXPECT_EQ(integer(periods.rows[0][0]), 24);
  EXPECT_EQ(integer(periods.rows[0][1]), summary_.first_year);
  EXPECT_EQ(integer(periods.rows[0][3]), 12);
}

using BalanceKey = std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t>;  // rp .. account

BalanceKey key_of(const std::vector<db::Value>& row) {
  return {integer(row[0]), integer(row[1]), integer(row[2]), integer(row[3]),
          integer(row[4]), integer(row[5]), integer(row[6])};
}

// The balance rows are the period closing of the checked documents: movements
// by kind per period, the opening of the first period from the initial data,
// each opening the previous end, year-to-date sums that restart each year, and
// nothing after the current period.
TEST_F(DemoDatabaseTest, BalancesAreTheClosingOfTheCheckedDocuments) {
  const int current = summary_.current_year * 12 + summary_.current_period;
  const std::string key = "FRP, FCustomer, FDepartment, FEmployee, FCurrencyID, FAccountID, FItemClassID";
  // Movements recomputed from the documents.
  const auto movements = query(
      cn(), "select " + key +
                ", FYear*12+FPeriod, "
                " sum(case when FType in (1,2,3,4) then FAmount when FType in (8,101) then -FAmount else 0 end),"
                " sum(case when FType in (1,2,3,4) then FAmountFor when FType in (8,101) then -FAmountFor else 0 end),"
                " sum(case when FType in (5,6,9) then FAmount else 0 end),"
                " sum(case when FType in (5,6,9) then FAmountFor else 0 end)"
                " from t_RP_Contact where FIsInit=0 and (FStatus & 1)=1 and (FStatus & 16)=0"
                " and FYear*12+FPeriod<=" +
                std::to_string(current) + " group by " + key + ", FYear*12+FPeriod");
  std::map<std::pair<BalanceKey, int64_t>, std::array<int64_t, 4>> expected;
  for (const auto& row : movements.rows) {
    expected[{key_of(row), integer(row[7])}] = {units(row[8]), units(row[9]), units(row[10]), units(row[11])};
  }
  const auto openings = query(cn(), "select " + key +
                                        ", sum(case when FType in (15,16) then -FAmount else FAmount end),"
                                        " sum(case when FType in (15,16) then -FAmountFor else FAmountFor end)"
                                        " from t_RP_Contact where FIsInit=1 and (FStatus & 1)=1 group by " +
                                        key);
  std::map<BalanceKey, std::pair<int64_t, int64_t>> opening;
  for (const auto& row : openings.rows) opening[key_of(row)] = {units(row[7]), units(row[8])};

  const auto balances =
      query(cn(), "select " + key +
                      ", FYear*12+FPeriod, FPeriod, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FCredit,"
                      " FCreditFor, FYtdDebit, FYtdDebitFor, FYtdCredit, FYtdCreditFor, FEndBalance, FEndBalanceFor"
                      " from t_RP_ContactBal order by " +
                      key + ", FYear, FPeriod");
  ASSERT_FALSE(balances.rows.empty());
  std::set<std::pair<BalanceKey, int64_t>> seen;
  BalanceKey previous_key{};
  std::array<int64_t, 6> previous{};  // end, end for, ytd debit, ytd debit for, ytd credit, ytd credit for
  int64_t previous_period = 0;
  for (const auto& row : balances.rows) {
    const BalanceKey k = key_of(row);
    const int64_t period = integer(row[7]);
    std::array<int64_t, 12> v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = units(row[9 + i]);
    const auto [begin, begin_for, debit, debit_for, credit, credit_for] =
        std::tuple{v[0], v[1], v[2], v[3], v[4], v[5]};
    SCOPED_TRACE("balance of customer " + std::to_string(std::get<1>(k)) + " in period " + std::to_string(period));
    EXPECT_LE(period, current);
    const bool continues = k == previous_key && seen.count({k, period - 1}) > 0;
    if (continues) {
      EXPECT_EQ(begin, previous[0]);
      EXPECT_EQ(begin_for, previous[1]);
      EXPECT_EQ(period, previous_period + 1);
    } else {
      // The first row of a line opens with the initial data (or nothing).
      EXPECT_EQ(begin, opening[k].first);
      EXPECT_EQ(begin_for, opening[k].second);
    }
    const auto found = expected.find({k, period});
    const std::array<int64_t, 4> movement = found == expected.end() ? std::array<int64_t, 4>{} : found->second;
    EXPECT_EQ(debit, movement[0]);
    EXPECT_EQ(debit_for, movement[1]);
    EXPECT_EQ(credit, movement[2]);
    EXPECT_EQ(credit_for, movement[3]);
    const bool new_year = integer(row[8]) == 1 || !continues;
    const std::array<int64_t, 4> ytd = {(new_year ? 0 : previous[2]) + debit, (new_year ? 0 : previous[3]) + debit_for,
                                        (new_year ? 0 : previous[4]) + credit,
                                        (new_year ? 0 : previous[5]) + credit_for};
    EXPECT_EQ(v[6], ytd[0]);
    EXPECT_EQ(v[7], ytd[1]);
    EXPECT_EQ(v[8], ytd[2]);
    EXPECT_EQ(v[9], ytd[3]);
    EXPECT_EQ(v[10], begin + debit - credit);
    EXPECT_EQ(v[11], begin_for + debit_for - credit_for);
    previous = {v[10], v[11], v[6], v[7], v[8], v[9]};
    previous_key = k;
    previous_period = period;
    seen.insert({k, period});
  }
  // Every period with a movement has its balance row, and a line runs on to the current period.
  for (const auto& [k, movement] : expected) EXPECT_TRUE(seen.count(k)) << "no balance row for a period with documents";
  for (const auto& [k, period] : seen) {
    if (period < current) {
      EXPECT_TRUE(seen.count({k, period + 1})) << "balance line stops before the current period";
    }
  }
}

TEST_F(DemoDatabaseTest, DocumentsAfterTheCurrentPeriodStayOutsideTheBalances) {
  const int current = summary_.current_year * 12 + summary_.current_period;
  const auto later = query(
      cn(),
      "select count(*), sum(case when (FStatus & 1)=1 then 1 else 0 end) from t_RP_Contact where FYear*12+FPeriod>" +
          std::to_string(current));
  EXPECT_GT(integer(later.rows[0][1]), 0) << "the ledgers' merge needs checked documents after the current period";
  EXPECT_GT(integer(later.rows[0][0]), integer(later.rows[0][1])) << "and unchecked ones";
  EXPECT_EQ(
      integer(query(cn(), "select count(*) from t_RP_ContactBal where FYear*12+FPeriod>" + std::to_string(current))
                  .rows[0][0]),
      0);
}

// Each document's remaining amount is its amount less what settlements took
// from it; every settlement takes as much from charges as from the documents
// that settle them; payment plans and invoice lines hold the same open amount.
TEST_F(DemoDatabaseTest, SettlementsAndRemainingAmountsAgree) {
  const auto documents =
      query(cn(),
            "select c.FID, c.FAmount, c.FAmountFor, c.FRemainAmount, c.FRemainAmountFor, isnull(s.FCheck,0),"
            " isnull(s.FCheckFor,0), c.FStatus, isnull(s.FRows,0) from t_RP_Contact c left join"
            " (select FContactID, sum(FCheckAmount) FCheck, sum(FCheckAmountFor) FCheckFor, count(*) FRows"
            "  from t_rp_newcheckinfo group by FContactID) s on s.FContactID=c.FID");
  ASSERT_FALSE(documents.rows.empty());
  int settled = 0;
  for (const auto& row : documents.rows) {
    SCOPED_TRACE("document " + std::to_string(integer(row[0])));
    EXPECT_EQ(units(row[3]), units(row[1]) - units(row[5]));
    EXPECT_EQ(units(row[4]), units(row[2]) - units(row[6]));
    if (integer(row[8]) > 0) {
      ++settled;
      EXPECT_EQ(integer(row[7]) & 17, 1) << "only checked documents are settled";
    }
  }
  EXPECT_GT(settled, 0);

  const auto unbalanced = query(cn(),
                                // Charges against credits of one side, or (an offset) receivables against payables.
                                "select n.FID, sum((case when c.FType in (1,2,3,4,11,12,13,14) then n.FCheckAmountFor "
                                "else -n.FCheckAmountFor end)"
                                " * (case c.FRP when 1 then 1 else -1 end))"
                                " from t_rp_newcheckinfo n join t_RP_Contact c on c.FID=n.FContactID group by n.FID");
  ASSERT_FALSE(unbalanced.rows.empty());
  for (const auto& row : unbalanced.rows) EXPECT_EQ(units(row[1]), 0) << "settlement " << integer(row[0]);

  for (const char* plans : {"t_RP_Plan_AR", "t_RP_Plan_AP"}) {
    const auto rows = query(cn(), std::string("select c.FID, c.FAmountFor, c.FRemainAmountFor, p.FAmountFor, "
                                              "p.FRemainAmountFor, p.FLastDate, c.FRPDate from t_RP_Contact c join "
                                              "(select FOrgID, sum(FAmountFor) FAmountFor, sum(FRemainAmountFor) "
                                              "FRemainAmountFor, max(FDate) FLastDate from ") +
                                      plans + " group by FOrgID) p on p.FOrgID=c.FID");
    ASSERT_FALSE(rows.rows.empty()) << plans;
    for (const auto& row : rows.rows) {
      SCOPED_TRACE(std::string(plans) + " of document " + std::to_string(integer(row[0])));
      EXPECT_EQ(units(row[3]), units(row[1]));
      EXPECT_EQ(units(row[4]), units(row[2]));
      EXPECT_EQ(row[5], row[6]) << "the document's due date is its last plan date";
    }
  }
  const auto lines =
      query(cn(),
            "select c.FID, c.FRemainAmount, c.FRemainAmountFor, e.FRemain, e.FRemainFor from t_RP_Contact c join"
            " (select FInterID, sum(FRemainAmount) FRemain, sum(FRemainAmountFor) FRemainFor from ICSaleEntry group by "
            "FInterID)"
            " e on e.FInterID=c.FInvoiceID where c.FType=3");
  ASSERT_FALSE(lines.rows.empty());
  for (const auto& row : lines.rows) {
    EXPECT_EQ(units(row[3]), units(row[1])) << "invoice " << integer(row[0]);
    EXPECT_EQ(units(row[4]), units(row[2])) << "invoice " << integer(row[0]);
  }
}

TEST_F(DemoDatabaseTest, BadDebtsAndAdjustmentsAreBookedAsTheLedgersReadThem) {
  // A write-off is a loss document that carries the invoice's number, source and
  // voucher of the bad-debt record, as the subsidiary ledger joins them.
  const auto losses = query(cn(),
                            "select count(*) from t_RP_Contact c join t_RP_NewBadDebt b on b.FVoucherID=c.FVoucherID"
                            " join t_RP_Contact i on i.FID=b.FContactID where c.FType=8 and c.FNumber=i.FNumber"
                            " and c.FInvoiceID=i.FInvoiceID and c.FRPBillID=i.FRPBillID and c.FAmountFor=b.FAmountFor");
  EXPECT_EQ(integer(losses.rows[0][0]),
            integer(query(cn(), "select count(*) from t_RP_Contact where FType=8").rows[0][0]));
  EXPECT_GT(integer(losses.rows[0][0]), 0);
  const auto adjustments =
      query(cn(),
            "select count(*), sum(case when FAmountFor=0 and FCurrencyID>1 then 1 else 0 end) from t_RP_Contact"
            " where FBillType in (985,986,987,988)");
  EXPECT_GT(integer(adjustments.rows[0][0]), 0);
  EXPECT_EQ(integer(adjustments.rows[0][1]), integer(adjustments.rows[0][0]));
  // An adjustment is booked once, as a document with its bill of the same money
  // type and amount (a rise an other bill, a fall a receipt or payment bill);
  // the adjustment tables, which the ledgers would read besides, stay empty.
  const auto bills = query(cn(),
                           "select count(*) from t_RP_Contact c"
                           " left join t_rp_arpbill a on a.FBillID=c.FRPBillID and c.FType in (1,2)"
                           " left join t_rp_newreceivebill r on r.FBillID=c.FBillID and c.FType in (5,6)"
                           " left join (select FBillID, sum(FSettleAmount) FAmount from t_rp_arbillofsh"
                           " group by FBillID) l on l.FBillID=r.FBillID"
                           " where c.FBillType in (985,986,987,988) and not ((a.FBillType=c.FBillType and"
                           " a.FAmount=c.FAmount) or (r.FBillType=c.FBillType and l.FAmount=c.FAmount))");
  EXPECT_EQ(integer(bills.rows[0][0]), 0) << "an adjustment without its bill";
  for (const char* table : {"t_rp_adjustRate", "t_rp_adjustaccount"}) {
    EXPECT_EQ(integer(query(cn(), std::string("select count(*) from ") + table).rows[0][0]), 0) << table;
  }
}

// Offsets come in pairs: the same amount off a customer's receivables and off
// a supplier's payables. Goods not invoiced: every estimate voucher values a
// purchase or processing receipt and is a voucher of its period, every hook takes at most the quantity of a
// delivery or receipt line (the contracts' invoices hook theirs whole).
TEST_F(DemoDatabaseTest, OffsetsAndStockNotInvoicedAreBookedAsThePeriodLedgersReadThem) {
  const auto offsets = query(cn(),
                             "select count(*), sum(case when FRP=1 then FAmount else 0 end),"
                             " sum(case when FRP=0 then FAmount else 0 end) from t_RP_Contact where FType=9");
  EXPECT_GT(integer(offsets.rows[0][0]), 0);
  EXPECT_EQ(units(offsets.rows[0][1]), units(offsets.rows[0][2]));

  const auto estimates = query(cn(),
                               "select count(*), sum(case when b.FTranType in (1,5) then 0 else 1 end)"
                               " from t_MakeVouchTemp t left join ICStockBill b on b.FInterID=t.FSCBillInterID");
  EXPECT_GT(integer(estimates.rows[0][0]), 0);
  EXPECT_EQ(integer(estimates.rows[0][1]), 0) << "an estimate voucher without its receipt";
  // An estimate's voucher is a voucher of its period that books the stock
  // against the supplier's account; one still to be made is -1.
  const auto vouchers = query(cn(),
                              "select sum(case when t.FVchInterID>0 then 1 else 0 end),"
                              " sum(case when t.FVchInterID=-1 or (v.FYear=t.FYear and v.FPeriod=t.FPeriod"
                              " and exists (select 1 from t_VoucherEntry e where e.FVoucherID=v.FVoucherID"
                              " and e.FAccountID=b.FCussentAcctID)) then 0 else 1 end)"
                              " from t_MakeVouchTemp t join ICStockBill b on b.FInterID=t.FSCBillInterID"
                              " left join t_Voucher v on v.FVoucherID=t.FVchInterID");
  EXPECT_GT(integer(vouchers.rows[0][0]), 0);
  EXPECT_EQ(integer(vouchers.rows[0][1]), 0) << "an estimate without a voucher of its period";
  const auto numbers = query(cn(),
                             "select count(*) from (select FYear, FPeriod, FNumber from t_Voucher"
                             " group by FYear, FPeriod, FNumber having count(*)>1) d");
  EXPECT_EQ(integer(numbers.rows[0][0]), 0) << "two vouchers of a period with one number";
  const auto hooks = query(cn(),
                           "select count(*), sum(case when b.FTranType in (1,21) and h.FHookQty<=e.FQty then 0 "
                           "else 1 end)"
                           " from icHookRelations h left join ICStockBill b on b.FInterID=h.FIBInterID"
                           " left join ICStockBillEntry e on e.FInterID=h.FIBInterID and e.FEntryID=h.FEntryID");
  EXPECT_GT(integer(hooks.rows[0][0]), 0);
  EXPECT_EQ(integer(hooks.rows[0][1]), 0) << "a hook beyond its delivery line";
}

// Contract order lines carry the amounts of the invoice lines that execute the
// same contract line: before tax plus tax (sales), or the whole amount free of
// tax (purchases), so the order phase of the execution reports is not empty.
TEST_F(DemoDatabaseTest, ContractOrderLinesAmountToTheInvoicedContractLines) {
  for (const char* sql :
       {"select count(*), sum(case when o.FAmount+o.FTaxAmt=i.FAmountIncludeTax and o.FFinalAmount=i.FAmountIncludeTax"
        " then 0 else 1 end) from SEOrderEntry o join ICSaleEntry i on i.FContractEntryID=o.FContractEntryID",
        "select count(*), sum(case when o.FAmount+o.FTaxAmount=i.FAmountIncludeTax then 0 else 1 end)"
        " from POOrderEntry o join ICPurchaseEntry i on i.FContractEntryID=o.FContractEntryID"}) {
    const auto lines = query(cn(), sql);
    EXPECT_GT(integer(lines.rows[0][0]), 0) << sql;
    EXPECT_EQ(integer(lines.rows[0][1]), 0) << sql;
  }
}

// A receipt (payment) that settled a contract's invoice carries the contract:
// its bill lines name the contract lines it paid and add up to the receipt,
// the settlement's lines of the invoice name the same contract lines, and
// what the receipt paid on the contract is what the settlement took from the
// invoice.
TEST_F(DemoDatabaseTest, ReceiptsOfContractInvoicesCarryTheContract) {
  const auto receipts =
      query(cn(),
            "select count(*), sum(case when l.FTotal=r.FAmountFor and l.FContract=e.FChecked then 0 else 1 end)"
            " from t_RP_Contact r"
            " join (select FBillID, sum(FSettleAmountFor) FTotal,"
            " sum(case when FContractNo<>'' then FSettleAmountFor else 0 end) FContract"
            " from t_rp_arbillofsh group by FBillID) l on l.FBillID=r.FBillID"
            " join (select FContractNo, sum(FCheckAmountFor) FChecked from t_rp_checkentry where FContractEntryID>0"
            " group by FContractNo) e on e.FContractNo=r.FContractNo"
            " where r.FType in (5,6) and r.FContractNo<>''");
  EXPECT_GT(integer(receipts.rows[0][0]), 0);
  EXPECT_EQ(integer(receipts.rows[0][1]), 0) << "a contract receipt whose lines do not add up";
  EXPECT_EQ(
      integer(receipts.rows[0][0]),
      integer(query(cn(), "select count(*) from t_RP_Contact where FType in (5,6) and FContractNo<>''").rows[0][0]))
      << "a receipt with a contract but without its contract lines";
  for (const char* sql :
       {"select count(*) from t_rp_arbillofsh a left join t_RPContractEntry l on l.FEntryID=a.FContractEntryID"
        " left join t_RPContract c on c.FContractID=l.FContractID"
        " where a.FContractNo<>'' and (c.FContractNo is null or c.FContractNo<>a.FContractNo"
        " or c.FContractID<>a.FID_SRC)",
        "select count(*) from t_rp_checkentry a left join t_RPContractEntry l on l.FEntryID=a.FContractEntryID"
        " left join t_RPContract c on c.FContractID=l.FContractID left join t_RP_Contact i on i.FID=a.FContactID"
        " where a.FContractEntryID>0 and (c.FContractNo is null or c.FContractNo<>a.FContractNo"
        " or i.FContractNo<>a.FContractNo)"}) {
    EXPECT_EQ(integer(query(cn(), sql).rows[0][0]), 0) << "a line naming another contract's line: " << sql;
  }
}

// Text with apostrophes reaches the database unchanged.
TEST_F(DemoDatabaseTest, NamesWithApostrophesAreStoredAsGiven) {
  const auto rows = query(cn(), "select FName from t_Item where FName like '%''%'");
  ASSERT_FALSE(rows.rows.empty());
  for (const auto& row : rows.rows) EXPECT_NE(std::get<std::string>(row[0]).find('\''), std::string::npos);
}

TEST(DemoData, SizeGrowsLinearlyWithTheScale) {
  const DemoData small = build_demo_data(DemoOptions{.scale = 0.5});
  const DemoData large = build_demo_data(DemoOptions{.scale = 2.0});
  ASSERT_EQ(small.contacts.size(), 100u);
  ASSERT_EQ(large.contacts.size(), 400u);
  const auto ratio = [](size_t a, size_t b) { return static_cast<double>(b) / static_cast<double>(a); };
  EXPECT_NEAR(ratio(small.documents.size(), large.documents.size()), 4.0, 0.6);
  EXPECT_NEAR(ratio(small.checks.size(), large.checks.size()), 4.0, 0.6);
  EXPECT_NEAR(ratio(small.balances.size(), large.balances.size()), 4.0, 0.6);
  const DemoData one = build_demo_data(DemoOptions{.scale = 1.0});
  EXPECT_NEAR(static_cast<double>(one.documents.size()), 20000.0, 3000.0);
}

TEST(DemoData, ScaleOutsideItsRangeIsRejected) {
  for (const double scale : {0.0, -1.0, 1001.0}) {
    EXPECT_THROW(contact_count(DemoOptions{.scale = scale}), std::invalid_argument) << scale;
  }
}

}  // namespace
}  // namespace qomar::schema::demo
