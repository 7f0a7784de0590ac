/*
 * Turns cell values into display text by column kind. Decimal and integer cells become exact
 * amounts, which are rounded and grouped in thousands. Money on share rows and percentage columns
 * gets a percent sign, quantities lose trailing zeros and flags become yes or no. Anything else
 * falls back to call::value_text. aligns_right and keeps_width classify column kinds for layout.
 */
#include "outputs/cell_text.h"

#include "call/output.h"
#include "outputs/words.h"
#include "platform/db/decimal_text.h"

namespace qomar::outputs {
namespace {

bool is_money(frame::ColumnKind kind) {
  return kind == frame::ColumnKind::LocalMoney || kind == frame::ColumnKind::DocumentMoney;
}

// A quantity with its decimals, trailing zeros dropped.
std::string quantity_text(const db::Decimal& amount) {
  db::Decimal trimmed = amount;
  // 1.2500 (units 12500, scale 4) becomes 125 at scale 2, giving "1.25"; a whole amount ends at
  // scale 0.
  while (trimmed.scale > 0 && trimmed.units % 10 == 0) {
    trimmed.units /= 10;
    --trimmed.scale;
  }
  return grouped_amount(trimmed, trimmed.scale);
}

}  // namespace

std::optional<db::Decimal> amount_of(const db::Value& cell) {
  if (const auto* decimal = std::get_if<db::Decimal>(&cell)) return *decimal;
  if (const auto* integer = std::get_if<int64_t>(&cell)) return db::Decimal{*integer, 0};
  return std::nullopt;
}

std::string grouped_amount(const db::Decimal& amount, int decimals) {
  std::string exact = db::decimal_to_string(amount);
  // Rounding goes through a text round trip only when the scale differs; if parsing fails, the
  // unrounded text is kept.
  if (amount.scale != decimals) {
    if (std::optional<db::Decimal> rounded = db::parse_decimal(exact, decimals))
      exact = db::decimal_to_string(*rounded);
  }
  const bool negative = !exact.empty() && exact.front() == '-';
  const std::size_t digits_begin = negative ? 1 : 0;
  const std::size_t point = exact.find('.');
  const std::size_t digits_end = point == std::string::npos ? exact.size() : point;
  std::string grouped = negative ? "-" : "";
  // A comma follows a digit whenever the integer digits still to come are a positive multiple of
  // three: "1234567.89" becomes "1,234,567.89". The sign stays outside the grouping and the
  // fraction is appended as it is.
  for (std::size_t i = digits_begin; i < digits_end; ++i) {
    grouped += exact[i];
    const std::size_t left = digits_end - i - 1;
    if (left > 0 && left % 3 == 0) grouped += ',';
  }
  return grouped + exact.substr(digits_end);
}

std::string cell_text(const db::Value& cell, frame::ColumnKind kind, frame::RowKind row, int money_decimals,
                      std::string_view language) {
  if (db::is_null(cell)) return "";
  const std::optional<db::Decimal> amount = amount_of(cell);
  if (amount && (kind == frame::ColumnKind::Percentage || (is_money(kind) && row == frame::RowKind::Share))) {
    return grouped_amount(*amount, 2) + "%";
  }
  if (amount && is_money(kind)) return grouped_amount(*amount, money_decimals);
  if (amount && kind == frame::ColumnKind::Quantity) return quantity_text(*amount);
  // Integer cells in a flag column reach this point because the amount branches above need a
  // money, percentage or quantity kind; any non-zero number reads as yes.
  if (kind == frame::ColumnKind::Flag) {
    if (const auto* flag = std::get_if<bool>(&cell)) return std::string(word(*flag ? Word::Yes : Word::No, language));
    if (const auto* number = std::get_if<int64_t>(&cell)) {
      return std::string(word(*number != 0 ? Word::Yes : Word::No, language));
    }
  }
  // A decimal in a text column still gets the money format, not call::value_text.
  if (const auto* money = std::get_if<db::Decimal>(&cell); money && kind == frame::ColumnKind::Text) {
    return grouped_amount(*money, money_decimals);  // money in a column not described as money
  }
  return call::value_text(cell);
}

// Percentages, numbers and internal ids count as well as money and quantities, because it builds
// on aligns_right.
bool keeps_width(frame::ColumnKind kind) { return aligns_right(kind) || kind == frame::ColumnKind::Date; }

bool aligns_right(frame::ColumnKind kind) {
  switch (kind) {
    case frame::ColumnKind::LocalMoney:
    case frame::ColumnKind::DocumentMoney:
    case frame::ColumnKind::Quantity:
    case frame::ColumnKind::Percentage:
    case frame::ColumnKind::Number:
    case frame::ColumnKind::InternalId: return true;
    case frame::ColumnKind::Date:
    case frame::ColumnKind::Text:
    case frame::ColumnKind::Flag: return false;
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

}  // namespace qomar::outputs
