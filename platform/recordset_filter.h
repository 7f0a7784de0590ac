// Internal to the recordset: the compiled Filter criteria and the ordering of
// values shared by Filter and Sort. Not part of the platform's public API.
#pragma once

#include <optional>
#include <vector>

#include "platform/recordset.h"

namespace qomar {

struct Recordset::Filter {
  enum class Kind { And, Or, Compare };
  enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like };

  struct Node {
    Kind kind = Kind::Compare;
    int left = -1, right = -1;  // And, Or: indices into nodes
    std::size_t field = 0;      // Compare
    Op op = Op::Equal;
    Variant literal;      // converted to the field's type where it can be
    std::string pattern;  // Like: lower-cased, with * and % as wildcards
  };

  // Raises the argument error (3001) for criteria that do not parse or name
  // an unknown field.
  static std::shared_ptr<const Filter> compile(std::string_view criteria, const std::vector<Field>& fields);
  bool matches(const std::vector<Variant>& values) const;

  std::vector<Node> nodes;
  int root = -1;

 private:
  bool evaluate(int node, const std::vector<Variant>& values) const;
};

namespace detail {
// The order of two non-null values: numbers exactly (Currency against
// integers and decimal literals without rounding), dates, text ignoring ASCII
// letter case and trailing blanks, text against numbers or dates when the text
// converts. nullopt when the two do not compare.
std::optional<int> compare_values(const Variant& a, const Variant& b);
// A total order for Sort: Null and Empty first, then compare_values, then by
// type and text.
int compare_for_sort(const Variant& a, const Variant& b);
}  // namespace detail

}  // namespace qomar
