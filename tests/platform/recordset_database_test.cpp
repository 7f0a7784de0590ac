// Recordsets against the embedded database: rows written through a table view
// keep the column defaults of the columns left out, keep their order whichever
// columns each assigns and whatever their fields' kinds, and a refused row
// leaves the rows before it; query results stay readable after their
// connection is closed.
#include <gtest/gtest.h>

#include "platform/recordset.h"

#include <string>
#include <vector>
#include "tests/support/test_database.h"

namespace qomar {
namespace {

// Two rows are written through a table view that assigns only FNumber and FAmount, and the columns
// left out must come back with their declared defaults.
TEST(RecordsetDatabaseTest, TableViewInsertsLetColumnDefaultsApply) {
  testing::TestDatabase database(testing::TestDatabase::Schema::Empty);
  database.execute(
      "create table tmpArGroupAgeLdg (FNumber nvarchar(80) null, FAmount money null, "
      "FSonCompany nvarchar(80) not null default(''), FSumSort int not null default(0))");
  {
    auto cn = database.connect();
    // The where clause 0>1 selects no rows, so the view opens empty but still carries the table's
    // columns, and the money column maps to Currency.
    auto rs = Recordset::open_table(*cn, "select * from tmpArGroupAgeLdg where 0>1 ");
    EXPECT_EQ(rs->field(rs->field_index("FAmount")).type, FieldType::Currency);
    rs->add_new();
    rs->set_value("FNumber", "01.001");
    rs->set_value("FAmount", Currency::parse("12345678.9999"));
    // The second add_new saves the first row, which is still pending, before it starts the next
    // one.
    rs->add_new();
    rs->set_value("FNumber", "01.002");
    // update saves the second row; it never assigns FAmount, so that column stays null.
    rs->update();
    // This statement matches only rows whose FSonCompany holds the empty default, so both rows
    // reading 'Branch' shows that each received the default.
    cn->execute(" update tmpArGroupAgeLdg set FSonCompany='Branch' where FSonCompany='' ");
  }
  auto cn = database.connect();
  auto results = cn->execute("select FNumber, FAmount, FSonCompany, FSumSort from tmpArGroupAgeLdg order by FNumber");
  // The connection is closed and released before the rows are wrapped, so the reads below rely
  // only on the returned rowset.
  cn->close();
  cn.reset();
  auto rs = Recordset::from_rowset(results.at(0).rowset);
  // Rows are ordered by FNumber, so the first is "01.001", which carries the assigned amount, and
  // its FSumSort shows the default 0.
  ASSERT_EQ(rs->record_count(), 2);
  EXPECT_EQ(rs->value("FAmount").to_string(), "12345678.9999");
  EXPECT_EQ(rs->value("FSonCompany").to_string(), "Branch");
  EXPECT_EQ(rs->value("FSumSort").to_long(), 0);
  rs->move_next();
  EXPECT_EQ(rs->value("FNumber").to_string(), "01.002");
  EXPECT_TRUE(rs->value("FAmount").is_null());
  EXPECT_EQ(rs->value("FSonCompany").to_string(), "Branch");
}

// The rows' texts in the order the table holds them.
std::vector<std::string> stored_rows(testing::TestDatabase& database, const std::string& select) {
  auto cn = database.connect();
  // Only the first result of the batch is read.
  auto rs = Recordset::from_rowset(cn->execute(select).at(0).rowset);
  std::vector<std::string> rows;
  for (; !rs->eof(); rs->move_next()) {
    std::string row;
    // Fields are joined with '|' and a null becomes empty text, so in the expected strings a null
    // and an empty string look the same.
    for (size_t i = 0; i < rs->field_count(); ++i)
      row += (i ? "|" : "") + (rs->value(i).is_null() ? std::string() : rs->value(i).to_string());
    rows.push_back(row);
  }
  return rows;
}

// Six rows each assign a different set of columns and field kinds, and they must still read back
// in the order they were added.
TEST(RecordsetDatabaseTest, TableViewRowsKeepTheirOrderWhateverColumnsTheyAssign) {
  testing::TestDatabase database(testing::TestDatabase::Schema::Empty);
  database.execute(
      "create table tmpArGroupGenLdg (FNumber varchar(20) null, FYear int null, FAmount money null, "
      "FRate float null, FSonCompany varchar(20) not null default('none'))");
  {
    auto cn = database.connect();
    auto rs = Recordset::open_table(*cn, "select * from tmpArGroupGenLdg where 0>1 ");
    // Each call writes one whole row. An empty Variant leaves its column unassigned, while
    // Variant::null(), as in row f, assigns an explicit null.
    const auto add = [&rs](const char* number, Variant year, Variant amount, Variant rate) {
      rs->add_new();
      rs->set_value("FNumber", number);
      if (!year.is_empty()) rs->set_value("FYear", std::move(year));
      if (!amount.is_empty()) rs->set_value("FAmount", std::move(amount));
      if (!rate.is_empty()) rs->set_value("FRate", std::move(rate));
      rs->update();
    };
    add("a", Variant(int32_t{2026}), Variant(Currency::parse("1.5")), Variant());
    add("b", Variant(int32_t{2027}), Variant(Currency::parse("-2.25")), Variant());
    add("c", Variant(), Variant(Currency::parse("3")), Variant());               // other columns
    add("d", Variant(int32_t{2028}), Variant(), Variant(0.5));                   // a double field
    add("e", Variant(int32_t{2029}), Variant(Currency::parse("4")), Variant());  // the first columns again
    add("f", Variant(int32_t{2030}), Variant::null(), Variant());
    // update_batch runs after every row has had its own update.
    rs->update_batch();
  }
  // No row assigns FSonCompany, so every row shows the default 'none'; the rows are expected in
  // insertion order even though the query has no order by.
  EXPECT_EQ(stored_rows(database, "select FNumber, FYear, FAmount, FRate, FSonCompany from tmpArGroupGenLdg"),
            (std::vector<std::string>{"a|2026|1.5||none", "b|2027|-2.25||none", "c||3||none", "d|2028||0.5|none",
                                      "e|2029|4||none", "f|2030|||none"}));
}

TEST(RecordsetDatabaseTest, ARefusedTableViewRowRaisesAtItsUpdateAndLeavesTheRowsBefore) {
  testing::TestDatabase database(testing::TestDatabase::Schema::Empty);
  // The primary key on FNumber makes the database refuse a second "01".
  database.execute("create table tmpArGroupAgeLdg (FNumber varchar(5) not null primary key, FDays int null)");
  auto cn = database.connect();
  auto rs = Recordset::open_table(*cn, "select * from tmpArGroupAgeLdg where 0>1 ");
  rs->add_new();
  rs->set_value("FNumber", "01");
  rs->set_value("FDays", int32_t{30});
  rs->update();
  rs->add_new();
  rs->set_value("FNumber", "01");  // a duplicate key
  rs->set_value("FDays", int32_t{60});
  // The refused row raises db::DbError at its own update, not later at update_batch.
  EXPECT_THROW(rs->update(), db::DbError);
  // The refused row stays pending with its values, so changing only its key and updating again
  // saves it with FDays 60.
  rs->set_value("FNumber", "02");
  rs->update();
  rs->update_batch();
  // The row saved before the refusal is still stored.
  EXPECT_EQ(stored_rows(database, "select FNumber, FDays from tmpArGroupAgeLdg"),
            (std::vector<std::string>{"01|30", "02|60"}));
}

}  // namespace
}  // namespace qomar
