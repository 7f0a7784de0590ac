/*
 * Decides whether a catalog drill applies to a call, and builds the option dictionary for the
 * report a row opens. drill_holds tests each `when` condition against the call's value, or against
 * the default of `from` when the call gives none. drill_options first copies the caller's plain
 * values for options the target knows and the engine does not set. It then adds each drill option,
 * either as fixed text or read from the row's column of that name.
 */
#include "call/drill.h"

#include "platform/text.h"

namespace qomar::call {
namespace {

// The value a row's cell gives an option, or Empty when it gives nothing.
Variant cell_option(const db::Value& cell) {
  // Only a positive integer counts, so an id of 0 or -3 gives Empty. A double, decimal, date, bool
  // or null cell also falls through to Empty.
  if (const auto* number = std::get_if<int64_t>(&cell)) return *number > 0 ? Variant::from_int64(*number) : Variant();
  if (const auto* text = std::get_if<std::string>(&cell)) {
    const std::string kept(trim(*text));
    return kept.empty() ? Variant() : Variant(kept);
  }
  return Variant();
}

// `given` (Empty when neither the call nor the default gives one) has the
// value `wanted`: a flag as a flag (nothing is False), else as text.
bool same_value(const frame::OptionDescription* option, const Variant& given, std::string_view wanted) {
  // Empty and Null both become empty text, so "not given" and "given as Null" compare alike.
  const std::string text = given.is_empty() || given.is_null() ? std::string() : trim(given.to_string());
  if (option && option->type == frame::OptionType::Boolean) {
    // Empty text is False without calling to_bool: wanted "True" with nothing given gives false ==
    // true, so there is no match.
    return (!text.empty() && given.to_bool(option->key)) == Variant(wanted).to_bool(option->key);
  }
  // Text compares after trimming, ignoring letter case: " Yes " matches "yes".
  return iequals(text, wanted);
}

}  // namespace

bool drill_holds(const frame::Drill& drill, const frame::ReportDescription& from, const Dictionary& options) {
  for (const frame::DrillOption& condition : drill.when) {
    const frame::OptionDescription* option = from.find_option(condition.key);
    Variant given = options.get_or(condition.key, Variant());
    // An option that `from` does not describe has no default and is compared as given.
    if ((given.is_empty() || given.is_null()) && option && !option->default_value.empty()) {
      given = Variant(option->default_value);
    }
    // Every condition must hold, so a drill with an empty `when` holds for every call.
    if (!same_value(option, given, condition.value)) return false;
  }
  return true;
}

std::shared_ptr<Dictionary> drill_options(const frame::Drill& drill, const frame::ReportDescription& target,
                                          const Dictionary& options, const std::vector<db::Column>& columns,
                                          const std::vector<db::Value>& row) {
  auto opened = Dictionary::create();
  for (const auto& [key, value] : options.entries()) {
    const frame::OptionDescription* option = target.find_option(key);
    // Objects such as a connection are never copied, and neither are keys the target does not
    // describe.
    if (option && !option->internal && !value.is_object()) opened->set(key, value);
  }
  for (const frame::DrillOption& given : drill.options) {
    if (given.field.empty()) {
      // A drill option with no field carries a fixed value, the same for every row.
      opened->set(given.key, Variant(given.value));
      continue;
    }
    Variant value;
    // The loop stops at the shorter of columns and row. When several columns share the name,
    // ignoring case, the last one wins.
    for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i) {
      if (iequals(columns[i].name, given.field)) value = cell_option(row[i]);
    }
    // One missing or empty cell discards the whole dictionary, rather than opening the report with
    // an option left out.
    if (value.is_empty()) return nullptr;
    opened->set(given.key, value);
  }
  return opened;
}

}  // namespace qomar::call
