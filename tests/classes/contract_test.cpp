/*
 * Tests Contract::AccessData, which builds a row-access answer for a bill alias from the data
 * source held in the object's state. SetUp adds one rule letting user 5 see item 31 of t_item. The
 * tests show that the call needs InitDataSource first, that it follows the most recent data
 * source, and that a late-bound call writes the dictionary back into the argument list.
 */
#include "classes/contract.h"

#include "platform/registry.h"
#include "tests/classes/classes_fixture.h"

namespace qomar::classes {
namespace {

class AccessDataTest : public ClassesTest {
 protected:
  void SetUp() override {
    ClassesTest::SetUp();
    // User 5 gets a rule here; user 1 has none.
    run("insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (5, 't_item', 31)");
  }
};

TEST_F(AccessDataTest, WithoutAnEarlierCallRaisesInsteadOfAnsweringNoRestriction) {
  Contract contract;
  std::shared_ptr<Dictionary> access;
  AutomationError error = raised_error([&] { contract.AccessData("v1", access); });
  EXPECT_EQ(error.number(), hresult::kObjectRequired);
  // The out parameter stays null when the call raises.
  EXPECT_EQ(access, nullptr);
}

TEST_F(AccessDataTest, UsesTheDataSourceOfTheLastCall) {
  Contract contract;
  contract.state().InitDataSource(descriptor(5));
  std::shared_ptr<Dictionary> access;
  contract.AccessData("v1", access);
  ASSERT_NE(access, nullptr);
  EXPECT_TRUE(access->get("NeedAccess").to_bool());
  // The join is built on the alias passed in ("v1") and its FCustomer column.
  EXPECT_EQ(access->get("From").to_string(), " inner join t_item t13 on t13.FItemID=v1.FCustomer ");

  contract.state().InitDataSource(descriptor(1));
  contract.AccessData("v1", access);
  // Re-initialising with user 1, who has no rule, turns NeedAccess off, so the answer follows the
  // latest data source.
  EXPECT_FALSE(access->get("NeedAccess").to_bool());
}

TEST_F(AccessDataTest, LateBoundCallWritesTheAnswerBack) {
  auto object = Registry::instance().create("qomarLedger.Contract");
  std::dynamic_pointer_cast<Contract>(object)->state().InitDataSource(descriptor(5));
  std::vector<Variant> args = {Variant("c"), Variant()};
  object->invoke("AccessData", args);
  // The second argument is taken by reference; invoke stores the answer dictionary in it.
  auto access = args[1].to_dictionary();
  EXPECT_TRUE(access->get("NeedAccess").to_bool());
  EXPECT_NE(access->get("Where").to_string().find("ar.FUserID=5"), std::string::npos);
}

}  // namespace
}  // namespace qomar::classes
