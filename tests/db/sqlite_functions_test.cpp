// Registration and the catalog functions behind the engine's existence tests
// ("if exists (select * from sysobjects where id = object_id(...) ...)").
#include "tests/db/sqlite_functions_fixture.h"

namespace qomar::db::sqlite::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The catalog is built the way the engine uses it. A temp view named sysobjects shows each table
// and view of main.sqlite_master with its rowid as id and its type as xtype, so SQL Server
// existence tests run against it unchanged.
class CatalogTest : public SqliteFunctionsTest {
 protected:
  void SetUp() override {
    SqliteFunctionsTest::SetUp();
    exec("create table tmpArGroupGenLdg (FLngYear int)");
    exec("create view vw_rp_companyinfo as select 1 as FID");
    // The # table lives in the temp schema. The sysobjects view reads only main.sqlite_master, so
    // this table never appears there.
    exec("create temp table \"#TTempGenTable\" (FLngYear int)");
    exec(
        "create temp view sysobjects as select rowid as id, name, type as xtype from main.sqlite_master "
        "where type in ('table', 'view')");
  }
  // The rowid of the table's catalog row, as text: the value every successful object_id case below
  // must equal.
  std::string table_id() { return text_of("rowid from main.sqlite_master where name = 'tmpArGroupGenLdg'"); }
};

TEST_F(CatalogTest, ObjectIdReadsNamesInEveryFormTheEngineWrites) {
  const std::string id = table_id();
  // If the table were missing, id would be "NULL" and the lookups expected to succeed would pass
  // even when they failed.
  ASSERT_NE(id, "NULL");
  const struct {
    const char* expression;
    std::string expected;
  } cases[] = {
      {"object_id('tmpArGroupGenLdg')", id},
      {"object_id('[dbo].[tmpArGroupGenLdg]')", id},
      {"object_id('dbo.TMPARGROUPGENLDG')", id},
      {"object_id('N''[dbo].[tmpArGroupGenLdg]''')", id},
      {"object_id(' [tmpArGroupGenLdg] ')", id},
      {"object_id('[dbo].[#TTempGenTable]')", "NULL"},  // a # table is not in the user database
      {"object_id('#TTempGenTable')", "NULL"},
      {"object_id('no_such_table')", "NULL"},
      {"object_id(NULL)", "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(c.expression), c.expected) << c.expression;
  EXPECT_NE(text_of("object_id('vw_rp_companyinfo')"), "NULL");
}

// 1 for a table, 0 for a view, and NULL both for an unknown id and for a property other than
// IsUserTable.
TEST_F(CatalogTest, ObjectPropertyIsUserTable) {
  EXPECT_EQ(text_of("objectproperty(object_id('tmpArGroupGenLdg'), 'IsUserTable')"), "1");
  EXPECT_EQ(text_of("objectproperty(object_id('vw_rp_companyinfo'), 'isusertable')"), "0");
  EXPECT_EQ(text_of("objectproperty(987654, 'IsUserTable')"), "NULL");
  EXPECT_EQ(text_of("objectproperty(object_id('tmpArGroupGenLdg'), 'IsProcedure')"), "NULL");
}

TEST_F(CatalogTest, ExistenceTestsSeeCreatesAndDrops) {
  const std::string test =
      "count(*) from sysobjects where id = object_id('[dbo].[tmpArGroupGenLdg]') "
      "and objectproperty(id, 'IsUserTable') = 1";
  EXPECT_EQ(text_of(test), "1");
  exec("drop table tmpArGroupGenLdg");
  // After the drop the same query counts 0: the test follows the catalog as it is at each call.
  EXPECT_EQ(text_of(test), "0");
  EXPECT_EQ(text_of("count(*) from sysobjects where id = object_id('[dbo].[#TTempGenTable]')"), "0");
}

// This test uses a handle of its own rather than the fixture's. sqlite3_prepare_v2 already fails
// for an unknown function, a wrong argument count or an unknown collation, so preparing each call
// without stepping checks every registered name and arity.
TEST(Registration, EveryFunctionIsThere) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
  ASSERT_EQ(register_tsql_functions(handle), SQLITE_OK);
  const char* calls[] = {
      "tsql_div(1, 2)",
      "tsql_add(1, 2)",
      "tsql_to_int(1)",
      "tsql_to_bit(1)",
      "tsql_xcast(1, 0, 2, 18)",
      "tsql_xcast(1, 0, 2, 18, 'int')",
      "tsql_xarith(1, 1, 0, 1, 0, 0, 18)",
      "tsql_xneg(1, 18)",
      "tsql_xabs(1, 18)",
      "tsql_xround(1, 2, 1, 0, 18)",
      "tsql_xreal(1, 2)",
      "tsql_xint(1, 2, 32, 0)",
      "tsql_xstr(1, 2, 2, -1)",
      "tsql_sum_money(1)",
      "tsql_sum_wide(1)",
      "tsql_to_float(1)",
      "tsql_to_datetime('')",
      "tsql_to_smalldatetime('')",
      "tsql_to_datetime('', 103)",
      "tsql_to_date('')",
      "tsql_to_date('', 103)",
      "tsql_to_real(1)",
      "tsql_to_varchar(1, 2)",
      "tsql_to_nvarchar(1, 2)",
      "tsql_cast_varchar(1, 2)",
      "tsql_cast_nvarchar(1, 2)",
      "tsql_str(1)",
      "tsql_str(1, 2)",
      "tsql_coerce(1, '1')",
      "tsql_compare_text('a', 'b')",
      "charindex('a', 'b')",
      "charindex('a', 'b', 1)",
      "year('')",
      "month('')",
      "day('')",
      "object_id('x')",
      "object_id('x', 'U')",
      "object_name(1)",
      "tsql_isdate('x')",
      "tsql_replicate('x', 1, 8000)",
      "tsql_datetimefromparts(1, 1, 1, 1, 1, 1, 1)",
      "objectproperty(1, 'IsUserTable')",
      "sum(1)",
      "'a' collate TSQL_CI",
  };
  for (const char* call : calls) {
    sqlite3_stmt* statement = nullptr;
    // The statement is only prepared, never stepped, so argument values that would raise an error
    // at run time cannot fail this check.
    EXPECT_EQ(sqlite3_prepare_v2(handle, (std::string("select ") + call).c_str(), -1, &statement, nullptr), SQLITE_OK)
        << call << ": " << sqlite3_errmsg(handle);
    sqlite3_finalize(statement);
  }
  sqlite3_close(handle);
}

}  // namespace
}  // namespace qomar::db::sqlite::testing
