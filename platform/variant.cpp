/*
 * Converts Variant values between its own types, the database value type and text, and builds the
 * type-mismatch and overflow errors these conversions raise. Each to_* conversion switches on
 * type(), returns a result for the types it accepts and otherwise calls mismatch, which always
 * throws kTypeMismatch describing the held value and the optional key. Integer targets go through
 * to_integer and round_to_range, rounding half to even and raising kOverflow. to_currency and
 * to_date wrap currency_of and date_of in naming_overflow so that an overflow raised inside them
 * names the key. from_db keeps decimals with at most four fractional digits exact as Currency and
 * falls back to Double otherwise.
 */
#include "platform/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/automation_error.h"
#include "platform/connection_object.h"
#include "platform/db/decimal_text.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"
#include "platform/text.h"

namespace qomar {
namespace {

constexpr const char* kVariantSource = "Variant";

// A recordset holds one Variant per field and row.
static_assert(sizeof(Variant) == 24, "a Variant grew: every recordset grows with it");

// A number written as text: blanks around, optional sign, digits with an
// optional fraction and exponent. No hexadecimal, infinity or NaN.
std::optional<double> parse_double(std::string_view text) {
  std::string trimmed = trim(text);
  std::string_view body = trimmed;
  // std::from_chars rejects a leading '+', so it is removed here; a leading '-' is left for
  // from_chars.
  if (!body.empty() && body[0] == '+') body.remove_prefix(1);
  bool digit = false;
  // The whitelist keeps out every letter but e and E, so from_chars never sees "inf", "nan" or a
  // hex form that it might otherwise read.
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') {
      return std::nullopt;
    }
  }
  // Text with no digit, such as "", "." or "-", is rejected here.
  if (!digit) return std::nullopt;
  double value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole body must be consumed: "1-2" passes the whitelist but from_chars stops at the '-'.
  // An out-of-range value such as "1e400" fails through ec.
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

double decimal_to_double(const db::Decimal& value) {
  // Writes the unscaled digits with the negated scale as an exponent, so from_chars rounds only
  // once: units 12345 and scale 2 become "12345e-2", which is 123.45.
  std::string text = db::decimal_to_string(db::Decimal{value.units, 0}) + "e" + std::to_string(-value.scale);
  double result = 0;
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

// Up to 15 significant digits, plain decimal without exponent: 0.1 + 0.2 is
// "0.3", 1e20 is "100000000000000000000".
std::string format_double(double value) {
  // Both zeros give "0"; non-finite values get fixed words.
  if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : (std::isnan(value) ? "NaN" : "Infinity");
  char buffer[32];
  // "%.14e" gives 15 significant digits of the magnitude, such as "3.00000000000000e-01" for 0.1 +
  // 0.2; the sign is added back at the end.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string text = buffer;
  size_t e = text.find('e');
  int exponent = std::stoi(text.substr(e + 1));
  // The leading digit and the 14 after the point, with trailing zeros dropped: 123.5 gives digits
  // "1235" and exponent 2, so whole is 3 and the result is "123.5".
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string result;
  if (exponent >= 0) {
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      result = digits + std::string(whole - digits.size(), '0');
    } else {
      result = digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    // A negative exponent e puts -e - 1 zeros after "0.": exponent -1 with digits "3" gives "0.3".
    result = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return value < 0 ? "-" + result : result;
}

// Runs a conversion; an overflow it raises names `key`, as the integer
// conversions' own overflow does.
template <typename F>
auto naming_overflow(std::string_view key, F&& convert) {
  try {
    return convert();
  } catch (const AutomationError& e) {
    // Any other error, or any error when there is no key, is rethrown unchanged; otherwise the
    // number and source are kept and the key is prefixed to the description.
    if (key.empty() || e.number() != hresult::kOverflow) throw;
    throw AutomationError(e.number(), e.source(), "\"" + std::string(key) + "\": " + e.description());
  }
}

// `value` rounded half to even to an integer within [low, high].
int64_t round_to_range(double value, int64_t low, int64_t high, const Variant& source, std::string_view key,
                       std::string_view type) {
  // Under the default rounding mode, nearbyint rounds ties to even: 2.5 gives 2 and 3.5 gives 4.
  double rounded = std::nearbyint(value);
  // Written as a negated range test so that NaN also fails and raises kOverflow.
  if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) {
    std::string what = key.empty() ? "" : "\"" + std::string(key) + "\" holds ";
    throw AutomationError(hresult::kOverflow, kVariantSource,
                          "overflow: " + what + format_double(value) + ", out of range for " + std::string(type));
  }
  return static_cast<int64_t>(rounded);
}

// `c` rounded half to even to a whole number. Currency::round(0) would
// overflow at the ends of the currency's range, which lie outside every
// integer type read here anyway and must fail as such.
double whole_half_even(Currency c) {
  // Division truncates toward zero and rest keeps the sign of units. An exact half (twice_rest
  // equal to one unit) moves away from zero only when whole is odd, so 2.5 stays 2, 3.5 becomes 4
  // and -3.5 becomes -4.
  int64_t whole = c.units() / Currency::kUnitsPerOne;
  const int64_t rest = c.units() % Currency::kUnitsPerOne;
  const int64_t twice_rest = 2 * (rest < 0 ? -rest : rest);
  if (twice_rest > Currency::kUnitsPerOne || (twice_rest == Currency::kUnitsPerOne && whole % 2 != 0))
    whole += rest < 0 ? -1 : 1;
  return static_cast<double>(whole);
}

// The value as an integer within [low, high], rounded half to even.
int64_t to_integer(const Variant& v, std::string_view key, int64_t low, int64_t high, std::string_view type) {
  switch (v.type()) {
    // Empty reads as 0 and True as -1.
    case VarType::Empty: return 0;
    case VarType::Boolean: return v.to_bool() ? -1 : 0;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Date: return round_to_range(v.to_double(), low, high, v, key, type);
    // Currency is rounded from its exact units, not through a double.
    case VarType::Currency: return round_to_range(whole_half_even(v.to_currency()), low, high, v, key, type);
    case VarType::String: {
      std::string text = v.to_string();
      // Text that Currency::try_parse accepts rounds exactly, so "2.5" gives 2. Other text falls
      // back to parse_double, and unparsable text, Null and Object reach mismatch.
      if (auto exact = Currency::try_parse(text))
        return round_to_range(whole_half_even(*exact), low, high, v, key, type);
      if (auto number = parse_double(text)) return round_to_range(*number, low, high, v, key, type);
      break;
    }
    default: break;
  }
  // mismatch always throws, so control never runs off the end of this non-void function.
  v.mismatch(key, type);
}

std::string describe(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: return std::string(var_type_name(v.type()));
    case VarType::String: {
      std::string text = v.to_string();
      if (text.size() > 60) {
        size_t cut = 60;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
        text = text.substr(0, cut) + "...";
      }
      return "String \"" + text + "\"";
    }
    case VarType::Object: {
      auto object = v.to_object();
      return object ? "Object (" + object->type_name() + ")" : "Nothing";
    }
    // A value in the form "Long 42" or "Double 0.3".
    default: return std::string(var_type_name(v.type())) + " " + v.to_string();
  }
}

}  // namespace

