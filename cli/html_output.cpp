/*
 * Writes a report as a standalone HTML page: the title, a table of the parameters, and for each
 * named rowset a heading, optional SVG charts and the rows as a table. ledger_chart and
 * aging_chart look for known columns and return nothing when a table lacks them, so write_html
 * tries both on every table. Sums and chart positions are worked out on exact decimals. plus and
 * rescaled bring amounts to a common scale, Scale maps them to pixel rows with 128-bit integers,
 * and amount_text rounds only for display, to the report's money decimals.
 */
#include "cli/html_output.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "call/output.h"
#include "call/row_kind.h"
#include "frame/caption.h"
#include "platform/db/decimal_text.h"
#include "platform/text.h"

namespace qomar::cli {
namespace {

// Chart geometry in pixels: the plot is 640 - 60 - 30 = 550 wide and 240 - 24 - 36 = 180 high, and
// the x axis is drawn at y = 204.
constexpr int kChartWidth = 640;
constexpr int kChartHeight = 240;
constexpr int kMarginX = 60;
constexpr int kMarginTop = 24;
constexpr int kMarginBottom = 36;

// Covers the characters that matter in text and in double-quoted attributes, the only attribute
// quoting used here.
std::string escape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

bool is_money(const db::Column& column) {
  return column.type == db::SqlType::Money || column.type == db::SqlType::SmallMoney;
}

// Exact sums of amounts, whatever their scale.
db::Decimal rescaled(db::Decimal value, int scale) {
  // Only raises the scale, one decimal place per step: {125, 2} brought to scale 4 becomes {12500,
  // 4}, and a higher scale is left as it is.
  for (; value.scale < scale; ++value.scale) value.units *= 10;
  return value;
}

std::optional<db::Decimal> amount_of(const db::Value& cell) {
  // Only exact decimals and integers count as amounts; doubles, text and NULL give nothing, and
  // the charts skip them.
  if (const auto* decimal = std::get_if<db::Decimal>(&cell)) return *decimal;
  if (const auto* integer = std::get_if<int64_t>(&cell)) return db::Decimal{*integer, 0};
  return std::nullopt;
}

db::Decimal plus(db::Decimal a, db::Decimal b) {
  // Aligns both to the larger scale first: 1.5 {15, 1} plus 0.25 {25, 2} is 150 + 25 = {175, 2}.
  const int scale = std::max(a.scale, b.scale);
  a = rescaled(a, scale);
  a.units += rescaled(b, scale).units;
  return a;
}

std::string amount_text(const db::Decimal& amount, int decimals) {
  std::string exact = db::decimal_to_string(amount);
  // An amount with no more places than the currency shows exactly. One with more is read again at
  // `decimals` places by parse_decimal, and the exact text stays if that gives nothing.
  if (amount.scale <= decimals) return exact;
  std::optional<db::Decimal> rounded = db::parse_decimal(exact, decimals);
  return rounded ? db::decimal_to_string(*rounded) : exact;
}

// Pixel rows of amounts between the lowest and the highest (zero included for bars), in exact arithmetic.
class Scale {
 public:
  Scale(const std::vector<db::Decimal>& amounts, bool from_zero) {
    for (const db::Decimal& amount : amounts) scale_ = std::max(scale_, amount.scale);
    // Bars start the range at zero so that each bar has a baseline, while a line chart starts from
    // its first amount so that its range covers just the amounts; all comparisons use the largest
    // scale among them.
    low_ = high_ = from_zero || amounts.empty() ? 0 : rescaled(amounts.front(), scale_).units;
    for (const db::Decimal& amount : amounts) {
      low_ = std::min(low_, rescaled(amount, scale_).units);
      high_ = std::max(high_, rescaled(amount, scale_).units);
    }
  }
  // The y of `amount`: the top of the plot for the highest, its bottom for the lowest.
  int y(const db::Decimal& amount) const {
    const int plot = kChartHeight - kMarginTop - kMarginBottom;
    // When all amounts are equal, or there are none, every point sits at mid height, 24 + 90 =
    // 114, and no division by zero happens.
    if (high_ == low_) return kMarginTop + plot / 2;
    // Linear in exact units and truncated: with low 0, high 100 and an amount of 25, y = 24 + 75 *
    // 180 / 100 = 159. The highest amount lands on 24 and the lowest on 204, the axis.
    return kMarginTop + static_cast<int>((high_ - rescaled(amount, scale_).units) * plot / (high_ - low_));
  }
  int y(int64_t zero) const { return y(db::Decimal{zero, 0}); }

 private:
  int scale_ = 0;
  __int128 low_ = 0;
  __int128 high_ = 0;
};

std::optional<std::size_t> column_index(const db::Rowset& table, std::string_view name) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    // Returns the first column whose name matches without regard to case.
    if (iequals(table.columns[i].name, name)) return i;
  }
  return std::nullopt;
}

