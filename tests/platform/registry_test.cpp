/*
 * Tests the process-wide registry and the method tables that automation objects dispatch through.
 * Adder's static table declares AddTo, with a by-reference Currency, a Currency and an optional
 * Integer, and Calls, which counts calls per object. Adder's invoke hands every call to that
 * table, and the registry tests register the same table's metadata with an Adder factory. The
 * tests check that prog ids are matched in any letter case, that scoped registrations restore the
 * class they replaced, that by-reference arguments are written back and that arguments are
 * checked. The last test checks that object-context votes are kept per thread.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "platform/automation_error.h"
#include "platform/object_context.h"
#include "tests/support/test_values.h"

namespace qomar {
namespace {

// The hex literal is above INT32_MAX, so it is unsigned; the cast gives the negative int32_t that
// error numbers are compared as.
constexpr int32_t kFakeError = static_cast<int32_t>(0x80041234);

// A small class with a by-reference and an optional parameter.
class Adder : public AutomationObject {
 public:
  std::string type_name() const override { return "Adder"; }

  static const MethodTable<Adder>& table() {
    // A function-local static, built once; the same table serves invoke and the metadata passed to
    // ScopedRegistration. The third field marks mTotal by-reference, as the first test reads back,
    // and iTimes carries a default of int16 1.
    static const MethodTable<Adder> table =
        MethodTable<Adder>()
            .add({"AddTo",
                  {{"mTotal", "Currency", true},
                   {"mAmount", "Currency"},
                   {"iTimes", "Integer", false, true, int16_t{1}}},
                  ""},
                 [](Adder&, std::vector<Variant>& a) {
                   // Each read names its parameter for the error message, so "x" as mTotal raises
                   // the type mismatch that the error test expects.
                   Currency total = a[0].to_currency("mTotal");
                   for (int i = 0; i < a[2].to_int("iTimes"); ++i) total += a[1].to_currency("mAmount");
                   // Writing the sum into slot 0 is what reaches the caller's vector: 10.5 plus 1
                   // × 0.25 gives 10.75.
                   a[0] = Variant(total);
                   return Variant();
                 })
            .add({"Calls", {}, "Long"}, [](Adder& self, std::vector<Variant>&) { return Variant(++self.calls_); });
    return table;
  }

  Variant invoke(std::string_view method, std::vector<Variant>& args) override {
    return table().invoke(*this, "Adder", method, args);
  }

 private:
  int32_t calls_ = 0;
};

using qomar::testing::error_number;

TEST(RegistryTest, CreatesRegisteredClassesByProgIdInAnyLetterCase) {
  ScopedRegistration adder(
      "qomarTest.Adder", [] { return std::make_shared<Adder>(); }, Adder::table().methods());
  // Registered as "qomarTest.Adder" but asked for in other letter cases; method names are matched
  // the same way ("calls").
  auto object = Registry::instance().create("QOMARTEST.adder");
  ASSERT_NE(object, nullptr);
  std::vector<Variant> none;
  EXPECT_EQ(object->invoke("calls", none).to_long(), 1);
  // Each create gives a new object.
  EXPECT_EQ(ObjectContext::current().create_instance("qomarTest.Adder")->invoke("Calls", none).to_long(), 1);

  auto classes = Registry::instance().classes();
  auto it = std::find_if(classes.begin(), classes.end(), [](auto& c) { return c.progid == "qomarTest.Adder"; });
  ASSERT_NE(it, classes.end());
  ASSERT_EQ(it->methods.size(), 2u);
  EXPECT_EQ(it->methods[0].params[0].name, "mTotal");
  EXPECT_TRUE(it->methods[0].params[0].by_ref);
}

TEST(RegistryTest, UnknownProgIdIsInvalidClassString) {
  try {
    // FAIL is reached only if create returns instead of throwing.
    Registry::instance().create("qomarTest.Missing");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kInvalidClassString);
    EXPECT_NE(e.description().find("qomarTest.Missing"), std::string::npos);
  }
}

TEST(RegistryTest, ScopedRegistrationRestoresThePreviousClass) {
  // Registered outside any scope first, so the scoped fake has something to replace and later
  // restore.
  Registry::instance().register_class("qomarTest.Swapped", [] { return std::make_shared<Adder>(); });
  {
    ScopedRegistration fake("qomarTest.Swapped", []() -> std::shared_ptr<AutomationObject> {
      throw AutomationError(kFakeError, "Fake", "component failed");
    });
    // The factory's own error number passes through create unchanged.
    EXPECT_EQ(error_number([] { Registry::instance().create("qomarTest.Swapped"); }), kFakeError);
  }
  EXPECT_NE(Registry::instance().create("qomarTest.Swapped"), nullptr);
  // Leaves the registry without the class, so no other test sees it.
  EXPECT_TRUE(Registry::instance().unregister_class("qomarTest.Swapped"));
  EXPECT_FALSE(Registry::instance().is_registered("qomarTest.Swapped"));
}

TEST(MethodTableTest, WritesByRefArgumentsBackAndFillsOptionalOnes) {
  Adder adder;
  std::vector<Variant> args = {Variant(Currency::parse("10.5")), Variant("0.25")};
  adder.invoke("addto", args);
  ASSERT_EQ(args.size(), 2u);  // the default of iTimes was removed again
  EXPECT_EQ(args[0].to_currency(), Currency::parse("10.75"));

  // An explicit iTimes of 4: 10.75 + 4 × 0.25 = 11.75.
  args.push_back(int16_t{4});
  adder.invoke("AddTo", args);
  EXPECT_EQ(args[0].to_currency(), Currency::parse("11.75"));
}

TEST(MethodTableTest, ArgumentAndNameErrors) {
  Adder adder;
  EXPECT_EQ(error_number([&] {
              // Only mTotal is given; mAmount is required, so the table raises before the handler
              // runs.
              std::vector<Variant> args = {Variant(1)};
              adder.invoke("AddTo", args);
            }),
            hresult::kParamNotOptional);
  EXPECT_EQ(error_number([&] {
              // Four arguments against three declared parameters.
              std::vector<Variant> args(4);
              adder.invoke("AddTo", args);
            }),
            hresult::kBadParamCount);
  EXPECT_EQ(error_number([&] {
              std::vector<Variant> args;
              adder.invoke("Subtract", args);
            }),
            hresult::kUnknownName);
  // A handler's own error passes unchanged.
  std::vector<Variant> args = {Variant("x"), Variant("1")};
  EXPECT_EQ(error_number([&] { adder.invoke("AddTo", args); }), hresult::kTypeMismatch);
}

TEST(ObjectContextTest, VotesAreCountedPerThread) {
  ObjectContext& context = ObjectContext::current();
  // Clears votes left on this thread by earlier tests.
  context.reset();
  context.set_complete();
  // With both votes cast, the vote reads Abort while each counter holds 1.
  context.set_abort();
  EXPECT_EQ(context.vote(), ObjectContext::Vote::Abort);
  EXPECT_EQ(context.complete_count(), 1);
  EXPECT_EQ(context.abort_count(), 1);
  // A new thread gets its own context with no vote.
  std::thread other([] { EXPECT_EQ(ObjectContext::current().vote(), ObjectContext::Vote::None); });
  other.join();
  context.reset();
  EXPECT_EQ(context.vote(), ObjectContext::Vote::None);
}

}  // namespace
}  // namespace qomar
