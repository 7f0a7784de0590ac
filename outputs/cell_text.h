// Values as a person reads them in a document: money grouped in thousands
// with the currency's decimals (rounded half away from zero), percentages
// with a percent sign, flags as yes or no, dates as yyyy-mm-dd.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/report_description.h"
#include "platform/db/value.h"

namespace qomar::outputs {

// An amount of a cell, exactly: money and decimals as they are, whole numbers
// with scale 0; nullopt for any other value.
std::optional<db::Decimal> amount_of(const db::Value& cell);

// `amount` with `decimals` decimals, rounded half away from zero, grouped in
// thousands with ',' ("-1,234,567.89").
std::string grouped_amount(const db::Decimal& amount, int decimals);

// The text of `cell` in a column of kind `kind` on a row of kind `row`: on a
// share row, money is a percentage of the total.
std::string cell_text(const db::Value& cell, frame::ColumnKind kind, frame::RowKind row, int money_decimals,
                      std::string_view language);

// True when the column's values align right (numbers and money).
bool aligns_right(frame::ColumnKind kind);
// Cells of the kind keep their width on a crowded page: numbers and dates
// are never broken over lines.
bool keeps_width(frame::ColumnKind kind);

}  // namespace qomar::outputs
