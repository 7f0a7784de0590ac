// A report's result columns, declared once. The table builds the empty
// recordset the report fills, writes a row struct into it, and reads the
// recordset back into row structs (callers and tests compare whole rows).
//
//   struct StmtRow { std::optional<Date> date; std::string number; MoneyPair amount; };
//   const ResultTable<StmtRow>& stmt_columns() {
//     static const ResultTable<StmtRow> table = {
//         column("FDate", &StmtRow::date),
//         column("FNumber", &StmtRow::number, 80),
//         column("FAmount", &StmtRow::amount, &MoneyPair::local),
//         column("FAmountFor", &StmtRow::amount, &MoneyPair::foreign),
//     };
//     return table;
//   }
//
// A member of optional type is Null in the recordset while unset; a member of
// plain type is always written. A column may be left out of a particular
// result (`omit`); writing and reading then skip it, and reading leaves the
// member at its default.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/money_pair.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/recordset.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace qomar::frame {

namespace detail {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

// The field type that holds a member's value.
template <class T>
constexpr FieldType field_type_of() {
  if constexpr (is_optional<T>::value) {
    return field_type_of<typename T::value_type>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return FieldType::Text;
  } else if constexpr (std::is_same_v<T, bool>) {
    return FieldType::Boolean;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return FieldType::SmallInt;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return FieldType::Integer;
  } else if constexpr (std::is_same_v<T, double>) {
    return FieldType::Double;
  } else if constexpr (std::is_same_v<T, Currency>) {
    return FieldType::Currency;
  } else if constexpr (std::is_same_v<T, Date>) {
    return FieldType::Date;
  } else {
    static_assert(!sizeof(T), "no field type for this member type");
  }
}

template <class T>
T from_variant(const Variant& v, std::string_view name) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v.to_string(name);
  } else if constexpr (std::is_same_v<T, bool>) {
    return v.to_bool(name);
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return v.to_int(name);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return v.to_long(name);
  } else if constexpr (std::is_same_v<T, double>) {
    return v.to_double(name);
  } else if constexpr (std::is_same_v<T, Currency>) {
    return v.to_currency(name);
  } else {
    static_assert(std::is_same_v<T, Date>);
    return v.to_date(name);
  }
}

// A member as a field value: an unset optional is Null.
template <class T>
Variant to_variant(const T& value) {
  if constexpr (is_optional<T>::value) {
    return value ? Variant(*value) : Variant::null();
  } else {
    return Variant(value);
  }
}

// A field value into a member: Null leaves an optional unset and a plain
// member at its type's default.
template <class T>
void assign(T& member, const Variant& v, std::string_view name) {
  if constexpr (is_optional<T>::value) {
    if (v.is_null() || v.is_empty()) {
      member.reset();
    } else {
      member = from_variant<typename T::value_type>(v, name);
    }
  } else {
    member = (v.is_null() || v.is_empty()) ? T{} : from_variant<T>(v, name);
  }
}

}  // namespace detail

template <class Row>
struct ResultColumn {
  std::string_view name;
  FieldType type = FieldType::Text;
  int size = 0;  // characters, for text
  std::function<Variant(const Row&)> get;
  std::function<void(Row&, const Variant&)> set;
};

// A column holding one member of the row.
template <class Row, class T>
ResultColumn<Row> column(std::string_view name, T Row::*member, int size = 255) {
  constexpr FieldType type = detail::field_type_of<T>();
  return {name, type, type == FieldType::Text ? size : 0,
          [member](const Row& row) { return detail::to_variant(row.*member); },
          [member, name](Row& row, const Variant& v) { detail::assign(row.*member, v, name); }};
}

// A column holding one half of a money pair of the row.
template <class Row>
ResultColumn<Row> column(std::string_view name, MoneyPair Row::*pair, Currency MoneyPair::*part) {
  return {name, FieldType::Currency, 0, [pair, part](const Row& row) { return Variant((row.*pair).*part); },
          [pair, part, name](Row& row, const Variant& v) { detail::assign((row.*pair).*part, v, name); }};
}

