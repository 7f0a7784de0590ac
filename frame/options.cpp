/*
 * Reads typed values out of the caller's options dictionary. Each optional reader looks the key up
 * through find_option, returns its default when the key is absent, and otherwise converts through
 * Variant, passing the key so a failed conversion names it. checked_in_range adds inclusive bounds
 * on top of those conversions. The required readers call Dictionary::get directly and leave an
 * absent key to it. The text readers take option_text's result and then measure it in the unit the
 * target column counts.
 */
#include "frame/options.h"

#include <string>

#include "frame/frame_errors.h"
#include "platform/automation_error.h"
#include "platform/db/gb18030.h"
#include "platform/variant.h"

namespace qomar::frame {

namespace {

// The option's value, or nullptr when the key is absent.
const Variant* find_option(const Dictionary& options, std::string_view key) {
  // Checking exists first keeps get from being reached for an absent key.
  return options.exists(key) ? &options.get(key) : nullptr;
}

int32_t checked_in_range(int32_t value, std::string_view key, int32_t min_value, int32_t max_value) {
  // Both bounds are inclusive: with 1 to 99, 99 passes and 100 fails with "must be from 1 to 99,
  // not 100".
  if (value < min_value || value > max_value) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "option " + std::string(key) + " must be from " + std::to_string(min_value) + " to " +
                              std::to_string(max_value) + ", not " + std::to_string(value));
  }
  return value;
}

}  // namespace

int32_t option_long(const Dictionary& options, std::string_view key, int32_t default_value) {
  const Variant* value = find_option(options, key);
  // The default is returned without any conversion or check.
  return value ? value->to_long(key) : default_value;
}

int16_t option_int(const Dictionary& options, std::string_view key, int16_t default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_int(key) : default_value;
}

bool option_bool(const Dictionary& options, std::string_view key, bool default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_bool(key) : default_value;
}

Currency option_currency(const Dictionary& options, std::string_view key, Currency default_value) {
  const Variant* value = find_option(options, key);
  return value ? value->to_currency(key) : default_value;
}

Date option_date(const Dictionary& options, std::string_view key, Date default_value) {
  const Variant* value = find_option(options, key);
  // date_only applies to the default as well, so a default that carries a time of day loses it
  // too.
  return (value ? value->to_date(key) : default_value).date_only();
}

std::string option_text(const Dictionary& options, std::string_view key, std::string_view default_value) {
  const Variant* value = find_option(options, key);
  // An Empty value counts as absent and also gets the default.
  if (!value || value->is_empty()) return std::string(default_value);
  std::string text = value->to_string(key);
  // The check runs on the converted text, so it also covers a value that was not text to begin
  // with.
  if (text.find('\0') != std::string::npos) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "option " + std::string(key) + " holds a NUL character");
  }
  return text;
}

std::string option_text_fitting(const Dictionary& options, std::string_view key, size_t column_bytes) {
  std::string text = option_text(options, key);
  size_t bytes = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) bytes += static_cast<size_t>(db::gb18030_length(db::decode_utf8(p, end)));
  if (bytes > column_bytes) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "option " + std::string(key) + " is " + std::to_string(bytes) +
                              " bytes long; it must fit in " + std::to_string(column_bytes));
  }
  return text;
}

std::string option_ntext_fitting(const Dictionary& options, std::string_view key, size_t column_characters) {
  std::string text = option_text(options, key);
  size_t characters = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) characters += db::decode_utf8(p, end) > 0xFFFF ? 2 : 1;
  if (characters > column_characters) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "option " + std::string(key) + " is " + std::to_string(characters) +
                              " characters long; it must fit in " + std::to_string(column_characters));
  }
  return text;
}

// There is no exists check here; an absent key is left to Dictionary::get.
int32_t required_option_long(const Dictionary& options, std::string_view key) { return options.get(key).to_long(key); }

int32_t option_long_in(const Dictionary& options, std::string_view key, int32_t min_value, int32_t max_value,
                       int32_t default_value) {
  const Variant* value = find_option(options, key);
  // Only a given value is range-checked; the default goes back unchecked, so 0 can mean "not
  // given" even when the range starts at 1.
  return value ? checked_in_range(value->to_long(key), key, min_value, max_value) : default_value;
}

int32_t required_option_long_in(const Dictionary& options, std::string_view key, int32_t min_value, int32_t max_value) {
  return checked_in_range(required_option_long(options, key), key, min_value, max_value);
}

int32_t required_option_year(const Dictionary& options, std::string_view key) {
  // Any year from 1900 through 9999 passes, both ends included.
  return required_option_long_in(options, key, kFirstYear, kLastYear);
}

int32_t required_option_period(const Dictionary& options, std::string_view key) {
  return required_option_long_in(options, key, 1, kMaxPeriod);
}

Date required_option_date(const Dictionary& options, std::string_view key) {
  return options.get(key).to_date(key).date_only();
}

void require_options(const Dictionary& options, std::initializer_list<std::string_view> keys) {
  std::string missing;
  for (std::string_view key : keys) {
    // Every absent key is collected before the single throw: with keys {a, b, c} and a and c
    // absent, the message ends "required options missing: a, c".
    if (!options.exists(key)) missing += (missing.empty() ? "" : ", ") + std::string(key);
  }
  if (!missing.empty()) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "required options missing: " + missing);
  }
}

}  // namespace qomar::frame
