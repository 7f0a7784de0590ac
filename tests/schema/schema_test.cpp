/*
 * Tests the accounting schema on a fresh test database. Each listed table must take a row holding
 * only its primary key, with every other column left null. Keyed tables must reject a duplicate
 * key while keyless ones accept it. Chosen columns must report their SQL Server type, size or
 * scale, and views must show fixed column lists and rows drawn from their base tables. The table
 * list feeds both key tests through key_insert, which builds the insert, and query, which picks
 * the rowset out of a batch's results. Further tests check that a second schema creation fails and
 * that split_batches cuts scripts at GO lines.
 */
#include "schema/accounting_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/decimal_text.h"
#include "tests/support/test_database.h"

namespace qomar::schema {
namespace {

using db::Rowset;
using db::Value;
using testing::TestDatabase;

// One entry of the table list: columns is the count that select * must return, and the order of
// primary_key matters because key_insert gives the k-th key column the value k+1.
struct TableCase {
  const char* name;
  std::vector<const char*> primary_key;  // empty: no primary key
  size_t columns;
};

// Every table of the accounting database with its primary key and its number
// of columns.
const std::vector<TableCase>& tables() {
  // Built once as a function-local static; the first key test pins its length at 67, so adding or
  // removing an entry means changing that count too.
  static const std::vector<TableCase> kTables = {
      {"t_RP_SystemProfile", {"FCategory", "FKey"}, 3},
      {"t_SystemProfile", {"FCategory", "FKey"}, 3},
      {"t_PeriodDate", {"FYear", "FPeriod"}, 4},
      {"t_Item", {"FItemID"}, 6},
      {"t_ItemClass", {"FItemClassID"}, 2},
      {"t_Organization", {"FItemID"}, 8},
      {"t_Supplier", {"FItemID"}, 8},
      {"t_SubMessage", {"FInterID"}, 4},
      {"t_SonCompany", {"FItemID"}, 2},
      {"t_Credit", {}, 2},
      {"t_Currency", {"FCurrencyID"}, 6},
      {"t_Account", {"FAccountID"}, 4},
      {"t_Voucher", {"FVoucherID"}, 6},
      {"t_VoucherGroup", {"FGroupID"}, 2},
      {"t_VoucherEntry", {}, 2},
      {"t_ICItem", {"FItemID"}, 6},
      {"t_MeasureUnit", {"FMeasureUnitID"}, 5},
      {"t_AuxItem", {"FItemID"}, 2},
      {"t_RP_SystemEnum", {"FItemID"}, 2},
      {"t_rp_BillType", {"FID"}, 5},
      {"t_User", {"FUserID"}, 3},
      {"t_Group", {}, 2},
      {"t_ItemRight", {}, 3},
      {"t_UserItemClassRight", {}, 3},
      {"t_rpbilldeal", {}, 1},
      {"t_RP_Contact", {"FID"}, 36},
      {"t_RP_ContactBal",
       {"FRP", "FYear", "FPeriod", "FCustomer", "FDepartment", "FEmployee", "FCurrencyID", "FItemClassID",
        "FAccountID"},
       21},
      {"t_RP_Plan_AR", {}, 7},
      {"t_RP_Plan_AP", {}, 7},
      {"t_rp_newcheckinfo", {"FInterID"}, 22},
      {"t_rp_checkentry", {}, 19},
      {"t_rp_checkdetail", {}, 8},
      {"t_rp_begdata", {"FInterID"}, 24},
      {"t_rp_begdataentry", {"FInterID", "FEntryID"}, 15},
      {"t_rp_arpbill", {"FBillID"}, 24},
      {"t_rp_arpbillentry", {}, 9},
      {"t_rp_newreceivebill", {"FBillID"}, 27},
      {"t_rp_arbillofsh", {}, 13},
      {"t_RP_NewBadDebt", {"FDebtID"}, 9},
      {"t_rp_newbaddebtentry", {}, 7},
      {"t_rp_adjustRate", {}, 19},
      {"t_rp_AdjustRateEntry", {}, 6},
      {"t_rp_adjustaccount", {"FInterID"}, 16},
      {"t_RPContract", {"FContractID"}, 19},
      {"t_RPContractEntry", {"FEntryID"}, 14},
      {"ICSale", {"FInterID"}, 28},
      {"ICSaleEntry", {"FInterID", "FEntryID"}, 21},
      {"ICPurchase", {"FInterID"}, 28},
      {"ICPurchaseEntry", {"FInterID", "FEntryID"}, 21},
      {"ICStockBill", {"FInterID"}, 23},
      {"ICStockBillEntry", {"FInterID", "FEntryID"}, 10},
      {"icHookRelations", {}, 13},
      {"t_MakeVouchTemp", {}, 5},
      {"SEOrder", {"FInterID"}, 12},
      {"SEOrderEntry", {"FInterID", "FEntryID"}, 9},
      {"POOrder", {"FInterID"}, 11},
      {"POOrderEntry", {"FInterID", "FEntryID"}, 9},
      {"SEOutStock", {"FInterID"}, 2},
      {"SEOutStockEntry", {"FInterID", "FEntryID"}, 4},
      {"POInStock", {"FInterID"}, 4},
      {"POInStockEntry", {"FInterID", "FEntryID"}, 4},
      {"QMSaleCKReQuest", {"FInterID"}, 2},
      {"QMSaleCKReQuestEntry", {"FInterID", "FEntryID"}, 4},
      {"STInvoice", {"FInvoiceID"}, 7},
      {"STInvoiceDetail", {"FDetailID"}, 8},
      {"ICPurBill", {"FInvoiceID"}, 7},
      {"ICPurEntry", {"FInvoiceID", "FEntryID"}, 8},
  };
  return kTables;
}

// Returns the first result that is a rowset, skipping row-count results from earlier statements in
// the batch; with none it records a nonfatal failure and returns an empty Rowset, so the caller's
// size assertions fail instead of indexing into nothing.
Rowset query(TestDatabase& db, const std::string& sql) {
  auto results = db.execute(sql);
  for (auto& r : results)
    if (r.is_rowset) return r.rowset;
  ADD_FAILURE() << "no rowset from " << sql;
  return {};
}

// Sets only the key columns, numbering them from 1: t_rp_begdataentry gives "insert into
// t_rp_begdataentry (FInterID, FEntryID) values (1, 2)". A keyless table gets "default values".
// Running the same statement twice repeats the same key, which the duplicate test relies on.
std::string key_insert(const TableCase& t) {
  if (t.primary_key.empty()) return "insert into " + std::string(t.name) + " default values";
  std::string columns, values;
  for (size_t i = 0; i < t.primary_key.size(); ++i) {
    columns += (i ? ", " : "") + std::string(t.primary_key[i]);
    values += (i ? ", " : "") + std::to_string(i + 1);
  }
  return "insert into " + std::string(t.name) + " (" + columns + ") values (" + values + ")";
}

// All tables share one database, but each is read right after its own single insert, so the one
// row seen is always the key-only row just added.
TEST(AccountingSchema, EveryTableTakesARowWithOnlyItsKey) {
  TestDatabase db;
  ASSERT_EQ(tables().size(), 67u);
  for (const TableCase& t : tables()) {
    SCOPED_TRACE(t.name);
    auto inserted = db.execute(key_insert(t));
    // The insert is a single statement, so exactly one result with a row count of 1 is expected.
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].row_count, 1);

