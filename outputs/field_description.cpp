/*
 * Reads what a report description says about result tables and fields. It matches a table to its
 * rowset description, infers a field's kind from its SQL type, builds a field's caption with '#'
 * digits substituted, and decides whether a column's Boolean-option condition holds for a call's
 * options.
 */
#include "outputs/field_description.h"

#include <cctype>

#include "platform/text.h"

namespace qomar::outputs {
namespace {

// The digits of `field` where `pattern` has its first '#' (empty without one).
std::string hash_digits(std::string_view pattern, std::string_view field) {
  // For example, pattern "FEndBalance#" and field "FEndBalance12" put the '#' at 11, and the
  // digits read from there are "12".
  const std::size_t hash = pattern.find('#');
  // No '#', or a field shorter than the pattern's prefix, yields no digits.
  if (hash == std::string_view::npos || hash > field.size()) return {};
  std::string digits;
  for (std::size_t f = hash; f < field.size() && std::isdigit(static_cast<unsigned char>(field[f])); ++f) {
    digits += field[f];
  }
  return digits;
}

}  // namespace

bool meaningful_for_call(const frame::ColumnDescription& column, const frame::ReportDescription& description,
                         const Dictionary& options) {
  std::string_view key = column.present_when;
  bool wanted = true;
  if (const std::size_t blank = key.find(' '); blank != std::string_view::npos) {
    // A condition with a blank is read only in the form "<option> False"; any other form counts as
    // met.
    if (key.substr(blank) != " False") return true;
    key = key.substr(0, blank);
    wanted = false;
  }
  const frame::OptionDescription* option = key.empty() ? nullptr : description.find_option(key);
  // An unknown option, or one that is not Boolean, never hides the column.
  if (!option || option->type != frame::OptionType::Boolean) return true;
  Variant given = options.get_or(key, Variant());
  // An option the call did not give falls back to the option's declared default.
  if (given.is_empty() || given.is_null()) given = Variant(option->default_value);
  // For example, "OptItem False" with the option blank leaves on false, which equals wanted, so
  // the column is meaningful.
  const bool on = !trim(given.to_string()).empty() && given.to_bool(key);  // nothing given is False
  return on == wanted;
}

const frame::RowsetDescription* described_rowset(const frame::ReportDescription* description, std::string_view name,
                                                 std::size_t table_count) {
  if (!description) return nullptr;
  for (const frame::RowsetDescription& rowset : description->rowsets) {
    if (iequals(rowset.name, name)) return &rowset;
  }
  // A method returning one recordset may describe it with no name; that rowset matches only when
  // it is the single table and the single rowset.
  if (table_count == 1 && description->rowsets.size() == 1 && description->rowsets.front().name.empty()) {
    return &description->rowsets.front();
  }
  return nullptr;
}

frame::ColumnKind kind_of_type(db::SqlType type) {
  switch (type) {
    case db::SqlType::Money:
    case db::SqlType::SmallMoney: return frame::ColumnKind::LocalMoney;
    case db::SqlType::Int:
    case db::SqlType::SmallInt:
    case db::SqlType::TinyInt:
    case db::SqlType::BigInt:
    case db::SqlType::Float:
    case db::SqlType::Real:
    case db::SqlType::Decimal: return frame::ColumnKind::Number;
    case db::SqlType::DateTime:
    case db::SqlType::SmallDateTime:
    case db::SqlType::Date:
    case db::SqlType::DateTime2: return frame::ColumnKind::Date;
    case db::SqlType::Bit: return frame::ColumnKind::Flag;
    default: return frame::ColumnKind::Text;
  }
}

std::string column_caption(const frame::ColumnDescription& column, std::string_view field, std::string_view language) {
  std::string caption = column.caption.in(language);
  const std::size_t marker = caption.find("%1");
  if (marker == std::string::npos) return caption;
  // Only the first "%1" is replaced: "Balance %1" for field "FEndBalance12" becomes "Balance 12".
  return caption.replace(marker, 2, hash_digits(column.name, field));
}

}  // namespace qomar::outputs
