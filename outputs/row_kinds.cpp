/*
 * Classes each row of a result table by kind, giving one kind per row in row order. When the
 * rowset's description lists row markers, each marker is bound to its column by name, and the
 * first marker whose texts include the row's trimmed cell decides. Otherwise every text cell is
 * compared with the known total, subtotal, year-to-date and opening captions in all three
 * languages.
 */
#include "outputs/row_kinds.h"

#include <optional>
#include <set>
#include <string>

#include "call/output.h"
#include "frame/caption.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

constexpr const char* kLanguages[] = {"chs", "cht", "en"};

std::set<std::string> captions_of(std::initializer_list<std::string_view> keys) {
  std::set<std::string> captions;
  for (std::string_view key : keys) {
    // Each key adds its trimmed caption in chs, cht and en, so rows in any of these languages
    // match.
    for (const char* language : kLanguages) captions.insert(trim(frame::GetCaption(key, language)));
  }
  return captions;
}

frame::RowKind kind_by_captions(const std::vector<db::Value>& row) {
  static const std::set<std::string> kTotals = captions_of({"合计", "合计(综合本位币)", "总计"});
  static const std::set<std::string> kSubtotals = captions_of({"小计", "(小计)", "本期合计"});
  static const std::set<std::string> kYearToDate = captions_of({"本年累计"});
  static const std::set<std::string> kOpening = captions_of({"期初余额"});
  frame::RowKind kind = frame::RowKind::Detail;
  for (const db::Value& cell : row) {
    const auto* text = std::get_if<std::string>(&cell);
    if (!text) continue;
    const std::string caption = trim(*text);
    // A total caption anywhere decides at once. A subtotal overrides a year-to-date or opening
    // caption found in an earlier cell, while those two apply only to a row still marked detail,
    // so the first of them wins.
    if (kTotals.contains(caption)) return frame::RowKind::Total;
    if (kSubtotals.contains(caption)) kind = frame::RowKind::Subtotal;
    if (kind == frame::RowKind::Detail && kYearToDate.contains(caption)) kind = frame::RowKind::YearToDate;
    if (kind == frame::RowKind::Detail && kOpening.contains(caption)) kind = frame::RowKind::Opening;
  }
  return kind;
}

// A marker with the column it reads and every text that matches it.
struct BoundMarker {
  std::size_t column;
  std::set<std::string> texts;
  frame::RowKind kind;
};

std::vector<BoundMarker> bind_markers(const db::Rowset& table, const frame::RowsetDescription& description) {
  std::vector<BoundMarker> bound;
  for (const frame::RowMarker& marker : description.rows) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      if (!iequals(table.columns[c].name, marker.column)) continue;
      // Only the first column whose name matches, ignoring case, is bound, and a marker with no
      // such column is dropped. Caption markers match their translations; others match their
      // literal value.
      bound.push_back({c,
                       marker.caption ? captions_of({marker.value}) : std::set<std::string>{std::string(marker.value)},
                       marker.kind});
      break;
    }
  }
  return bound;
}

}  // namespace

bool is_summary(frame::RowKind kind) { return kind == frame::RowKind::Subtotal || kind == frame::RowKind::Total; }

std::vector<frame::RowKind> row_kinds(const db::Rowset& table, const frame::RowsetDescription* description) {
  std::vector<frame::RowKind> kinds;
  kinds.reserve(table.rows.size());
  if (!description || description->rows.empty()) {
    for (const std::vector<db::Value>& row : table.rows) kinds.push_back(kind_by_captions(row));
    return kinds;
  }
  const std::vector<BoundMarker> markers = bind_markers(table, *description);
  for (const std::vector<db::Value>& row : table.rows) {
    frame::RowKind kind = frame::RowKind::Detail;
    for (const BoundMarker& marker : markers) {
      // Markers are tried in description order, and the first match decides; the cell is compared
      // as trimmed text.
      if (marker.texts.contains(trim(call::value_text(row[marker.column])))) {
        kind = marker.kind;
        break;
      }
    }
    kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace qomar::outputs