    Rowset rs = query(db, std::string("select * from ") + t.name);
    // A column count that differs from the list fails here before any value is compared.
    ASSERT_EQ(rs.columns.size(), t.columns);
    ASSERT_EQ(rs.rows.size(), 1u);
    size_t keys_seen = 0;
    for (size_t c = 0; c < rs.columns.size(); ++c) {
      const Value& v = rs.rows[0][c];
      bool is_key = false;
      for (size_t k = 0; k < t.primary_key.size(); ++k) {
        if (rs.columns[c].name == t.primary_key[k]) {
          is_key = true;
          ++keys_seen;
          // Text keys (FCategory, FKey) hold the number converted to text.
          const bool text = rs.columns[c].type == db::SqlType::VarChar;
          // The expected value comes from the key's position in the list, not the column's
          // position in the table, so a key listed as FInterID, FEntryID expects 1 and 2 whatever
          // the column order.
          EXPECT_EQ(v, text ? Value(std::to_string(k + 1)) : Value(static_cast<int64_t>(k + 1))) << rs.columns[c].name;
        }
      }
      if (!is_key) {
        // Every column outside the key must come back null, so no such column may carry a non-null
        // default.
        EXPECT_TRUE(db::is_null(v)) << rs.columns[c].name << " has a value nobody gave it";
      }
    }
    // Each listed key name must match a real column name, which catches a misspelled key in the
    // list.
    EXPECT_EQ(keys_seen, t.primary_key.size());
  }
}

