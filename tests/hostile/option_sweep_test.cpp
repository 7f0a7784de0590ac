// Every method the registry creates by name, called on small demo books with
// each option it reads and each plain argument set in turn to what a hostile
// caller sends. Each call returns its result or fails with a clean automation
// error (a value that does not convert names the option); none reaches the
// database as broken SQL, and no table changes or is left behind.
//
// The options a method reads are learnt while it runs, from the keys it looks
// up in the dictionaries it is given, so that an option a report starts to
// read is swept without a change here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "classes/public_class.h"
#include "classes/register_classes.h"
#include "platform/automation_error.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"
#include "platform/object_context.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/hostile/method_calls.h"
#include "tests/hostile/sweep_books.h"
#include "tests/hostile/table_checksum.h"
#include "tests/support/test_database.h"

namespace qomar::hostile {
namespace {

using qomar::testing::TestDatabase;

struct HostileValue {
  std::string label;
  Variant value;
};

// 10,000 characters of quotes, LIKE wildcards, brackets, Chinese and emoji.
std::string long_text() {
  std::string text;
  for (int i = 0; i < 1250; ++i) text += "a'%_[]应😀";  // eight characters
  return text;
}

// What a hostile caller sends: quotes and injections, the characters LIKE and
// bracketed names treat specially, a 10,000-character text, numbers and dates
// out of every range, nothing at all, Chinese and emoji; as text (what a
// screen or `--opt` passes) and typed (what `--opts` passes).
//
// A sanitizer build runs each report for a tenth of a second or more, so an
// option gets the values of its kind: first the probe, the injection text,
// which is no number, date or flag either; an option that refuses it naming
// itself is typed and gets the out-of-range values, which are refused before
// any SQL; any other option is text, has had its first text in the probe and
// gets the other texts, each running the report. Every kind of value still
// reaches every option of its kind. QOMAR_SWEEP=all sends every value to every
// option.
const HostileValue kProbe = {"injection", Variant("x' or '1'='1; drop table t_Item--]%_[应收😀")};

// The texts besides the probe.
const std::vector<HostileValue>& text_values() {
  static const std::vector<HostileValue> values = {
      {"long", Variant(long_text())},
      {"empty", Variant("")},
  };
  return values;
}

const std::vector<HostileValue>& typed_values() {
  static const std::vector<HostileValue> values = {
      {"big-number", Variant("99999999999")},
      {"negative", Variant("-2147483649")},
      {"bad-date", Variant("2026-02-30")},
      {"far-date", Variant("10000-01-01")},
      {"null", Variant::null()},
      {"huge", Variant(1e300)},
      {"min-long", Variant(int32_t{-2147483647 - 1})},
  };
  return values;
}

// Each kind of value on its own, for QOMAR_SWEEP=all.
const std::vector<HostileValue>& separate_values() {
  static const std::vector<HostileValue> values = {
      {"quote", Variant("'")},
      {"or-true", Variant("' or '1'='1")},
      {"drop", Variant("1; drop table t_Item--")},
      {"bracket", Variant("]")},
      {"like", Variant("%_[")},
      {"x10000", Variant(std::string(10000, 'x'))},
      {"chinese", Variant("应收账款")},
      {"emoji", Variant("😀🧾")},
  };
  return values;
}

bool sweep_all() {
  const char* sweep = std::getenv("QOMAR_SWEEP");
  return sweep && std::string_view(sweep) == "all";
}

// Where an option lives in an argument list: the argument, the steps into
// nested Vectors (item positions) and Dictionaries (keys), and the key. A
// plain argument has no key.
struct Target {
  size_t arg = 0;
  std::vector<std::variant<size_t, std::string>> steps;
  std::string key;

