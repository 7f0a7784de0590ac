/*
 * Validates typed options against a report description. check_options walks the entries and looks
 * each key up. An unknown key gets the nearest known key by edit distance; a known key goes to
 * check_value. check_value rejects engine-only options, converts the value to the option's type,
 * then tests bounds and choices. converted and allowed_text follow the same type rules, one to
 * test the value and one to word the message. Each failure throws std::invalid_argument naming the
 * option and the method, and the first failing entry ends the check.
 */
#include "call/option_check.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/automation_error.h"
#include "platform/db/connection_string.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qomar::call {
namespace {

// The value as the error shows it: text as typed, other values in their text
// form; a password a value carries by mistake is never shown.
std::string shown_value(const Variant& value) {
  // An object is shown by its type name, never its contents; Nothing is spelled out.
  if (value.is_object()) return value.is_nothing() ? "Nothing" : value.to_object()->type_name();
  if (value.is_null()) return "Null";
  // Every other value passes through redact_connection_string, so a connection string typed into a
  // text option is not echoed with its password.
  return db::redact_connection_string(value.to_string());
}

std::string joined(const std::vector<std::string_view>& values) {
  std::string text;
  // The separator goes before every value but the first: {"A", "B"} gives "A, B".
  for (std::string_view value : values) text += (text.empty() ? "" : ", ") + std::string(value);
  return text;
}

// What the type allows, for the error: "a whole number from 1900 to 9999".
std::string allowed_text(const frame::OptionDescription& option) {
  std::string text;
  switch (option.type) {
    case frame::OptionType::Long: text = "a whole number"; break;
    case frame::OptionType::Integer: text = "a whole number from -32768 to 32767"; break;
    case frame::OptionType::Boolean: text = "True or False (1 or 0)"; break;
    case frame::OptionType::Money: text = "an amount such as 1234.56"; break;
    case frame::OptionType::Date: text = "a date yyyy-mm-dd"; break;
    case frame::OptionType::Text: text = "a text"; break;
    case frame::OptionType::Connection: text = "a connection"; break;
  }
  // Bounds replace the type's wording and choices replace both, so the message names the narrowest
  // rule.
  if (option.min && option.max) {
    text = "a whole number from " + std::to_string(*option.min) + " to " + std::to_string(*option.max);
  }
  if (!option.choices.empty()) text = "one of " + joined(option.choices);
  return text;
}

// The value in the text form its choices are spelled in, or nothing when it
// does not convert to the option's type.
std::optional<std::string> converted(const frame::OptionDescription& option, const Variant& value) {
  try {
    switch (option.type) {
      // A failed conversion throws AutomationError, which is caught below and turned into nullopt.
      case frame::OptionType::Long: return std::to_string(value.to_long(option.key));
      case frame::OptionType::Integer: return std::to_string(value.to_int(option.key));
      // Boolean choices must be spelled "True"/"False", since 1, -1 and "true" all convert to this
      // form.
      case frame::OptionType::Boolean: return value.to_bool(option.key) ? "True" : "False";
      case frame::OptionType::Money: return value.to_currency(option.key).to_string();
      case frame::OptionType::Date: return value.to_date(option.key).to_string();
      case frame::OptionType::Text:
        // Objects and Null are rejected for text rather than turned into their text form.
        if (value.is_object() || value.is_null()) return std::nullopt;
        return value.to_string(option.key);
      case frame::OptionType::Connection: return std::nullopt;  // never typed
    }
  } catch (const AutomationError&) {
  }
  return std::nullopt;
}

void check_value(const frame::ReportDescription& description, const frame::OptionDescription& option,
                 const Variant& value) {
  const std::string where = "option " + std::string(option.key) + " of " + std::string(description.method);
  if (option.internal) {
    throw std::invalid_argument(where + " is set by the engine when another report runs this one, not by a caller");
  }
  const std::optional<std::string> text = converted(option, value);
  bool fits = text.has_value();
  // Bounds are read as a whole number: with min 1900 and max 9999, "2024" fits and "1899" does
  // not.
  if (fits && (option.min || option.max)) {
    const int64_t number = value.to_long(option.key);
    fits = (!option.min || number >= *option.min) && (!option.max || number <= *option.max);
  }
  if (fits && !option.choices.empty()) {
    // Choices are compared exactly, with case, against the converted text rather than the raw
    // value.
    fits = std::find(option.choices.begin(), option.choices.end(), *text) != option.choices.end();
  }
  if (!fits) {
    throw std::invalid_argument(where + ": " + shown_value(value) + " is not allowed; it takes " +
                                allowed_text(option));
  }
}

}  // namespace

// Single-row Levenshtein: after pass i, row[j] is the distance between the first i letters of x
// and the first j of y. `diagonal` keeps the previous pass's row[j-1]. Example: "frm" and "from"
// give 1, one insertion.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  const std::string x = to_lower_ascii(a);
  const std::string y = to_lower_ascii(b);
  std::vector<std::size_t> row(y.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= x.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t above = row[j];
      // The three terms are deletion, insertion, and substitution (free when the letters match).
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

std::string nearest_option(const frame::ReportDescription& description, std::string_view key) {
  std::string nearest;
  // The empty check lets the first option set `best`; the strict < keeps the earliest option on a
  // tie.
  std::size_t best = 0;
  for (const frame::OptionDescription& option : description.options) {
    // Engine-only options are never suggested, since a caller may not set them.
    if (option.internal) continue;
    const std::size_t distance = edit_distance(key, option.key);
    if (nearest.empty() || distance < best) {
      nearest = option.key;
      best = distance;
    }
  }
  return nearest;
}

void check_options(const frame::ReportDescription& description, const Dictionary& options) {
  for (const auto& [key, value] : options.entries()) {
    const frame::OptionDescription* option = description.find_option(key);
    if (!option) {
      const std::string nearest = nearest_option(description, key);
      throw std::invalid_argument("unknown option " + key + " for " + std::string(description.method) +
                                  (nearest.empty() ? "; it takes no options" : "; did you mean " + nearest + "?"));
    }
    check_value(description, *option, value);
  }
}

}  // namespace qomar::call
