// The check of typed options against a description: unknown keys name the
// nearest known one, values must fit their type, bounds and choices, keys
// ignore letter case as the Dictionary does, and options only the engine
// sets are refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "call/option_check.h"
#include "platform/dictionary.h"
#include "platform/variant.h"

namespace qomar::call {
namespace {

using frame::OptionType;

// One description carries every kind of option the checks tell apart: free text, a required date,
// a flag with a default, a bounded number, a number and a text with fixed choices, an amount, and
// a connection only the engine sets.
const frame::ReportDescription& statement() {
  // A function-local static is built once, on first use, and returned by reference, so
  // check_options and nearest_option always read the same description.
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContactStmt",
      .title = {"对账单", "對賬單", "Statement"},
      .options =
          {
              {.key = "CustomerNumberFrom", .meaning = "lowest contact number"},
              {.key = "CustomerNumberTo", .meaning = "highest contact number"},
              {.key = "DateFrom", .type = OptionType::Date, .required = true, .meaning = "first day"},
              {.key = "bSortByNumber", .type = OptionType::Boolean, .default_value = "True", .meaning = "order"},
              {.key = "iStartYear", .type = OptionType::Long, .min = 1900, .max = 9999, .meaning = "year"},
              {.key = "MultiRpt", .type = OptionType::Long, .choices = {"0", "1", "2"}, .meaning = "kind"},
              {.key = "GroupOption", .choices = {"Customer", "Department"}, .meaning = "lines"},
              {.key = "AmountFrom", .type = OptionType::Money, .meaning = "lowest amount"},
              {.key = "cnn", .type = OptionType::Connection, .meaning = "group connection", .internal = true},
          },
      .rowsets = {},
  };
  return description;
}

// The message check_options raises for one option, or "" when it passes.
std::string check_one(const std::string& key, const Variant& value) {
  // Each call gets a fresh dictionary holding just the one key, so cases cannot leak into each
  // other; cases without DateFrom are still expected to pass, so a required option left out is no
  // refusal here.
  auto options = Dictionary::create();
  options->set(key, value);
  try {
    check_options(statement(), *options);
    return "";
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
}

TEST(OptionCheckTest, UnknownKeysNameTheNearestKnownKey) {
  // "Frm" is one letter short of "From", an edit distance of 1, so CustomerNumberFrom is offered.
  EXPECT_EQ(check_one("CustomerNumberFrm", Variant("06.005")),
            "unknown option CustomerNumberFrm for NewLedger.GetContactStmt; did you mean CustomerNumberFrom?");
  // Ignoring letter case, only the trailing underscore differs, and the suggestion is spelled as
  // in the description, not as the caller typed it.
  EXPECT_EQ(check_one("customernumberto_", Variant("06.005")),
            "unknown option customernumberto_ for NewLedger.GetContactStmt; did you mean CustomerNumberTo?");
  // "FORM" against "From" is two substitutions, distance 2, still near enough to be offered; the
  // unknown key is echoed as given.
  EXPECT_EQ(check_one("DATEFORM", Variant("2026-01-01")),
            "unknown option DATEFORM for NewLedger.GetContactStmt; did you mean DateFrom?");
  // An option only the engine sets is never offered.
  EXPECT_NE(nearest_option(statement(), "cnn"), "cnn");
}

TEST(OptionCheckTest, ValuesMustFitTypeBoundsAndChoices) {
  struct Case {
    std::string key;
    Variant value;
    bool passes;
  };
  // "2026-02-30" must fail as a calendar date, not just a pattern, and "2026 or 1=1" must fail
  // because trailing text makes the whole value no number.
  const Case cases[] = {
      {"customernumberfrom", Variant("06.005"), true},  // keys ignore letter case
      {"DateFrom", Variant("2026-04-01"), true},
      {"DateFrom", Variant("2026-02-30"), false},
      {"DateFrom", Variant("yesterday"), false},
      {"bSortByNumber", Variant("false"), true},
      {"bSortByNumber", Variant(true), true},
      {"bSortByNumber", Variant("perhaps"), false},
      {"iStartYear", Variant("2026"), true},
      {"iStartYear", Variant(int32_t{2026}), true},
      {"iStartYear", Variant("1899"), false},
      {"iStartYear", Variant("2026 or 1=1"), false},
      {"MultiRpt", Variant("2"), true},
      {"MultiRpt", Variant("3"), false},
      {"GroupOption", Variant("Department"), true},
      {"GroupOption", Variant("department"), false},  // the report compares the spelling exactly
      {"GroupOption", Variant("Region"), false},
      {"AmountFrom", Variant("1234.5678"), true},
      {"AmountFrom", Variant("12,5"), false},
      {"cnn", Variant("Provider=SQLite"), false},
  };
  for (const Case& c : cases) {
    const std::string message = check_one(c.key, c.value);
    // The refusal's text is printed on a mismatch so a wrong verdict shows its reason.
    EXPECT_EQ(message.empty(), c.passes) << c.key << " = " << c.value.to_string() << ": " << message;
  }
}

TEST(OptionCheckTest, RefusalsNameTheKeyTheValueAndWhatIsAllowed) {
  // The choices appear in the description's order, joined by ", ".
  EXPECT_EQ(check_one("MultiRpt", Variant("7")),
            "option MultiRpt of NewLedger.GetContactStmt: 7 is not allowed; it takes one of 0, 1, 2");
  // 20266 is above the maximum 9999; the bounds in the message come from the description's min and
  // max.
  EXPECT_EQ(check_one("iStartYear", Variant("20266")),
            "option iStartYear of NewLedger.GetContactStmt: 20266 is not allowed; it takes a whole number from "
            "1900 to 9999");
  EXPECT_EQ(check_one("DateFrom", Variant("2026-13-01")),
            "option DateFrom of NewLedger.GetContactStmt: 2026-13-01 is not allowed; it takes a date yyyy-mm-dd");
  // The message must name the option but must not echo the secret part of a value that looks like
  // a connection string.
  const std::string with_password = check_one("iStartYear", Variant("Driver=FreeTDS;Server=h;PWD=s3cret"));
  EXPECT_NE(with_password.find("option iStartYear"), std::string::npos) << with_password;
  EXPECT_EQ(with_password.find("s3cret"), std::string::npos) << with_password;
  // An internal option gets its own refusal, not the unknown-key one, although its key is in the
  // description.
  EXPECT_EQ(check_one("cnn", Variant("x")),
            "option cnn of NewLedger.GetContactStmt is set by the engine when another report runs this one, not by "
            "a caller");
}

// With an empty options list the message says the method takes no options instead of suggesting a
// key.
TEST(OptionCheckTest, AMethodWithoutOptionsRefusesEveryKey) {
  const frame::ReportDescription currencies = {
      .method = "clsStmt.GetCur", .title = {"币别", "幣別", "Currencies"}, .options = {}, .rowsets = {}};
  auto options = Dictionary::create();
  options->set("CurrencyID", Variant("1"));
  try {
    check_options(currencies, *options);
    FAIL() << "an option for a method that takes none passed";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "unknown option CurrencyID for clsStmt.GetCur; it takes no options");
  }
}

// The distance counts single-letter insertions, deletions and substitutions after folding case;
// kitten to sitting is k→s, e→i and an inserted g, so 3.
TEST(OptionCheckTest, EditDistanceIgnoresLetterCase) {
  EXPECT_EQ(edit_distance("CustomerNumberFrm", "customernumberfrom"), 1u);
  EXPECT_EQ(edit_distance("", "abc"), 3u);
  EXPECT_EQ(edit_distance("kitten", "sitting"), 3u);
  EXPECT_EQ(edit_distance("DateFrom", "DATEFROM"), 0u);
}

}  // namespace
}  // namespace qomar::call
