"""Prints an .xlsx file as a person would see it, read with the standard
library only (zipfile and xml), not by the library that wrote it:

  properties title=...; comments=...; KEY=VALUE (custom properties)
  sheet NAME frozen=ROWS
  widths W W ...            (column widths, whole characters)
  * cell|cell|...           (one line per row; '*' marks a bold row)

A number shows as value{format}, a date as yyyy-mm-dd{format}, a blank cell as
nothing."""
import datetime
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
      "cp": "http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
      "dc": "http://purl.org/dc/elements/1.1/",
      "cu": "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties",
      "vt": "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"}
BUILTIN_FORMATS = {0: "General", 14: "yyyy-mm-dd"}

book = zipfile.ZipFile(sys.argv[1])
xml = lambda name: ET.fromstring(book.read(name))

core = xml("docProps/core.xml")
title = core.findtext("dc:title", "", NS)
comments = core.findtext("dc:description", "", NS)
custom = []
if "docProps/custom.xml" in book.namelist():
    for prop in xml("docProps/custom.xml").findall("cu:property", NS):
        custom.append(f"{prop.get('name')}={prop[0].text}")
print(f"properties title={title}; comments={comments}; " + "; ".join(custom))

strings = ["".join(t.text or "" for t in si.iter(f"{{{NS['m']}}}t")) for si in xml("xl/sharedStrings.xml")] \
    if "xl/sharedStrings.xml" in book.namelist() else []
styles = xml("xl/styles.xml")
formats = dict(BUILTIN_FORMATS)
for fmt in styles.findall("m:numFmts/m:numFmt", NS):
    formats[int(fmt.get("numFmtId"))] = fmt.get("formatCode")
fonts = [font.find("m:b", NS) is not None for font in styles.findall("m:fonts/m:font", NS)]
cell_styles = [(formats.get(int(xf.get("numFmtId", 0)), "?"), fonts[int(xf.get("fontId", 0))])
               for xf in styles.findall("m:cellXfs/m:xf", NS)]

relations = {rel.get("Id"): rel.get("Target") for rel in xml("xl/_rels/workbook.xml.rels").findall("rel:Relationship", NS)}


def column_index(reference):
    letters = re.match(r"[A-Z]+", reference).group(0)
    index = 0
    for letter in letters:
        index = index * 26 + ord(letter) - 64
    return index - 1


def cell_text(cell):
    kind, value = cell.get("t", "n"), cell.findtext("m:v", None, NS)
    fmt, bold = cell_styles[int(cell.get("s", 0))]
    if value is None:
        return "", bold
    if kind == "s":
        return strings[int(value)], bold
    if kind == "b":
        return ("TRUE" if value == "1" else "FALSE"), bold
    if "yy" in fmt:
        day = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=float(value))
        shown = day.strftime("%Y-%m-%d" if day.time() == datetime.time() else "%Y-%m-%d %H:%M:%S")
        return f"{shown}{{{fmt}}}", bold
    return f"{value}{{{fmt}}}", bold


for sheet in xml("xl/workbook.xml").findall("m:sheets/m:sheet", NS):
    data = xml("xl/" + relations[sheet.get(f"{{{NS['r']}}}id")])
    pane = data.find("m:sheetViews/m:sheetView/m:pane", NS)
    frozen = pane.get("ySplit") if pane is not None and pane.get("state") == "frozen" else "0"
    print(f"sheet {sheet.get('name')} frozen={frozen}")
    widths = {}
    for col in data.findall("m:cols/m:col", NS):
        for index in range(int(col.get("min")), int(col.get("max")) + 1):
            widths[index] = int(float(col.get("width")))
    print("widths " + " ".join(str(widths[i]) for i in sorted(widths)))
    for row in data.findall("m:sheetData/m:row", NS):
        cells, bold_row = {}, True
        for cell in row.findall("m:c", NS):
            text, bold = cell_text(cell)
            cells[column_index(cell.get("r"))] = text
            bold_row = bold_row and bold
        shown = [cells.get(i, "") for i in range(max(cells) + 1)] if cells else []
        print(("* " if bold_row and cells else "  ") + "|".join(shown))
