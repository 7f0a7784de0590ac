// The charts of a document table, drawn by the chart its description names:
//   - BalanceLine: the end balance (FEndBalance) of each period (FLngYear,
//     FLngPeriod) summed over the period subtotal rows, as a line over a
//     labelled axis that spans the values with a margin, not from the lowest;
//   - AgingBucketsBar: the local-currency amount of each age bucket summed
//     over the detail rows, as bars in day order (not due farthest first, due
//     today, then overdue by age), not-due bars coloured apart from overdue
//     ones, empty buckets left out.
// Labels that would overlap are thinned out or left out; none is clipped.
//
// A chart is laid out once as marks on a canvas (chart_drawing); the HTML
// page shows it as inline SVG (a figure that needs nothing from elsewhere),
// the PDF paints the same marks.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "outputs/document_table.h"

namespace qomar::outputs {

// One mark of a chart, in the canvas's units (CSS pixels). `css` is its
// class ("grid", "line", "point", "bar overdue", "tick", "label", "value",
// "axis-title"), which says how it looks.
struct ChartMark {
  enum class Kind { Line, Rect, Polyline, Circle, Text };
  Kind kind = Kind::Text;
  std::string css;
  int x = 0, y = 0;                         // a line's first end, a rect's corner, a circle's centre, a text's anchor
  int x2 = 0, y2 = 0;                       // a line's second end, a rect's width and height; a circle's radius in x2
  std::vector<std::pair<int, int>> points;  // a polyline's
  std::vector<std::string> lines;           // a text's lines, each 14 below the one before
  bool upright = false;                     // a text that runs upwards (rotated a quarter turn)
};

struct ChartDrawing {
  int width = 0;
  int height = 0;
  std::string title;  // what it shows; also its caption
  std::vector<ChartMark> marks;
};

std::optional<ChartDrawing> chart_drawing(const DocumentTable& table, int money_decimals, std::string_view language);

// The drawing as an HTML figure of inline SVG.
std::string chart_svg(const ChartDrawing& drawing);

// chart_svg of chart_drawing, when the table has a chart.
std::optional<std::string> table_chart(const DocumentTable& table, int money_decimals, std::string_view language);

}  // namespace qomar::outputs
