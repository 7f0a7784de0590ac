/*
 * Checks how ReportObjectState starts a report call. begin_call parses the descriptor, makes the
 * state's data source the one the call uses, and asks SecurityInfo for exactly one access check
 * carrying the object type, id and source that belong to the method. The fixture registers a
 * factory that returns security_, so tests can read its recorded checks or set a refusal for it to
 * raise. Other tests cover methods with no check, a refusal reaching the caller intact, data
 * sources being replaced on each call, a parse failure that leaves nothing behind, and CheckAccess
 * when the factory yields null.
 */
#include "frame/report_call.h"

#include <gtest/gtest.h>

#include "frame/access_rules.h"
#include "frame/frame_errors.h"
#include "platform/automation_error.h"
#include "tests/frame/doubles.h"

namespace qomar::frame {
namespace {

using testing::Registered;
using testing::SecurityDouble;

// Every checked call below uses this descriptor. It is forwarded unchanged as the check's sdsn,
// and its LANGUAGE=en must show up as the call's language.
constexpr std::string_view kDescriptor =
    "ConnectString={Provider=SQLite;Data Source=x.db};UserID=5;LANGUAGE=en;SubID=AR";

class ReportCallTest : public ::testing::Test {
 protected:
  std::shared_ptr<SecurityDouble> security_ = std::make_shared<SecurityDouble>();
  // The lambda reads security_ through this. Members initialise in declaration order, so this line
  // must stay after security_.
  Registered<SecurityInfo> registration_{[this] { return security_; }};
  // gtest builds a new fixture for each TEST_F, so no data source carries over from one test to
  // the next.
  ReportObjectState state_;
};

TEST_F(ReportCallTest, AccessIsCheckedByMethodAndSide) {
  // Each row gives a method, the arp flag passed to begin_call, and the object type, id and source
  // name that the single check must carry.
  struct Case {
    std::string_view method;
    bool arp;
    int32_t type, id;
    std::string_view source;
  };
  // The first two rows show the arp flag alone changing the object type, from 105 to 114, for the
  // same method. Several differently named methods check under another method's source, for
  // example CRPDataLdg.GetSMSGenLdg under NewLedger.GetGenLdg.
  const Case cases[] = {
      {"NewLedger.GetGenLdg", true, 105, 2, "NewLedger.GetGenLdg"},
      {"NewLedger.GetGenLdg", false, 114, 2, "NewLedger.GetGenLdg"},
      {"CRPDataLdg.GetSMSGenLdg", true, 105, 2, "NewLedger.GetGenLdg"},
      {"clsStmt.GetContactStmt", false, 112, 1, "NewLedger.GetContactStmt"},
      {"clsBillAgaAna.GetContactAge", true, 104, 1, "NewLedger.GetContactAge"},
      {"Contract.GetSubLdg", false, 114, 1, "NewLedger.GetSubLdg"},
      {"NewLedger.GetTrendList", true, 105, 6, "NewLedger.GetTrendList"},
      {"Contract.GetContractExeSum", false, 115, 6, "NewLedger.GetContractExeSum"},
      {"NewLedger.GetCompContactQuyForGUI", true, 106, 5, "NewLedger.GetCompContactQuyForGUI"},
      // Initial-balance ledgers and data extracts check like their main ledgers.
      {"NewLedger.GetGenInitLdg", false, 114, 2, "NewLedger.GetGenInitLdg"},
      {"Contract.GetSubInitLdg", true, 105, 1, "Contract.GetSubInitLdg"},
      {"NewLedger.GetDataForReport", true, 105, 2, "NewLedger.GetDataForReport"},
  };
  for (const Case& c : cases) {
    // Clearing before each case makes the size check count only this call's checks, not those left
    // by earlier rows.
    security_->checks.clear();
    ReportCall call = state_.begin_call(kDescriptor, c.method, c.arp);
    // ASSERT ends this case here, so front() below is never called on an empty vector.
    ASSERT_EQ(security_->checks.size(), 1u) << c.method;
    const SecurityDouble::Check& check = security_->checks.front();
    EXPECT_EQ(check.sdsn, kDescriptor);
    EXPECT_EQ(check.object_type, c.type) << c.method;
    EXPECT_EQ(check.object_id, c.id) << c.method;
    // The access type and the flag are the same for every row; only type, id and source vary.
    EXPECT_EQ(check.access_type, 0x100000);
    EXPECT_TRUE(check.flag);
    EXPECT_EQ(check.source, c.source) << c.method;
    EXPECT_EQ(call.language, "en");
    // The returned call holds the state's current data source, the same pointer.
    EXPECT_EQ(call.data_source, state_.data_source());
  }
}

// These methods have no access rule. A call started with begin_call_unchecked records no check,
// and a descriptor without LANGUAGE gives the language "chs".
TEST_F(ReportCallTest, MethodsWithoutACheck) {
  for (std::string_view method : {"clsStmt.GetCur", "NewLedger.GetGroupGenLdg", "Contract.AccessData",
                                  "NewLedger.GetUnCkeckInit", "Contract.GetOnSaleForGenLdg"}) {
    EXPECT_FALSE(find_access_rule(method)) << method;
  }
  ReportCall call = state_.begin_call_unchecked("ConnectString={x}");
  EXPECT_TRUE(security_->checks.empty());
  EXPECT_EQ(call.language, "chs");
  // An unlisted method is a programming error, not a silent pass.
  EXPECT_THROW(state_.begin_call(kDescriptor, "NewLedger.GetCur", true), AutomationError);
}

// The refusal sets all five error fields. Because every one is compared, begin_call must let this
// error through rather than build a new one.
TEST_F(ReportCallTest, ARefusalReachesTheCallerUnchanged) {
  security_->refusal = AutomationError(static_cast<int32_t>(0x80040301), "QOMBase.SecurityInfo",
                                       "no right to run the general ledger", "help.chm", 42);
  try {
    state_.begin_call(kDescriptor, "NewLedger.GetGenLdg", true);
    FAIL() << "access granted";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), static_cast<int32_t>(0x80040301));
    EXPECT_EQ(e.source(), "QOMBase.SecurityInfo");
    EXPECT_EQ(e.description(), "no right to run the general ledger");
    EXPECT_EQ(e.help_file(), "help.chm");
    EXPECT_EQ(e.help_context(), 42);
  }
}