std::string_view var_type_name(VarType type) {
  switch (type) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Object: return "Object";
  }
  return "?";
}

Variant Variant::null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

Variant Variant::from_int64(int64_t value) {
  // Values outside the 32-bit range become Double, which is inexact above 2^53: 3000000000 becomes
  // Double 3000000000.
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
    return Variant(static_cast<int32_t>(value));
  return Variant(static_cast<double>(value));
}

Variant Variant::from_db(const db::Value& value) {
  struct Visitor {
    Variant operator()(const db::Null&) const { return Variant::null(); }
    Variant operator()(int64_t v) const { return Variant::from_int64(v); }
    Variant operator()(bool v) const { return Variant(v); }
    Variant operator()(double v) const { return Variant(v); }
    Variant operator()(const db::Decimal& v) const {
      // A scale of 0 to 4 is brought to four fractional digits in 128 bits to detect overflow:
      // units 1234 at scale 2 become 123400. Other scales, or a result beyond int64, go to Double.
      if (v.scale >= 0 && v.scale <= 4) {
        __int128 units = v.units;
        for (int i = v.scale; i < 4; ++i) units *= 10;
        if (units >= std::numeric_limits<int64_t>::min() && units <= std::numeric_limits<int64_t>::max())
          return Variant(Currency::from_units(static_cast<int64_t>(units)));
      }
      return Variant(decimal_to_double(v));
    }
    Variant operator()(const std::string& v) const { return Variant(v); }
    Variant operator()(const db::DateTime& v) const { return Variant(Date::from_db(v)); }
  };
  return std::visit(Visitor{}, value);
}

