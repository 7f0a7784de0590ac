// Recordsets against the embedded database: rows written through a table view
// keep the column defaults of the columns left out, and query results stay
// readable after their connection is closed.
#include <gtest/gtest.h>

#include "platform/recordset.h"
#include "tests/support/test_database.h"

namespace qomar {
namespace {

TEST(RecordsetDatabaseTest, TableViewInsertsLetColumnDefaultsApply) {
  testing::TestDatabase database(testing::TestDatabase::Schema::Empty);
  database.execute(
      "create table tmpArGroupAgeLdg (FNumber nvarchar(80) null, FAmount money null, "
      "FSonCompany nvarchar(80) not null default(''), FSumSort int not null default(0))");
  {
    auto cn = database.connect();
    auto rs = Recordset::open_table(*cn, "select * from tmpArGroupAgeLdg where 0>1 ");
    EXPECT_EQ(rs->field(rs->field_index("FAmount")).type, FieldType::Currency);
    rs->add_new();
    rs->set_value("FNumber", "01.001");
    rs->set_value("FAmount", Currency::parse("12345678.9999"));
    rs->add_new();
    rs->set_value("FNumber", "01.002");
    rs->update();
    cn->execute(" update tmpArGroupAgeLdg set FSonCompany='Branch' where FSonCompany='' ");
  }
  auto cn = database.connect();
  auto results = cn->execute("select FNumber, FAmount, FSonCompany, FSumSort from tmpArGroupAgeLdg order by FNumber");
  cn->close();
  cn.reset();
  auto rs = Recordset::from_rowset(results.at(0).rowset);
  ASSERT_EQ(rs->record_count(), 2);
  EXPECT_EQ(rs->value("FAmount").to_string(), "12345678.9999");
  EXPECT_EQ(rs->value("FSonCompany").to_string(), "Branch");
  EXPECT_EQ(rs->value("FSumSort").to_long(), 0);
  rs->move_next();
  EXPECT_EQ(rs->value("FNumber").to_string(), "01.002");
  EXPECT_TRUE(rs->value("FAmount").is_null());
  EXPECT_EQ(rs->value("FSonCompany").to_string(), "Branch");
}

}  // namespace
}  // namespace qomar
