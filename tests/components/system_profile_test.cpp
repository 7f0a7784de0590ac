/*
 * Tests SystemProfile over seeded rows in t_RP_SystemProfile and t_SystemProfile. GetList returns
 * a recordset of profile rows. It accepts only an empty filter or a single FKey comparison, either
 * like or =, with one quoted literal; spacing and keyword case do not matter. Any other filter
 * raises kInvalidArgument. GetSysProfile returns the value for a category and key, takes the
 * category in any letter case, and returns an empty string when the key is missing.
 */
#include "components/system_profile.h"

#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

class SystemProfileTest : public ComponentTest {
 protected:
  void SetUp() override {
    // 'O''Key' stores the key O'Key. FARPreNeedVoucher is seeded in both tables with different
    // values, so a read shows which table it came from.
    run("insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FItemClassAR2001', '1')\n"
        "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FItemClassAR2002', '1')\n"
        "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FItemClassAP3001', '1')\n"
        "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'O''Key', 'q')\n"
        "insert into t_RP_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARPreNeedVoucher', '1')\n"
        "insert into t_SystemProfile (FCategory, FKey, FValue) values ('IC', 'MakeZanGuVoucher', '0')\n"
        "insert into t_SystemProfile (FCategory, FKey, FValue) values ('ARP', 'FARPreNeedVoucher', 'suite')\n");
  }

  // Collects FKey from each row, in the order of the recordset.
  std::vector<std::string> keys(const std::string& filter) {
    auto rows = profile_.GetList(descriptor(1), filter);
    std::vector<std::string> found;
    for (rows->move_first(); !rows->eof(); rows->move_next()) found.push_back(rows->value("FKey").to_string());
    return found;
  }

  SystemProfile profile_;
};

TEST_F(SystemProfileTest, GetListFiltersOnTheKey) {
  struct Case {
    const char* filter;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {" FKey like 'FItemClassAR%' ", {"FItemClassAR2001", "FItemClassAR2002"}},
      {"fkey LIKE 'FItemClassAP%'", {"FItemClassAP3001"}},
      {"FKey = 'O''Key'", {"O'Key"}},
      {"FKey='FItemClassAR2002'", {"FItemClassAR2002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(keys(c.filter), c.keys);
  }
  // The empty filter returns all five t_RP_SystemProfile rows and none of the two t_SystemProfile
  // rows.
  EXPECT_EQ(keys("").size(), 5u);
}

TEST_F(SystemProfileTest, GetListRefusesAnyOtherFilter) {
  for (const char* filter :
       {"FKey like 'a%' or 1=1", "FValue = '1'", "FKey like 'a", "FKey like 'a%'; drop table t_User", "1=1"}) {
    SCOPED_TRACE(filter);
    AutomationError error = raised_error([&] { profile_.GetList(descriptor(1), filter); });
    EXPECT_EQ(error.number(), hresult::kInvalidArgument);
  }
}

TEST_F(SystemProfileTest, GetSysProfileReadsTheCategorysTable) {
  // The result is "1" and not "suite", so category ARP reads t_RP_SystemProfile.
  EXPECT_EQ(profile_.GetSysProfile(descriptor(1), "ARP", "FARPreNeedVoucher", 0), "1");
  EXPECT_EQ(profile_.GetSysProfile(descriptor(1), "arp", "FARPreNeedVoucher", 0), "1");
  EXPECT_EQ(profile_.GetSysProfile(descriptor(1), "IC", "MakeZanGuVoucher", 0), "0");
  // A key missing from the table gives an empty string instead of raising.
  EXPECT_EQ(profile_.GetSysProfile(descriptor(1), "IC", "ZanGuDiffMethod", 0), "");
}

TEST_F(SystemProfileTest, LateBoundGetListTakesTheFilterByPosition) {
  // The descriptor comes first and the filter second, with the same spaced filter text the typed
  // call accepts.
  std::vector<Variant> args = {Variant(descriptor(1)), Variant(" FKey like 'FItemClassAP%' ")};
  auto rows = profile_.invoke("GetList", args).to_recordset();
  EXPECT_EQ(rows->record_count(), 1);
}

}  // namespace
}  // namespace qomar::components
