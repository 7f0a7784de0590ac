/*
 * Tests BuildRightsFilter, which turns a user's item rights into an SQL fragment: an inner join
 * when join_form is true, otherwise an "and" condition. They run against a TestDatabase in which
 * user 7 is restricted and belongs to group 3. ProfileDouble answers SystemProfile::GetList with
 * one FKey row per entry in keys and keeps the key filter it was given, which shows which side's
 * item classes were listed. The SecurityInfo and SystemProfile factories return the fixture's
 * members. RightsOnDocumentsTest runs the fragments over a #doc table to see which rows pass, and
 * its last test does the same for BuildCompanyFilter.
 */
#include "frame/rights_filter.h"

#include <gtest/gtest.h>

#include "frame/scope_filters.h"
#include "platform/automation_error.h"
#include "tests/frame/doubles.h"
#include "tests/frame/frame_test_support.h"

namespace qomar::frame {
namespace {

using qomar::testing::TestDatabase;
using testing::data_source_for;
using testing::descriptor_for;
using testing::Double;
using testing::Registered;
using testing::SecurityDouble;

// Answers GetList with the given FKey rows and remembers the filter.
struct ProfileDouble : Double<SystemProfile> {
  // GetList returns these FKey values as rows, in this order.
  std::vector<std::string> keys;
  // Each GetList call overwrites this, so it holds only the most recent key filter.
  std::string filter;
  std::shared_ptr<Recordset> GetList(const std::string&, const std::string& key_filter) override {
    filter = key_filter;
    auto rows = Recordset::create();
    rows->append_field("FKey", FieldType::Text, 50);
    rows->open();
    for (const std::string& key : keys) {
      rows->add_new();
      rows->set_value("FKey", Variant(key));
      rows->update();
    }
    // The recordset is rewound so the caller starts reading at the first row.
    rows->move_first();
    return rows;
  }
  // Returns "0" whatever it is asked.
  std::string GetSysProfile(const std::string&, const std::string&, const std::string&, int32_t) override {
    return "0";
  }
};

class RightsFilterTest : public ::testing::Test {
 protected:
  RightsFilterTest() {
    // Going by the expected Fragments output, only the keys that carry digits after FItemClassAR
    // add type ids: 1001 and 2002 follow the fixed 1,8,2,3. "FItemClassAR" and "FItemClassARx" add
    // nothing.
    profile_->keys = {"FItemClassAR1001", "FItemClassAR", "FItemClassARx", "FItemClassAR2002"};
    // User 7 is restricted (FDataVokeType 1) and belongs to group 3.
    database_.execute(
        "insert into t_User (FUserID, FDataVokeType, FName) values (7, 1, 'clerk');"
        "insert into t_Group (FGroupID, FUserID) values (3, 7)");
  }

  // A new data source is built on every call, so a changed SubID or a database update is seen by
  // the next filter. "b" is the alias that prefixes the document columns in the fragment.
  std::string filter(int32_t item_type, bool join_form, std::string_view sub = "AR") {
    auto source = data_source_for(descriptor_for(database_, ";SubID=" + std::string(sub)));
    return BuildRightsFilter(*source, item_type, "b", join_form);
  }

