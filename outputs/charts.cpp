/*
 * Lays out the charts of a table as marks on a fixed 760x300 canvas and writes marks out as SVG.
 * balance_line and aging_bars each sum their amounts in ten-thousandths (units_of) so values from
 * columns of any scale add exactly. Each builds an Axis that maps amounts to y and draws the grid,
 * then adds its own marks in painting order. chart_drawing picks between the two by table.chart;
 * chart_svg and table_chart turn a drawing into an HTML figure.
 */
#include "outputs/charts.h"

#include <algorithm>
#include <map>

#include "outputs/cell_text.h"
#include "outputs/markup.h"
#include "outputs/words.h"
#include "platform/text.h"

namespace qomar::outputs {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 300;
constexpr int kLeft = 96;  // room for the axis labels
constexpr int kRight = 24;
constexpr int kTop = 28;
constexpr int kBottom = 56;  // room for two lines of category labels
// The plot area is 640 wide and 216 high.
constexpr int kPlotWidth = kWidth - kLeft - kRight;
constexpr int kPlotHeight = kHeight - kTop - kBottom;
constexpr int kCharWidth = 7;  // an 11px label's digit, generously

// An amount in whole ten-thousandths, exact whatever the column's scale.
__int128 units_of(db::Decimal amount) {
  // Scaling up multiplies and scaling down truncates toward zero: 12.5 (125 at scale 1) becomes
  // 125000.
  for (; amount.scale < 4; ++amount.scale) amount.units *= 10;
  for (; amount.scale > 4; --amount.scale) amount.units /= 10;
  return amount.units;
}

constexpr __int128 kOne = 10000;  // one currency unit in ten-thousandths

ChartMark line_mark(const char* css, int x1, int y1, int x2, int y2) {
  ChartMark mark{ChartMark::Kind::Line, css, x1, y1, x2, y2};
  return mark;
}

ChartMark text_mark(const char* css, int x, int y, std::string text) {
  ChartMark mark{ChartMark::Kind::Text, css, x, y};
  mark.lines.push_back(std::move(text));
  return mark;
}

// A value axis over whole steps of 1, 2 or 5 times a power of ten, covering
// `low`..`high` with a margin (and zero, for bars).
class Axis {
 public:
  // The step is the first of 1, 2 and 5 times 1, 10, 100... units that spans the range in at most
  // five steps, using integer division. Bars over 0..1234 units get step 500, bounds 0..1500 and
  // ticks 0, 500, 1000, 1500.
  Axis(__int128 low, __int128 high, bool from_zero) {
    if (from_zero) {
      low = std::min<__int128>(low, 0);
      high = std::max<__int128>(high, 0);
    }
    // A flat range is widened by one unit each way, so `y` never divides by zero.
    if (low == high) {
      low -= kOne;
      high += kOne;
    }
    step_ = kOne;
    for (__int128 magnitude = kOne;; magnitude *= 10) {
      for (int factor : {1, 2, 5}) {
        step_ = magnitude * factor;
        if ((high - low) / step_ <= 5) break;
      }
      if ((high - low) / step_ <= 5) break;
    }
    // floor_to rounds toward negative infinity, because C++ division truncates toward zero;
    // negating around it rounds `high` up.
    low_ = floor_to(low, step_);
    high_ = -floor_to(-high, step_);
    // A line keeps a margin below its lowest and above its highest point.
    if (!from_zero && low_ == low) low_ -= step_;
    if (!from_zero && high_ == high) high_ += step_;
  }

  // high_ maps to kTop and low_ to the bottom of the plot, linearly; integer division truncates to
  // whole pixels.
  int y(__int128 value) const { return kTop + static_cast<int>((high_ - value) * kPlotHeight / (high_ - low_)); }

