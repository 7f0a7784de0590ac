// A call's result as the API answers it: each rowset with its columns
// (captions and kinds from the method's description, in the call's
// language), its rows and each row's kind. Money and decimals are exact
// decimal strings ("1234.5000"), never binary floating point.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "call/call_result.h"
#include "frame/report_description.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::server {

// One cell: null, a number, true/false, an exact decimal string, a date
// string ('yyyy-mm-dd', with the time when it has one) or text.
nlohmann::json cell_json(const db::Value& value);

// Tells the kinds of a rowset's rows by the description's row markers: a
// marker matches when the row's text in its column is the marker's value,
// or for a caption marker that caption in the call's language (blanks at
// the ends ignored). The captions are looked up once, not once per row.
class RowKindReader {
 public:
  RowKindReader(const frame::RowsetDescription& rowset, const std::vector<db::Column>& columns,
                std::string_view language);
  frame::RowKind kind(const std::vector<db::Value>& row) const;

 private:
  struct Marker {
    std::size_t column;
    std::string value;
    std::string caption;  // in the call's language; empty for a plain value
    frame::RowKind kind;
  };
  std::vector<Marker> markers_;
};

// What a page shows beside a result's tables.
struct ResultExtras {
  // The call's options as given (before the method wrote into them): they
  // decide which drills hold. Null: none does.
  const Dictionary* options = nullptr;
  // Each table's chart as SVG, as the HTML document draws it; empty for none.
  std::vector<std::string> charts;
};

// {"method", "title", "language", "rowsets": [{"name", "caption", "chart",
// "columns": [{"name", "caption", "kind", "shown"}], "rows": [[...]],
// "row_kinds": [...], "drills": [...]}]}, with "chart_svg" for a table with a
// chart and "contact" for a statement sent per contact (drills and contact as
// `qledger describe --format json` gives them; only the drills that hold for
// this call's options). `description` may be null (a method without one):
// captions are then the field names and kinds follow the field types.
nlohmann::json result_json(const std::vector<call::NamedRowset>& tables, const frame::ReportDescription* description,
                           std::string_view method, std::string_view language, const ResultExtras& extras = {});

}  // namespace qomar::server
