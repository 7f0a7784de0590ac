/*
 * Tests DataAccess in three calls. IsUsed tells whether a user has row-access rules.
 * GetRowAccessInfo2 gathers the access info for a list of tables. GetAccessDataSQL turns that info
 * plus bill links into From and Where fragments; answer_for runs the last two in that order. SetUp
 * lets user 5 see departments 11 and 12 and adds contacts in departments 11, 13 and 12. Splicing
 * the answer into a query should therefore keep only contacts 1 and 3.
 */
#include "components/data_access.h"

#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

// Builds a Dictionary of text values from key/value pairs.
std::shared_ptr<Dictionary> entry(std::initializer_list<std::pair<const char*, const char*>> fields) {
  auto dictionary = Dictionary::create();
  for (const auto& [key, value] : fields) dictionary->set(key, Variant(value));
  return dictionary;
}

std::shared_ptr<Vector> table_list() {
  auto tables = Vector::create();
  // Each table entry is a dictionary holding only its Table name.
  for (const char* table : {"t_department", "t_emp", "t_item", "t_currency"}) tables->add(entry({{"Table", table}}));
  return tables;
}

// Each link joins a data table, by alias and column, to a column of the bill alias. bill_alias
// goes into both links, so a test can pass a malformed name.
std::shared_ptr<Vector> link_list(const char* bill_alias = "v1") {
  auto links = Vector::create();
  links->add(entry({{"DataTable", "t_Department"},
                    {"DataTableAs", "t11"},
                    {"DataCol", "FItemID"},
                    {"BillTableAs", bill_alias},
                    {"BillCol", "FDepartment"}}));
  links->add(entry({{"DataTable", "t_currency"},
                    {"DataTableAs", "t14"},
                    {"DataCol", "FCurrencyID"},
                    {"BillTableAs", bill_alias},
                    {"BillCol", "FCurrencyID"}}));
  return links;
}

// User 5 may see departments 11 and 12 only; user 6 has no rules.
class DataAccessTest : public ComponentTest {
 protected:
  void SetUp() override {
    run("insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (5, 't_department', 11)\n"
        "insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (5, 't_department', 12)\n"
        "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (11, 2, 'D1', 'Sales')\n"
        "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (12, 2, 'D2', 'Service')\n"
        "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (13, 2, 'D3', 'Finance')\n"
        "insert into t_Currency (FCurrencyID, FNumber, FName) values (1, 'RMB', 'RMB')\n"
        "insert into t_RP_Contact (FID, FDepartment, FCurrencyID) values (1, 11, 1)\n"
        "insert into t_RP_Contact (FID, FDepartment, FCurrencyID) values (2, 13, 1)\n"
        "insert into t_RP_Contact (FID, FDepartment, FCurrencyID) values (3, 12, 1)\n");
  }

  std::shared_ptr<Dictionary> answer_for(int user_id, Vector& links) {
    auto tables = table_list();
    // The user id is passed twice: inside the descriptor and as the int16 user argument.
    Variant info = access_.GetRowAccessInfo2(descriptor(user_id), static_cast<int16_t>(user_id), *tables);
    return access_.GetAccessDataSQL(links, info);
  }

  DataAccess access_;
};

TEST_F(DataAccessTest, RowAccessAppliesToUsersWithRules) {
  EXPECT_TRUE(access_.IsUsed(descriptor(5), 5));
  EXPECT_FALSE(access_.IsUsed(descriptor(6), 6));
}

TEST_F(DataAccessTest, AnswerRestrictsOnlyTheRuledTables) {
  auto links = link_list();
  auto answer = answer_for(5, *links);
  // Only t_Department, which has rules, gets a join; t_currency has none and is left out.
  EXPECT_EQ(answer->get("From").to_string(), " inner join t_Department t11 on t11.FItemID=v1.FDepartment ");
  EXPECT_EQ(answer->get("Where").to_string(),
            "t11.FItemID in (select ar.FAllowedID from t_RowAccessRule ar where ar.FUserID=5 and "
            "ar.FTableName='t_department')");
}

TEST_F(DataAccessTest, AnswerSplicedIntoAReportKeepsOnlyTheAllowedRows) {
  auto links = link_list();
  auto answer = answer_for(5, *links);
  // The fragments go after the FROM table and inside "where 1=1 and (...)", as a report would
  // place them; back() takes the rowset of the batch's last statement.
  const db::Rowset rows = db_.execute("select v1.FID from t_RP_Contact v1" + answer->get("From").to_string() +
                                      " where 1=1 and (" + answer->get("Where").to_string() + ") order by v1.FID")
                              .back()
                              .rowset;
  // Contact 2, in department 13, is filtered out.
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(std::get<int64_t>(rows.rows[0][0]), 1);
  EXPECT_EQ(std::get<int64_t>(rows.rows[1][0]), 3);
}

TEST_F(DataAccessTest, UserWithoutRulesGetsAnEmptyAnswer) {
  auto links = link_list();
  auto answer = answer_for(6, *links);
  // Without rules, both fragments come back as empty text.
  EXPECT_EQ(answer->get("From").to_string(), "");
  EXPECT_EQ(answer->get("Where").to_string(), "");
}

TEST_F(DataAccessTest, LinkNamesMustBePlainNames) {
  // The alias carries extra SQL after the name. It is refused with kInvalidArgument naming
  // BillTableAs instead of being spliced into the join.
  auto links = link_list("v1 on 1=1 --");
  AutomationError error = raised_error([&] { answer_for(5, *links); });
  EXPECT_EQ(error.number(), hresult::kInvalidArgument);
  EXPECT_NE(error.description().find("BillTableAs"), std::string::npos);
}

}  // namespace
}  // namespace qomar::components