  // Grid lines with their labels, in whole currency units.
  void draw(std::vector<ChartMark>& marks) const {
    for (__int128 tick = low_; tick <= high_; tick += step_) {
      const int at = y(tick);
      marks.push_back(line_mark("grid", kLeft, at, kWidth - kRight, at));
      // Ticks are whole multiples of a step of at least one unit, so dividing by kOne loses
      // nothing.
      marks.push_back(text_mark("tick", kLeft - 6, at + 4, grouped_amount(db::Decimal{tick / kOne, 0}, 0)));
    }
  }

 private:
  static __int128 floor_to(__int128 value, __int128 step) {
    const __int128 q = value / step;
    return (q * step > value ? q - 1 : q) * step;
  }

  __int128 step_ = kOne;
  __int128 low_ = 0;
  __int128 high_ = 0;
};

std::string svg_text(int x, int y, const std::string& content, const std::string& css_class) {
  return "<text class=\"" + css_class + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" +
         markup_escape(content) + "</text>\n";
}

// Rect reads x2 and y2 as width and height, and Circle reads x2 as the radius. Text leaves the
// switch for the code below.
std::string mark_svg(const ChartMark& mark) {
  const auto n = [](int value) { return std::to_string(value); };
  const std::string css = "class=\"" + mark.css + "\"";
  switch (mark.kind) {
    case ChartMark::Kind::Line:
      return "<line " + css + " x1=\"" + n(mark.x) + "\" y1=\"" + n(mark.y) + "\" x2=\"" + n(mark.x2) + "\" y2=\"" +
             n(mark.y2) + "\"/>\n";
    case ChartMark::Kind::Rect:
      return "<rect " + css + " x=\"" + n(mark.x) + "\" y=\"" + n(mark.y) + "\" width=\"" + n(mark.x2) +
             "\" height=\"" + n(mark.y2) + "\"/>\n";
    case ChartMark::Kind::Circle:
      return "<circle " + css + " cx=\"" + n(mark.x) + "\" cy=\"" + n(mark.y) + "\" r=\"" + n(mark.x2) + "\"/>\n";
    case ChartMark::Kind::Polyline: {
      std::string points;
      for (const auto& [x, y] : mark.points) points += (points.empty() ? "" : " ") + n(x) + "," + n(y);
      return "<polyline " + css + " points=\"" + points + "\"/>\n";
    }
    case ChartMark::Kind::Text: break;
  }
  // The rotation turns about the anchor, and only the first line is drawn.
  if (mark.upright) {
    return "<text " + css + " transform=\"translate(" + n(mark.x) + " " + n(mark.y) + ") rotate(-90)\">" +
           markup_escape(mark.lines.front()) + "</text>\n";
  }
  if (mark.lines.size() == 1) return svg_text(mark.x, mark.y, mark.lines.front(), mark.css);
  // Lines of a label, each under the one before.
  std::string svg = "<text " + css + " x=\"" + n(mark.x) + "\" y=\"" + n(mark.y) + "\">";
  // The first tspan sits at the anchor; each later one moves down 14 and back to the same x.
  for (std::size_t i = 0; i < mark.lines.size(); ++i) {
    svg += std::string(i == 0 ? "" : " ") + "<tspan x=\"" + n(mark.x) + "\"" + (i == 0 ? "" : " dy=\"14\"") + ">" +
           markup_escape(mark.lines[i]) + "</tspan>";
  }
  return svg + "</text>\n";
}

// This is an estimate in bytes times 7, so multi-byte characters count wider than they draw.
int label_width(const std::string& label) { return static_cast<int>(label.size()) * kCharWidth; }

std::optional<ChartDrawing> balance_line(const DocumentTable& table, int decimals, std::string_view language) {
  const std::size_t year = find_field(table, "FLngYear");
  const std::size_t period = find_field(table, "FLngPeriod");
  const std::size_t balance = find_field(table, "FEndBalance");
  // Without year, period and end balance fields there is no line chart.
  if (year == std::string::npos || period == std::string::npos || balance == std::string::npos) return std::nullopt;
  // Keying by (year, period) orders the points by period and adds up subtotals of the same period.
  // Rows without an integer year and period, or without an amount, are skipped.
  std::map<std::pair<int64_t, int64_t>, __int128> balances;
  for (std::size_t r = 0; r < table.rowset->rows.size(); ++r) {
    if (table.row_kinds[r] != frame::RowKind::Subtotal) continue;
    const std::vector<db::Value>& row = table.rowset->rows[r];
    const auto* y = std::get_if<int64_t>(&row[table.all_columns[year].field]);
    const auto* p = std::get_if<int64_t>(&row[table.all_columns[period].field]);
    const std::optional<db::Decimal> amount = amount_of(row[table.all_columns[balance].field]);
    if (y && p && amount) balances[{*y, *p}] += units_of(*amount);
  }
  if (balances.empty()) return std::nullopt;
  __int128 low = balances.begin()->second;
  __int128 high = low;
  for (const auto& [key, amount] : balances) {
    low = std::min(low, amount);
    high = std::max(high, amount);
  }
  const Axis axis(low, high, false);
  const int count = static_cast<int>(balances.size());
  // Points are evenly spaced: 13 periods give 640 / 12 = 53 pixels apart.
  const int step = count > 1 ? kPlotWidth / (count - 1) : 0;
  // Every n-th period labelled, so that labels keep apart; values only while they fit.
  const int every = std::max(1, (8 * kCharWidth + 8) / std::max(step, 1));
  // 13 * 7 = 91 pixels per point is needed, so values show for up to 8 periods (640 / 7 = 91) and
  // not for 9 (80).
  const bool values = count == 1 || step >= 13 * kCharWidth;
  ChartDrawing drawing{kWidth, kHeight, std::string(word(Word::EndBalance, language)), {}};
  axis.draw(drawing.marks);
  // The value axis's title runs upwards beside its labels.
  ChartMark amount_title = text_mark("axis-title", 14, kTop + kPlotHeight / 2, word_text(Word::Amount, language));
  amount_title.upright = true;
  drawing.marks.push_back(amount_title);
  drawing.marks.push_back(
      text_mark("axis-title", kLeft + kPlotWidth / 2, kHeight - 6, word_text(Word::Period, language)));
  ChartMark line{ChartMark::Kind::Polyline, "line"};
  std::vector<ChartMark> points;
  int i = 0;
  for (const auto& [key, amount] : balances) {
    // A single period sits in the middle of the plot.
    const int x = kLeft + (count > 1 ? i * step : kPlotWidth / 2);
    const int y = axis.y(amount);
    line.points.emplace_back(x, y);
    points.push_back(ChartMark{ChartMark::Kind::Circle, "point", x, y, 3});
    if (values) {
      // A value at either end of the line stays inside the canvas.
      const std::string value = grouped_amount(db::Decimal{amount, 4}, decimals);
      const int half = label_width(value) / 2;
      points.push_back(text_mark("value", std::clamp(x, kLeft + half, kWidth - half), y - 8, value));
    }
    if (i % every == 0) {
      points.push_back(
          text_mark("label", x, kTop + kPlotHeight + 18, std::to_string(key.first) + "." + std::to_string(key.second)));
    }
    ++i;
  }
  // The line goes before the points and labels so that they paint over it.
  drawing.marks.push_back(std::move(line));
  drawing.marks.insert(drawing.marks.end(), points.begin(), points.end());
  return drawing;
}

std::optional<ChartDrawing> aging_bars(const DocumentTable& table, int decimals, std::string_view language) {
  struct Bar {
    const AgeBucket* bucket;
    std::size_t field;
    __int128 amount = 0;
  };
  std::vector<Bar> bars;
  for (const DocumentColumn& column : table.all_columns) {
    if (column.kind != frame::ColumnKind::LocalMoney) continue;
    // Only local-money columns whose name is a bucket field are kept, so the "For" twins, whose
    // names differ, are not drawn.
    if (const AgeBucket* bucket = find_bucket(table.age_buckets, column.name)) bars.push_back({bucket, column.field});
  }
  for (std::size_t r = 0; r < table.rowset->rows.size(); ++r) {
    if (table.row_kinds[r] != frame::RowKind::Detail) continue;
    for (Bar& bar : bars) {
      if (std::optional<db::Decimal> amount = amount_of(table.rowset->rows[r][bar.field]))
        bar.amount += units_of(*amount);
    }
  }
  // Buckets summing to zero are dropped; if none is left there is no chart.
  std::erase_if(bars, [](const Bar& bar) { return bar.amount == 0; });
  if (bars.empty()) return std::nullopt;
  // Sorting by `order` gives not-due farthest first, then today, then overdue by age.
  std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.bucket->order < b.bucket->order; });
  __int128 low = 0;
  __int128 high = 0;
  for (const Bar& bar : bars) {
    low = std::min(low, bar.amount);
    high = std::max(high, bar.amount);
  }
  const Axis axis(low, high, true);
  // Each bar takes two thirds of an equal slot, indented by a sixth: 4 bars give slot 160, offset
  // 26 and width 106.
  const int slot = kPlotWidth / static_cast<int>(bars.size());
  const int zero = axis.y(0);
  ChartDrawing drawing{kWidth, kHeight, std::string(word(Word::AgingChart, language)), {}};
  axis.draw(drawing.marks);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const Bar& bar = bars[b];
    const int x = kLeft + static_cast<int>(b) * slot + slot / 6;
    const int width = slot * 2 / 3;
    const int y = axis.y(bar.amount);
    const char* css = bar.bucket->today ? "bar today" : bar.bucket->not_due ? "bar not-due" : "bar overdue";
    drawing.marks.push_back(
        ChartMark{ChartMark::Kind::Rect, css, x, std::min(y, zero), width, std::max(1, std::abs(zero - y))});
    const std::string value = grouped_amount(db::Decimal{bar.amount, 4}, decimals);
    // A value is shown only when its estimated width fits the slot.
    if (label_width(value) <= slot)
      drawing.marks.push_back(text_mark("value", x + width / 2, std::min(y, zero) - 6, value));
    // A not-due bucket's caption on two lines: "not due" over its days.
    ChartMark label = text_mark("label", x + width / 2, kTop + kPlotHeight + 18, bar.bucket->caption);
    // A not-due bucket without days keeps its one-line caption.
    if (bar.bucket->not_due && !bar.bucket->days.empty())
      label.lines = {word_text(Word::NotDue, language), bar.bucket->days};
    drawing.marks.push_back(std::move(label));
  }
  return drawing;
}

}  // namespace

