// The initial-balance ledgers: the summary per contact with its total, the
// detail per document with subtotals per contact and a grand total.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/sql_literals.h"
#include "frame/suite_components.h"
#include "ledgers/initial/initial_ledger.h"
#include "platform/registry.h"
#include "tests/support/report_test.h"

namespace qomar::ledgers {
namespace {

using Row = std::vector<std::string>;

// Every field of every row as text ("Null" for Null), for whole-row comparison.
std::vector<Row> rows_of(Recordset& rs) {
  // With no records the function returns before move_first, so an empty recordset gives an empty
  // vector and the cursor is never moved on it.
  std::vector<Row> rows;
  if (rs.record_count() == 0) return rows;
  // Each record becomes one Row holding field_count texts in field order, so whole rows can be
  // compared against the expected rows.
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    Row row;
    for (std::size_t i = 0; i < rs.field_count(); ++i) {
      // Null fields become the word "Null" so they stay distinct from empty text. The expected
      // total rows depend on that, since they mix "" and "Null" in different columns.
      row.push_back(rs.value(i).is_null() ? "Null" : rs.value(i).to_string());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Collects the column names in recordset order. The tests compare them against a full list, so an
// added, dropped or reordered column fails.
std::vector<std::string> field_names(const Recordset& rs) {
  std::vector<std::string> names;
  for (const Field& field : rs.fields()) names.push_back(field.name);
  return names;
}

// A loader whose translations carry apostrophes.
class ApostropheLoader final : public frame::ResourceLoader {
 public:
  std::string type_name() const override { return std::string(kProgId); }
  Variant invoke(std::string_view, std::vector<Variant>&) override { return {}; }
  void SetResFileBaseName(const std::string&) override {}
  void SetLanguageID(const std::string&) override {}
  // Only the total, subtotal and invoice captions get translations, each carrying an apostrophe.
  // Every other key comes back unchanged, so the remaining captions stay in Chinese.
  std::string LoadString(const std::string& key) override {
    if (key == "合计") return "Grand total's";
    if (key == "小计") return "Sub'total";
    if (key == "销售普通发票") return "Invoice's";
    return key;
  }
  void Unload() override {}
};

// Records the access checks and lets everyone in.
class RecordingSecurity final : public frame::SecurityInfo {
 public:
  // Holds the three by-reference integers of one AccessCheck call. The defaulted equality lets a
  // test compare the whole recorded list in one expectation.
  struct Check {
    int32_t object_type;
    int32_t object_id;
    int32_t access_type;
    friend bool operator==(const Check&, const Check&) = default;
  };
  // The list is a function-local static, so every instance the registration creates writes to the
  // same list. It outlives each test, so a test must clear it before calling the ledgers.
  static std::vector<Check>& checks() {
    static std::vector<Check> recorded;
    return recorded;
  }
  std::string type_name() const override { return std::string(kProgId); }
  Variant invoke(std::string_view, std::vector<Variant>&) override { return {}; }
  // Records the three values as they are passed and never throws, so every access check passes.
  void AccessCheck(const std::string&, int32_t& object_type, int32_t& object_id, int32_t& access_type, bool,
                   const std::string&) override {
    checks().push_back({object_type, object_id, access_type});
  }
  int16_t GetCurrentUserID(const std::string&) override { return 1; }
  bool IsAdministrator(const std::string&) override { return true; }
};

class InitialLedgerTest : public testing::ReportTest {
 protected:
  // Contact numbers are deliberately out of step with ids and names. Zeta (12) has 01.001 and Acme
  // (11) has 01.002, so number order, name order and id order each differ. Currencies 2 and 3 have
  // scales 2 and 0.
  void SetUp() override {
    testing::ReportTest::SetUp();
    run("insert into t_Currency(FCurrencyID,FNumber,FName,FScale) values(2,'USD','US dollar',2)");
    run("insert into t_Currency(FCurrencyID,FNumber,FName,FScale) values(3,'JPY','Yen',0)");
    item(11, 1, "01.002", "Acme");
    item(12, 1, "01.001", "Zeta");
    item(13, 1, "01.003", "Idle");
    item(21, 8, "02.001", "Supplier");
    // Department 31 has a number with an apostrophe, which the quoted-filter checks in the detail
    // test rely on.
    item(31, 2, "D'1", "Sales");
    run("insert into t_Account(FAccountID,FNumber,FName) values(5,'1122','Receivables')");
  }

  // One t_rp_begdata row. The defaults give this year's receivable invoice of contact 11 in
  // currency 1, dated 2023-12-01, with all amounts 0.
  struct Initial {
    int32_t id = 0;
    int32_t contact = 11;
    int32_t kind = 1000500;
    std::string bill_no;
    std::string date = "2023-12-01";
    int32_t this_year = 1;
    std::string occurred = "0";  // local amounts; the foreign ones are a tenth unless given
    std::string received = "0";
    std::string amount = "0";
    std::string occurred_for;
    std::string received_for;
    std::string amount_for;
    int32_t currency = 1;
    int32_t department = 0;
    int32_t account = 0;
    // With rp 1 the row gets item class 1; any other value writes item class 8, the supplier
    // class.
    int32_t rp = 1;
  };
  // Amounts are spliced as raw SQL text, not quoted, so they may be expressions. The bill number
  // and date go through sql_quote.
  void initial(const Initial& i) {
    using frame::sql_int;
    // When no foreign amount is given, SQL computes a tenth of the local one. For example,
    // occurred "100" becomes "(100)/10.0", which is 10.
    auto foreign = [](const std::string& given, const std::string& local) {
      return given.empty() ? "(" + local + ")/10.0" : given;
    };
    run("insert into t_rp_begdata(FInterID,FRP,FClassTypeID,FItemClassID,FComID,FDepID,FEmpID,FAccountID,"
        "FCurrencyID,FBillNo,FDate,FThisYear,FOccAmount,FOccAmountFor,FReceiveAmount,FReceiveAmountFor,FAmount,"
        "FAmountFor) values(" +
        sql_int(i.id) + "," + sql_int(i.rp) + "," + sql_int(i.kind) + "," + (i.rp == 1 ? "1" : "8") + "," +
        sql_int(i.contact) + "," + sql_int(i.department) + ",0," + sql_int(i.account) + "," + sql_int(i.currency) +
        "," + frame::sql_quote(i.bill_no) + "," + frame::sql_quote(i.date) + "," + sql_int(i.this_year) + "," +
        i.occurred + "," + foreign(i.occurred_for, i.occurred) + "," + i.received + "," +
        foreign(i.received_for, i.received) + "," + i.amount + "," + foreign(i.amount_for, i.amount) + ")");
  }

  // Two contacts with an invoice, an advance and another bill between them,
  // a contact whose amounts are all 0, and a supplier.
  void two_contacts() {
    // Acme's invoice this year: occurred 100, received 30, still owed 70.
    initial({.id = 1,
             .contact = 11,
             .kind = 1000500,
             .bill_no = "A1",
             .occurred = "100",
             .received = "30",
             .amount = "70"});
    // Acme's advance from last year. The ledger negates its occurred and initial amounts and shows
    // its received 10 as charged, so its detail row reads -50, 10, 0, -40.
    initial({.id = 2,
             .contact = 11,
             .kind = 1000510,
             .bill_no = "A2",
             .date = "2023-12-02",
             .this_year = 0,
             .occurred = "50",
             .received = "10",
             .amount = "40"});
    // Zeta's only bill is from last year. It adds 20 to occurred and initial but nothing to
    // charged, and it carries department 31 and account 5 for the detail columns.
    initial({.id = 3,
             .contact = 12,
             .kind = 1000520,
             .bill_no = "Z1",
             .this_year = 0,
             .occurred = "20",
             .amount = "20",
             .department = 31,
             .account = 5});
    // Idle's bill has every amount 0. The detail lists it, but the summary has no row for Idle.
    initial({.id = 4, .contact = 13, .kind = 1000501, .bill_no = "I1"});
    // rp 0 makes this a payable bill of the supplier, so it appears in neither receivable ledger.
    initial({.id = 5, .contact = 21, .kind = 1000502, .bill_no = "S1", .occurred = "9", .amount = "9", .rp = 0});
  }

  // A range of ±1,000,000 keeps every contact of these tests inside AmtMin..AmtMax. Without it the
  // range defaults to 0..0.
  std::shared_ptr<Dictionary> wide_amounts() {
    auto prop = Dictionary::create();
    prop->set("AmtMax", Currency::from_integer(1000000));
    prop->set("AmtMin", Currency::from_integer(-1000000));
    return prop;
  }

  // Runs GetGenInitLdg for the "AR" descriptor in the given language, passing arp through
  // unchanged.
  std::shared_ptr<Recordset> summary(const Dictionary& prop, bool arp = true, std::string_view language = "chs") {
    return GetGenInitLdg(state_, descriptor("AR", language), arp, prop);
  }
  // Runs GetSubInitLdg with the same descriptor and arguments as summary.
  std::shared_ptr<Recordset> detail(const Dictionary& prop, bool arp = true, std::string_view language = "chs") {
    return GetSubInitLdg(state_, descriptor("AR", language), arp, prop);
  }
};

// FNumber, ItemName, FItemClassID, FComID, FSumSort and the four amounts.
Row summary_row(const char* number, const char* name, const char* item_class, const char* contact, const char* sort,
                const char* occurred, const char* charged, const char* received, const char* initial) {
  return {number, name, item_class, contact, sort, occurred, charged, received, initial};
}

// Acme's sums come from two bills: occurred 100 - 50 = 50, charged 100 + 10 = 110, received 30,
// initial 70 - 40 = 30. The total row has FSumSort 101 and blank number and contact. SortBy 0
// orders by number (Zeta first), 1 by name (Acme first), and 3 by charged ascending (0 before
// 110).
TEST_F(InitialLedgerTest, SummaryListsContactsWithAmountsAndATotal) {
  two_contacts();
  struct Case {
    int32_t sort_by;
    std::vector<Row> expected;
  } cases[] = {
      {0,
       {summary_row("01.001", "Zeta", "1", "12", "0", "20", "0", "0", "20"),
        summary_row("01.002", "Acme", "1", "11", "0", "50", "110", "30", "30"),
        summary_row("", "合计", "0", "0", "101", "70", "110", "30", "50")}},
      {1,
       {summary_row("01.002", "Acme", "1", "11", "0", "50", "110", "30", "30"),
        summary_row("01.001", "Zeta", "1", "12", "0", "20", "0", "0", "20"),
        summary_row("", "合计", "0", "0", "101", "70", "110", "30", "50")}},
      {3,
       {summary_row("01.001", "Zeta", "1", "12", "0", "20", "0", "0", "20"),
        summary_row("01.002", "Acme", "1", "11", "0", "50", "110", "30", "30"),
        summary_row("", "合计", "0", "0", "101", "70", "110", "30", "50")}},
  };
  for (const Case& c : cases) {
    auto prop = wide_amounts();
    prop->set("SortBy", c.sort_by);
    std::shared_ptr<Recordset> rs = summary(*prop);
    // The summary without a currency option has exactly these nine columns in this order.
    EXPECT_EQ(field_names(*rs),
              (std::vector<std::string>{"FNumber", "ItemName", "FItemClassID", "FComID", "FSumSort", "FOccAmountFor",
                                        "FMustReceiveAmountFor", "FReceiveAmountFor", "FInitAmountFor"}));
    EXPECT_EQ(rows_of(*rs), c.expected) << "SortBy " << c.sort_by;
  }
}

// Each amount orders the three contacts differently, and none of these orders
// is the order of their numbers or names: the contacts sort by their sums.
TEST_F(InitialLedgerTest, SummarySortedByAnAmountOrdersContactsByItsSum) {
  struct Amounts {
    int32_t contact;
    int32_t occurred, charged, received, initial;
  };
  // Each entry lists contact, occurred, charged, received and initial. The values are chosen so
  // that each amount gives a different order.
  const Amounts amounts[] = {{11, 30, 1, 6, 8}, {12, 20, 2, 4, 9}, {13, 10, 3, 5, 7}};
  int32_t id = 0;
  for (const Amounts& a : amounts) {
    // This year's bill is charged; last year's only adds to what occurred.
    initial({.id = ++id,
             .contact = a.contact,
             .bill_no = "T" + std::to_string(id),
             .occurred = std::to_string(a.charged),
             .received = std::to_string(a.received),
             .amount = std::to_string(a.initial)});
    initial({.id = ++id,
             .contact = a.contact,
             .bill_no = "L" + std::to_string(id),
             .this_year = 0,
             .occurred = std::to_string(a.occurred - a.charged)});
  }
  const Row acme = summary_row("01.002", "Acme", "1", "11", "0", "30", "1", "6", "8");
  const Row zeta = summary_row("01.001", "Zeta", "1", "12", "0", "20", "2", "4", "9");
  const Row idle = summary_row("01.003", "Idle", "1", "13", "0", "10", "3", "5", "7");
  // The total sums the three contacts: occurred 30+20+10 = 60, charged 1+2+3 = 6, received 15,
  // initial 24.
  const Row total = summary_row("", "合计", "0", "0", "101", "60", "6", "15", "24");
  struct Case {
    int32_t sort_by;
    std::vector<Row> expected;
  } cases[] = {
      {2, {idle, zeta, acme, total}},
      {3, {acme, zeta, idle, total}},
      {4, {zeta, idle, acme, total}},
      {5, {idle, acme, zeta, total}},
  };
  for (const Case& c : cases) {
    auto prop = wide_amounts();
    prop->set("SortBy", c.sort_by);
    EXPECT_EQ(rows_of(*summary(*prop)), c.expected) << "SortBy " << c.sort_by;
  }
}

TEST_F(InitialLedgerTest, SummaryWithACurrencyRoundsToItsScaleAndTotalsPerScale) {
  // The foreign amounts are given explicitly so they can test rounding. At scale 2, 1.235 shows as
  // 1.24 and 2.004 as 2.
  initial({.id = 1,
           .contact = 11,
           .bill_no = "U1",
           .occurred = "10",
           .amount = "10",
           .occurred_for = "1.235",
           .received_for = "0",
           .amount_for = "1.235",
           .currency = 2});
  initial({.id = 2,
           .contact = 12,
           .bill_no = "U2",
           .occurred = "10",
           .amount = "10",
           .occurred_for = "2.004",
           .received_for = "0",
           .amount_for = "2.004",
           .currency = 2});
  // This bill is in currency 1, so the CurrencyID 2 option leaves it out of Acme's sums.
  initial({.id = 3, .contact = 11, .bill_no = "L1", .occurred = "5", .amount = "5"});  // another currency
  auto prop = wide_amounts();
  // Selecting a currency adds the FCurrencyName, FCurrencyID and FAmountDecimal columns. The total
  // row has an empty name and id 0, but keeps decimals 2.
  prop->set("CurrencyID", 2);
  std::shared_ptr<Recordset> rs = summary(*prop);
  EXPECT_EQ(field_names(*rs),
            (std::vector<std::string>{"FNumber", "ItemName", "FCurrencyName", "FCurrencyID", "FAmountDecimal",
                                      "FItemClassID", "FComID", "FSumSort", "FOccAmountFor", "FMustReceiveAmountFor",
                                      "FReceiveAmountFor", "FInitAmountFor"}));
  EXPECT_EQ(rows_of(*rs), (std::vector<Row>{
                              {"01.001", "Zeta", "US dollar", "2", "2", "1", "12", "0", "2", "2", "0", "2"},
                              {"01.002", "Acme", "US dollar", "2", "2", "1", "11", "0", "1.24", "1.24", "0", "1.24"},
                              {"", "合计", "", "0", "2", "0", "0", "101", "3.24", "3.24", "0", "3.24"},
                          }));
}

// An empty option dictionary means the amount range 0..0. Acme's initial 100 falls outside it.
// Zeta's advance (received 8, shown as charged 8) has initial 0, so only Zeta stays.
TEST_F(InitialLedgerTest, SummaryDefaultsToTheAmountRangeZeroToZero) {
  initial({.id = 1, .contact = 11, .bill_no = "A1", .occurred = "100", .amount = "100"});
  initial({.id = 2,
           .contact = 12,
           .kind = 1000510,
           .bill_no = "Z1",
           .this_year = 1,
           .occurred = "0",
           .received = "8",
           .amount = "0"});
  Dictionary prop;
  EXPECT_EQ(rows_of(*summary(prop)),
            (std::vector<Row>{summary_row("01.001", "Zeta", "1", "12", "0", "0", "8", "0", "0"),
                              summary_row("", "合计", "0", "0", "101", "0", "8", "0", "0")}));
}

// The detail row of one initial document, local amounts (scale 2 of currency 1).
Row detail_row(const char* name, const char* number, const char* id, const char* kind, const char* caption,
               const char* bill_no, const char* date, const char* contact, const char* occurred, const char* charged,
               const char* received, const char* initial, const char* dept_number = "Null",
               const char* dept_name = "Null", const char* account_number = "Null", const char* account_name = "Null") {
  // The 29 detail columns. The contact name and number appear twice, the sort key is "0", and the
  // currency columns are fixed to currency 1 with 2 decimals.
  return {name,     number,  "0",     id,       kind,    number,         name,         dept_number, dept_name, "Null",
          "Null",   caption, bill_no, date,     "Null",  account_number, account_name, "Null",      contact,   "0",
          "人民币", "1",     "2",     occurred, charged, received,       initial,      "人民币",    "1"};
}
// A subtotal (sort 101) or the grand total (sort 9999).
Row total_row(const char* name, const char* number, const char* sort_key, const char* caption, const char* contact,
              const char* sort, const char* occurred, const char* charged, const char* received, const char* initial) {
  // Text columns of total rows are empty strings where document rows have Null, except the two
  // date-like columns. The contact column holds the grand total's 999999.
  return {name, number, sort_key, "0",     "0",  "", "",  "",  "",       "",      "",       caption, "", "Null", "Null",
          "",   "",     "",       contact, sort, "", "0", "2", occurred, charged, received, initial, "", "0"};
}

TEST_F(InitialLedgerTest, DetailListsDocumentsWithSubtotalsAndAGrandTotal) {
  two_contacts();
  // Contacts appear in number order, each with its documents followed by a "小计" subtotal of sort
  // 101. Acme's subtotal 50, 110, 30, 30 sums its two rows.
  const std::vector<Row> expected = {
      detail_row("Zeta", "01.001", "3", "1000520", "其他应收单", "Z1", "2023-12-01", "12", "20", "0", "0", "20", "D'1",
                 "Sales", "1122", "Receivables"),
      total_row("Zeta", "01.001", "101", "小计", "12", "101", "20", "0", "0", "20"),
      detail_row("Acme", "01.002", "1", "1000500", "销售普通发票", "A1", "2023-12-01", "11", "100", "100", "30", "70"),
      detail_row("Acme", "01.002", "2", "1000510", "预收单", "A2", "2023-12-02", "11", "-50", "10", "0", "-40"),
      total_row("Acme", "01.002", "101", "小计", "11", "101", "50", "110", "30", "30"),
      detail_row("Idle", "01.003", "4", "1000501", "销售增值税发票", "I1", "2023-12-01", "13", "0", "0", "0", "0"),
      total_row("Idle", "01.003", "101", "小计", "13", "101", "0", "0", "0", "0"),
      // The grand total carries the largest number and the largest name.
      total_row("Zeta", "01.003", "9999", "合计", "999999", "100", "70", "110", "30", "50"),
  };
  Dictionary prop;
  std::shared_ptr<Recordset> rs = detail(prop);
  // Checks the column count on its own first, so a layout change fails before the row comparison.
  ASSERT_EQ(rs->field_count(), 29u);
  EXPECT_EQ(rows_of(*rs), expected);

  // Filters with quotes in their values select by them.
  Dictionary by_department;
  // Only Zeta's document has department D'1. The listing shrinks to that row, its subtotal, and a
  // grand total of 20 whose number is now 01.001.
  by_department.set("DeptNoStart", "D'1");
  by_department.set("DeptNoEnd", "D'1");
  by_department.set("ItemNoStart", "01'");
  EXPECT_EQ(rows_of(*detail(by_department)),
            (std::vector<Row>{expected[0], expected[1],
                              total_row("Zeta", "01.001", "9999", "合计", "999999", "100", "20", "0", "0", "20")}));
}

TEST_F(InitialLedgerTest, TranslatedCaptionsWithApostrophesStayText) {
  two_contacts();
  // The registration makes the ledgers create ApostropheLoader for the loader's kProgId while the
  // registration object lives.
  ScopedRegistration loader(frame::ResourceLoader::kProgId, [] { return std::make_shared<ApostropheLoader>(); });
  auto prop = wide_amounts();
  // The summary still has Zeta, Acme and the total; only the total's name is translated.
  std::vector<Row> rows = rows_of(*summary(*prop, true, "en"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], summary_row("", "Grand total's", "0", "0", "101", "70", "110", "30", "50"));

  rows = rows_of(*detail(*prop, true, "en"));
  ASSERT_EQ(rows.size(), 8u);
  // In the detail, row 2 is Acme's invoice A1, row 4 is Acme's subtotal and row 7 is the grand
  // total. Column 11 holds the caption.
  EXPECT_EQ(rows[2][11], "Invoice's");
  EXPECT_EQ(rows[4][11], "Sub'total");
  EXPECT_EQ(rows[7][11], "Grand total's");
}

TEST_F(InitialLedgerTest, AccessIsCheckedAsTheGeneralAndTheSubsidiaryLedger) {
  ScopedRegistration security(frame::SecurityInfo::kProgId, [] { return std::make_shared<RecordingSecurity>(); });
  // The recorded list is static and survives earlier tests, so it is emptied before the four
  // calls.
  RecordingSecurity::checks().clear();
  Dictionary prop;
  summary(prop, true);
  detail(prop, true);
  summary(prop, false);
  detail(prop, false);
  // One check per call, in call order. The arp flag chooses object type 105 (true) or 114 (false).
  // The summary checks id 2 and the detail id 1, always with access 0x100000.
  EXPECT_EQ(RecordingSecurity::checks(),
            (std::vector<RecordingSecurity::Check>{
                {105, 2, 0x100000}, {105, 1, 0x100000}, {114, 2, 0x100000}, {114, 1, 0x100000}}));
}

}  // namespace
}  // namespace qomar::ledgers