// Each table's first insert always runs before its second, and the tables are distinct, so a throw
// can only come from the table's own repeated key. Keyless tables, including those filled with
// default values, must accept the same row twice.
TEST(AccountingSchema, PrimaryKeysRejectADuplicateAndOtherTablesDoNot) {
  TestDatabase db;
  for (const TableCase& t : tables()) {
    SCOPED_TRACE(t.name);
    // The result of the first insert is not checked here; the previous test covers it.
    db.execute(key_insert(t));
    if (t.primary_key.empty()) {
      // Line identities are not enforced, so fixtures may leave line numbers out.
      EXPECT_NO_THROW(db.execute(key_insert(t)));
    } else {
      EXPECT_THROW(db.execute(key_insert(t)), db::DbError);
    }
  }
}

// The condition 0>1 is always false, so only the column descriptions come back. size_or_scale is
// checked as a size for text types and as a scale for money and decimal; for other types it is
// ignored, which is why those cases hold 0. Views appear alongside tables.
TEST(AccountingSchema, ColumnsHaveTheirSqlServerTypes) {
  TestDatabase db;
  struct Case {
    const char* table;
    const char* column;
    db::SqlType type;
    int size_or_scale;  // characters of text, scale of decimals
  };
  const Case cases[] = {
      {"t_RP_Contact", "FAmount", db::SqlType::Money, 4},
      {"t_RP_Contact", "FExchangeRate", db::SqlType::Decimal, 10},
      {"t_RP_Contact", "FNumber", db::SqlType::VarChar, 255},
      {"t_RP_Contact", "FExplanation", db::SqlType::NVarChar, 255},
      {"t_RP_Contact", "FDate", db::SqlType::DateTime, 0},
      {"t_RP_Contact", "FRP", db::SqlType::SmallInt, 0},
      {"t_RP_Contact", "FCustomer", db::SqlType::Int, 0},
      {"t_Currency", "FOperator", db::SqlType::VarChar, 1},
      {"t_SystemProfile", "FKey", db::SqlType::VarChar, 50},
      {"vw_rp_companyinfo", "FRegion", db::SqlType::NVarChar, 255},
      {"vw_rp_companyinfo", "FMaxDebtAmount", db::SqlType::Money, 4},
      {"t_rpbegdata", "FRemainAmount", db::SqlType::Money, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    Rowset rs = query(db, std::string("select ") + c.column + " from " + c.table + " where 0>1");
    ASSERT_EQ(rs.columns.size(), 1u);
    EXPECT_EQ(rs.columns[0].type, c.type);
    if (c.type == db::SqlType::VarChar || c.type == db::SqlType::NVarChar) {
      EXPECT_EQ(rs.columns[0].size, c.size_or_scale);
    }
    if (c.type == db::SqlType::Money || c.type == db::SqlType::Decimal) {
      EXPECT_EQ(rs.columns[0].scale, c.size_or_scale);
    }
  }
}

// Column names are compared in order, and every view must be empty in a database that has the
// schema but no rows.
TEST(AccountingSchema, ViewsHaveTheirColumns) {
  TestDatabase db;
  struct ViewCase {
    const char* name;
    std::vector<std::string> columns;
  };
  const ViewCase views[] = {
      {"t_Department", {"FItemID", "FNumber", "FName"}},
      {"t_Emp", {"FItemID", "FNumber", "FName"}},
      {"vw_rp_companyinfo",
       {"FItemID", "FRegion", "FTrade", "FRegionNumber", "FTradeNumber", "FDepartment", "FEmployee", "FMaxDebtAmount",
        "FMaxDebtDays"}},
      {"t_RP_RPDetail", {"FOrgID", "FDate", "FAmount", "FAmountFor", "FRemainAmount", "FRemainAmountFor"}},
      {"t_rpbegdata", {"FID", "FRemainAmount", "FRemainAmountFor", "FFincDate", "FExplanation"}},
      {"t_rpbegdetail",
       {"FDetailID", "FInvoiceID", "FProductID", "FUnitID", "FPrice", "FQuantity", "FAmountIncludeTax",
        "FAmountIncludeTaxFor", "FContractEntryID", "FFincDate"}},
  };
  for (const ViewCase& v : views) {
    SCOPED_TRACE(v.name);
    Rowset rs = query(db, std::string("select * from ") + v.name);
    std::vector<std::string> names;
    for (const auto& c : rs.columns) names.push_back(c.name);
    EXPECT_EQ(names, v.columns);
    EXPECT_TRUE(rs.rows.empty());
  }
}

// The base rows go in as one batch of statements with no separators between them.
TEST(AccountingSchema, ViewsShowTheirBaseRows) {
  TestDatabase db;
  db.execute(
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (1, 1, '01', N'客户甲') "
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (2, 2, '02', N'销售部') "
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (3, 3, '03', N'张三') "
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (8, 8, '08', N'供应商乙') "
      "insert into t_SubMessage (FInterID, FID, FName) values (10, 'R1', N'华东') "
      "insert into t_SubMessage (FInterID, FID, FName) values (20, 'T1', N'制造') "
      "insert into t_Organization (FItemID, FRegionID, FTrade, FDepartment, FMaxDebtAmount) values (1, 10, 20, 2, "
      "5000) "
      "insert into t_Supplier (FItemID, FRegionID, FMaxDebtDays) values (8, 10, 30) "
      "insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FRemainAmount) values (100, '2005-03-31', 10.5, 4) "
      "insert into t_RP_Plan_AP (FOrgID, FDate, FAmount, FRemainAmount) values (200, '2005-04-30', 7, 7) "
      "insert into t_rp_begdata (FInterID, FAmount, FAmountFor, FFincDate, FExplanation) "
      "  values (5, 99.5, 12, '2004-12-31', N'期初') "
      "insert into t_RPContractEntry (FEntryID, FDetailID) values (70, 700) "
      "insert into t_rp_begdataentry (FInterID, FEntryID, FProductID, FAmount, FEntryID_SRC) values (5, 6, 40, 33, "
      "70)");

  Rowset dept = query(db, "select FItemID, FName from t_Department");
  ASSERT_EQ(dept.rows.size(), 1u);
  // t_Department and t_Emp each show one of the four items: the one whose ID and class are both 2
  // and the one whose ID and class are both 3.
  EXPECT_EQ(dept.rows[0][1], Value(std::string("销售部")));
  Rowset emp = query(db, "select FItemID from t_Emp");
  ASSERT_EQ(emp.rows.size(), 1u);
  EXPECT_EQ(emp.rows[0][0], Value(int64_t{3}));

  // The view is queried as vw_rp_Companyinfo although it is declared vw_rp_companyinfo, so name
  // lookup must ignore case.
  Rowset company = query(db,
                         "select FItemID, FRegion, FTrade, FRegionNumber, FTradeNumber, FDepartment, FMaxDebtAmount, "
                         "FMaxDebtDays from vw_rp_Companyinfo order by FItemID");
  ASSERT_EQ(company.rows.size(), 2u);
  // Customer 1 turns region 10 and trade 20 into the names and FID codes of those t_SubMessage
  // rows, and its money value 5000 reads back at scale 4 as "5000.0000".
  EXPECT_EQ(company.rows[0][1], Value(std::string("华东")));
  EXPECT_EQ(company.rows[0][2], Value(std::string("制造")));
  EXPECT_EQ(company.rows[0][3], Value(std::string("R1")));
  EXPECT_EQ(company.rows[0][4], Value(std::string("T1")));
  EXPECT_EQ(company.rows[0][5], Value(int64_t{2}));
  EXPECT_EQ(db::decimal_to_string(std::get<db::Decimal>(company.rows[0][6])), "5000.0000");
  EXPECT_EQ(company.rows[1][0], Value(int64_t{8}));
  // Supplier 8 has no trade, so FTrade is null, yet its FMaxDebtDays of 30 comes through.
  EXPECT_TRUE(db::is_null(company.rows[1][2]));
  EXPECT_EQ(company.rows[1][7], Value(int64_t{30}));

  // The view holds receivable plan rows (FOrgID 100) and payable plan rows (FOrgID 200) in one
  // result.
  Rowset plans = query(db, "select FOrgID, FRemainAmount from t_RP_RPDetail order by FOrgID");
  ASSERT_EQ(plans.rows.size(), 2u);
  EXPECT_EQ(plans.rows[0][0], Value(int64_t{100}));
  EXPECT_EQ(plans.rows[1][0], Value(int64_t{200}));

  // The older initial-data names show the same rows under their own keys.
  Rowset beg = query(db, "select FID, FRemainAmount, FRemainAmountFor, FFincDate from t_rpbegdata");
  ASSERT_EQ(beg.rows.size(), 1u);
  EXPECT_EQ(beg.rows[0][0], Value(int64_t{5}));
  // FID is the head row's FInterID 5, and FRemainAmount is its FAmount of 99.5 shown at money
  // scale.
  EXPECT_EQ(db::decimal_to_string(std::get<db::Decimal>(beg.rows[0][1])), "99.5000");
  EXPECT_EQ(beg.rows[0][3], Value(db::DateTime{2004, 12, 31}));
  // FDetailID and FInvoiceID are the entry's FEntryID 6 and FInterID 5. FContractEntryID 700 is
  // found by following FEntryID_SRC 70 to the contract entry whose FEntryID is 70. FFincDate is
  // the head row's date.
  Rowset lines = query(db, "select FDetailID, FInvoiceID, FProductID, FContractEntryID, FFincDate from t_rpbegdetail");
  ASSERT_EQ(lines.rows.size(), 1u);
  EXPECT_EQ(lines.rows[0][0], Value(int64_t{6}));
  EXPECT_EQ(lines.rows[0][1], Value(int64_t{5}));
  EXPECT_EQ(lines.rows[0][3], Value(int64_t{700}));
  EXPECT_EQ(lines.rows[0][4], Value(db::DateTime{2004, 12, 31}));
}

// The default TestDatabase already holds the schema, so a second creation must throw DbError with
// native error 2714; finishing without a throw fails the test.
TEST(AccountingSchema, CreatingItTwiceFailsWithObjectExists) {
  TestDatabase db;
  try {
    create_accounting_schema(db.connection());
    FAIL() << "created twice";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.native_error(), 2714);
  }
}

