/*
 * Renders report tables to a PDF through cairo, with pango setting all text. The work runs in two
 * passes. First, write_pdf feeds the parameter lines and each table to Pages, which stacks text
 * Items and PlacedCharts down the body and opens a new page whenever one does not fit. Then, with
 * the page count known, it draws each page's running title, items, charts and page number.
 * Typesetter owns the single pango layout shared by measuring and drawing, so every draw measures
 * its text again right before showing it.
 */
#include "outputs/pdf_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "outputs/cell_text.h"
#include "outputs/charts.h"
#include "outputs/row_kinds.h"
#include "outputs/words.h"

namespace qomar::outputs {
namespace {

constexpr double kPageWidth = 842;  // A4 landscape, in points
constexpr double kPageHeight = 595;
constexpr double kMargin = 28;
constexpr double kTitleSpace = 26;   // the running title above the body
constexpr double kFooterSpace = 22;  // the page number below it
// The body spans y 54 to 545 (491 points tall) and x 28 to 814 (786 points wide); Pages fills only
// this area, and the title and page number sit outside it.
constexpr double kBodyTop = kMargin + kTitleSpace;
constexpr double kBodyBottom = kPageHeight - kMargin - kFooterSpace;
constexpr double kBodyWidth = kPageWidth - 2 * kMargin;
// Table type starts at kFontSize and may shrink to kSmallestFont when the columns are too wide;
// kPadding is a cell's inner space on each side.
constexpr double kFontSize = 8;
constexpr double kSmallestFont = 5.5;
constexpr double kPadding = 2.5;
// Pango tries these families in the order listed.
constexpr const char* kFamily = "Noto Sans CJK SC, Noto Sans, sans-serif";

enum class Align { Left, Right, Center };

// One piece of text (and the box behind it) placed on a page.
struct Item {
  // Position and box in points; a table cell's y and height stay 0 until Pages::row places its
  // row.
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  double size = kFontSize;
  bool bold = false;
  bool italic = false;
  Align align = Align::Left;
  bool boxed = false;  // a table cell: a thin frame
  double shade = 1;    // the box's grey, 1 for none
  bool wraps = false;  // wrapped at the width, else on one line
};

using Page = std::vector<Item>;

// One deleter with an overload for each cairo or pango type, so Owned<T> frees each handle with
// its matching release call.
struct CairoDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
template <typename T>
using Owned = std::unique_ptr<T, CairoDeleter>;

// Cairo's write callback, whose closure is the std::ostream given to write_pdf. Once the stream
// fails it reports a write error, which cairo keeps as the surface status that write_pdf checks
// after finishing.
cairo_status_t write_to_stream(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::ostream*>(closure);
  out->write(reinterpret_cast<const char*>(data), length);
  return *out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Sets and measures text with one pango layout.
class Typesetter {
 public:
  // The layout comes from the cairo context and is reused for every string; each measure replaces
  // its font, wrap width and text.
  explicit Typesetter(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {}

  // Width and height of `text`, wrapped at `width` when it is above 0.
  std::pair<double, double> measure(const std::string& text, double size, bool bold, bool italic, double width) {
    // Leaves the layout holding this text, which draw and show rely on when they render it right
    // after measuring.
    prepare(text, size, bold, italic, width);
    int w = 0;
    int h = 0;
    pango_layout_get_size(layout_.get(), &w, &h);
    // Pango reports sizes in units of 1/PANGO_SCALE, so dividing turns them into points.
    return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
  }

  // The box is drawn first: a fill only when shade is below 1, then a 0.4-point grey outline. The
  // text is drawn last, so it lands on top of the fill.
  void draw(const Item& item) {
    if (item.boxed) {
      cairo_rectangle(cr_, item.x, item.y, item.width, item.height);
      if (item.shade < 1) {
        cairo_set_source_rgb(cr_, item.shade, item.shade, item.shade);
        cairo_fill_preserve(cr_);
      }
      cairo_set_source_rgb(cr_, 0.7, 0.7, 0.7);
      cairo_set_line_width(cr_, 0.4);
      cairo_stroke(cr_);
    }
    // Wrapping text is measured at the box's inner width, which also sets the width the layout
    // wraps at when drawn; unwrapped text gets -1 and stays on one line.
    const double inner = item.boxed ? item.width - 2 * kPadding : item.width;
    const auto [w, h] = measure(item.text, item.size, item.bold, item.italic, item.wraps ? inner : -1);
    double x = item.x + (item.boxed ? kPadding : 0);
    // Right alignment ends the text one padding inside the right edge: a cell at x 28, 80 wide,
    // holding text 30 wide, starts it at 75.5. Centring ignores the padding.
    if (item.align == Align::Right) x = item.x + item.width - (item.boxed ? kPadding : 0) - w;
    if (item.align == Align::Center) x = item.x + (item.width - w) / 2;
    cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
    // Boxed text starts one padding below the box's top, since pango draws from the layout's
    // top-left corner.
    cairo_move_to(cr_, x, item.y + (item.boxed ? kPadding : 0));
    pango_cairo_show_layout(cr_, layout_.get());
  }

  // `text` on one line with its baseline at `y`: starting at `x`, ending
  // there (Align::Right) or centred on it; upright runs it upwards from the
  // point, centred on it.
  void show(const std::string& text, double size, bool bold, double x, double y, Align align, bool upright) {
    // Measuring also fills the layout, so the baseline read next belongs to this text.
    const auto [w, h] = measure(text, size, bold, false, -1);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout_.get())) / PANGO_SCALE;
    const double start = align == Align::Right ? -w : align == Align::Center ? -w / 2 : 0;
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    if (upright) cairo_rotate(cr_, -M_PI / 2);
    // Moving up by the baseline puts the baseline, not the top, on the anchor point; after the -90
    // degree rotation the same offsets run up the page.
    cairo_move_to(cr_, start, -baseline);
    pango_cairo_show_layout(cr_, layout_.get());
    cairo_restore(cr_);
    cairo_new_path(cr_);  // no current point left for the next mark to start from
  }

 private:
  void prepare(const std::string& text, double size, bool bold, bool italic, double width) {
    Owned<PangoFontDescription> font(pango_font_description_from_string(kFamily));
    // The absolute size is given in pango units, that is points times PANGO_SCALE.
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font.get(), italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_.get(), font.get());
    // A width of -1 turns wrapping off. Otherwise WORD_CHAR breaks at word boundaries and falls
    // back to characters when a single word is too long for the line.
    pango_layout_set_width(layout_.get(), width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout_.get(), text.c_str(), static_cast<int>(text.size()));
  }

