/*
 * Tests SecurityInfo against seeded t_Group and t_SecurityGrant rows. AccessCheck passes a user
 * who is in administrators group 1000. It also passes a user who, directly or through a group they
 * belong to, holds a grant on the same object type and id whose mask includes the requested bit.
 * Any other case raises kAccessDenied, with a description that names the caller, the object, the
 * access bit and the user. The late-bound invoke path must refuse and pass the same users as the
 * typed call.
 */
#include "components/security_info.h"

#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

// Object type 105 matches FObjectType in every seeded grant.
constexpr int32_t kLedgers = 105;
// 0x100000 equals 1048576, the mask granted to users 5 and 7.
constexpr int32_t kRunReport = 0x100000;

// Users: 1 administrator (group 1000), 5 granted directly, 6 granted through
// group 1001, 7 granted another report only, 8 granted without the run bit.
class SecurityInfoTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Group 1001's mask 1179648 is 0x120000, which includes the 0x100000 bit. User 8's mask 65536
    // is 0x10000, which lacks it.
    run("insert into t_Group (FGroupID, FUserID) values (1000, 1)\n"
        "insert into t_Group (FGroupID, FUserID) values (1001, 6)\n"
        "insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (5, 105, 2, 1048576)\n"
        "insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (1001, 105, 2, 1179648)\n"
        "insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (7, 105, 1, 1048576)\n"
        "insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (8, 105, 2, 65536)\n");
  }

  void check(int user_id) {
    // Every check asks for object type 105, object id 2 and the run bit. Only the user changes
    // between calls.
    int32_t type = kLedgers, id = 2, access = kRunReport;
    security_.AccessCheck(descriptor(user_id), type, id, access, true, "NewLedger.GetGenLdg");
  }

  SecurityInfo security_;
};

TEST_F(SecurityInfoTest, AccessCheckPassesAdministratorsAndGrantedUsers) {
  for (int user_id : {1, 5, 6}) {
    SCOPED_TRACE(user_id);
    EXPECT_NO_THROW(check(user_id));
  }
}

TEST_F(SecurityInfoTest, AccessCheckRefusesWithoutAMatchingGrant) {
  struct Case {
    int user_id;
    const char* why;
  };
  for (const Case& c :
       {Case{7, "grant on another object id"}, Case{8, "mask without the access bit"}, Case{2, "no grant at all"}}) {
    SCOPED_TRACE(c.why);
    AutomationError error = raised_error([&] { check(c.user_id); });
    EXPECT_EQ(error.number(), kAccessDenied);
    EXPECT_EQ(error.source(), "QOMBase.SecurityInfo");
    // The access bit appears in hex, and the user id appears in decimal at the end.
    EXPECT_EQ(error.description(),
              "no right to run NewLedger.GetGenLdg (object type 105, object id 2, access 0x100000) "
              "for user " +
                  std::to_string(c.user_id));
  }
}

TEST_F(SecurityInfoTest, GroupGrantsReachOnlyTheGroupsMembers) {
  // User 9 is in no group; the grant of group 1001 must not leak to it.
  EXPECT_THROW(check(9), AutomationError);
  // Adding user 9 to group 1001 is enough for the group's grant to apply.
  run("insert into t_Group (FGroupID, FUserID) values (1001, 9)");
  EXPECT_NO_THROW(check(9));
}

TEST_F(SecurityInfoTest, AdministratorIsMembershipOfTheAdministratorsGroup) {
  EXPECT_TRUE(security_.IsAdministrator(descriptor(1)));
  EXPECT_FALSE(security_.IsAdministrator(descriptor(6)));
  EXPECT_EQ(security_.GetCurrentUserID(descriptor(6)), 6);
}

TEST_F(SecurityInfoTest, LateBoundAccessCheckRefusesLikeTheTypedCall) {
  // Arguments go by position in the same order as the typed call's parameters.
  std::vector<Variant> args = {Variant(descriptor(2)),       Variant(int32_t{105}), Variant(int32_t{2}),
                               Variant(int32_t{kRunReport}), Variant(true),         Variant("NewLedger.GetGenLdg")};
  // The method name is given in lower case here and in mixed case below, and both reach
  // AccessCheck.
  AutomationError error = raised_error([&] { security_.invoke("accesscheck", args); });
  EXPECT_EQ(error.number(), kAccessDenied);
  args[0] = Variant(descriptor(1));
  EXPECT_NO_THROW(security_.invoke("AccessCheck", args));
}

}  // namespace
}  // namespace qomar::components