  TestDatabase database_;
  std::shared_ptr<SecurityDouble> security_ = std::make_shared<SecurityDouble>();
  std::shared_ptr<ProfileDouble> profile_ = std::make_shared<ProfileDouble>();
  // These factories capture this and return the shared_ptrs declared above them, which are already
  // initialised by then.
  Registered<SecurityInfo> security_registration_{[this] { return security_; }};
  Registered<SystemProfile> profile_registration_{[this] { return profile_; }};
};

TEST_F(RightsFilterTest, Fragments) {
  // Rights count if they are granted to user 7 directly or to any group other than 0 that user 7
  // belongs to.
  const std::string user =
      " and ( FUserID IN (Select FGroupID From t_Group Where FGroupID <> 0 And FUserID=7 ) OR FUserID=7) ";
  // For contacts in join form, the fragment joins the distinct granted FItemIDs as rt0 on
  // b.FCustomer. The distinct keeps a contact granted to both user and group from duplicating
  // rows.
  EXPECT_EQ(filter(kRightsContact, true),
            " inner join  ( select distinct FItemID from t_ItemRight  where   FTypeID in(1,8,2,3,1001,2002 ) " + user +
                " )  rt0 on rt0.FItemID=b.FCustomer ");
  // GetList was asked for the item classes of the AR side, taken from SubID.
  EXPECT_EQ(profile_->filter, " FKey like 'FItemClassAR%' ");
  EXPECT_EQ(
      filter(kRightsContact, false),
      " and  b.FCustomer in ( select FItemID from t_ItemRight  where   FTypeID in(1,8,2,3,1001,2002 ) " + user + " ) ");
  // For departments in condition form, "or b.FDepartment<=0" keeps documents that have no
  // department.
  EXPECT_EQ(filter(kRightsDepartment, false),
            " and (b.FDepartment in  ( select FItemID from t_ItemRight  where   FTypeID=2" + user +
                " )  or b.FDepartment<=0 ) ");
  // For employees in join form, the union adds only ids 0 and -1, whereas condition form accepts
  // every id <=0.
  EXPECT_EQ(filter(kRightsEmployee, true),
            " inner join  ( select distinct FItemID from t_ItemRight  where   FTypeID=3" + user +
                " union select 0 union select -1  )  rt4 on rt4.FItemID=b.FEmployee ");
  EXPECT_EQ(
      filter(kRightsEmployee, false),
      " and (b.FEmployee in  ( select FItemID from t_ItemRight  where   FTypeID=3" + user + " )  or b.FEmployee<=0 ) ");
  // With SubID AP, the FKey prefix becomes FItemClassAP.
  filter(kRightsContact, true, "AP");
  EXPECT_EQ(profile_->filter, " FKey like 'FItemClassAP%' ");
}

// With bit 4 set on class 1, the AR contact filter joins t_Item to itself. It then grants every
// item whose FNumber starts with a granted item's FNumber in the same class. The AP side reads
// class 8, which has no such row, so its filter keeps the flat form.
TEST_F(RightsFilterTest, HierarchicalRightsByItemClassOfTheSide) {
  // Bit 4 on customers (class 1) only: the payable side reads suppliers (class 8).
  database_.execute("insert into t_UserItemClassRight (FUserID, FItemClassID, FUserItemClassRight) values (7, 1, 4)");
  EXPECT_EQ(filter(kRightsContact, false),
            " and  b.FCustomer in ( select t1.FItemID from t_Item t1, (Select FItemID From t_ItemRight where "
            "  FTypeID in(1,8,2,3,1001,2002 )  And (FUserID IN (Select FGroupID From t_Group Where FGroupID <> 0 And "
            "FUserID=7 ) OR FUserID=7) )  t2,t_Item t3    where t1.FNumber like t3.FNumber+'%'  and t2.FItemID "
            "=t3.FItemID   and t1.FItemClassID=t3.FItemClassID  ) ");
  EXPECT_NE(filter(kRightsContact, true).find("select distinct t1.FItemID from t_Item t1,"), std::string::npos);
  EXPECT_EQ(filter(kRightsContact, false, "AP").find("t1.FNumber like"), std::string::npos);
}

// An empty string means no restriction. Item type 0 and a blank alias give none, while item type 5
// is refused with an error.
TEST_F(RightsFilterTest, NoFilterWhenRightsDoNotRestrict) {
  EXPECT_EQ(filter(0, true), "");
  auto source = data_source_for(descriptor_for(database_, ";SubID=AR"));
  EXPECT_EQ(BuildRightsFilter(*source, kRightsDepartment, "  ", false), "");
  EXPECT_THROW(BuildRightsFilter(*source, 5, "b", false), AutomationError);

  // An administrator gets no filter. The flag is reset so that the loop below tests FDataVokeType
  // on its own.
  security_->administrator = true;
  EXPECT_EQ(filter(kRightsContact, true), "");
  security_->administrator = false;
  // Each of these FDataVokeType values leaves user 7 unrestricted, unlike the fixture's value 1.
  for (int kind : {0, 2, 4, 6, 8}) {
    database_.execute("update t_User set FDataVokeType=" + std::to_string(kind) + " where FUserID=7");
    EXPECT_EQ(filter(kRightsDepartment, false), "") << kind;
  }
  // With no t_User row for the user, no filter is built.
  database_.execute("delete from t_User");
  EXPECT_EQ(filter(kRightsDepartment, false), "");  // an unknown user is free of rights
}

// GetCurUserID returns 7, the user id in the descriptor. GetItemClassRight gives 0 until a
// t_UserItemClassRight row exists, then that row's value, here 6.
TEST_F(RightsFilterTest, UserLookups) {
  auto source = data_source_for(descriptor_for(database_, ";SubID=AR"));
  EXPECT_EQ(GetCurUserID(*source), 7);
  EXPECT_FALSE(IsAdminUser(*source));
  EXPECT_FALSE(IsRightsFree(*source));
  EXPECT_EQ(GetItemClassRight(*source, 7, 2), 0);
  database_.execute("insert into t_UserItemClassRight (FUserID, FItemClassID, FUserItemClassRight) values (7, 2, 6)");
  EXPECT_EQ(GetItemClassRight(*source, 7, 2), 6);
}

class RightsOnDocumentsTest : public RightsFilterTest {
 protected:
  RightsOnDocumentsTest() {
    // #doc is created on this connection, and visible() queries it through the same connection.
    cn_ = database_.connect();
    cn_->execute("create table #doc (FID int, FCustomer int, FDepartment int, FEmployee int)");
  }