  cairo_t* cr_;
  Owned<PangoLayout> layout_;
};

// A chart laid out on a page: its top left corner and its scale from the
// drawing's units to points.
struct PlacedChart {
  ChartDrawing drawing;
  double x = 0, y = 0, scale = 1;
};

constexpr double kChartScale = 0.6;   // a 760-unit chart 456 points wide
constexpr double kChartCaption = 12;  // room for its caption below it

// Splits 0xRRGGBB into three channels in 0..1; 0xdddddd gives 221/255, about 0.87, for each.
void set_rgb(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

// A mark's colour by its class, as the HTML page's style sheet gives it.
unsigned mark_colour(const std::string& css) {
  // Any class not listed, text marks included, gets the last colour.
  if (css == "grid") return 0xdddddd;
  if (css == "bar overdue") return 0xd9642b;
  if (css == "bar not-due") return 0x3a9a4a;
  if (css == "line" || css == "point" || css == "bar today") return 0x1f77b4;
  return 0x333333;
}

// Marks are in the drawing's units, and at_x and at_y map them to points from the chart's corner.
// At scale 0.6 a mark at (100, 50) lands 60 and 30 points in.
void paint_chart(cairo_t* cr, Typesetter& type, const PlacedChart& placed) {
  const double s = placed.scale;
  const auto at_x = [&](double x) { return placed.x + x * s; };
  const auto at_y = [&](double y) { return placed.y + y * s; };
  for (const ChartMark& mark : placed.drawing.marks) {
    // Each mark starts a fresh path, so a polyline or arc never joins the previous mark.
    cairo_new_path(cr);
    set_rgb(cr, mark_colour(mark.css));
    switch (mark.kind) {
      case ChartMark::Kind::Line:
        cairo_set_line_width(cr, s);
        cairo_move_to(cr, at_x(mark.x), at_y(mark.y));
        cairo_line_to(cr, at_x(mark.x2), at_y(mark.y2));
        cairo_stroke(cr);
        break;
      case ChartMark::Kind::Polyline:
        cairo_set_line_width(cr, 2 * s);
        // With no current point, the first line_to acts as a move_to, so the polyline starts at
        // its first point.
        for (const auto& [x, y] : mark.points) cairo_line_to(cr, at_x(x), at_y(y));
        cairo_stroke(cr);
        break;
      case ChartMark::Kind::Rect:
        // For rectangles, x2 and y2 are the width and height, not a second corner.
        cairo_rectangle(cr, at_x(mark.x), at_y(mark.y), mark.x2 * s, mark.y2 * s);
        cairo_fill(cr);
        break;
      case ChartMark::Kind::Circle:
        cairo_new_sub_path(cr);
        // For circles, x2 holds the radius.
        cairo_arc(cr, at_x(mark.x), at_y(mark.y), mark.x2 * s, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
      case ChartMark::Kind::Text: {
        // Ticks end at their point; labels, values and axis titles are centred on it.
        const Align align = mark.css == "tick" ? Align::Right : Align::Center;
        // Each line of a multi-line label sits 14 drawing units below the one before. Type is 11
        // units, bold only for axis titles.
        for (std::size_t i = 0; i < mark.lines.size(); ++i) {
          type.show(mark.lines[i], 11 * s, mark.css == "axis-title", at_x(mark.x),
                    at_y(mark.y + 14 * static_cast<int>(i)), align, mark.upright);
        }
        break;
      }
    }
  }
  // The chart's title is set in 7-point type with its baseline 10 points under the chart's bottom;
  // a 300-unit-tall chart at scale 0.6 puts it 190 points below the chart's top.
  set_rgb(cr, 0x555555);
  type.show(placed.drawing.title, 7, false, placed.x, placed.y + placed.drawing.height * s + kChartCaption - 2,
            Align::Left, false);
}

// Places items top to bottom, starting a new page when one does not fit.
class Pages {
 public:
  // Starts with one empty page and one empty chart list, so back() always has an element. Both
  // vectors grow together, which keeps charts(p) aligned with pages()[p].
  explicit Pages(Typesetter& type) : type_(type) {
    pages_.emplace_back();
    charts_.emplace_back();
  }

  // gap clamps y_ to the body's bottom, so a gap alone never drives the room below 0.
  double room() const { return kBodyBottom - y_; }
  void break_page() {
    pages_.emplace_back();
    charts_.emplace_back();
    y_ = kBodyTop;
  }
  // Keeps a chart and its caption together, breaking the page first when they do not fit, then
  // leaves 6 points below them.
  void chart(ChartDrawing drawing) {
    const double height = drawing.height * kChartScale + kChartCaption;
    if (height > room()) break_page();
    charts_.back().push_back({std::move(drawing), kMargin, y_, kChartScale});
    y_ += height + 6;
  }
  void line(const std::string& text, double size, bool bold) {
    // Measured wrapped at the body width, so a long parameter line may take several lines. It
    // moves to a new page when it does not fit, and 2 points follow it.
    const auto [w, h] = type_.measure(text, size, bold, false, kBodyWidth);
    if (h > room()) break_page();
    Item item{kMargin, y_, kBodyWidth, h, text, size, bold};
    item.wraps = true;
    pages_.back().push_back(item);
    y_ += h + 2;
  }
  void gap(double points) { y_ = std::min(kBodyBottom, y_ + points); }
  // Does no room check of its own: lay_out_table decides where pages break so that it can repeat
  // the header. Every cell gets the row's y and one shared height.
  void row(std::vector<Item> cells, double height) {
    for (Item& cell : cells) {
      cell.y = y_;
      cell.height = height;
      pages_.back().push_back(std::move(cell));
    }
    y_ += height;
  }
  std::vector<Page>& pages() { return pages_; }
  const std::vector<PlacedChart>& charts(std::size_t page) const { return charts_[page]; }

 private:
  Typesetter& type_;
  std::vector<Page> pages_;
  std::vector<std::vector<PlacedChart>> charts_;  // beside pages_, one list a page
  double y_ = kBodyTop;
};

// Style follows the row kind: subtotal and total rows are bold; opening, year-to-date and share
// rows are italic; totals are grey 0.88 and subtotals 0.95.
Item cell_item(const std::string& text, double x, double width, double size, Align align, frame::RowKind kind) {
  Item item{x, 0, width, 0, text, size};
  item.boxed = true;
  item.wraps = true;
  item.align = align;
  item.bold = is_summary(kind);
  item.italic = kind == frame::RowKind::Opening || kind == frame::RowKind::YearToDate || kind == frame::RowKind::Share;
  item.shade = kind == frame::RowKind::Total ? 0.88 : kind == frame::RowKind::Subtotal ? 0.95 : 1;
  return item;
}

// Emits the caption, the table's chart if it has one, the header, then each row. It breaks pages
// between rows and repeats the header after each break. A table with no columns emits nothing at
// all.
void lay_out_table(Pages& pages, Typesetter& type, const DocumentTable& table, const ReportFacts& facts) {
  const std::size_t n = table.columns.size();
  if (n == 0) return;
  // All cell texts are formatted first, with the report's money decimals and language, because the
  // column widths are measured from them before any row is placed.
  std::vector<std::vector<std::string>> texts;
  for (std::size_t r = 0; r < table.rowset->rows.size(); ++r) {
    std::vector<std::string> line;
    for (const DocumentColumn& column : table.columns) {
      line.push_back(cell_text(table.rowset->rows[r][column.field], column.kind, table.row_kinds[r],
                               facts.money_decimals, facts.language));
    }
    texts.push_back(std::move(line));
  }
  // Natural widths at the normal size: the widest cell, the caption (which
  // may wrap) included. Too wide: smaller type; still too wide: numbers and
  // dates keep their width and the captions and text columns share the rest.
  std::vector<double> cells(n, 0);
  std::vector<double> widths(n, 0);
  for (std::size_t c = 0; c < n; ++c) {
    // Measured in bold, as summary rows and the header are set, and on one line.
    for (const auto& line : texts)
      cells[c] = std::max(cells[c], type.measure(line[c], kFontSize, true, false, -1).first);
    // cells keeps the content width alone, which width-keeping columns fall back to later; widths
    // also takes in the caption.
    cells[c] += 2 * kPadding + 1;
    widths[c] =
        std::max(cells[c], type.measure(table.columns[c].caption, kFontSize, true, false, -1).first + 2 * kPadding + 1);
  }
  const auto sum = [](const std::vector<double>& values) {
    double total = 0;
    for (double value : values) total += value;
    return total;
  };
  double size = kFontSize;
  if (sum(widths) > kBodyWidth) {
    // Shrinks the type in proportion, but not below 5.5 points. Only the text part of each width
    // scales; the padding stays. A sum of 1200 gives 8*786/1200 = 5.24, held to 5.5 (scale
    // 0.6875), so a 105-point column becomes 100*0.6875+5 = 73.75.
    size = std::max(kSmallestFont, kFontSize * kBodyWidth / sum(widths));
    const double scale = size / kFontSize;
    for (double& w : widths) w = (w - 2 * kPadding) * scale + 2 * kPadding;
    for (double& w : cells) w = (w - 2 * kPadding) * scale + 2 * kPadding;
  }
  // Still too wide at this size: columns whose kind keeps its width get just their content width,
  // and the others share what remains in proportion to their widths. For example, 500 fixed and
  // 572 flexible leave 286, so each flexible column halves.
  if (sum(widths) > kBodyWidth) {
    double fixed = 0;
    double flexible = 0;
    for (std::size_t c = 0; c < n; ++c) {
      if (keeps_width(table.columns[c].kind)) {
        fixed += cells[c];
      } else {
        flexible += widths[c];
      }
    }
    const double left = kBodyWidth - fixed;
    for (std::size_t c = 0; c < n; ++c) {
      if (keeps_width(table.columns[c].kind)) {
        widths[c] = cells[c];
      } else if (left > 0 && flexible > 0) {
        widths[c] = widths[c] * left / flexible;
      }
    }
    // Numbers alone wider than the page: every column gives way alike.
    if (const double total = sum(widths); total > kBodyWidth) {
      for (double& w : widths) w *= kBodyWidth / total;
    }
  }
  // Builds one row's cells left to right from the margin. The row's height is its tallest cell,
  // wrapped at its inner width, plus padding above and below.
  auto row_items = [&](const std::vector<std::string>& line, frame::RowKind kind, bool header) {
    std::vector<Item> cells;
    double x = kMargin;
    double height = 0;
    for (std::size_t c = 0; c < n; ++c) {
      Item item = cell_item(line[c], x, widths[c], size,
                            aligns_right(table.columns[c].kind) ? Align::Right : Align::Left, kind);
      // Header cells are bold on grey 0.91, whatever the row kind.
      if (header) {
        item.bold = true;
        item.shade = 0.91;
      }
      height = std::max(height, type.measure(item.text, size, item.bold, item.italic, widths[c] - 2 * kPadding).second);
      cells.push_back(std::move(item));
      x += widths[c];
    }
    return std::make_pair(cells, height + 2 * kPadding);
  };
  std::vector<std::string> captions;
  for (const DocumentColumn& column : table.columns) captions.push_back(column.caption);
  // The header is built once and reused on every page the table spans.
  const auto header = row_items(captions, frame::RowKind::Detail, true);
  pages.line(table.caption, 10, true);
  if (std::optional<ChartDrawing> chart = chart_drawing(table, facts.money_decimals, facts.language)) {
    pages.chart(std::move(*chart));
  }
  // Starts the header on a fresh page unless at least three header heights of room remain, so it
  // is not left with no rows under it.
  if (pages.room() < header.second * 3) pages.break_page();
  pages.row(header.first, header.second);
  for (std::size_t r = 0; r < texts.size(); ++r) {
    auto [cells, height] = row_items(texts[r], table.row_kinds[r], false);
    // A row that does not fit goes to a new page, under the header again.
    if (height > pages.room()) {
      pages.break_page();
      pages.row(header.first, header.second);  // the header again on every page
    }
    pages.row(std::move(cells), height);
  }
  // 12 points separate this table from the next.
  pages.gap(12);
}

// Fills the %1 and %2 placeholders of the localized page word; page 2 of 5 puts 2 in place of %1
// and 5 in place of %2.
std::string page_number(std::string_view language, std::size_t page, std::size_t pages) {
  std::string text(word(Word::Page, language));
  text.replace(text.find("%1"), 2, std::to_string(page));
  text.replace(text.find("%2"), 2, std::to_string(pages));
  return text;
}

}  // namespace

// Lays out everything first, so the page count is known. Then each page is drawn in turn: running
// title, items, charts over them, page number, then show_page.
void write_pdf(std::ostream& out, const std::vector<DocumentTable>& tables, const ReportFacts& facts) {
  // The surface sends its output through write_to_stream into out, and its page size is A4
  // landscape in points.
  Owned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(write_to_stream, &out, kPageWidth, kPageHeight));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cannot make a PDF: ") +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  // The title and the method name go into the PDF's document information.
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, facts.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_SUBJECT, facts.method.c_str());
  Owned<cairo_t> cr(cairo_create(surface.get()));
  Typesetter type(cr.get());
  Pages pages(type);
  // The parameter lines come first, then the run time when one is given, then 8 points before the
  // first table.
  for (const auto& [name, value] : facts.parameters) pages.line(name + ": " + value, kFontSize, false);
  if (!facts.run_time.empty())
    pages.line(std::string(word(Word::RunAt, facts.language)) + " " + facts.run_time, kFontSize, false);
  pages.gap(8);
  for (const DocumentTable& table : tables) lay_out_table(pages, type, table, facts);

  const std::size_t count = pages.pages().size();
  for (std::size_t p = 0; p < count; ++p) {
    // The running title is centred in the 26-point strip above the body, in bold 12-point type.
    Item title{kMargin, kMargin, kBodyWidth, kTitleSpace, facts.title, 12, true};
    title.align = Align::Center;
    type.draw(title);
    for (const Item& item : pages.pages()[p]) type.draw(item);
    // Charts are painted after the page's items, so they lie over anything drawn at the same spot.
    for (const PlacedChart& chart : pages.charts(p)) paint_chart(cr.get(), type, chart);
    // The 1-based page number sits in a 10-point box whose top is 10 points above the bottom
    // margin.
    Item number{kMargin, kPageHeight - kMargin - 10, kBodyWidth, 10, page_number(facts.language, p + 1, count), 8};
    number.align = Align::Center;
    type.draw(number);
    cairo_show_page(cr.get());
  }
  // The context is dropped before the surface is finished. Finishing flushes the remaining output
  // through write_to_stream, so a failed stream shows up in the status checked next.
  cr.reset();
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cannot write the PDF: ") +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
  }
}

}  // namespace qomar::outputs
