// The report catalog against what the reports do: each described method runs
// on the small demo books with its call of method_calls(), then once with
// each flag turned and each choice taken. Every option key it looks up in
// its options Dictionary must be in its description (a report that starts
// to read a key the catalog lacks fails here), every described option must be
// looked up in one of the runs (a misspelt description fails), and every
// column its result holds must be described.
#include <gtest/gtest.h>

#include <cassert>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "classes/public_class.h"
#include "classes/register_classes.h"
#include "classes/report_catalog.h"
#include "platform/automation_error.h"
#include "platform/dictionary.h"
#include "platform/object_context.h"
#include "platform/recordset.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/hostile/method_calls.h"
#include "tests/hostile/sweep_books.h"
#include "tests/support/test_database.h"

namespace qomar::hostile {
namespace {

using qomar::testing::TestDatabase;

// The options Dictionary of the running call and the keys looked up in it.
const Dictionary* watched_options = nullptr;
std::set<std::string>* keys_read = nullptr;

void record_option_lookup(const Dictionary& dictionary, std::string_view key) {
  if (keys_read && &dictionary == watched_options) keys_read->insert(to_lower_ascii(key));
}

// "NewLedger.GetGenLdg" of "qomarLedger.NewLedger" and "GetGenLdg".
std::string class_method(const MethodCall& call) {
  return call.progid.substr(call.progid.find('.') + 1) + "." + call.method;
}

std::vector<MethodCall> described_calls() {
  classes::register_all();
  std::vector<MethodCall> calls;
  for (const MethodCall& call : method_calls()) {
    if (classes::find_report_description(class_method(call))) calls.push_back(call);
  }
  return calls;
}

// The fields of each rowset a result holds, by the name its description gives
// the rowset ("" for the method's only recordset, "values" for the values a
// method writes back).
using ResultFields = std::map<std::string, std::set<std::string>>;

void add_recordset_fields(ResultFields& fields, const std::string& name, const Recordset& rs) {
  for (const Field& field : rs.fields()) fields[name].insert(field.name);
}

class CatalogCoverageTest : public ::testing::TestWithParam<MethodCall> {
 protected:
  void SetUp() override {
    classes::register_all();
    copy_sweep_books(db_);
    setting_.connection_string = db_.connection_string();
    setting_.descriptor =
        "ConnectString={" + db_.connection_string() + "};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR";
    Dictionary::set_lookup_observer(&record_option_lookup);
  }
  void TearDown() override {
    Dictionary::set_lookup_observer(nullptr);
    watched_options = nullptr;
    keys_read = nullptr;
  }

  // Runs the call with `changed` options set as text; the keys it reads join
  // `keys_`, and the rowsets it returns `fields_` (errors are what a turned
  // flag may bring: the keys read up to them still count).
  void run(const std::vector<std::pair<std::string, std::string>>& changed) {
    const MethodCall& call = GetParam();
    const MethodInfo method = find_method(call.progid, call.method);
    std::vector<Variant> args = build_arguments(call, method, setting_);
    std::shared_ptr<Dictionary> options;
    for (std::size_t i = 0; i < method.params.size(); ++i) {
      if (iequals(method.params[i].name, "prop")) options = args[i].to_dictionary("prop");
    }
    assert(options || changed.empty());  // only a method with options has options to change
    for (const auto& [key, value] : changed) options->set(key, Variant(value));
    watched_options = options.get();
    keys_read = &keys_;
    Variant result;
    bool failed = false;
    try {
      ObjectContext::current().reset();
      std::shared_ptr<AutomationObject> object = Registry::instance().create(call.progid);
      auto* holder = dynamic_cast<classes::DescriptorHolder*>(object.get());
      if (!options && holder) holder->init_data_source(setting_.descriptor);
      result = object->invoke(method.name, args);
    } catch (const AutomationError&) {
      if (changed.empty()) throw;
      failed = true;
    }
    keys_read = nullptr;
    watched_options = nullptr;
    // A call that failed returned nothing: its Empty result is no method's
    // written-back values.
    if (failed) return;
    if (result.is_object() && !result.is_nothing()) {
      if (auto rs = std::dynamic_pointer_cast<Recordset>(result.to_object())) add_recordset_fields(fields_, "", *rs);
    } else if (result.is_empty()) {
      for (std::size_t i = 0; i < method.params.size(); ++i) {
        if (method.params[i].by_ref && !iequals(method.params[i].name, "prop")) {
          fields_["values"].insert(method.params[i].name);
        }
      }
    }
  }

  TestDatabase db_{TestDatabase::Schema::Empty};
  CallSetting setting_;
  std::set<std::string> keys_;
  ResultFields fields_;
};

TEST_P(CatalogCoverageTest, OptionsReadAndColumnsReturnedAreThoseDescribed) {
  const std::string name = class_method(GetParam());
  const frame::ReportDescription& description = *classes::find_report_description(name);
  run({});
  for (const frame::OptionDescription& option : description.options) {
    if (option.type == frame::OptionType::Boolean) {
      const bool on = iequals(option.default_value, "True");
      run({{std::string(option.key), on ? "False" : "True"}});
    }
    for (std::string_view choice : option.choices) run({{std::string(option.key), std::string(choice)}});
  }

  for (const std::string& key : keys_) {
    EXPECT_NE(description.find_option(key), nullptr) << name << " reads the option " << key << " it does not describe";
  }
  for (const frame::OptionDescription& option : description.options) {
    EXPECT_TRUE(keys_.contains(to_lower_ascii(option.key)))
        << name << " describes the option " << option.key << " but never reads it";
  }
  for (const auto& [rowset_name, names] : fields_) {
    const frame::RowsetDescription* rowset = nullptr;
    for (const frame::RowsetDescription& r : description.rowsets) {
      if (r.name == rowset_name) rowset = &r;
    }
    ASSERT_NE(rowset, nullptr) << name << " returns the rowset '" << rowset_name << "' it does not describe";
    for (const std::string& field : names) {
      EXPECT_NE(rowset->find_column(field), nullptr) << name << " returns the column " << field << " undescribed";
    }
    // A column that is always there must be found in the result: a misspelt description fails.
    std::set<std::string> returned;
    for (const std::string& field : names) returned.insert(to_lower_ascii(field));
    for (const frame::ColumnDescription& column : rowset->columns) {
      if (!column.present_when.empty() || column.name.find('#') != std::string_view::npos) continue;
      EXPECT_TRUE(returned.contains(to_lower_ascii(column.name)))
          << name << " describes the column " << column.name << " that no run returned";
    }
  }
}

std::string coverage_test_name(const ::testing::TestParamInfo<MethodCall>& info) {
  std::string name = class_method(info.param);
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Described, CatalogCoverageTest, ::testing::ValuesIn(described_calls()), coverage_test_name);

}  // namespace
}  // namespace qomar::hostile