  std::string name(const MethodInfo& method) const {
    std::string text = method.params[arg].name;
    for (const auto& step : steps) {
      text += std::holds_alternative<size_t>(step) ? "(" + std::to_string(std::get<size_t>(step)) + ")"
                                                   : "!" + std::get<std::string>(step);
    }
    return key.empty() ? text : text + "!" + key;
  }
  bool operator<(const Target& other) const {
    return std::tie(arg, steps, key) < std::tie(other.arg, other.steps, other.key);
  }
};

// The keys looked up during a call, by dictionary.
std::map<const Dictionary*, std::set<std::string>>* looked_up = nullptr;

void record_lookup(const Dictionary& dictionary, std::string_view key) {
  if (looked_up) (*looked_up)[&dictionary].insert(to_lower_ascii(key));
}

// Every dictionary reachable from `value`, with the steps that lead to it.
void find_dictionaries(const Variant& value, std::vector<std::variant<size_t, std::string>>& steps,
                       std::map<const Dictionary*, std::vector<std::variant<size_t, std::string>>>& found) {
  if (!value.is_object() || value.is_nothing()) return;
  const std::shared_ptr<Object> object = value.to_object();
  if (auto dictionary = std::dynamic_pointer_cast<Dictionary>(object)) {
    found.emplace(dictionary.get(), steps);
    for (const auto& [key, item] : dictionary->entries()) {
      steps.emplace_back(to_lower_ascii(key));
      find_dictionaries(item, steps, found);
      steps.pop_back();
    }
  } else if (auto vector = std::dynamic_pointer_cast<Vector>(object)) {
    for (size_t i = vector->first_index(); i <= vector->last_index(); ++i) {
      steps.emplace_back(i);
      find_dictionaries(vector->item(i), steps, found);
      steps.pop_back();
    }
  }
}

// The argument or option `target` names, set to `value`.
void set_target(std::vector<Variant>& args, const Target& target, const Variant& value) {
  if (target.key.empty()) {
    args[target.arg] = value;
    return;
  }
  Variant current = args[target.arg];
  for (const auto& step : target.steps) {
    if (std::holds_alternative<size_t>(step)) {
      current = current.to_vector()->item(std::get<size_t>(step));
    } else {
      current = current.to_dictionary()->get(std::get<std::string>(step));
    }
  }
  current.to_dictionary()->set(target.key, value);
}

// Parameters that are no place for a hostile value: the descriptor and the
// objects the caller hands over, and the caller's SQL fragments.
bool plain_argument(const ParamInfo& param) {
  static const std::set<std::string> kNotSwept = {"sdsn", "sfilter"};
  if (kNotSwept.count(to_lower_ascii(param.name))) return false;
  for (const char* type : {"String", "Long", "Integer", "Boolean", "Currency", "Date", "Double"}) {
    if (iequals(param.type, type)) return true;
  }
  return false;
}

struct Outcome {
  bool failed = false;
  std::string error;          // what the call raised
  std::string problem;        // empty when the outcome is acceptable
  bool named_target = false;  // a conversion error that names the option or argument
};

// A value that does not convert is reported naming what it was given as.
// (An invalid-argument error says what is wrong in its own words: an unknown
// choice, a scheme that is not there, another option the value makes required.)
bool is_conversion_error(int32_t number) { return number == hresult::kTypeMismatch || number == hresult::kOverflow; }

class OptionSweepTest : public ::testing::TestWithParam<MethodCall> {
 protected:
  void SetUp() override {
    classes::register_all();
    copy_sweep_books(db_);
    setting_.connection_string = db_.connection_string();
    setting_.descriptor =
        "ConnectString={" + db_.connection_string() + "};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR";
    Dictionary::set_lookup_observer(&record_lookup);
  }
  void TearDown() override {
    Dictionary::set_lookup_observer(nullptr);
    looked_up = nullptr;
  }

  // Calls the method with `args` on a new object; the keys it looks up in the
  // given dictionaries join `targets`.
  Outcome call(const MethodInfo& method, std::vector<Variant> args, const std::string& target_name) {
    std::map<const Dictionary*, std::vector<std::variant<size_t, std::string>>> dictionaries;
    std::vector<Variant> kept = args;  // keeps the given dictionaries alive if the method replaces them
    for (size_t i = 0; i < args.size(); ++i) {
      std::vector<std::variant<size_t, std::string>> steps;
      std::map<const Dictionary*, std::vector<std::variant<size_t, std::string>>> found;
      find_dictionaries(args[i], steps, found);
      for (auto& [dictionary, path] : found) {
        dictionaries[dictionary] = path;
        arg_of_[dictionary] = i;
      }
    }
    std::map<const Dictionary*, std::set<std::string>> keys;
    looked_up = &keys;
    Outcome outcome;
    try {
      ObjectContext::current().reset();
      std::shared_ptr<AutomationObject> object = Registry::instance().create(GetParam().progid);
      // A method without a descriptor of its own reads the data source of an earlier call.
      const bool takes_descriptor = std::any_of(method.params.begin(), method.params.end(),
                                                [](const ParamInfo& p) { return iequals(p.name, "sdsn"); });
      auto* holder = dynamic_cast<classes::DescriptorHolder*>(object.get());
      if (!takes_descriptor && holder) holder->init_data_source(setting_.descriptor);
      if (GetParam().prepare) GetParam().prepare(*object);
      object->invoke(method.name, args);
    } catch (const AutomationError& error) {
      outcome.failed = true;
      outcome.error = error.what();
      if (error.number() == db::kErrorInCommand) {
        outcome.problem = "a database error: " + error.description();
      } else if (is_conversion_error(error.number())) {
        outcome.named_target = contains_ignoring_case(error.description(), last_name(target_name));
        if (!outcome.named_target) outcome.problem = "an error that does not name " + target_name + ": " + error.what();
      }
    } catch (const std::exception& error) {
      outcome.failed = true;
      outcome.error = error.what();
      outcome.problem = "not an automation error: " + outcome.error;
    }
    looked_up = nullptr;
    for (const auto& [dictionary, names] : keys) {
      auto path = dictionaries.find(dictionary);
      if (path == dictionaries.end()) continue;  // a dictionary of the method's own
      for (const std::string& key : names) {
        targets_.insert(Target{arg_of_[dictionary], path->second, key});
      }
    }
    return outcome;
  }

