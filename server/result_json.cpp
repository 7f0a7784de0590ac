/*
 * Turns a call's named rowsets into the API's JSON answer, reading captions, column kinds, row
 * kinds, drills and contact from the method's description when one is found for a table.
 * result_json walks the tables in order. For each it builds a RowKindReader once, converts every
 * cell with cell_json and derives the column list with columns_json. It attaches the chart SVG
 * that has the same index in the extras. Where no description or rowset description is found,
 * names stand in for captions, kinds come from the field types, and every row is a detail row.
 */
#include "server/result_json.h"

#include <optional>

#include "call/description_output.h"
#include "call/drill.h"
#include "frame/caption.h"
#include "outputs/field_description.h"
#include "platform/db/civil_date.h"
#include "platform/db/decimal_text.h"
#include "platform/text.h"

namespace qomar::server {
namespace {

// Strips spaces and tabs from both ends only; text made only of blanks gives an empty view.
// Example: "  ab " has first 2 and last 3, so the length is 3 - 2 + 1 = 2, giving "ab".
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A column without a rowset description is always shown. A described one is shown only when its
// description shows it and, when options are given, it is meaningful for the call's options.
nlohmann::json columns_json(const std::vector<db::Column>& columns, const frame::ReportDescription* description,
                            const frame::RowsetDescription* rowset, std::string_view language,
                            const Dictionary* options) {
  nlohmann::json items = nlohmann::json::array();
  for (const db::Column& column : columns) {
    const frame::ColumnDescription* described = rowset ? rowset->find_column(column.name) : nullptr;
    const std::string caption = described ? outputs::column_caption(*described, column.name, language) : column.name;
    items.push_back(
        {{"name", column.name},
         {"caption", caption},
         {"kind", frame::column_kind_name(described ? described->kind : outputs::kind_of_type(column.type))},
         {"shown", !described || (described->shown &&
                                  (!options || outputs::meaningful_for_call(*described, *description, *options)))}});
  }
  return items;
}

}  // namespace

// Tries the variant's alternatives in turn. Decimals become exact decimal text and dates become
// text, so no money passes through binary floating point in the JSON.
nlohmann::json cell_json(const db::Value& value) {
  if (db::is_null(value)) return nullptr;
  if (const auto* number = std::get_if<int64_t>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* decimal = std::get_if<db::Decimal>(&value)) return db::decimal_to_string(*decimal);
  if (const auto* date = std::get_if<db::DateTime>(&value)) return db::datetime_text(*date);
  // Every other alternative has been tested above, so what remains is read as the string
  // alternative.
  return std::get<std::string>(value);
}

// Each marker takes the first result column whose name equals the marker's column, ignoring case.
// A marker whose column is not in the result is left out, so it can never match a row.
RowKindReader::RowKindReader(const frame::RowsetDescription& rowset, const std::vector<db::Column>& columns,
                             std::string_view language) {
  for (const frame::RowMarker& marker : rowset.rows) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!iequals(columns[i].name, marker.column)) continue;
      // A caption marker's caption is resolved here in the call's language, once per marker, so
      // kind() only compares strings.
      const std::string caption = marker.caption ? frame::GetCaption(marker.value, language) : std::string();
      markers_.push_back({i, std::string(trimmed(marker.value)), std::string(trimmed(caption)), marker.kind});
      break;
    }
  }
}

// Markers are tried in the description's order and the first match decides the kind. Cells that
// are not text, or that lie past the end of the row, cannot match.
frame::RowKind RowKindReader::kind(const std::vector<db::Value>& row) const {
  for (const Marker& marker : markers_) {
    if (marker.column >= row.size()) continue;
    const auto* text = std::get_if<std::string>(&row[marker.column]);
    if (!text) continue;
    const std::string_view cell = trimmed(*text);
    // A plain marker has an empty caption, so only its value is compared. Example: a row whose
    // marker column holds " Total " is trimmed to "Total" before the comparison.
    if (cell == marker.value || (!marker.caption.empty() && cell == marker.caption)) return marker.kind;
  }
  // A row that no marker matches is a detail row.
  return frame::RowKind::Detail;
}

nlohmann::json result_json(const std::vector<call::NamedRowset>& tables, const frame::ReportDescription* description,
                           std::string_view method, std::string_view language, const ResultExtras& extras) {
  nlohmann::json rowsets = nlohmann::json::array();
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const call::NamedRowset& table = tables[t];
    // The table's name and the table count are both passed. The description's rowset for this
    // table is chosen from them, or null when none fits.
    const frame::RowsetDescription* rowset = outputs::described_rowset(description, table.name, tables.size());
    const std::optional<RowKindReader> row_kinds =
        rowset ? std::optional<RowKindReader>(std::in_place, *rowset, table.rowset.columns, language) : std::nullopt;
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json kinds = nlohmann::json::array();
    for (const std::vector<db::Value>& row : table.rowset.rows) {
      nlohmann::json cells = nlohmann::json::array();
      for (const db::Value& value : row) cells.push_back(cell_json(value));
      rows.push_back(std::move(cells));
      kinds.push_back(frame::row_kind_name(row_kinds ? row_kinds->kind(row) : frame::RowKind::Detail));
    }
    // An empty Chinese caption counts as no caption, and the table name is used instead in every
    // language.
    const std::string caption = rowset && !rowset->caption.chs.empty() ? rowset->caption.in(language) : table.name;
    nlohmann::json drills = nlohmann::json::array();
    // Without options no drill is listed. Each drill is then kept only when drill_holds accepts it
    // for this description and these options.
    if (rowset && extras.options) {
      for (const frame::RowsetDescription::RowDrill& drill : rowset->drills) {
        if (!call::drill_holds(drill.drill, *description, *extras.options)) continue;
        nlohmann::json item = call::drill_json(drill.drill);
        item["cell"] = drill.cell;
        drills.push_back(std::move(item));
      }
    }
    nlohmann::json item = {
        {"name", table.name},
        {"caption", caption},
        {"chart", frame::chart_name(rowset ? rowset->chart : frame::Chart::None)},
        {"columns", columns_json(table.rowset.columns, description, rowset, language, extras.options)},
        {"rows", std::move(rows)},
        {"row_kinds", std::move(kinds)},
        {"drills", std::move(drills)}};
    // Charts are matched to tables by position. A missing or empty entry adds no "chart_svg"
    // member.
    if (t < extras.charts.size() && !extras.charts[t].empty()) item["chart_svg"] = extras.charts[t];
    if (rowset && !rowset->contact.id.empty()) item["contact"] = call::contact_json(rowset->contact);
    rowsets.push_back(std::move(item));
  }
  // The title falls back to the method name when the method has no description.
  return {{"method", method},
          {"title", description ? description->title.in(language) : std::string(method)},
          {"language", language},
          {"rowsets", std::move(rowsets)}};
}

}  // namespace qomar::server
