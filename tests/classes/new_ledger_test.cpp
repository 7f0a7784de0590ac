/*
 * Tests NewLedger::ChkArapRight, the options check of NewLedger's report methods, and
 * register_all. ChkArapRight takes a descriptor, an object type, an object id and an access mask.
 * The tests show four outcomes. An administrator passes with a null result. Other users are
 * refused by the security component unless t_SecurityGrant holds that exact object. A component's
 * own error is passed on unchanged. Malformed descriptors and arguments are rejected before any
 * check. RefusingSecurity replaces the registered security component for one test through
 * ScopedRegistration.
 */
#include "classes/new_ledger.h"

#include "components/security_info.h"
#include "frame/suite_components.h"
#include "platform/registry.h"
#include "tests/classes/classes_fixture.h"

namespace qomar::classes {
namespace {

// 0x100000 equals 1048576, the mask written in the grant row and in the late-bound string
// arguments.
constexpr int32_t kRunReport = 0x100000;

class ChkArapRightTest : public ClassesTest {};

TEST_F(ChkArapRightTest, AdministratorPassesWithAnEmptyResult) {
  NewLedger ledger;
  // User 1 passes as administrator: no result object, and the vote is Complete.
  EXPECT_EQ(ledger.ChkArapRight(descriptor(1), 105, 2, kRunReport), nullptr);
  EXPECT_EQ(ObjectContext::current().vote(), ObjectContext::Vote::Complete);
}

TEST_F(ChkArapRightTest, UserWithoutRightsIsRefusedByTheSecurityComponent) {
  NewLedger ledger;
  AutomationError error = raised_error([&] { ledger.ChkArapRight(descriptor(2), 105, 2, kRunReport); });
  EXPECT_EQ(error.number(), components::kAccessDenied);
  EXPECT_EQ(error.source(), "QOMBase.SecurityInfo");
  // The refusal names the method, the object type, the object id, the mask in hex and the user, so
  // a denied call can be traced from its message alone.
  EXPECT_EQ(error.description(),
            "no right to run qomarLedger.NewLedger.ChkArapRight (object type 105, object id 2, access 0x100000) for "
            "user 2");
}

TEST_F(ChkArapRightTest, GrantOpensExactlyTheGrantedObject) {
  // The grant is for type 114, id 1, with mask 1048576 (kRunReport). The same id under type 105 is
  // still refused, so a grant matches on type and id together.
  run("insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (2, 114, 1, 1048576)");
  NewLedger ledger;
  EXPECT_NO_THROW(ledger.ChkArapRight(descriptor(2), 114, 1, kRunReport));
  EXPECT_THROW(ledger.ChkArapRight(descriptor(2), 105, 1, kRunReport), AutomationError);
}

// A security component that refuses with its own error.
class RefusingSecurity : public frame::SecurityInfo {
 public:
  std::string type_name() const override { return "RefusingSecurity"; }
  Variant invoke(std::string_view method, std::vector<Variant>&) override {
    detail::raise_unknown_method("RefusingSecurity", method);
  }
  void AccessCheck(const std::string&, int32_t&, int32_t&, int32_t&, bool, const std::string&) override {
    // Every field of this error differs from the library's own errors, so the test can see that
    // each of them survives: number, source, description, help file and help context.
    throw AutomationError(static_cast<int32_t>(0x800A0046), "SuiteSecurity", "locked by the auditor", "sec.chm", 42);
  }
  int16_t GetCurrentUserID(const std::string&) override { return 1; }
  bool IsAdministrator(const std::string&) override { return true; }
};

TEST_F(ChkArapRightTest, ComponentErrorPassesUnchanged) {
  // Replaces the factory under SecurityInfo's progid for the life of this scope, so the ledger's
  // security check gets a RefusingSecurity.
  ScopedRegistration double_security(frame::SecurityInfo::kProgId, [] { return std::make_shared<RefusingSecurity>(); });
  auto object = Registry::instance().create("qomarLedger.NewLedger");
  // Late-bound numbers arrive as text and are converted to the typed parameters.
  std::vector<Variant> args = {Variant(descriptor(1)), Variant("105"), Variant("2"), Variant("1048576")};
  AutomationError error = raised_error([&] { object->invoke("ChkArapRight", args); });
  EXPECT_EQ(error.number(), static_cast<int32_t>(0x800A0046));
  EXPECT_EQ(error.source(), "SuiteSecurity");
  EXPECT_EQ(error.description(), "locked by the auditor");
  EXPECT_EQ(error.help_file(), "sec.chm");
  EXPECT_EQ(error.help_context(), 42);
}

TEST_F(ChkArapRightTest, DescriptorWithAKeyTwiceFailsBeforeTheCheck) {
  NewLedger ledger;
  // Appending ";userid=2" repeats the UserID key in another case. The call fails with
  // kDuplicateKey, leaves no data source on the object, and its description must not contain the
  // connection string.
  AutomationError error = raised_error([&] { ledger.ChkArapRight(descriptor(1) + ";userid=2", 105, 2, kRunReport); });
  EXPECT_EQ(error.number(), hresult::kDuplicateKey);
  EXPECT_EQ(ledger.state().data_source(), nullptr);
  EXPECT_EQ(error.description().find(db_.connection_string()), std::string::npos);
}

TEST_F(ChkArapRightTest, LateBoundNumbersThatDoNotConvertNameTheParameter) {
  auto object = Registry::instance().create("qomarLedger.NewLedger");
  // "105 or 1=1" does not convert to a number. The error names the parameter lObjectType and does
  // not pass the text on.
  std::vector<Variant> args = {Variant(descriptor(1)), Variant("105 or 1=1"), Variant("2"), Variant("1048576")};
  AutomationError error = raised_error([&] { object->invoke("ChkArapRight", args); });
  EXPECT_EQ(error.number(), hresult::kTypeMismatch);
  EXPECT_NE(error.description().find("lObjectType"), std::string::npos) << error.description();
}

// The typed interface refuses a missing options dictionary as a late-bound
// caller's Nothing is refused, instead of reading through a null pointer.
TEST_F(ClassesTest, ReportMethodsRefuseMissingOptionsBeforeAnyWork) {
  using Method = std::shared_ptr<Recordset> (NewLedger::*)(const std::string&, bool, std::shared_ptr<Dictionary>&);
  // Each entry pairs a method name with a member pointer of the shared signature, so one loop
  // checks both the typed call and the late-bound call by name.
  const std::pair<const char*, Method> methods[] = {
      {"GetGenLdg", &NewLedger::GetGenLdg},         {"GetAdjustRate", &NewLedger::GetAdjustRate},
      {"GetGenInitLdg", &NewLedger::GetGenInitLdg}, {"GetSubInitLdg", &NewLedger::GetSubInitLdg},
      {"GetSubLdg", &NewLedger::GetSubLdg},
  };
  // Not a structured binding: clang before 16 cannot capture one in a lambda.
  for (const auto& entry : methods) {
    const char* name = entry.first;
    const Method method = entry.second;
    SCOPED_TRACE(name);
    NewLedger ledger;
    std::shared_ptr<Dictionary> prop;
    // A null prop must raise kObjectRequired naming "prop", not read through the pointer.
    AutomationError typed = raised_error([&] { (ledger.*method)(descriptor(1), true, prop); });
    EXPECT_EQ(typed.number(), hresult::kObjectRequired);
    EXPECT_NE(typed.description().find("prop"), std::string::npos) << typed.description();

    // The late-bound equivalent passes an empty dictionary pointer as the third argument.
    std::vector<Variant> args = {Variant(descriptor(1)), Variant(true), Variant(std::shared_ptr<Dictionary>())};
    EXPECT_EQ(raised_error([&] { ledger.invoke(name, args); }).number(), hresult::kObjectRequired);
  }
}

TEST(RegisterAllTest, RegistersTheFiveClassesAndTheComponents) {
  // This plain TEST has no fixture SetUp, so it registers the classes itself.
  register_all();
  for (const char* progid :
       {"qomarLedger.NewLedger", "qomarLedger.Contract", "qomarLedger.clsBillAgaAna", "qomarLedger.clsStmt",
        "qomarLedger.CRPDataLdg", "QOMBase.SecurityInfo", "QOMRESLOADER.Loader"}) {
    SCOPED_TRACE(progid);
    EXPECT_TRUE(Registry::instance().is_registered(progid));
  }
  bool listed = false;
  for (const auto& info : Registry::instance().classes()) {
    if (info.progid != "qomarLedger.NewLedger") continue;
    // Checks that ChkArapRight appears in the method list the registry publishes for NewLedger,
    // not only that the class is registered.
    for (const MethodInfo& method : info.methods) listed = listed || method.name == "ChkArapRight";
  }
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace qomar::classes
