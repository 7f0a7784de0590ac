"""Prints an .xlsx file as a person would see it, read with the standard
library only (zipfile and xml), not by the library that wrote it:

  properties title=...; comments=...; KEY=VALUE (custom properties)
  sheet NAME frozen=ROWS filter=RANGE
  print ORIENTATION paper=N fit=WxH titles=ROWS header=TEXT footer=TEXT
  widths W W ...            (column widths, whole characters)
  L* cell|cell|...          (one line per row; '*' marks a bold row, '/' an
                             italic one; L the row's outline level, if any)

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
fonts = [("*" if font.find("m:b", NS) is not None else "/" if font.find("m:i", NS) is not None else " ")
         for font in styles.findall("m:fonts/m:font", NS)]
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


workbook = xml("xl/workbook.xml")
print_titles = {}
for name in workbook.findall("m:definedNames/m:definedName", NS):
    if name.get("name") == "_xlnm.Print_Titles":
        print_titles[int(name.get("localSheetId", 0))] = name.text.split("!")[-1]
for number, sheet in enumerate(workbook.findall("m:sheets/m:sheet", NS)):
    data = xml("xl/" + relations[sheet.get(f"{{{NS['r']}}}id")])
    pane = data.find("m:sheetViews/m:sheetView/m:pane", NS)
    frozen = pane.get("ySplit") if pane is not None and pane.get("state") == "frozen" else "0"
    autofilter = data.find("m:autoFilter", NS)
    print(f"sheet {sheet.get('name')} frozen={frozen} filter={autofilter.get('ref') if autofilter is not None else ''}")
    setup, fit = data.find("m:pageSetup", NS), data.find("m:sheetPr/m:pageSetUpPr", NS)
    if setup is not None:
        print(f"print {setup.get('orientation')} paper={setup.get('paperSize')} "
              f"fit={setup.get('fitToWidth', '1') if fit is not None and fit.get('fitToPage') == '1' else '-'}x"
              f"{setup.get('fitToHeight', '1') if fit is not None else '-'} titles={print_titles.get(number, '')} "
              f"header={data.findtext('m:headerFooter/m:oddHeader', '', NS)} "
              f"footer={data.findtext('m:headerFooter/m:oddFooter', '', NS)}")
    widths = {}
    for col in data.findall("m:cols/m:col", NS):
        for index in range(int(col.get("min")), int(col.get("max")) + 1):
            widths[index] = int(float(col.get("width")))
    print("widths " + " ".join(str(widths[i]) for i in sorted(widths)))
    for row in data.findall("m:sheetData/m:row", NS):
        cells, marks = {}, set()
        for cell in row.findall("m:c", NS):
            text, mark = cell_text(cell)
            cells[column_index(cell.get("r"))] = text
            marks.add(mark)
        shown = [cells.get(i, "") for i in range(max(cells) + 1)] if cells else []
        mark = marks.pop() if len(marks) == 1 else " "
        print(row.get("outlineLevel", " ") + mark + " " + "|".join(shown))