  // The ids of #doc rows that pass `item_type`'s rights filter.
  std::vector<int64_t> visible(int32_t item_type, bool join_form) {
    std::string sql = "select b.FID from #doc b";
    std::string rights = filter(item_type, join_form);
    // The join form must come before "where". The condition form starts with "and", so it goes
    // after "where 1=1".
    if (join_form) sql += rights + " where 1=1 ";
    else sql += " where 1=1 " + rights;
    // Ordering by FID makes the id vectors comparable.
    sql += " order by b.FID";
    std::vector<db::Result> results = cn_->execute(sql);
    std::vector<int64_t> ids;
    // Collects the first column of each row of the first result.
    for (const auto& row : results.front().rowset.rows) ids.push_back(std::get<int64_t>(row.front()));
    return ids;
  }

  std::unique_ptr<db::Connection> cn_;
};

// Item 10 is granted to user 7 and to group 3, yet document 1 must appear once. Item 11 is granted
// only to user 9, so document 2 stays hidden.
TEST_F(RightsOnDocumentsTest, AContactGrantedTwiceIsJoinedOnce) {
  database_.execute(
      "insert into t_ItemRight (FUserID, FTypeID, FItemID) values (7, 1, 10);"
      "insert into t_ItemRight (FUserID, FTypeID, FItemID) values (3, 1, 10);"
      "insert into t_ItemRight (FUserID, FTypeID, FItemID) values (9, 1, 11)");
  cn_->execute("insert into #doc values (1, 10, 0, 0); insert into #doc values (2, 11, 0, 0)");
  EXPECT_EQ(visible(kRightsContact, true), std::vector<int64_t>{1});
  EXPECT_EQ(visible(kRightsContact, false), std::vector<int64_t>{1});
}

// Only group 3 holds department 5. Documents 1 and 2, with departments 0 and -1, pass in both
// forms, document 3 passes by its grant, and document 4, with department 6, is hidden.
TEST_F(RightsOnDocumentsTest, DocumentsWithoutADepartmentStayVisibleWithNoDealTable) {
  database_.execute("insert into t_ItemRight (FUserID, FTypeID, FItemID) values (3, 2, 5)");
  cn_->execute(
      "insert into #doc values (1, 10, 0, 0); insert into #doc values (2, 10, -1, 0);"
      "insert into #doc values (3, 10, 5, 0); insert into #doc values (4, 10, 6, 0)");
  EXPECT_EQ(visible(kRightsDepartment, true), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(visible(kRightsDepartment, false), (std::vector<int64_t>{1, 2, 3}));
}

// Bit 4 on class 1 and a grant on item 10 (FNumber '01') also admit item 11 ('01.001') by prefix,
// but not item 12 ('02').
TEST_F(RightsOnDocumentsTest, HierarchicalGrantCoversLowerNumbers) {
  database_.execute(
      "insert into t_UserItemClassRight (FUserID, FItemClassID, FUserItemClassRight) values (7, 1, 4);"
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (10, 1, '01', 'North');"
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (11, 1, '01.001', 'North shop');"
      "insert into t_Item (FItemID, FItemClassID, FNumber, FName) values (12, 1, '02', 'South');"
      "insert into t_ItemRight (FUserID, FTypeID, FItemID) values (7, 1, 10);"
      "insert into t_ItemRight (FUserID, FTypeID, FItemID) values (3, 1, 10)");
  cn_->execute(
      "insert into #doc values (1, 10, 0, 0); insert into #doc values (2, 11, 0, 0);"
      "insert into #doc values (3, 12, 0, 0)");
  EXPECT_EQ(visible(kRightsContact, true), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(visible(kRightsContact, false), (std::vector<int64_t>{1, 2}));
}

// Both region bounds are O'Hara. The quote must be doubled, or the literal would end early. Only
// document 1, whose organization 10 is in region 1 with FID O'Hara, may pass.
TEST_F(RightsOnDocumentsTest, QuotedCompanyBoundsMatchTheirRows) {
  database_.execute(
      "insert into t_SubMessage (FInterID, FID, FName, FTypeID) values (1, 'O''Hara', 'West', 1);"
      "insert into t_SubMessage (FInterID, FID, FName, FTypeID) values (2, 'P1', 'East', 1);"
      "insert into t_Organization (FItemID, FRegionID, FTrade) values (10, 1, null);"
      "insert into t_Organization (FItemID, FRegionID, FTrade) values (11, 2, null)");
  cn_->execute("insert into #doc values (1, 10, 0, 0); insert into #doc values (2, 11, 0, 0)");
  auto source = data_source_for(descriptor_for(database_, ";SubID=AR"));
  std::string condition = BuildCompanyFilter(*source, "O'Hara", "", "b", false, "O'Hara", "", false, false);
  std::vector<db::Result> results = cn_->execute("select b.FID from #doc b where 1=1 " + condition);
  const auto& rows = results.front().rowset.rows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(rows.front().front()), 1);
}

}  // namespace
}  // namespace qomar::frame
