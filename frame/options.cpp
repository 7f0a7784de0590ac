#include "frame/options.h"

#include "platform/variant.h"

namespace qomar::frame {

namespace {

// The option's value, or nullptr when the key is absent.
const Variant* find_option(const Dictionary& options, std::string_view key) {
  return options.exists(key) ? &options.get(key) : nullptr;
}

}  // namespace

int32_t option_long(const Dictionary& options, std::string_view key, int32_t default_value) {
  const Variant* value = find_option(options, key);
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
  return (value ? value->to_date(key) : default_value).date_only();
}

std::string option_text(const Dictionary& options, std::string_view key, std::string_view default_value) {
  const Variant* value = find_option(options, key);
  if (!value || value->is_empty()) return std::string(default_value);
  return value->to_string(key);
}

int32_t required_option_long(const Dictionary& options, std::string_view key) { return options.get(key).to_long(key); }

Date required_option_date(const Dictionary& options, std::string_view key) {
  return options.get(key).to_date(key).date_only();
}

}  // namespace qomar::frame
