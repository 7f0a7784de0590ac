// Following a drill of the catalog: when it holds for a call's options (an
// option not given by its default, flags as flags), and the options of the
// report a row opens (the call's options the target reads, then the drill's
// own, fixed or from the row; nothing when the row gives an option nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call/drill.h"
#include "platform/dictionary.h"
#include "platform/variant.h"

namespace qomar::call {
namespace {

using frame::OptionType;

const frame::ReportDescription& aging() {
  static const frame::ReportDescription description = {
      .method = "NewLedger.GetContactAge",
      .title = {"账龄", "帳齡", "Aging"},
      .options =
          {
              {.key = "DateTo", .type = OptionType::Date, .required = true},
              {.key = "CustomerNumberFrom"},
              {.key = "CustomerNumberTo"},
              {.key = "CurrencyID", .type = OptionType::Long},
              {.key = "bAnaByCustomer", .type = OptionType::Boolean, .default_value = "True"},
              {.key = "bAnaByStock", .type = OptionType::Boolean},
              {.key = "SumType", .type = OptionType::Long, .default_value = "0"},
              {.key = "cnn", .type = OptionType::Connection, .internal = true},
          },
      .rowsets = {},
  };
  return description;
}

const frame::Drill kToDocuments = {"NewLedger.GetContactAge",
                                   {{"CustomerNumberFrom", "FNumber"},
                                    {"CustomerNumberTo", "FNumber"},
                                    {"CustomerID", "FCustomer"},
                                    {"bAnaByCustomer", "", "False"}},
                                   {{"bAnaByCustomer", "", "True"}, {"SumType", "", "0"}}};

std::shared_ptr<Dictionary> options(const std::vector<std::pair<std::string, Variant>>& entries) {
  auto made = Dictionary::create();
  for (const auto& [key, value] : entries) made->set(key, value);
  return made;
}

TEST(DrillTest, HoldsWhenTheCallsOptionsOrTheirDefaultsHaveTheValuesAsked) {
  struct Case {
    const char* what;
    std::shared_ptr<Dictionary> given;
    bool holds;
  };
  const Case cases[] = {
      {"nothing given: the defaults True and 0", options({}), true},
      {"a flag given as a flag", options({{"bAnaByCustomer", Variant(true)}}), true},
      {"a flag given as text, letter case ignored", options({{"BANABYCUSTOMER", Variant("false")}}), false},
      {"a flag given as a number", options({{"bAnaByCustomer", Variant(int32_t{0})}}), false},
      {"an empty text is no flag set", options({{"bAnaByCustomer", Variant("")}}), false},
      {"a number given as a number", options({{"SumType", Variant(int32_t{1})}}), false},
      {"a number given as text", options({{"SumType", Variant(" 0 ")}}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drill_holds(kToDocuments, aging(), *c.given), c.holds) << c.what;
  }
  // A drill without conditions holds for every call.
  EXPECT_TRUE(drill_holds(frame::Drill{"NewLedger.GetSubLdg", {}}, aging(), *options({})));
}

TEST(DrillTest, TheRowOpensTheTargetWithTheCallsOptionsItReadsAndTheDrillsOwn) {
  const std::vector<db::Column> columns = {
      {"FName", db::SqlType::NVarChar}, {"fnumber", db::SqlType::VarChar}, {"FCustomer", db::SqlType::Int}};
  const auto given = options({{"DateTo", Variant("2026-03-31")},
                              {"CurrencyID", Variant(int32_t{1})},
                              {"iStartYear", Variant(int32_t{2026})},  // the target reads no such option
                              {"bAnaByCustomer", Variant(true)},
                              {"cnn", Variant("set by the engine only")}});
  const std::shared_ptr<Dictionary> opened = drill_options(
      kToDocuments, aging(), *given, columns, {std::string("O'Brien"), std::string(" 06.005 "), int64_t{149}});
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->get("DateTo").to_string(), "2026-03-31");
  EXPECT_EQ(opened->get("CurrencyID").to_long(), 1);
  EXPECT_FALSE(opened->exists("iStartYear"));
  EXPECT_FALSE(opened->exists("cnn"));
  EXPECT_EQ(opened->get("CustomerNumberFrom").to_string(), "06.005");  // the field's name in any letter case, trimmed
  EXPECT_EQ(opened->get("CustomerNumberTo").to_string(), "06.005");
  EXPECT_EQ(opened->get("CustomerID").to_long(), 149);
  // The drill's own value replaces the call's.
  EXPECT_EQ(opened->get("bAnaByCustomer").to_string(), "False");
  EXPECT_EQ(opened->count(), 6u);

  // A row that gives an option nothing opens nothing: a total row has no contact.
  const std::vector<std::vector<db::Value>> leading_nowhere = {
      {std::string("Total"), std::string(""), int64_t{149}},
      {std::string("Total"), std::string("06.005"), int64_t{0}},
      {std::string("Total"), std::string("06.005"), db::Null{}},
      {std::string("Total"), db::Null{}, int64_t{149}},
  };
  for (const auto& row : leading_nowhere) {
    EXPECT_EQ(drill_options(kToDocuments, aging(), *given, columns, row), nullptr)
        << testing::PrintToString(row.size());
  }
  // A field the rowset lacks gives nothing either.
  EXPECT_EQ(
      drill_options(kToDocuments, aging(), *given, {columns[0], columns[1]}, {std::string("x"), std::string("1")}),
      nullptr);
}

}  // namespace
}  // namespace qomar::call