bool Variant::is_nothing() const {
  auto object = std::get_if<std::shared_ptr<Object>>(&value_);
  // True only for an Object holding a null pointer, not for Empty or Null.
  return object && !*object;
}

bool Variant::is_numeric() const {
  switch (type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    // Boolean counts as numeric; Date and numeric text do not.
    case VarType::Currency: return true;
    default: return false;
  }
}

bool Variant::to_bool(std::string_view key) const {
  switch (type()) {
    case VarType::Empty: return false;
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::Integer: return std::get<int16_t>(value_) != 0;
    case VarType::Long: return std::get<int32_t>(value_) != 0;
    case VarType::Double: return std::get<double>(value_) != 0;
    case VarType::Currency: return !std::get<Currency>(value_).is_zero();
    case VarType::Date: return std::get<Date>(value_).to_serial() != 0;
    case VarType::String: {
      const std::string trimmed = trim(text());
      // "true" and "false" in any letter case with blanks trimmed, then any number, which is true
      // when nonzero; "yes" mismatches.
      if (iequals(trimmed, "true")) return true;
      if (iequals(trimmed, "false")) return false;
      if (auto number = parse_double(trimmed)) return *number != 0;
      break;
    }
    default: break;
  }
  mismatch(key, "Boolean");
}

int16_t Variant::to_int(std::string_view key) const {
  // The same type returns directly, with no range check or rounding.
  if (type() == VarType::Integer) return std::get<int16_t>(value_);
  return static_cast<int16_t>(
      to_integer(*this, key, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), "Integer"));
}

int32_t Variant::to_long(std::string_view key) const {
  if (type() == VarType::Long) return std::get<int32_t>(value_);
  return static_cast<int32_t>(
      to_integer(*this, key, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "Long"));
}

double Variant::to_double(std::string_view key) const {
  switch (type()) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case VarType::Integer: return std::get<int16_t>(value_);
    case VarType::Long: return std::get<int32_t>(value_);
    case VarType::Double: return std::get<double>(value_);
    // Currency and Date become doubles and may lose exactness; Null and Object mismatch.
    case VarType::Currency: return std::get<Currency>(value_).to_double();
    case VarType::Date: return std::get<Date>(value_).to_serial();
    case VarType::String:
      if (auto number = parse_double(text())) return *number;
      break;
    default: break;
  }
  mismatch(key, "Double");
}

Currency Variant::to_currency(std::string_view key) const {
  return naming_overflow(key, [&] { return currency_of(key); });
}

Currency Variant::currency_of(std::string_view key) const {
  switch (type()) {
    case VarType::Empty: return Currency();
    case VarType::Boolean: return Currency::from_integer(std::get<bool>(value_) ? -1 : 0);
    case VarType::Integer: return Currency::from_integer(std::get<int16_t>(value_));
    case VarType::Long: return Currency::from_integer(std::get<int32_t>(value_));
    case VarType::Double: return Currency::from_double(std::get<double>(value_));
    case VarType::Currency: return std::get<Currency>(value_);
    case VarType::Date: return Currency::from_double(std::get<Date>(value_).to_serial());
    case VarType::String: {
      // The exact parse is tried first so that "0.1" never passes through a double.
      if (auto exact = Currency::try_parse(text())) return *exact;
      if (auto number = parse_double(text())) return Currency::from_double(*number);
      break;
    }
    default: break;
  }
  mismatch(key, "Currency");
}

Date Variant::to_date(std::string_view key) const {
  return naming_overflow(key, [&] { return date_of(key); });
}