// Each InitDataSource creates a new CDataSource. The earlier shared_ptr in first still works and
// keeps connect string "a", so a call holding it is unaffected.
TEST_F(ReportCallTest, EveryCallReplacesTheDataSource) {
  state_.InitDataSource("ConnectString={a};UserID=1");
  std::shared_ptr<CDataSource> first = state_.data_source();
  state_.InitDataSource("ConnectString={b};UserID=2");
  EXPECT_NE(state_.data_source(), first);
  EXPECT_EQ(state_.data_source()->ConnectString(), "b");
  // The new data source reads from the same parse object that the state exposes through parse().
  EXPECT_EQ(&state_.data_source()->ParseObject(), state_.parse().get());
  EXPECT_EQ(first->ConnectString(), "a");  // a call still running keeps its own
}

// Keys compare without regard to case, so UserID and userid collide and begin_call throws
// kDuplicateKey. Afterwards the state has no data source and no parse, even though one was set up
// just before, and no access check was made.
TEST_F(ReportCallTest, ADuplicateKeyLeavesNoDataSource) {
  state_.InitDataSource("ConnectString={a}");
  try {
    state_.begin_call("UserID=1;userid=2", "NewLedger.GetGenLdg", true);
    FAIL() << "parsed";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kDuplicateKey);
  }
  EXPECT_EQ(state_.data_source(), nullptr);
  EXPECT_EQ(state_.parse(), nullptr);
  EXPECT_TRUE(security_->checks.empty());
}

// ScopedRegistration makes the SecurityInfo factory return null while it is in scope. CheckAccess
// must then fail with kNoInterface instead of granting access.
TEST(CheckAccess, AnUnregisteredSecurityComponentFailsTheCall) {
  ScopedRegistration none(SecurityInfo::kProgId, []() -> std::shared_ptr<AutomationObject> { return nullptr; });
  auto parse = std::make_shared<CParse>();
  parse->ParseString("UserID=1");
  // The data source is built straight from a parsed CParse, without going through
  // ReportObjectState.
  CDataSource source(parse);
  try {
    CheckAccess(source, 105, 2, kReportAccessType, "NewLedger.GetGenLdg");
    FAIL() << "access granted without a security component";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), kNoInterface);
  }
}

}  // namespace
}  // namespace qomar::frame
