/*
 * Answers lookups over report descriptions: captions in a caller's language, a column by field
 * name, an option by key, and printable names for the enum values. Field names are matched with
 * '#' standing for a run of digits. Keys and names are compared ignoring ASCII letter case. A
 * caption text left empty inline is fetched from the caption loader, keyed by its Simplified
 * Chinese text.
 */
#include "frame/report_description.h"

#include <cctype>

#include "frame/caption.h"
#include "platform/text.h"

namespace qomar::frame {

std::string Caption::in(std::string_view language) const {
  std::string_view given = chs;
  if (iequals(language, "cht")) {
    given = cht;
  } else if (iequals(language, "en")) {
    given = en;
  }
  if (!given.empty()) return std::string(given);
  // An empty inline text is asked of GetCaption by the Simplified Chinese text, with the language
  // lower-cased so that "EN" and "en" ask for the same entry.
  return GetCaption(chs, to_lower_ascii(language));
}

const ColumnDescription* RowsetDescription::find_column(std::string_view field) const {
  for (const ColumnDescription& column : columns) {
    // The first matching description wins, so a fixed name listed before a '#' pattern that also
    // fits is the one returned.
    if (column_matches(column.name, field)) return &column;
  }
  return nullptr;
}

const OptionDescription* ReportDescription::find_option(std::string_view key) const {
  for (const OptionDescription& option : options) {
    if (iequals(option.key, key)) return &option;
  }
  return nullptr;
}

bool column_matches(std::string_view pattern, std::string_view field) {
  std::size_t f = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] == '#') {
      const std::size_t digits_start = f;
      while (f < field.size() && std::isdigit(static_cast<unsigned char>(field[f]))) ++f;
      // A '#' with no digit at that spot, as "FEndBalance" against "FEndBalance#", fails the
      // match.
      if (f == digits_start) return false;
      continue;
    }
    // Every other pattern character must meet one field character, compared ignoring ASCII letter
    // case.
    if (f >= field.size() ||
        std::tolower(static_cast<unsigned char>(pattern[p])) != std::tolower(static_cast<unsigned char>(field[f]))) {
      return false;
    }
    ++f;
  }
  // Leftover field characters fail the match, so "FEndBalance#" does not match "FEndBalance12X".
  return f == field.size();
}

std::string_view option_type_name(OptionType type) {
  switch (type) {
    case OptionType::Long: return "Long";
    case OptionType::Integer: return "Integer";
    case OptionType::Boolean: return "Boolean";
    case OptionType::Money: return "Money";
    case OptionType::Date: return "Date";
    case OptionType::Text: return "Text";
    case OptionType::Connection: return "Connection";
  }
  // Reached only for a value outside the listed enumerators, such as one cast from an integer.
  return "?";
}

std::string_view column_kind_name(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::LocalMoney: return "local money";
    case ColumnKind::DocumentMoney: return "document money";
    case ColumnKind::Quantity: return "quantity";
    case ColumnKind::Percentage: return "percentage";
    case ColumnKind::Number: return "number";
    case ColumnKind::Date: return "date";
    case ColumnKind::Text: return "text";
    case ColumnKind::Flag: return "flag";
    case ColumnKind::InternalId: return "internal id";
  }
  return "?";
}

std::string_view row_kind_name(RowKind kind) {
  switch (kind) {
    case RowKind::Detail: return "detail";
    case RowKind::Opening: return "opening";
    case RowKind::Subtotal: return "subtotal";
    case RowKind::YearToDate: return "year-to-date";
    case RowKind::Total: return "total";
    case RowKind::Share: return "share";
  }
  return "?";
}

std::string_view chart_name(Chart chart) {
  switch (chart) {
    case Chart::None: return "none";
    case Chart::BalanceLine: return "balance line";
    case Chart::AgingBucketsBar: return "aging buckets bar";
  }
  return "?";
}

}  // namespace qomar::frame
