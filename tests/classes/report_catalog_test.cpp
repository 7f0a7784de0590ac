// The report catalog as a whole: every described method is a method of a
// public class, and everything a person sees of it (the title, each option
// and each column) has a caption in the three languages; defaults and
// choices fit their option's type; row markers name columns of their rowset;
// drills name what they open as the catalog describes it.
// Methods not described yet are printed as pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "classes/register_classes.h"
#include "classes/report_catalog.h"
#include "components/resources/qomarap_captions.h"
#include "platform/automation_error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qomar::classes {
namespace {

// The caption loader's own translation of a Simplified Chinese text, when it has one.
const components::QomArApCaption* loader_caption(std::string_view chs) {
  // Linear search of the loader's caption table by exact Simplified Chinese text; the first match
  // wins.
  for (const components::QomArApCaption& caption : components::qomarap_captions()) {
    if (caption.chinese == chs) return &caption;
  }
  return nullptr;
}

// What is missing of `caption` ("" when nothing): each language written, or
// left to a loader that has it.
std::string missing_languages(const frame::Caption& caption) {
  // Each missing language is appended with a leading space. For example, a caption with only chs
  // written and no loader entry yields " cht en".
  std::string missing;
  const components::QomArApCaption* loaded = loader_caption(caption.chs);
  // chs is required in every case; it is also the text the loader lookup matches on.
  if (caption.chs.empty()) missing += " chs";
  // cht and en may be left empty only when the loader knows the chs text, since its translation
  // then supplies them.
  if (caption.cht.empty() && !loaded) missing += " cht";
  if (caption.en.empty() && !loaded) missing += " en";
  return missing;
}

// Tells whether text parses as a value of the given type. Each case tries the matching Variant
// conversion, which raises AutomationError when the text does not fit; "default" is the name given
// to the value in that error.
bool converts(frame::OptionType type, std::string_view text) {
  const Variant value{std::string(text)};
  try {
    switch (type) {
      case frame::OptionType::Long: value.to_long("default"); return true;
      case frame::OptionType::Integer: value.to_int("default"); return true;
      case frame::OptionType::Boolean: value.to_bool("default"); return true;
      case frame::OptionType::Money: value.to_currency("default"); return true;
      case frame::OptionType::Date: value.to_date("default"); return true;
      case frame::OptionType::Text: return true;
      // A Connection option never counts as fitting, so no default, choice or drill value can pass
      // for one.
      case frame::OptionType::Connection: return false;
    }
  } catch (const AutomationError&) {
  }
  // Reached when a conversion raised.
  return false;
}

class ReportCatalogTest : public ::testing::Test {
 protected:
  // Descriptions are checked against the registry's classes, so every class must be registered
  // first.
  void SetUp() override { register_all(); }
};

TEST_F(ReportCatalogTest, EveryDescriptionHasItsCaptionsInThreeLanguages) {
  for (const frame::ReportDescription* d : report_catalog()) {
    SCOPED_TRACE(std::string(d->method));
    EXPECT_EQ(missing_languages(d->title), "") << "the title";
    std::set<std::string> keys;
    for (const frame::OptionDescription& option : d->options) {
      // Keys are compared after ASCII lowercasing, so "Key" and "key" count as the same option
      // twice.
      EXPECT_TRUE(keys.insert(to_lower_ascii(option.key)).second) << "option " << option.key << " twice";
      EXPECT_EQ(missing_languages(option.caption), "") << "option " << option.key;
      EXPECT_FALSE(option.meaning.empty()) << "option " << option.key << " says nothing of what it does";
    }
    for (const frame::RowsetDescription& rowset : d->rowsets) {
      EXPECT_EQ(missing_languages(rowset.caption), "") << "rowset '" << rowset.name << "'";
      std::set<std::string> names;
      for (const frame::ColumnDescription& column : rowset.columns) {
        EXPECT_TRUE(names.insert(to_lower_ascii(column.name)).second) << "column " << column.name << " twice";
        EXPECT_EQ(missing_languages(column.caption), "") << "column " << column.name;
        // A '#' in a column name stands for a number (see column_matches below). Each language's
        // caption must then contain %1 to show that number.
        if (column.name.find('#') != std::string_view::npos) {
          for (const char* language : {"chs", "cht", "en"}) {
            EXPECT_NE(column.caption.in(language).find("%1"), std::string::npos)
                << "column " << column.name << " names its number nowhere in " << language;
          }
        }
      }
    }
  }
}

TEST_F(ReportCatalogTest, DefaultsAndChoicesFitTheirOptionsType) {
  for (const frame::ReportDescription* d : report_catalog()) {
    for (const frame::OptionDescription& option : d->options) {
      SCOPED_TRACE(std::string(d->method) + " " + std::string(option.key));
      if (!option.default_value.empty()) {
        EXPECT_TRUE(converts(option.type, option.default_value)) << "default " << option.default_value;
        // An option with a default cannot also be required.
        EXPECT_FALSE(option.required) << "a required option with a default";
      }
      for (std::string_view choice : option.choices) EXPECT_TRUE(converts(option.type, choice)) << choice;
      if (!option.choices.empty() && !option.default_value.empty()) {
        // The default must equal one of the choices as exact text, not merely convert to the same
        // value.
        EXPECT_NE(std::find(option.choices.begin(), option.choices.end(), option.default_value), option.choices.end())
            << "the default is none of the choices";
      }
      // Only whole-number options may carry a min or max bound.
      if (option.min || option.max) {
        EXPECT_TRUE(option.type == frame::OptionType::Long || option.type == frame::OptionType::Integer);
      }
    }
  }
}

TEST_F(ReportCatalogTest, RowMarkersNameColumnsOfTheirRowsetAndCaptionsTheLoaderKnows) {
  for (const frame::ReportDescription* d : report_catalog()) {
    for (const frame::RowsetDescription& rowset : d->rowsets) {
      for (const frame::RowMarker& marker : rowset.rows) {
        SCOPED_TRACE(std::string(d->method) + " marker " + std::string(marker.column) + "=" +
                     std::string(marker.value));
        EXPECT_NE(rowset.find_column(marker.column), nullptr);
        // Detail is what rows matching no marker get, so a marker of that kind would mark nothing.
        EXPECT_NE(marker.kind, frame::RowKind::Detail) << "detail is what no marker matches";
        // The report writes the caption in the caller's language: the marker must know it in each.
        if (marker.caption) {
          // The marker's value is looked up as Simplified Chinese text in the loader's table,
          // which supplies the other two languages.
          EXPECT_NE(loader_caption(marker.value), nullptr);
        }
      }
    }
  }
}

// A drill (and a statement's aging) names a described method, options that
// method reads and no engine sets, fields of its own rowset, conditions on
// options of its own method with values that fit them, and a cell that is a
// column of the rowset: a typo would make a link that opens nothing.
void expect_drill_fits(const frame::ReportDescription& from, const frame::RowsetDescription& rowset,
                       const frame::Drill& drill) {
  // Targets are looked up with the library prefix added, so drill.method holds only Class.Method.
  const frame::ReportDescription* target = find_report_description("qomarLedger." + std::string(drill.method));
  ASSERT_NE(target, nullptr) << drill.method << " is not described";
  for (const frame::DrillOption& option : drill.options) {
    SCOPED_TRACE(std::string(option.key));
    const frame::OptionDescription* described = target->find_option(option.key);
    ASSERT_NE(described, nullptr);
    // Internal options are the ones an engine sets, so a drill may not set them.
    EXPECT_FALSE(described->internal);
    // A drill option either carries a literal value, which must convert to the target option's
    // type, or names a field, which must be a column of the source rowset.
    if (option.field.empty()) {
      EXPECT_TRUE(converts(described->type, option.value)) << option.value;
    } else {
      EXPECT_NE(rowset.find_column(option.field), nullptr) << option.field;
    }
  }
  // Conditions refer to options of the source report, not the target, and hold only literal
  // values.
  for (const frame::DrillOption& condition : drill.when) {
    const frame::OptionDescription* described = from.find_option(condition.key);
    ASSERT_NE(described, nullptr) << condition.key;
    EXPECT_TRUE(condition.field.empty());
    EXPECT_TRUE(converts(described->type, condition.value)) << condition.key << " " << condition.value;
  }
}

TEST_F(ReportCatalogTest, DrillsNameDescribedMethodsTheirOptionsAndFieldsOfTheirRowset) {
  int drills = 0;
  for (const frame::ReportDescription* d : report_catalog()) {
    for (const frame::RowsetDescription& rowset : d->rowsets) {
      for (const frame::RowsetDescription::RowDrill& drill : rowset.drills) {
        SCOPED_TRACE(std::string(d->method) + " drill from " + std::string(drill.cell));
        EXPECT_NE(rowset.find_column(drill.cell), nullptr);
        expect_drill_fits(*d, rowset, drill.drill);
        ++drills;
      }
      // A rowset has an aging drill only when its method is named; the contact number column must
      // then exist in the rowset.
      if (!rowset.contact.aging.method.empty()) {
        SCOPED_TRACE(std::string(d->method) + " aging");
        EXPECT_NE(rowset.find_column(rowset.contact.number), nullptr);
        expect_drill_fits(*d, rowset, rowset.contact.aging);
        ++drills;
      }
    }
  }
  // Requiring at least four drills shows that the loops above actually checked some.
  EXPECT_GE(drills, 4);
}

TEST_F(ReportCatalogTest, EveryDescriptionIsOfARegisteredPublicMethodAndPendingOnesArePrinted) {
  std::set<std::string> registered;
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    if (!info.progid.starts_with("qomarLedger.")) continue;  // the suite's components are no reports
    for (const MethodInfo& method : info.methods) {
      // Names are built as Class.Method from the part of the progid after the first dot, then
      // lowercased. For example, qomarLedger.NewLedger with GetGenLdg gives "newledger.getgenldg".
      registered.insert(to_lower_ascii(info.progid.substr(info.progid.find('.') + 1) + "." + method.name));
    }
  }
  std::set<std::string> described;
  for (const frame::ReportDescription* d : report_catalog()) {
    // Described methods are compared in the same lowercased form.
    EXPECT_TRUE(registered.contains(to_lower_ascii(d->method))) << d->method << " is no method of a public class";
    described.insert(to_lower_ascii(d->method));
  }
  std::string pending;
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    if (!info.progid.starts_with("qomarLedger.")) continue;
    for (const MethodInfo& method : info.methods) {
      const std::string name = info.progid.substr(info.progid.find('.') + 1) + "." + method.name;
      // Pending names keep their case for printing, while the lookup uses the lowercased form.
      if (!described.contains(to_lower_ascii(name))) pending += "  " + name + "\n";
    }
  }
  // Pending methods do not fail the test; they are printed and also recorded as a test property.
  if (!pending.empty()) std::cout << "methods without a description yet:\n" << pending;
  RecordProperty("pending", pending);
}