// A GO line matches in any case, may have spaces, tabs or a trailing carriage return around it,
// and never yields an empty batch. A count after GO repeats the batch that many times.
TEST(SplitBatches, SplitsAtLinesHoldingOnlyGo) {
  struct Case {
    const char* script;
    std::vector<std::string> batches;
  };
  const Case cases[] = {
      {"create table a (x int)\nGO\ncreate view v as select x from a\ngo\n",
       {"create table a (x int)\n", "create view v as select x from a\n"}},
      {"select 1\n  Go  \r\nselect 2", {"select 1\n", "select 2"}},
      // GO as part of a line, or a word starting with it, is text.
      {"select 'GO' as go\ngoto_label:\nselect 3\n", {"select 'GO' as go\ngoto_label:\nselect 3\n"}},
      {"GO\n\nGO\nselect 4\nGO", {"select 4\n"}},
      {"", {}},
      // A count repeats the batch; a word after GO leaves the line as text.
      {"insert t values (1)\ngo 3\nselect 5\n",
       {"insert t values (1)\n", "insert t values (1)\n", "insert t values (1)\n", "select 5\n"}},
      {"select 6\n\tGO\t2 \n", {"select 6\n", "select 6\n"}},
      {"select 7\ngo on\n", {"select 7\ngo on\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(split_batches(c.script), c.batches);
  }
  // A count of 0, a count of 100001 and a count too large for a 64-bit integer must each throw
  // std::invalid_argument.
  for (const char* refused : {"select 1\nGO 0\n", "select 1\ngo 100001\n", "select 1\ngo 99999999999999999999\n"}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(split_batches(refused), std::invalid_argument);
  }
}

}  // namespace
}  // namespace qomar::schema
