// The components without a table of their own: error classification,
// exchange-adjustment settings, and the registration of every component.
#include "components/adjust_rate_info.h"
#include "components/check_ado_error.h"
#include "components/register_components.h"
#include "frame/suite_components.h"
#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

TEST(CheckADOErrorTest, WarningsAndInformationalMessagesAreNoErrors) {
  struct Case {
    const char* sql_state;
    bool is_error;
  };
  // SQL states in class 00 (success) and 01 (warning) are not errors. Every other state is an
  // error, including an empty one.
  const Case cases[] = {{"01000", false}, {"01003", false}, {"00000", false}, {"42S02", true},
                        {"22012", true},  {"HY000", true},  {"", true}};
  CheckADOError check;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql_state);
    // The HRESULT is above INT32_MAX, so it is cast. Only the last field, the SQL state, varies
    // from case to case.
    db::ErrorInfo error{static_cast<int32_t>(0x80040E14), "server", "message", 0, c.sql_state};
    EXPECT_EQ(check.IsError(error), c.is_error);
  }
}

TEST(CheckADOErrorTest, LateBoundCallTakesTheErrorsFields) {
  CheckADOError check;
  auto fields = Dictionary::create();
  fields->set("SQLState", Variant("01000"));
  // The late-bound call takes one dictionary and reads its SQLState entry. The same args vector is
  // used again after that entry changes.
  std::vector<Variant> args = {Variant(fields)};
  EXPECT_FALSE(check.invoke("IsError", args).to_bool());
  fields->set("SQLState", Variant("42000"));
  EXPECT_TRUE(check.invoke("IsError", args).to_bool());
}

class AdjustRateInfoTest : public ComponentTest {};

TEST_F(AdjustRateInfoTest, CheckAccountFollowsTheSetting) {
  AdjustRateInfo info;
  // With no FAdjustRateByAccount row the setting reads as false.
  EXPECT_FALSE(info.GetIsCheckAccount(descriptor(1)));
  run("insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FAdjustRateByAccount', '1')");
  EXPECT_TRUE(info.GetIsCheckAccount(descriptor(1)));
  // The value '0' turns the setting off again, so the result follows the stored value and not just
  // whether the row exists.
  run("update t_RP_SystemProfile set FValue = '0' where FKey = 'FAdjustRateByAccount'");
  EXPECT_FALSE(info.GetIsCheckAccount(descriptor(1)));
}

// Each ProgID creates an object with the interface the frame casts it to.
TEST(RegisterComponentsTest, EveryProgIdCreatesItsInterface) {
  Registry registry;
  register_components(registry);
  // The typed null pointer only carries the interface type. dynamic_pointer_cast gives null when
  // the created object does not implement that interface.
  auto offers = [&](std::string_view progid, auto* interface) {
    using Interface = std::remove_pointer_t<decltype(interface)>;
    return std::dynamic_pointer_cast<Interface>(registry.create(progid)) != nullptr;
  };
  EXPECT_TRUE(offers("QOMBase.SecurityInfo", static_cast<frame::SecurityInfo*>(nullptr)));
  // The ProgID matches here although written in lower case.
  EXPECT_TRUE(offers("qombase.dataaccess", static_cast<frame::DataAccess*>(nullptr)));
  EXPECT_TRUE(offers("qomarSystem.SystemProfile", static_cast<frame::SystemProfile*>(nullptr)));
  EXPECT_TRUE(offers("QomPeriod.clsPeriodInfo", static_cast<frame::PeriodInfo*>(nullptr)));
  EXPECT_TRUE(offers("QOMRESLOADER.Loader", static_cast<frame::ResourceLoader*>(nullptr)));
  EXPECT_TRUE(offers("WTErrorHandle.CheckADOError", static_cast<frame::CheckADOError*>(nullptr)));
  EXPECT_TRUE(offers("qomarAna.RPAgeGroup", static_cast<frame::AgeGroup*>(nullptr)));
  EXPECT_TRUE(offers("QomArAdjustRate.clsAdjustRateInfo", static_cast<frame::AdjustRateInfo*>(nullptr)));
  // Eight classes are registered, one for each ProgID checked above, so the registry holds nothing
  // untested.
  EXPECT_EQ(registry.classes().size(), 8u);
}

}  // namespace
}  // namespace qomar::components