std::optional<ChartDrawing> chart_drawing(const DocumentTable& table, int money_decimals, std::string_view language) {
  switch (table.chart) {
    case frame::Chart::BalanceLine: return balance_line(table, money_decimals, language);
    case frame::Chart::AgingBucketsBar: return aging_bars(table, money_decimals, language);
    case frame::Chart::None: break;
  }
  return std::nullopt;
}

std::string chart_svg(const ChartDrawing& drawing) {
  const std::string width = std::to_string(drawing.width);
  const std::string height = std::to_string(drawing.height);
  // The viewBox matches width and height, so marks are drawn one unit to one CSS pixel. The title
  // is escaped into both aria-label and figcaption.
  std::string svg = "<figure class=\"chart\"><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + width + " " +
                    height + "\" width=\"" + width + "\" height=\"" + height + "\" role=\"img\" aria-label=\"" +
                    markup_escape(drawing.title) + "\">\n";
  for (const ChartMark& mark : drawing.marks) svg += mark_svg(mark);
  return svg + "</svg><figcaption>" + markup_escape(drawing.title) + "</figcaption></figure>\n";
}

std::optional<std::string> table_chart(const DocumentTable& table, int money_decimals, std::string_view language) {
  std::optional<ChartDrawing> drawing = chart_drawing(table, money_decimals, language);
  if (!drawing) return std::nullopt;
  return chart_svg(*drawing);
}

}  // namespace qomar::outputs
