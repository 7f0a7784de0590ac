// Every choice option of the ledgers, statements, period ledgers and
// analyses takes only the values it knows: any other value fails the call
// with the invalid-argument error naming the option and the value, instead
// of dropping a filter or an order without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classes/public_class.h"
#include "classes/register_classes.h"
#include "platform/automation_error.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/hostile/method_calls.h"
#include "tests/hostile/sweep_books.h"
#include "tests/support/test_database.h"

namespace qomar::hostile {
namespace {

// One case of the sweep: a method, named by the progid of its class and its name, called with a
// single option set to a value that option does not know. Some values sit just next to known ones,
// such as "Number " with its trailing space against the "Number" the usual GetCompContact call
// gives SortKey.
struct UnknownChoice {
  std::string progid;
  std::string method;
  std::string key;
  std::string value;
};

// gtest prints a parameter through PrintTo in its failure messages. Only the method, key and value
// are printed, so GetGenLdg of NewLedger and GetGenLdg of CRPDataLdg read alike here.
void PrintTo(const UnknownChoice& c, std::ostream* out) { *out << c.method << " " << c.key << "=" << c.value; }

// Each entry becomes one test instance. The same method name can appear under two progids, and the
// progid is what tells them apart when call() looks up the usual call.
const std::vector<UnknownChoice> kUnknownChoices = {
    {"qomarLedger.NewLedger", "GetSubLdg", "BillType", "3"},
    {"qomarLedger.NewLedger", "GetSubLdg", "BillType", "-1"},
    {"qomarLedger.NewLedger", "GetGenLdg", "GroupOption", "Contact"},
    {"qomarLedger.clsStmt", "GetContactStmt", "MultiRpt", "3"},
    {"qomarLedger.CRPDataLdg", "GetSubLdg", "cmbBillType0", "6"},
    {"qomarLedger.CRPDataLdg", "GetGenLdg", "cmbGroupBy", "4"},
    {"qomarLedger.CRPDataLdg", "GetGenLdg", "GroupByClass", "1"},
    {"qomarLedger.NewLedger", "GetTrendList", "ReportType", "3"},
    {"qomarLedger.NewLedger", "GetARInt", "iBegDateType", "3"},
    {"qomarLedger.NewLedger", "GetCompContact", "SortKey", "Nmae"},
    {"qomarLedger.NewLedger", "GetCompContact", "SortOrder", "down"},
    {"qomarLedger.NewLedger", "GetCompContactQuy", "SortKey", "Number "},
};

// Each instance gets a fresh empty database holding the demo books, so the one failing call it
// makes cannot disturb any other instance.
class ChoiceOptionsTest : public ::testing::TestWithParam<UnknownChoice> {
 protected:
  void SetUp() override {
    // Registration must come first: call() asks the registry for the method's declaration and for
    // the object, and both come up empty without it.
    classes::register_all();
    copy_sweep_books(db_);
    setting_.connection_string = db_.connection_string();
    // The descriptor wraps the test database's connection string in braces, in the same form the
    // coverage test uses. The "sdsn" arguments and any "$DSN" in an option receive it.
    setting_.descriptor =
        "ConnectString={" + db_.connection_string() + "};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR";
  }

  // The method's usual call with the one option replaced.
  void call(const UnknownChoice& c) {
    const std::vector<MethodCall>& calls = method_calls();
    // The first usual call whose progid and method match exactly is taken. The comparison is
    // case-sensitive, so the strings in the table must match the fixture's entries as spelt.
    auto base = std::find_if(calls.begin(), calls.end(),
                             [&](const MethodCall& m) { return m.progid == c.progid && m.method == c.method; });
    ASSERT_NE(base, calls.end()) << "no usual call of " << c.progid << "." << c.method;
    MethodCall changed = *base;
    // Any spelling of the key in the usual call is dropped before the unknown value is added. This
    // way the options Dictionary ends up holding that key only once, with the value under test,
    // even where the fixture spells it in another case.
    std::erase_if(changed.options, [&](const auto& option) { return iequals(option.first, c.key); });
    changed.options.emplace_back(c.key, c.value);
    const MethodInfo method = find_method(c.progid, c.method);
    std::vector<Variant> args = build_arguments(changed, method, setting_);
    ObjectContext::current().reset();
    std::shared_ptr<AutomationObject> object = Registry::instance().create(c.progid);
    // The result is dropped: only whether invoke throws matters to the test.
    object->invoke(method.name, args);
  }

  qomar::testing::TestDatabase db_{qomar::testing::TestDatabase::Schema::Empty};
  CallSetting setting_;
};

// Passing means an AutomationError with the invalid-argument number whose description holds both
// the key and the value as written, by case-sensitive substring search. For "Number " the trailing
// space must appear in the description too. An exception of any other type leaves this handler and
// gtest reports it as an error.
TEST_P(ChoiceOptionsTest, UnknownValueFailsNamingTheOptionAndTheValue) {
  const UnknownChoice& c = GetParam();
  try {
    call(c);
    ADD_FAILURE() << c.key << "=" << c.value << " was accepted";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kInvalidArgument) << e.what();
    EXPECT_NE(e.description().find(c.key), std::string::npos) << e.what();
    EXPECT_NE(e.description().find(c.value), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, ChoiceOptionsTest, ::testing::ValuesIn(kUnknownChoices),
                         [](const ::testing::TestParamInfo<UnknownChoice>& info) {
                           // The index keeps the names unique where method and key repeat: the two
                           // GetSubLdg BillType cases become GetSubLdg_BillType_0 and
                           // GetSubLdg_BillType_1. It also keeps values such as "-1" out of the
                           // name.
                           return info.param.method + "_" + info.param.key + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace qomar::hostile