Date Variant::date_of(std::string_view key) const {
  switch (type()) {
    case VarType::Empty: return Date();
    case VarType::Date: return std::get<Date>(value_);
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    // Numbers are read as day serials; Boolean is not accepted here and mismatches.
    case VarType::Currency: return Date::from_serial(to_double());
    case VarType::String:
      if (auto date = Date::try_parse(text())) return *date;
      break;
    default: break;
  }
  mismatch(key, "a date (yyyy-mm-dd)");
}

std::string Variant::to_string(std::string_view key) const {
  switch (type()) {
    case VarType::Empty: return "";
    case VarType::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case VarType::Integer: return std::to_string(std::get<int16_t>(value_));
    case VarType::Long: return std::to_string(std::get<int32_t>(value_));
    case VarType::Double: return format_double(std::get<double>(value_));
    case VarType::Currency: return std::get<Currency>(value_).to_string();
    // Null and Object have no text and mismatch.
    case VarType::Date: return std::get<Date>(value_).to_datetime_string();
    case VarType::String: return std::string(text());
    default: break;
  }
  mismatch(key, "String");
}

std::shared_ptr<Object> Variant::to_object(std::string_view key) const {
  // Nothing returns a null pointer without error; object_of turns that into kObjectRequired.
  if (auto object = std::get_if<std::shared_ptr<Object>>(&value_)) return *object;
  mismatch(key, "an object");
}

namespace {
template <class T>
std::shared_ptr<T> object_of(const Variant& v, std::string_view key, std::string_view what) {
  auto object = v.to_object(key);
  if (!object) {
    std::string name = key.empty() ? "" : " in \"" + std::string(key) + "\"";
    throw AutomationError(hresult::kObjectRequired, kVariantSource,
                          "object required: " + std::string(what) + " expected" + name + ", found Nothing");
  }
  auto typed = std::dynamic_pointer_cast<T>(object);
  // A live object of another class mismatches, so a non-null result is always of type T.
  if (!typed) v.mismatch(key, what);
  return typed;
}
}  // namespace

std::shared_ptr<Dictionary> Variant::to_dictionary(std::string_view key) const {
  return object_of<Dictionary>(*this, key, "a Dictionary");
}
std::shared_ptr<Vector> Variant::to_vector(std::string_view key) const {
  return object_of<Vector>(*this, key, "a Vector");
}
std::shared_ptr<Recordset> Variant::to_recordset(std::string_view key) const {
  return object_of<Recordset>(*this, key, "a Recordset");
}
std::shared_ptr<db::Connection> Variant::to_connection(std::string_view key) const {
  // object_of either throws or returns a non-null ConnectionObject, so the dereference is always
  // on a live object.
  return object_of<ConnectionObject>(*this, key, "a Connection")->connection();
}

db::Value Variant::to_db(std::string_view key) const {
  switch (type()) {
    case VarType::Empty:
    // Empty and Null both become database NULL, and an Object always mismatches.
    case VarType::Null: return db::Null{};
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::Integer: return static_cast<int64_t>(std::get<int16_t>(value_));
    case VarType::Long: return static_cast<int64_t>(std::get<int32_t>(value_));
    case VarType::Double: return std::get<double>(value_);
    // Integer and Long widen to int64, and Currency goes out as an exact decimal.
    case VarType::Currency: return std::get<Currency>(value_).to_decimal();
    case VarType::Date: return std::get<Date>(value_).to_db();
    case VarType::String: return std::string(text());
    case VarType::Object: break;
  }
  mismatch(key, "a database value");
}

void Variant::mismatch(std::string_view key, std::string_view what) const {
  // With key "Qty" holding "abc" and a Long target, the description reads: type mismatch: "Qty"
  // holds String "abc", which does not convert to Long.
  std::string description = key.empty()
                                ? "type mismatch: " + describe(*this) + " does not convert to " + std::string(what)
                                : "type mismatch: \"" + std::string(key) + "\" holds " + describe(*this) +
                                      ", which does not convert to " + std::string(what);
  throw AutomationError(hresult::kTypeMismatch, kVariantSource, description);
}

}  // namespace qomar
