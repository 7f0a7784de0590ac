/*
 * Tests clsStmt::GetCur against the fixture database, both called directly and late bound through
 * the registry's progid. Each test seeds t_Currency with run() batches and then reads the returned
 * recordset; currency_names walks it from the first record to eof, collecting FName. The
 * expectations cover ordering by FCurrencyID, the dropping of ids at or below zero, the full
 * column set, the context vote, and how argument and database failures reach a caller as
 * automation errors.
 */
#include "classes/cls_stmt.h"

#include "platform/registry.h"
#include "tests/classes/classes_fixture.h"

namespace qomar::classes {
namespace {

// Moves to the first record before walking, so a recordset that has already been read to the end
// still yields every name.
std::vector<std::string> currency_names(Recordset& currencies) {
  std::vector<std::string> names;
  for (currencies.move_first(); !currencies.eof(); currencies.move_next()) {
    names.push_back(currencies.value("FName").to_string());
  }
  return names;
}

class GetCurTest : public ClassesTest {};

TEST_F(GetCurTest, ListsEveryCurrencyAboveZeroById) {
  // Ids 3, 2, 0 and -1 go in out of order. The expected list is 人民币 from the initial rows, then
  // Euro (2), then Dollar (3). So rows 0 and -1 are dropped, and the order follows the id rather
  // than the insertion order.
  run("insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (3, 'USD', 'Dollar', 2)\n"
      "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (2, 'EUR', 'Euro', 2)\n"
      "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (0, 'ALL', 'All', 2)\n"
      "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (-1, 'X', 'Negative', 2)\n");
  clsStmt statement;
  auto currencies = statement.GetCur(descriptor(1));
  EXPECT_EQ(currency_names(*currencies), (std::vector<std::string>{"人民币", "Euro", "Dollar"}));
  EXPECT_TRUE(currencies->has_field("FScale")) << "every column of t_Currency";
  // A successful call leaves the object context's vote at Complete.
  EXPECT_EQ(ObjectContext::current().vote(), ObjectContext::Vote::Complete);
}

TEST_F(GetCurTest, OnlyTheBaseEntryGivesAnEmptyList) {
  // With every row deleted except id 0, the list is empty, so id 0 is never listed.
  run("delete from t_Currency\n"
      "insert into t_Currency (FCurrencyID, FNumber, FName) values (0, 'ALL', 'All')");
  clsStmt statement;
  EXPECT_EQ(statement.GetCur(descriptor(1))->record_count(), 0);
}

TEST_F(GetCurTest, NeedsNoRight) {
  clsStmt statement;
  // User 2 still gets the one currency of the initial rows, so GetCur checks no right.
  EXPECT_EQ(statement.GetCur(descriptor(2))->record_count(), 1);
}

TEST_F(GetCurTest, LateBoundCallThroughTheRegistry) {
  auto object = Registry::instance().create("qomarLedger.clsStmt");
  std::vector<Variant> args = {Variant(descriptor(1))};
  // The late-bound method name matches regardless of case: "getcur" reaches GetCur.
  EXPECT_EQ(object->invoke("getcur", args).to_recordset()->record_count(), 1);
  std::vector<Variant> none;
  // An empty argument list raises kParamNotOptional instead of calling with some default
  // descriptor.
  EXPECT_EQ(raised_error([&] { object->invoke("GetCur", none); }).number(), hresult::kParamNotOptional);
}

TEST_F(GetCurTest, DatabaseErrorReachesALateBoundCallerAsAnAutomationError) {
  // Dropping the table makes the query itself fail inside the call.
  run("drop table t_Currency");
  auto object = Registry::instance().create("qomarLedger.clsStmt");
  std::vector<Variant> args = {Variant(descriptor(1))};
  AutomationError error = raised_error([&] { object->invoke("GetCur", args); });
  EXPECT_EQ(error.number(), db::kErrorInCommand);
  EXPECT_NE(error.description().find("t_currency"), std::string::npos) << error.description();
}

}  // namespace
}  // namespace qomar::classes