  static std::string last_name(const std::string& target_name) {
    const size_t bang = target_name.rfind('!');
    return bang == std::string::npos ? target_name : target_name.substr(bang + 1);
  }
  static bool contains_ignoring_case(const std::string& text, const std::string& part) {
    return to_lower_ascii(text).find(to_lower_ascii(part)) != std::string::npos;
  }

  TestDatabase db_{TestDatabase::Schema::Empty};
  CallSetting setting_;
  std::set<Target> targets_;
  std::map<const Dictionary*, size_t> arg_of_;
};

TEST_P(OptionSweepTest, HostileValuesGiveResultsOrCleanErrors) {
  const MethodCall& base = GetParam();
  const MethodInfo method = find_method(base.progid, base.method);
  const TableChecksums before = table_checksums(db_.path());

  const Outcome baseline = call(method, build_arguments(base, method, setting_), "the call as given");
  ASSERT_FALSE(baseline.failed) << base.progid << "." << base.method << " fails as given: " << baseline.error;
  for (size_t i = 0; i < method.params.size(); ++i) {
    if (plain_argument(method.params[i])) targets_.insert(Target{i, {}, ""});
  }

  // Options found on the way (read only when another option has some value) join the sweep.
  std::set<Target> swept;
  size_t calls = 0;
  while (true) {
    auto next = std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return !swept.count(t); });
    if (next == targets_.end()) break;
    const Target& target = *next;  // a std::set element stays put while others join
    swept.insert(target);
    const std::string name = target.name(method);
    auto send = [&](const HostileValue& hostile) {
      std::vector<Variant> args = build_arguments(base, method, setting_);
      set_target(args, target, hostile.value);
      Outcome outcome = call(method, std::move(args), name);
      ++calls;
      EXPECT_EQ(outcome.problem, "") << base.method << " with " << name << " = " << hostile.label;
      return outcome;
    };
    const Outcome probe = send(kProbe);
    const bool typed = probe.failed && probe.problem.empty() && probe.named_target;
    for (const HostileValue& hostile : typed || sweep_all() ? typed_values() : std::vector<HostileValue>{})
      send(hostile);
    for (const HostileValue& hostile : !typed || sweep_all() ? text_values() : std::vector<HostileValue>{})
      send(hostile);
    if (sweep_all()) {
      for (const HostileValue& hostile : separate_values()) send(hostile);
    }
    EXPECT_EQ(checksum_difference(before, table_checksums(db_.path())), "")
        << base.method << " with hostile values of " << name;
  }
  RecordProperty("calls", static_cast<int>(calls));
  RecordProperty("targets", static_cast<int>(swept.size()));
}

// Every method the registry can create by name has a call here, so that a
// method that lands is swept too.
TEST(OptionSweepCoverageTest, EveryRegisteredMethodIsSwept) {
  classes::register_all();
  std::set<std::string> listed;
  for (const MethodCall& call : method_calls()) listed.insert(to_lower_ascii(call.progid + "." + call.method));
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    for (const MethodInfo& method : info.methods) {
      EXPECT_TRUE(listed.count(to_lower_ascii(info.progid + "." + method.name)))
          << info.progid << "." << method.name << " has no call in tests/hostile/method_calls_fixture.cpp";
    }
  }
}

std::string test_name(const ::testing::TestParamInfo<MethodCall>& info) {
  std::string name = info.param.progid.substr(info.param.progid.find('.') + 1) + "_" + info.param.method;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Methods, OptionSweepTest, ::testing::ValuesIn(method_calls()), test_name);

}  // namespace
}  // namespace qomar::hostile
