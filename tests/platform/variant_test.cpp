/*
 * Tests Variant's conversions. Text and typed values convert to long, int, bool, date, currency
 * and double, and whole-number results round half to even. A failed conversion raises an
 * AutomationError whose description quotes the key it was read under. Number, currency, date and
 * boolean values have fixed text forms without an exponent. Values map to and from db::Value, and
 * typed object accessors either return the object or raise.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/automation_error.h"
#include "platform/connection_object.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar {
namespace {

// Option values arrive as text from `qledger run --opt` and typed from other callers.
TEST(VariantTest, OptionTextConvertsToTheTypeTheOptionIsReadAs) {
  // The key argument only names the value in error descriptions.
  EXPECT_EQ(Variant("2026").to_long("iStartYear"), 2026);
  EXPECT_EQ(Variant(" 12 ").to_int("iStartPeriod"), 12);
  EXPECT_EQ(Variant("-7").to_long(), -7);
  // 2.5 goes to 2 and 3.5 to 4, the nearer even integer.
  EXPECT_EQ(Variant("2.5").to_long(), 2);  // half to even
  EXPECT_EQ(Variant("3.5").to_long(), 4);
  EXPECT_EQ(Variant(2.5).to_int(), 2);
  // -1.5 rounds to the even -2.
  EXPECT_EQ(Variant(Currency::parse("-1.5")).to_long(), -2);
  // True reads as -1.
  EXPECT_EQ(Variant(true).to_long(), -1);
  EXPECT_EQ(Variant().to_long(), 0);

  struct BoolCase {
    Variant value;
    bool expected;
  };
  // Text booleans are matched in any case with surrounding blanks; numeric text and integers are
  // true when nonzero; an empty Variant is false.
  const BoolCase bools[] = {{"True", true}, {"false", false},    {" TRUE ", true},   {"1", true},       {"0", false},
                            {"-1", true},   {int32_t{0}, false}, {int16_t{2}, true}, {Variant(), false}};
  for (const auto& tc : bools) {
    SCOPED_TRACE(tc.value.to_string());
    EXPECT_EQ(tc.value.to_bool("chkShowAll"), tc.expected);
  }

  EXPECT_EQ(Variant("2026-01-31").to_date("DateFrom").to_string(), "2026-01-31");
  EXPECT_EQ(Variant("1234567.89").to_currency("AmtMax").to_string(), "1234567.89");
  EXPECT_EQ(Variant("0.1").to_double(), 0.1);
}

TEST(VariantTest, AValueThatDoesNotConvertNamesTheKey) {
  struct Case {
    Variant value;
    std::function<void(const Variant&)> read;
    int32_t number;
  };
  // These inputs must all fail. Empty text fails as a long although an empty Variant reads as 0. A
  // comma decimal separator and 30 February are rejected. 40000 exceeds int16 and 3e9 exceeds
  // int32, so both raise Overflow rather than TypeMismatch.
  const Case cases[] = {
      {"1 or 1=1", [](const Variant& v) { v.to_long("iStartYear"); }, hresult::kTypeMismatch},
      {"", [](const Variant& v) { v.to_long("iStartYear"); }, hresult::kTypeMismatch},
      {"yes", [](const Variant& v) { v.to_bool("iStartYear"); }, hresult::kTypeMismatch},
      {"2026-02-30", [](const Variant& v) { v.to_date("iStartYear"); }, hresult::kTypeMismatch},
      {"12,5", [](const Variant& v) { v.to_currency("iStartYear"); }, hresult::kTypeMismatch},
      {Variant::null(), [](const Variant& v) { v.to_string("iStartYear"); }, hresult::kTypeMismatch},
      {Variant::null(), [](const Variant& v) { v.to_long("iStartYear"); }, hresult::kTypeMismatch},
      {true, [](const Variant& v) { v.to_date("iStartYear"); }, hresult::kTypeMismatch},
      {Variant(Dictionary::create()), [](const Variant& v) { v.to_long("iStartYear"); }, hresult::kTypeMismatch},
      {"40000", [](const Variant& v) { v.to_int("iStartYear"); }, hresult::kOverflow},
      {3e9, [](const Variant& v) { v.to_long("iStartYear"); }, hresult::kOverflow},
  };
  for (const auto& tc : cases) {
    // The trace uses the type name because a null value has no text form.
    SCOPED_TRACE(std::string(var_type_name(tc.value.type())));
    try {
      tc.read(tc.value);
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), tc.number) << e.what();
      // The key appears in double quotes.
      EXPECT_NE(e.description().find("\"iStartYear\""), std::string::npos) << e.description();
    }
  }
}

TEST(VariantTest, TextFormsHaveNoExponent) {
  EXPECT_EQ(Variant(1234567.89).to_string(), "1234567.89");
  // The binary sum prints as 0.3, not with the double's trailing digits.
  EXPECT_EQ(Variant(0.1 + 0.2).to_string(), "0.3");
  EXPECT_EQ(Variant(1e20).to_string(), "100000000000000000000");
  // Small magnitudes are written out as decimals: -1.5e-7 becomes -0.00000015.
  EXPECT_EQ(Variant(-1.5e-7).to_string(), "-0.00000015");
  EXPECT_EQ(Variant(Currency::parse("12345678.9999")).to_string(), "12345678.9999");
  EXPECT_EQ(Variant(true).to_string(), "True");
  EXPECT_EQ(Variant(int16_t{-3}).to_string(), "-3");
  EXPECT_EQ(Variant(Date::parse("2024-05-06")).to_string(), "2024-05-06");
  EXPECT_EQ(Variant(Date::parse("2024-05-06 07:08:09")).to_string(), "2024-05-06 07:08:09");
}

TEST(VariantTest, DatabaseValuesMapToVariantTypes) {
  struct Case {
    db::Value value;
    VarType type;
    const char* text;
  };
  // In these cases, 42 fits a Long but 5000000000 becomes a Double. Decimals of scale 4 or less
  // become Currency (123456789 at scale 4 is 12345.6789); the scale-10 decimal becomes a Double.
  const Case cases[] = {
      {db::Null{}, VarType::Null, nullptr},
      {int64_t{42}, VarType::Long, "42"},
      {int64_t{5000000000}, VarType::Double, "5000000000"},
      {true, VarType::Boolean, "True"},
      {db::Decimal{123456789, 4}, VarType::Currency, "12345.6789"},
      {db::Decimal{15, 1}, VarType::Currency, "1.5"},
      {db::Decimal{12345678901, 10}, VarType::Double, "1.2345678901"},
      {std::string("客户"), VarType::String, "客户"},
      {db::DateTime{2024, 2, 29}, VarType::Date, "2024-02-29"},
  };
  for (const auto& tc : cases) {
    Variant v = Variant::from_db(tc.value);
    EXPECT_EQ(v.type(), tc.type);
    if (tc.text) {
      EXPECT_EQ(v.to_string(), tc.text);
    }
  }
  // Currency goes back as a scale-4 decimal: -0.5 is -5000 units.
  EXPECT_EQ(Variant(Currency::parse("-0.5")).to_db(), db::Value(db::Decimal{-5000, 4}));
  // Integers widen to int64_t.
  EXPECT_EQ(Variant(int16_t{3}).to_db(), db::Value(int64_t{3}));
  EXPECT_TRUE(db::is_null(Variant().to_db()));
}

TEST(VariantTest, ObjectsComeBackAsTheirClassOrRaise) {
  auto dict = Dictionary::create();
  Variant v(dict);
  // Returns the very dictionary stored.
  EXPECT_EQ(v.to_dictionary("prop"), dict);
  EXPECT_THROW(v.to_recordset("rsUnage"), AutomationError);
  // A null shared_ptr makes a Nothing variant, which raises ObjectRequired rather than returning
  // null.
  Variant nothing{std::shared_ptr<Recordset>()};
  EXPECT_TRUE(nothing.is_nothing());
  try {
    nothing.to_recordset("rsUnage");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kObjectRequired);
  }
  Variant connection(ConnectionObject::create(nullptr));
  // Wrapping a null connection gives it back as nullptr without raising.
  EXPECT_EQ(connection.to_connection("cnn"), nullptr);
  EXPECT_THROW(Variant("x").to_connection("cnn"), AutomationError);
}

}  // namespace
}  // namespace qomar