TEST(ReportDescriptionTest, ColumnPatternsMatchTheirNumberedColumnsOnly) {
  struct Case {
    std::string_view pattern;
    std::string_view field;
    bool matches;
  };
  // The cases show three rules. Matching ignores case. The whole name must match. '#' takes one or
  // more digits and nothing else: FEndBalance12 matches, while FEndBalance, FEndBalance3x and
  // FAgeDays do not.
  const Case cases[] = {
      {"FEndBalance", "fendbalance", true},     {"FEndBalance", "FEndBalanceFor", false},
      {"FEndBalance#", "FEndBalance3", true},   {"FEndBalance#", "FEndBalance12", true},
      {"FEndBalance#", "FEndBalance", false},   {"FEndBalance#", "FEndBalanceFor3", false},
      {"FEndBalance#", "FEndBalance3x", false}, {"FAge#Days", "FAge30Days", true},
      {"FAge#Days", "FAgeDays", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame::column_matches(c.pattern, c.field), c.matches) << c.pattern << " / " << c.field;
  }
}

TEST(ReportDescriptionTest, LookupIgnoresCaseAndTheLibraryPrefix) {
  ASSERT_NE(find_report_description("NewLedger.GetGenLdg"), nullptr);
  // The library prefix and case are ignored, and the same description object comes back.
  EXPECT_EQ(find_report_description("qomarledger.newledger.getgenldg"), find_report_description("NewLedger.GetGenLdg"));
  EXPECT_EQ(find_report_description("NewLedger.GetGenLdgX"), nullptr);
  const frame::ReportDescription* statement = find_report_description("NewLedger.GetContactStmt");
  ASSERT_NE(statement, nullptr);
  EXPECT_NE(statement->find_option("customernumberfrom"), nullptr);
  // Option keys match whole and regardless of case; a near-miss spelling finds nothing.
  EXPECT_EQ(statement->find_option("CustomerNumberFrm"), nullptr);
}

}  // namespace
}  // namespace qomar::classes