// A column holding one half of a money pair that may be absent (Null in both
// columns). Reading sets the pair as soon as either half is not Null.
template <class Row>
ResultColumn<Row> column(std::string_view name, std::optional<MoneyPair> Row::*pair, Currency MoneyPair::*part) {
  return {name, FieldType::Currency, 0,
          [pair, part](const Row& row) { return (row.*pair) ? Variant((*(row.*pair)).*part) : Variant::null(); },
          [pair, part, name](Row& row, const Variant& v) {
            if (v.is_null() || v.is_empty()) return;
            if (!(row.*pair)) row.*pair = MoneyPair{};
            (*(row.*pair)).*part = v.to_currency(name);
          }};
}

template <class Row>
class ResultTable {
 public:
  // Names are distinct, letter case ignored (a row is written and read by
  // name); text columns have a size.
  ResultTable(std::initializer_list<ResultColumn<Row>> columns) : columns_(columns) {
    for (size_t i = 0; i < columns_.size(); ++i) {
      assert(!columns_[i].name.empty() && (columns_[i].type != FieldType::Text || columns_[i].size > 0));
      for (size_t j = 0; j < i; ++j) assert(!iequals(columns_[j].name, columns_[i].name));
    }
  }

  const std::vector<ResultColumn<Row>>& columns() const { return columns_; }

  // The empty, open recordset with every column except those named in `omit`,
  // each a column of the table.
  std::shared_ptr<Recordset> make_recordset(std::initializer_list<std::string_view> omit = {}) const {
    assert(std::all_of(omit.begin(), omit.end(), [this](std::string_view name) { return has_column(name); }));
    auto rs = Recordset::create();
    for (const ResultColumn<Row>& c : columns_) {
      if (!contains(omit, c.name)) rs->append_field(c.name, c.type, c.size);
    }
    rs->open();
    return rs;
  }

  // The rows of a query written through the table, so that every column keeps
  // its declared type (amounts as Currency) whatever type the query gives it;
  // positioned on the first row.
  std::shared_ptr<Recordset> typed_recordset(const db::Rowset& rows,
                                             std::initializer_list<std::string_view> omit = {}) const {
    std::shared_ptr<Recordset> read = Recordset::from_rowset(rows);
    std::shared_ptr<Recordset> result = make_recordset(omit);
    for (const Row& row : this->read(*read)) write(*result, row);
    if (result->record_count() > 0) result->move_first();
    return result;
  }

  // Appends `row`; columns the recordset lacks are skipped, Null values left Null.
  void write(Recordset& rs, const Row& row) const {
    rs.add_new();
    for (const ResultColumn<Row>& c : columns_) {
      const int field = rs.field_index(c.name);
      if (field < 0) continue;
      Variant value = c.get(row);
      if (!value.is_null()) rs.set_value(static_cast<std::size_t>(field), std::move(value));
    }
    rs.update();
  }

  // The current row of `rs` as a row struct.
  Row read_current(const Recordset& rs) const {
    Row row{};
    for (const ResultColumn<Row>& c : columns_) {
      if (rs.has_field(c.name)) c.set(row, rs.value(c.name));
    }
    return row;
  }

  // Every row of `rs` (through its filter and sort) in order.
  std::vector<Row> read(Recordset& rs) const {
    std::vector<Row> rows;
    if (rs.record_count() == 0) return rows;
    for (rs.move_first(); !rs.eof(); rs.move_next()) rows.push_back(read_current(rs));
    return rows;
  }

  // "FName=value ..." of every column, for failure messages.
  void print(std::ostream& os, const Row& row) const {
    os << "{";
    const char* separator = "";
    for (const ResultColumn<Row>& c : columns_) {
      const Variant value = c.get(row);
      os << separator << c.name << "=" << (value.is_null() ? std::string("Null") : value.to_string(c.name));
      separator = " ";
    }
    os << "}";
  }

 private:
  bool has_column(std::string_view name) const {
    for (const ResultColumn<Row>& c : columns_) {
      if (c.name == name) return true;
    }
    return false;
  }

  static bool contains(std::initializer_list<std::string_view> names, std::string_view name) {
    for (std::string_view n : names) {
      if (n == name) return true;
    }
    return false;
  }

  std::vector<ResultColumn<Row>> columns_;
};

}  // namespace qomar::frame
