/*
 * Covers row access. MakeRowAccessRequest builds table and link lists for a bill alias, and
 * GetRowAccess hands them to the registered DataAccess. It returns a Dictionary whose NeedAccess,
 * From and Where are read by RowAccessFrom and RowAccessWhere. DataAccessDouble records the user
 * id it was asked about, the tables it received and each link flattened to text, and it answers
 * with configurable From and Where text, a thrown error, or nothing. AccessData takes the same
 * path starting from a data source pointer. A last test drops a temp table on a connection whose
 * drop fails.
 */
#include "frame/row_access.h"

#include <gtest/gtest.h>

#include "frame/temp_table.h"
#include "platform/automation_error.h"
#include "tests/frame/doubles.h"
#include "tests/frame/frame_test_support.h"

namespace qomar::frame {
namespace {

using testing::data_source_for;
using testing::Double;
using testing::FakeConnection;
using testing::Registered;
using testing::SecurityDouble;

struct DataAccessDouble : Double<DataAccess> {
  bool used = true;
  std::string from = " inner join t_Department t11 on t11.FItemID=c.FDepartment";
  std::string where = "t13.FNumber='01' or t13.FNumber='02'";
  std::optional<AutomationError> failure;  // raised by GetAccessDataSQL
  bool answer_nothing = false;
  // Set by IsUsed to the user id it was asked about.
  int16_t asked_user = 0;
  // The "Table" entry of each GetRowAccessInfo2 list item, in list order.
  std::vector<std::string> tables;
  // Each link's DataTable, DataTableAs, DataCol, BillTableAs and BillCol joined by single spaces,
  // e.g. "t_Department t11 FItemID c FDepartment".
  std::vector<std::string> links;