std::string svg_open(const std::string& title) {
  return "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
         std::to_string(kChartHeight) + "\" role=\"img\" aria-label=\"" + escape(title) + "\">\n" +
         "<line class=\"axis\" x1=\"" + std::to_string(kMarginX) + "\" y1=\"" +
         std::to_string(kChartHeight - kMarginBottom) + "\" x2=\"" + std::to_string(kChartWidth - kMarginX / 2) +
         "\" y2=\"" + std::to_string(kChartHeight - kMarginBottom) + "\"/>\n";
}

std::string svg_text(int x, int y, const std::string& text, const char* css_class) {
  return "<text class=\"" + std::string(css_class) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\">" + escape(text) + "</text>\n";
}

std::string svg_close(const std::string& caption) {
  return "</svg><figcaption>" + escape(caption) + "</figcaption></figure>\n";
}

}  // namespace

std::optional<std::string> ledger_chart(const db::Rowset& table, int decimals) {
  const auto year = column_index(table, "FLngYear");
  const auto period = column_index(table, "FLngPeriod");
  const auto balance = column_index(table, "FEndBalance");
  // Draws only when the table has the year, period and end-balance columns.
  if (!year || !period || !balance) return std::nullopt;
  std::set<std::string> period_totals;
  // A period-total row is recognized by a text cell that, trimmed, equals the caption of "本期合计" in
  // chs, cht or en.
  for (const char* language : {"chs", "cht", "en"}) period_totals.insert(frame::GetCaption("本期合计", language));
  std::map<std::pair<int64_t, int64_t>, db::Decimal> balances;
  for (const std::vector<db::Value>& row : table.rows) {
    const bool period_total = std::any_of(row.begin(), row.end(), [&](const db::Value& cell) {
      const auto* text = std::get_if<std::string>(&cell);
      return text && period_totals.contains(trim(*text));
    });
    const auto* y = std::get_if<int64_t>(&row[*year]);
    const auto* p = std::get_if<int64_t>(&row[*period]);
    const std::optional<db::Decimal> amount = amount_of(row[*balance]);
    // Rows whose year or period is not an integer, or whose balance is not an amount, are left
    // out.
    if (!period_total || !y || !p || !amount) continue;
    // Several period-total rows for one year and period are summed into one point; the map keeps
    // the points in year-then-period order.
    auto [entry, added] = balances.try_emplace({*y, *p}, *amount);
    if (!added) entry->second = plus(entry->second, *amount);
  }
  if (balances.empty()) return std::nullopt;
  std::vector<db::Decimal> amounts;
  amounts.reserve(balances.size());
  for (const auto& [key, amount] : balances) amounts.push_back(amount);
  const Scale scale(amounts, false);
  const int plot_width = kChartWidth - kMarginX - kMarginX / 2;
  // Points spread evenly: 12 periods give a step of 550 / 11 = 50, running from x = 60 to x = 610,
  // and a single point sits in the middle at x = 335.
  const int step = balances.size() > 1 ? plot_width / static_cast<int>(balances.size() - 1) : 0;
  std::string svg = svg_open("FEndBalance per period");
  std::string points;
  std::string marks;
  int i = 0;
  for (const auto& [key, amount] : balances) {
    const int x = kMarginX + (balances.size() > 1 ? i * step : plot_width / 2);
    const int y = scale.y(amount);
    points += (points.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
    marks += "<circle class=\"point\" cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) + "\" r=\"3\"/>\n";
    // Each point carries its amount 8 pixels above it and its year.period label below the axis.
    marks += svg_text(x, y - 8, amount_text(amount, decimals), "value");
    marks += svg_text(x, kChartHeight - kMarginBottom + 18,
                      std::to_string(key.first) + "." + std::to_string(key.second), "label");
    ++i;
  }
  svg += "<polyline class=\"line\" points=\"" + points + "\"/>\n" + marks;
  return svg + svg_close("End balance per period (FEndBalance of the period total rows)");
}

std::optional<std::string> aging_chart(const db::Rowset& table, int decimals) {
  const auto tag = column_index(table, "FTag");
  // Draws only when the table has FTag and at least one money column whose name starts with FAge
  // or FUnAge.
  if (!tag) return std::nullopt;
  std::vector<std::size_t> buckets;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const std::string& name = table.columns[i].name;
    const bool bucket = starts_with_ci(name, "FAge") || starts_with_ci(name, "FUnAge");
    if (bucket && is_money(table.columns[i])) buckets.push_back(i);
  }
  if (buckets.empty()) return std::nullopt;
  std::vector<db::Decimal> amounts(buckets.size(), db::Decimal{0, 0});
  bool any = false;
  for (const std::vector<db::Value>& row : table.rows) {
    // Only rows whose FTag is NULL or blank text are summed; any other FTag value, text or not,
    // skips the row.
    const auto* text = std::get_if<std::string>(&row[*tag]);
    if (!db::is_null(row[*tag]) && !(text && trim(*text).empty())) continue;  // tagged: a subtotal, total or share
    for (std::size_t b = 0; b < buckets.size(); ++b) {
      if (std::optional<db::Decimal> amount = amount_of(row[buckets[b]])) {
        amounts[b] = plus(amounts[b], *amount);
        any = true;
      }
    }
  }
  // No bucket cell held an amount, so there is nothing to draw.
  if (!any) return std::nullopt;
  const Scale scale(amounts, true);
  // Each bucket gets an equal slot: 5 buckets give 550 / 5 = 110 pixels, holding a bar 73 wide
  // that starts 18 into its slot.
  const int slot = (kChartWidth - kMarginX - kMarginX / 2) / static_cast<int>(buckets.size());
  const int zero = scale.y(0);
  std::string svg = svg_open("amount per age bucket");
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    const int x = kMarginX + static_cast<int>(b) * slot + slot / 6;
    const int y = scale.y(amounts[b]);
    // A bar runs from the zero line up to a positive sum or down to a negative one, so its top is
    // the smaller y and its height the distance between them; a sum of zero draws a bar of no
    // height.
    svg += "<rect class=\"bar\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(std::min(y, zero)) +
           "\" width=\"" + std::to_string(slot * 2 / 3) + "\" height=\"" + std::to_string(std::abs(zero - y)) +
           "\"/>\n";
    svg += svg_text(x, std::min(y, zero) - 6, amount_text(amounts[b], decimals), "value");
    svg += svg_text(x, kChartHeight - kMarginBottom + 18, table.columns[buckets[b]].name, "label");
  }
  return svg + svg_close("Amount per age bucket (the detail rows)");
}

