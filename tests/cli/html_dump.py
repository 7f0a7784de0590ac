"""Prints the structure of a report page, read with the standard library's
HTML parser, and fails on anything that would reach outside the page:

  title TEXT / h1 TEXT / parameter NAME=VALUE / h2 TEXT
  chart line N points: LABEL=VALUE ...     (the SVG polyline, labels and values)
  chart bars N: LABEL=VALUE ...            (the SVG rectangles)
  header A|B|...
  [KIND] cell|cell|...                     (KIND the row's class: opening, subtotal,
                                           year-to-date, total, share; a right-aligned
                                           cell is written >cell)
  run-time                                 (the time of the run, which varies)"""
import sys
from html.parser import HTMLParser


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.stack, self.text = [], [], ""
        self.row, self.row_class, self.cell_class = None, "", ""
        self.labels, self.values, self.points, self.bars, self.errors = [], [], 0, 0, []
        self.table_class = ""

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("src", "href", "xlink:href"):
            if name in attrs:
                self.errors.append(f"<{tag} {name}={attrs[name]}> refers outside the page")
        if tag in ("script", "link", "img", "iframe", "object", "embed"):
            self.errors.append(f"<{tag}> in a self-contained page")
        self.stack.append(tag)
        if tag == "tspan":  # a line of a label: its text joins the label's
            return
        self.text = ""
        if tag == "svg":
            self.labels, self.values, self.points, self.bars = [], [], 0, 0
        elif tag == "polyline":
            self.points = len(attrs["points"].split())
        elif tag == "rect":
            self.bars += 1
        elif tag == "text":
            self.text_class = attrs.get("class")
        elif tag == "p":
            pass
        elif tag == "table":
            self.table_class = attrs.get("class", "")
        elif tag == "p":
            self.lines.append("run-time")
        elif tag == "tr":
            self.row, self.row_class = [], attrs.get("class", "")
        elif tag in ("td", "th"):
            self.cell_class = attrs.get("class", "")

    def handle_endtag(self, tag):
        self.stack.pop()
        if tag == "tspan":
            return
        text = self.text
        if tag in ("title", "h1", "h2"):
            self.lines.append(f"{tag} {text}")
        elif tag == "text":
            if self.text_class == "label":
                self.labels.append(text)
            elif self.text_class == "value":
                self.values.append(text)
        elif tag == "svg":
            pairs = " ".join(f"{l}={v}" for l, v in zip(self.labels, self.values))
            kind = f"line {self.points} points" if self.points else f"bars {self.bars}"
            self.lines.append(f"chart {kind}: {pairs}")
        elif tag in ("td", "th"):
            self.row.append((">" if self.cell_class == "number" else "") + text)
        elif tag == "p":
            self.lines.append("run-time")
        elif tag == "tr":
            if self.table_class == "parameters":
                self.lines.append(f"parameter {self.row[0]}={self.row[1]}")
            elif self.stack and "thead" in self.stack:
                self.lines.append("header " + "|".join(self.row))
            else:
                self.lines.append((self.row_class + " " if self.row_class else "") + "|".join(self.row))
        self.text = ""

    def handle_data(self, data):
        self.text += data

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        self.handle_endtag(tag)


page = Page()
with open(sys.argv[1], encoding="utf-8") as f:
    page.feed(f.read())
for line in page.lines:
    print(line)
for error in page.errors:
    print("ERROR", error)
sys.exit(1 if page.errors else 0)
