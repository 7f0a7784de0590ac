/*
 * Converts named rowsets into DocumentTables by pairing each with its rowset description. It sets
 * the caption and chart, names each field's caption and kind, and picks the shown columns from the
 * description's flags and the call's options. An aging chart's bucket captions override the
 * described ones. Row kinds and outline levels are derived per row. The tables keep a pointer to
 * each source rowset, so the named input must outlive them.
 */
#include "outputs/document_table.h"

#include <map>

#include "outputs/field_description.h"
#include "outputs/row_kinds.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

std::vector<int> outline_levels(const std::vector<frame::RowKind>& kinds) {
  // A first pass decides whether detail rows nest under subtotals: [Detail, Subtotal, Total] gives
  // [2, 1, 0], while [Detail, Total] gives [1, 0].
  bool subtotals = false;
  for (frame::RowKind kind : kinds) subtotals = subtotals || kind == frame::RowKind::Subtotal;
  std::vector<int> levels;
  levels.reserve(kinds.size());
  for (frame::RowKind kind : kinds) {
    switch (kind) {
      case frame::RowKind::Total:
      case frame::RowKind::Share: levels.push_back(0); break;
      // Opening and year-to-date rows stand beside a period's subtotal, not inside it.
      case frame::RowKind::Subtotal:
      case frame::RowKind::Opening:
      case frame::RowKind::YearToDate: levels.push_back(1); break;
      default: levels.push_back(subtotals ? 2 : 1);
    }
  }
  return levels;
}

}  // namespace

std::vector<DocumentTable> document_tables(const std::vector<call::NamedRowset>& named,
                                           const frame::ReportDescription* description, const DocumentChoice& choice) {
  std::vector<DocumentTable> tables;
  for (const call::NamedRowset& source : named) {
    DocumentTable table;
    // This points into named, which must outlive the returned tables.
    table.rowset = &source.rowset;
    // named.size() lets a lone table match the only, unnamed rowset of a one-recordset method.
    table.description = described_rowset(description, source.name, named.size());
    table.caption = source.name;
    if (table.description) {
      const std::string caption = table.description->caption.in(choice.language);
      // A description with no caption in this language keeps the table's own name.
      if (!caption.empty()) table.caption = caption;
      table.chart = table.description->chart;
    }
    std::map<std::string, std::string> bucket_captions;
    // Bucket captions apply only to aging-chart tables; for the others the map stays empty and the
    // lookup below never matches.
    if (table.chart == frame::Chart::AgingBucketsBar) {
      table.age_buckets = choice.age_buckets;
      bucket_captions = age_bucket_captions(table.age_buckets, choice.language);
    }
    for (std::size_t f = 0; f < source.rowset.columns.size(); ++f) {
      const db::Column& field = source.rowset.columns[f];
      const frame::ColumnDescription* described =
          table.description ? table.description->find_column(field.name) : nullptr;
      // Without a description, a field shows under its own name with a kind read from its SQL
      // type.
      DocumentColumn column{f, field.name, field.name, kind_of_type(field.type)};
      if (described) {
        column.caption = column_caption(*described, field.name, choice.language);
        column.kind = described->kind;
      }
      // Bucket captions are keyed in lower case and override the described caption.
      if (auto given = bucket_captions.find(to_lower_ascii(field.name)); given != bucket_captions.end()) {
        column.caption = given->second;
      }
      // Every field goes into all_columns in field order, so all_columns[i].field == i, whether or
      // not the column is shown.
      table.all_columns.push_back(column);
      // An undescribed field is always shown; a described one must be flagged shown, not be an
      // internal id and, when options are given, be meaningful for them.
      const bool shown =
          !described || (described->shown && described->kind != frame::ColumnKind::InternalId &&
                         (!choice.options || meaningful_for_call(*described, *description, *choice.options)));
      if (choice.all_columns || shown) table.columns.push_back(column);
    }
    // One kind per row, computed from the rowset and its description.
    table.row_kinds = row_kinds(source.rowset, table.description);
    table.outline_levels = outline_levels(table.row_kinds);
    tables.push_back(std::move(table));
  }
  return tables;
}

std::size_t find_field(const DocumentTable& table, std::string_view name) {
  for (std::size_t i = 0; i < table.all_columns.size(); ++i) {
    // The index is into all_columns, which equals the field index because of how document_tables
    // fills it.
    if (iequals(table.all_columns[i].name, name)) return i;
  }
  return std::string::npos;
}

}  // namespace qomar::outputs
