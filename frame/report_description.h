// What a report method is to the people and front ends that call it: its
// title, the options it reads, the columns of each rowset it returns, how its
// rows are told apart and the chart that suits it.
//
// Each report keeps its description beside its code (`<family>/<report>/
// catalog.cpp`); the family lists them (`<family>/catalog.cpp`) and
// classes/report_catalog.h gathers the families. Front ends read a
// description to label columns, check what a person typed before the call
// runs, and pick a chart; the report itself never reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qomar::frame {

// A text in the three caption languages. A caption may give only its
// Simplified Chinese text when the caption loader has the others ("期初余额").
struct Caption {
  std::string_view chs;
  std::string_view cht;
  std::string_view en;

  // The text in "chs", "cht" or "en" (letter case ignored); any other
  // language gets the Simplified Chinese text. A text left empty here comes
  // from the caption loader.
  std::string in(std::string_view language) const;
};

enum class OptionType {
  Long,        // 32-bit whole number
  Integer,     // 16-bit whole number
  Boolean,     // True/False, 1/0
  Money,       // exact decimal with four places
  Date,        // yyyy-mm-dd; a time of day is dropped
  Text,        // text as given
  Connection,  // an open connection, handed over by another report
};

struct OptionDescription {
  std::string_view key;  // as the report reads it ("iStartYear"); keys ignore letter case
  OptionType type = OptionType::Text;
  std::string_view default_value;  // as text; empty: nothing (an empty text, 0 or no bound)
  bool required = false;           // the call fails without it
  // The values the report accepts, spelled as it compares them (text exactly,
  // numbers as numbers); empty when any value of the type will do.
  std::vector<std::string_view> choices = {};
  std::optional<int64_t> min = {};  // bounds of a number, when the report checks them
  std::optional<int64_t> max = {};
  Caption caption = {};
  std::string_view meaning;  // one line in English: what the option does
  // Set by another report of the engine when it runs this one (the group
  // ledger's work table), never by a person or a screen.
  bool internal = false;
};

enum class ColumnKind {
  LocalMoney,     // money in the local (base) currency
  DocumentMoney,  // money in the document's (transaction) currency
  Quantity,
  Percentage,
  Number,  // a plain number: year, period, count, price, decimals
  Date,
  Text,
  Flag,        // True/False
  InternalId,  // an id of the database; for links, not for reading
};

struct ColumnDescription {
  // The field's name. A '#' stands for a number that the call decides (the
  // currency id of a per-currency column, "FEndBalance#"): one description
  // then covers every such column.
  std::string_view name;
  // For a '#' column, "%1" in the caption stands for that number.
  Caption caption;
  ColumnKind kind = ColumnKind::Text;
  bool shown = true;  // a screen shows it unless the person asks for it
  // What makes the column appear ("chkShowDetail"); empty: always there.
  std::string_view present_when = {};
};

// Which rows are opening, subtotal, year-to-date, total or share rows; a row
// that matches no marker is a detail row. A year-to-date row sums the year so
// far beside a period's subtotal: it is no total of the rows above it.
enum class RowKind { Detail, Opening, Subtotal, YearToDate, Total, Share };

struct RowMarker {
  std::string_view column;
  // The text the column holds on such rows. With `caption`, a Simplified
  // Chinese caption that the report writes in the caller's language.
  std::string_view value;
  RowKind kind = RowKind::Detail;
  bool caption = false;
};

enum class Chart {
  None,
  BalanceLine,      // the end balance of each period as a line
  AgingBucketsBar,  // the amount of each age bucket as bars
};

// An option of the report a drill opens, given by the row (the value of
// its field `field`) or by the drill itself (`value`, when no field is
// named).
struct DrillOption {
  std::string_view key;
  std::string_view field = {};
  std::string_view value = {};
};

// Where a row leads: the report `method`, called with the options of this
// call that it also reads (the same range, currency, ...) and with `options`.
// A row whose field gives an option nothing (no id above 0, an empty text:
// a total row has no contact) leads nowhere. The drill holds only for a call
// whose options `when` have the values given there (an option not given has
// its default; letter case ignored).
struct Drill {
  std::string_view method;
  std::vector<DrillOption> options;
  std::vector<DrillOption> when = {};
};

struct RowsetDescription {
  // Empty for the method's only recordset; otherwise the name the result
  // holds it under, or "values" for the values a method writes back (its
  // "columns" are then those values).
  std::string_view name;
  Caption caption;
  std::vector<ColumnDescription> columns;
  std::vector<RowMarker> rows = {};
  Chart chart = Chart::None;
  // For a statement sent to each contact: the fields of the contact's id,
  // number and name on its rows (empty when the rowset is no statement), and
  // the aging of a contact's open amount at the statement's end (its method
  // empty when the statement has none).
  struct ContactFields {
    std::string_view id;
    std::string_view number;
    std::string_view name;
    Drill aging = {};
  } contact = {};
  // The reports a row opens, each from the cells of one column.
  struct RowDrill {
    std::string_view cell;
    Drill drill;
  };
  std::vector<RowDrill> drills = {};

  // The description of the field `name` (letter case ignored), or null.
  const ColumnDescription* find_column(std::string_view field) const;
};

struct ReportDescription {
  std::string_view method;  // "NewLedger.GetGenLdg"
  Caption title;
  std::vector<OptionDescription> options;
  std::vector<RowsetDescription> rowsets;

  // The option `key` (letter case ignored, as the options Dictionary), or null.
  const OptionDescription* find_option(std::string_view key) const;
};

// True when the field `field` is the column `pattern` describes (letter case
// ignored; '#' matches one or more digits).
bool column_matches(std::string_view pattern, std::string_view field);

std::string_view option_type_name(OptionType type);
std::string_view column_kind_name(ColumnKind kind);
std::string_view row_kind_name(RowKind kind);
std::string_view chart_name(Chart chart);

}  // namespace qomar::frame