void write_html(std::ostream& out, const std::vector<call::NamedRowset>& tables, const ReportFacts& facts) {
  out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << escape(facts.title)
      << "</title>\n<style>\n"
      << "body { font-family: sans-serif; margin: 1.5em; }\n"
      << "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
      << "th, td { border: 1px solid #bbb; padding: 2px 8px; white-space: nowrap; }\n"
      << "th { background: #eee; position: sticky; top: 0; }\n"
      << "td.number { text-align: right; font-variant-numeric: tabular-nums; }\n"
      << "tr.subtotal td { font-weight: bold; background: #f4f4f4; }\n"
      << "tr.total td { font-weight: bold; background: #e4e4e4; border-top: 2px solid #555; }\n"
      << "table.parameters td { border: none; padding: 0 8px 0 0; }\n"
      << "svg .axis { stroke: #555; } svg .line { fill: none; stroke: #1f77b4; stroke-width: 2; }\n"
      << "svg .point, svg .bar { fill: #1f77b4; } svg text { font-size: 11px; fill: #333; }\n"
      << "</style>\n</head>\n<body>\n<h1>" << escape(facts.title) << "</h1>\n";
  // The parameters table is left out when the report ran with none.
  if (!facts.parameters.empty()) {
    out << "<table class=\"parameters\">\n";
    for (const auto& [name, value] : facts.parameters) {
      out << "<tr><td>" << escape(name) << "</td><td>" << escape(value) << "</td></tr>\n";
    }
    out << "</table>\n";
  }
  for (const call::NamedRowset& named : tables) {
    const db::Rowset& table = named.rowset;
    out << "<h2>" << escape(named.name) << "</h2>\n";
    // A table that has the columns of both charts carries both, placed before the table itself.
    if (std::optional<std::string> chart = ledger_chart(table, facts.money_decimals)) out << *chart;
    if (std::optional<std::string> chart = aging_chart(table, facts.money_decimals)) out << *chart;
    out << "<table class=\"report\">\n<thead><tr>";
    for (const db::Column& column : table.columns) out << "<th>" << escape(column.name) << "</th>";
    out << "</tr></thead>\n<tbody>\n";
    for (const std::vector<db::Value>& row : table.rows) {
      // row_kind picks the row's class, and the stylesheet above makes subtotal and total rows
      // bold and shaded.
      switch (call::row_kind(row)) {
        case call::RowKind::Detail: out << "<tr>"; break;
        case call::RowKind::Subtotal: out << "<tr class=\"subtotal\">"; break;
        case call::RowKind::Total: out << "<tr class=\"total\">"; break;
      }
      for (std::size_t c = 0; c < row.size(); ++c) {
        const db::Value& cell = row[c];
        // Integers, doubles and decimals are right-aligned; exact decimals show at the report's
        // money decimals, and every other value as call::value_text writes it.
        const bool number = std::holds_alternative<int64_t>(cell) || std::holds_alternative<double>(cell) ||
                            std::holds_alternative<db::Decimal>(cell);
        const auto* decimal = std::get_if<db::Decimal>(&cell);
        // Money arrives as an exact decimal (a Currency value).
        const std::string text = decimal ? amount_text(*decimal, facts.money_decimals) : call::value_text(cell);
        out << (number ? "<td class=\"number\">" : "<td>") << escape(text) << "</td>";
      }
      out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
  }
  out << "</body>\n</html>\n";
}

}  // namespace qomar::cli
