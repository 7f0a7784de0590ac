/*
 * Tests AgeGroup::GetList2, which returns an aging scheme's groups as a recordset. SetUp makes
 * scheme 1 the default and scheme 2 "Quarterly", each with groups of kind 0 and 1, inserted out of
 * index order. max_days reads FMaxDay row by row. The tests cover the default list when only a
 * descriptor is given, selection by kind and scheme name, unknown names or kinds, and late-bound
 * calls.
 */
#include "components/age_group.h"

#include "tests/components/component_fixture.h"

namespace qomar::components {
namespace {

std::vector<int32_t> max_days(Recordset& groups) {
  std::vector<int32_t> days;
  // Absolute positions are 1-based, running from 1 to record_count.
  for (int64_t position = 1; position <= groups.record_count(); ++position) {
    groups.set_absolute_position(position);
    days.push_back(groups.value("FMaxDay").to_long());
  }
  return days;
}

class AgeGroupTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Rows inserted out of order: the list follows FIndex.
    run("insert into t_RPAgeScheme (FSchemeID, FSchemeName, FIsDefault) values (1, N'默认方案', 1)\n"
        "insert into t_RPAgeScheme (FSchemeID, FSchemeName, FIsDefault) values (2, 'Quarterly', 0)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (1, 0, 2, 30)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (1, 0, 1, 0)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (1, 0, 3, 60)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (1, 1, 1, 15)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (2, 0, 1, 0)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (2, 0, 2, 90)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (2, 1, 1, 45)\n"
        "insert into t_RPAgeGroup (FSchemeID, FKind, FIndex, FMaxDay) values (2, 1, 2, 90)\n");
  }
  AgeGroup groups_;
};

TEST_F(AgeGroupTest, DescriptorAloneGivesTheDefaultSchemesAgeGroups) {
  std::string sdsn = descriptor(1);
  // Scheme 1 is the default; its kind 0 rows in FIndex order 1, 2, 3 give 0, 30, 60.
  EXPECT_EQ(max_days(*groups_.GetList2(sdsn)), (std::vector<int32_t>{0, 30, 60}));
}

TEST_F(AgeGroupTest, SchemeNameAndKindSelectTheList) {
  EXPECT_EQ(max_days(*groups_.GetList2(descriptor(1), 0, "Quarterly")), (std::vector<int32_t>{0, 90}));
  EXPECT_EQ(max_days(*groups_.GetList2(descriptor(1), 1, "Quarterly")), (std::vector<int32_t>{45, 90}));
  // The scheme name matches as written, Chinese included; scheme 1 has one kind 1 group, 15.
  EXPECT_EQ(max_days(*groups_.GetList2(descriptor(1), 1, "默认方案")), (std::vector<int32_t>{15}));
}

TEST_F(AgeGroupTest, UnknownSchemeOrKindRaises) {
  EXPECT_EQ(raised_error([&] { groups_.GetList2(descriptor(1), 0, "Monthly"); }).description(),
            "no aging scheme named Monthly");
  // A kind with no rows raises kInvalidArgument, while an unknown name raises a description naming
  // the scheme.
  EXPECT_EQ(raised_error([&] { groups_.GetList2(descriptor(1), 2, "Quarterly"); }).number(), hresult::kInvalidArgument);
}

TEST_F(AgeGroupTest, LateBoundCallWithTheDescriptorAloneUsesTheDefaultScheme) {
  std::vector<Variant> args = {Variant(descriptor(1))};
  EXPECT_EQ(max_days(*groups_.invoke("GetList2", args).to_recordset()), (std::vector<int32_t>{0, 30, 60}));
  // Optional arguments are positional: the kind and then the scheme name.
  std::vector<Variant> named = {Variant(descriptor(1)), Variant(int16_t{1}), Variant("Quarterly")};
  EXPECT_EQ(max_days(*groups_.invoke("GetList2", named).to_recordset()), (std::vector<int32_t>{45, 90}));
}

}  // namespace
}  // namespace qomar::components
