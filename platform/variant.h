// Variant: the value type of options, fields, dictionary entries and
// late-bound arguments.
//
// Conversions (to_long, to_bool, ...) follow what options need: text "2026"
// is the number 2026, "True"/"False" (any letter case) and numeric text are
// Booleans, 'yyyy-mm-dd' text is a date. A value that does not convert raises
// the type-mismatch error; pass the option key (or field or parameter name)
// so that the message names it: `prop->get("iStartYear").to_long("iStartYear")`.
// Null converts to nothing but Variant (use `nz` first); Empty converts to 0,
// False, "" and the zero date. True is -1 as a number.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/compact_text.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/db/value.h"

namespace qomar {

namespace db {
class Connection;
}
class Dictionary;
class Vector;
class Recordset;
class AutomationObject;
class ConnectionObject;

// Anything a Variant can hold by reference: dictionaries, vectors, recordsets,
// connections, automation objects.
class Object {
 public:
  virtual ~Object() = default;
  // "Dictionary", "Vector", "Recordset", "Connection" or the class's name.
  virtual std::string type_name() const = 0;
};

enum class VarType { Empty, Null, Boolean, Integer, Long, Double, Currency, Date, String, Object };

// "Empty", "Null", "Boolean", "Integer", "Long", "Double", "Currency", "Date", "String", "Object".
std::string_view var_type_name(VarType type);

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant null();
  Variant(bool value) : value_(value) {}
  Variant(int16_t value) : value_(value) {}  // Integer
  Variant(int32_t value) : value_(value) {}  // Long
  Variant(double value) : value_(value) {}
  Variant(Currency value) : value_(value) {}
  Variant(Date value) : value_(value) {}
  Variant(const std::string& value) : value_(std::in_place_type<CompactText>, value) {}
  Variant(std::string_view value) : value_(std::in_place_type<CompactText>, value) {}
  Variant(const char* value) : value_(std::in_place_type<CompactText>, value) {}
  template <class T>
  requires std::derived_from<T, Object> Variant(std::shared_ptr<T> object)
      : value_(std::shared_ptr<Object>(std::move(object))) {}
  // A 64-bit integer: Long when it fits, else Double.
  static Variant from_int64(int64_t value);
  // A database cell: bit -> Boolean, integers -> Long (Double beyond 32 bits),
  // float -> Double, decimal of scale <= 4 -> Currency (exact; Double when it
  // does not fit), other decimals -> Double, text -> String, datetime -> Date.
  static Variant from_db(const db::Value& value);

  VarType type() const { return static_cast<VarType>(value_.index()); }
  bool is_empty() const { return type() == VarType::Empty; }
  bool is_null() const { return type() == VarType::Null; }
  bool is_object() const { return type() == VarType::Object; }
  // An Object variant that holds no object.
  bool is_nothing() const;
  bool is_numeric() const;  // Boolean, Integer, Long, Double, Currency

  bool to_bool(std::string_view key = {}) const;
  int16_t to_int(std::string_view key = {}) const;   // rounds half to even; overflow outside 16 bits
  int32_t to_long(std::string_view key = {}) const;  // rounds half to even; overflow outside 32 bits
  double to_double(std::string_view key = {}) const;
  Currency to_currency(std::string_view key = {}) const;  // text is parsed exactly, not through double
  Date to_date(std::string_view key = {}) const;
  // Boolean "True"/"False"; numbers in plain decimal without exponent (Double
  // with up to 15 significant digits); Currency as Currency::to_string; Date as
  // Date::to_datetime_string.
  std::string to_string(std::string_view key = {}) const;

  // The held object; type mismatch for anything else (Nothing gives nullptr).
  std::shared_ptr<Object> to_object(std::string_view key = {}) const;
  // The held object as T; type mismatch when it is not a T.
  template <class T>
  std::shared_ptr<T> to_object_as(std::string_view key = {}) const {
    auto object = std::dynamic_pointer_cast<T>(to_object(key));
    if (!object) mismatch(key, "an object of the expected class");
    return object;
  }
  std::shared_ptr<Dictionary> to_dictionary(std::string_view key = {}) const;
  std::shared_ptr<Vector> to_vector(std::string_view key = {}) const;
  std::shared_ptr<Recordset> to_recordset(std::string_view key = {}) const;
  // The database connection held by a ConnectionObject.
  std::shared_ptr<db::Connection> to_connection(std::string_view key = {}) const;

  // A statement parameter: Empty and Null -> NULL, Currency -> decimal of
  // scale 4, Date -> datetime. An object is a type mismatch.
  db::Value to_db(std::string_view key = {}) const;

  // Same type and same value (objects: the same object). Not the loose
  // comparison of the filter; see Recordset.
  friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

  // Raises the type-mismatch error for this value: `what` is the target
  // ("Long", "a date", ...), `key` the option, field or parameter name.
  [[noreturn]] void mismatch(std::string_view key, std::string_view what) const;

 private:
  // The held text; the value must be a String.
  std::string_view text() const { return std::get<CompactText>(value_).view(); }
  // The conversions themselves; to_currency and to_date name the key in an overflow.
  Currency currency_of(std::string_view key) const;
  Date date_of(std::string_view key) const;

  struct EmptyTag {
    friend bool operator==(EmptyTag, EmptyTag) { return true; }
  };
  struct NullTag {
    friend bool operator==(NullTag, NullTag) { return true; }
  };
  // The order follows VarType. Text is compact so that a Variant takes 24 bytes.
  std::variant<EmptyTag, NullTag, bool, int16_t, int32_t, double, Currency, Date, CompactText, std::shared_ptr<Object>>
      value_;
};

}  // namespace qomar
