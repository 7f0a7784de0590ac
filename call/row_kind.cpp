/*
 * Sorts a report row into a detail, subtotal or total row by its text cells. Both caption sets are
 * built once, on the first call. Each key is looked up in the chs, cht and en languages, so a
 * caption in any of the three matches.
 */
#include "call/row_kind.h"

#include <set>
#include <string>

#include "frame/caption.h"
#include "platform/text.h"

namespace qomar::call {
namespace {

std::set<std::string> captions_of(std::initializer_list<const char*> keys) {
  std::set<std::string> captions;
  for (const char* key : keys) {
    for (const char* language : {"chs", "cht", "en"}) captions.insert(frame::GetCaption(key, language));
  }
  return captions;
}

}  // namespace

RowKind row_kind(const std::vector<db::Value>& row) {
  static const std::set<std::string> kTotals = captions_of({"合计", "合计(综合本位币)", "总计"});
  static const std::set<std::string> kSubtotals = captions_of({"小计", "(小计)", "本期合计", "本年累计"});
  RowKind kind = RowKind::Detail;
  for (const db::Value& cell : row) {
    const auto* text = std::get_if<std::string>(&cell);
    if (!text) continue;
    const std::string caption = trim(*text);
    // A total caption ends the scan at once. A subtotal caption only marks the row, so a total
    // caption in a later cell still wins. A row with no caption stays Detail.
    if (kTotals.contains(caption)) return RowKind::Total;
    if (kSubtotals.contains(caption)) kind = RowKind::Subtotal;
  }
  return kind;
}

}  // namespace qomar::call
