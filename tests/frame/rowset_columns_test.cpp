#include "frame/rowset_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation_error.h"

namespace qomar::frame {
namespace {

// Columns are found by name alike whether a few names have been looked up
// (scanned) or many (through the index built on the way): case ignored, the
// first of equal names, an unknown name an error naming it.
TEST(RowsetColumnsTest, LookupsGiveTheSameColumnsBeforeAndAfterTheIndexIsBuilt) {
  db::Rowset rowset;
  for (const char* name : {"FAmount", "FNAME", "FName", "FAmountFor"}) rowset.columns.push_back(db::Column{name});
  rowset.rows.push_back({db::Value{int64_t{1}}, db::Value{std::string("first")}, db::Value{std::string("second")},
                         db::Value{int64_t{2}}});
  const RowsetColumns c(rowset);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(c.index("famount"), 0U);
    EXPECT_EQ(c.index("FName"), 1U);
    EXPECT_EQ(c.text(0, "fname"), "first");
    EXPECT_EQ(c.integer(0, "FAMOUNTFOR"), 2);
    try {
      c.index("FAmountF");
      ADD_FAILURE() << "no error for an unknown column";
    } catch (const AutomationError& e) {
      EXPECT_NE(std::string(e.what()).find("no column named FAmountF"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace qomar::frame