  bool IsUsed(const std::string&, int16_t user_id) override {
    asked_user = user_id;
    return used;
  }
  Variant GetRowAccessInfo2(const std::string&, int16_t, Vector& list) override {
    // The list's indexes run from first_index to last_index inclusive.
    for (std::size_t i = list.first_index(); i <= list.last_index(); ++i) {
      tables.push_back(list.item(i).to_dictionary()->get("Table").to_string());
    }
    return Variant(Dictionary::create());
  }
  std::shared_ptr<Dictionary> GetAccessDataSQL(Vector& list, Variant& info) override {
    if (failure) throw *failure;
    for (std::size_t i = list.first_index(); i <= list.last_index(); ++i) {
      auto link = list.item(i).to_dictionary();
      std::string text;
      for (const char* key : {"DataTable", "DataTableAs", "DataCol", "BillTableAs", "BillCol"}) {
        text += link->get(key).to_string() + (std::string_view(key) == "BillCol" ? "" : " ");
      }
      links.push_back(text);
    }
    // GetRowAccessInfo2 here always returns a dictionary, so a null answer comes only from
    // answer_nothing.
    if (answer_nothing || !info.to_dictionary()) return nullptr;
    auto answer = Dictionary::create();
    answer->set("From", Variant(from));
    answer->set("Where", Variant(where));
    return answer;
  }
};

class RowAccessTest : public ::testing::Test {
 protected:
  // UserID=7 is the id that IsUsed must receive.
  std::shared_ptr<CDataSource> source_ = data_source_for("ConnectString={x};UserID=7;SubID=AR");
  std::shared_ptr<SecurityDouble> security_ = std::make_shared<SecurityDouble>();
  std::shared_ptr<DataAccessDouble> access_ = std::make_shared<DataAccessDouble>();
  Registered<SecurityInfo> security_registration_{[this] { return security_; }};
  Registered<DataAccess> access_registration_{[this] { return access_; }};
};

// AccessData asks about four tables in a fixed order. Their link aliases t11 to t14 follow that
// order, and the bill side is the alias c with the default columns FDepartment, FEmployee,
// FCustomer and FCurrencyID.
TEST_F(RowAccessTest, TheStandardRequest) {
  std::shared_ptr<Dictionary> answer;
  AccessData(source_, "c", answer);
  EXPECT_EQ(access_->asked_user, 7);
  EXPECT_EQ(access_->tables, (std::vector<std::string>{"t_department", "t_emp", "t_item", "t_currency"}));
  EXPECT_EQ(access_->links,
            (std::vector<std::string>{"t_Department t11 FItemID c FDepartment", "t_emp t12 FItemID c FEmployee",
                                      "t_item t13 FItemID c FCustomer", "t_currency t14 FCurrencyID c FCurrencyID"}));
  ASSERT_TRUE(answer);
  // NeedAccess is true here because the user is used and both From and Where are non-empty.
  EXPECT_TRUE(answer->get("NeedAccess").to_bool());
  EXPECT_EQ(RowAccessFrom(*answer), access_->from);
  // Parenthesised, so that the "or" cannot escape the report's own conditions.
  EXPECT_EQ(RowAccessWhere(*answer), " and (t13.FNumber='01' or t13.FNumber='02')");
}

// The four columns given replace the defaults position by position. Link 0 is the department and
// link 2 the company.
TEST_F(RowAccessTest, OtherBillColumns) {
  RowAccessRequest request = MakeRowAccessRequest("v", {"FDepID", "FEmpID", "FComID", "FCurrencyID"});
  GetRowAccess(*source_, *request.tables, *request.links);
  EXPECT_EQ(access_->links[0], "t_Department t11 FItemID v FDepID");
  EXPECT_EQ(access_->links[2], "t_item t13 FItemID v FComID");
}

// When the user is not used, or either From or Where is empty, NeedAccess is false and both
// fragments are empty. For an unused user, the answer's own From and Where are empty too, although
// the double holds "x" and "y".
TEST_F(RowAccessTest, UnrestrictedAnswers) {
  struct Case {
    bool used;
    std::string from, where;
  };
  // A user without row access; an answer with only one of its two parts.
  const Case cases[] = {{false, "x", "y"}, {true, " inner join t_emp t12 on 1=1", ""}, {true, "", "t12.FItemID=1"}};
  for (const Case& c : cases) {
    access_->used = c.used;
    access_->from = c.from;
    access_->where = c.where;
    RowAccessRequest request = MakeRowAccessRequest("c");
    std::shared_ptr<Dictionary> answer = GetRowAccess(*source_, *request.tables, *request.links);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->get("NeedAccess").to_bool());
    EXPECT_EQ(RowAccessFrom(*answer), "");
    EXPECT_EQ(RowAccessWhere(*answer), "");
    if (!c.used) {
      EXPECT_EQ(answer->get("From").to_string(), "");
      EXPECT_EQ(answer->get("Where").to_string(), "");
    }
  }
}

// The error from GetAccessDataSQL arrives with its number and source intact. A null answer also
// throws, as does a DataAccess factory that throws, so the report never runs without row access.
TEST_F(RowAccessTest, FailuresFailTheReport) {
  access_->failure = AutomationError(static_cast<int32_t>(0x80040E37), "QOMBase.DataAccess", "rules unreadable");
  RowAccessRequest request = MakeRowAccessRequest("c");
  try {
    GetRowAccess(*source_, *request.tables, *request.links);
    FAIL() << "ran without row access";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), static_cast<int32_t>(0x80040E37));
    EXPECT_EQ(e.source(), "QOMBase.DataAccess");
  }
  access_->failure.reset();
  access_->answer_nothing = true;
  EXPECT_THROW(GetRowAccess(*source_, *request.tables, *request.links), AutomationError);

  // Replaces the DataAccess factory for the rest of this test.
  ScopedRegistration missing(DataAccess::kProgId, []() -> std::shared_ptr<AutomationObject> {
    throw AutomationError(hresult::kInvalidClassString, "registry", "not installed");
  });
  EXPECT_THROW(GetRowAccess(*source_, *request.tables, *request.links), AutomationError);
}

TEST_F(RowAccessTest, AccessDataWithoutAnEarlierCallRaises) {
  std::shared_ptr<Dictionary> answer;
  // A null data source throws and leaves answer empty.
  EXPECT_THROW(AccessData(nullptr, "c", answer), AutomationError);
  EXPECT_FALSE(answer);
}

TEST(DropTempTable, IgnoresAMissingTableAndClearsTheError) {
  auto log = std::make_shared<std::vector<std::string>>();
  FakeConnection* cn_ptr = nullptr;
  // The lambda is built before cn exists, so it reaches cn through cn_ptr, which is assigned just
  // after. It fills errors_ and then throws.
  FakeConnection cn(log, [&](std::string_view) -> std::vector<db::Result> {
    cn_ptr->errors_ = {{db::kErrorInCommand, "P", "Cannot drop the table '#x'", 3701, "42S02"}};
    throw db::DbError(cn_ptr->errors_);
  });
  cn_ptr = &cn;
  // DropTempTable must absorb the failure and also clear the connection's error list.
  DropTempTable(cn, "#x");
  // The exact statement sent, "drop Table #x".
  EXPECT_EQ(*log, std::vector<std::string>{"drop Table #x"});
  EXPECT_TRUE(cn.errors().empty());
}

}  // namespace
}  // namespace qomar::frame
