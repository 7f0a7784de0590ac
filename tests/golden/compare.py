"""Compares two outputs of `qledger run --format csv` field by field.

The csv keeps every field exactly (money with all its decimals, NULL as an empty
field, an empty string as ""), so a field is compared as its text and whether it
was quoted. Rowsets are separated by an empty line; a named result is a line
"[name]" followed by its rowset, or by its value on one line. Recordsets and
their rows are numbered from 1, rows below the header.
"""

MAX_REPORTED = 10  # differences listed per call; the counts follow


class Field:
    __slots__ = ("text", "quoted")

    def __init__(self, text, quoted):
        self.text = text
        self.quoted = quoted

    def __eq__(self, other):
        return isinstance(other, Field) and self.text == other.text and self.quoted == other.quoted

    def __repr__(self):
        if not self.quoted and self.text == "":
            return "NULL"
        return '"' + self.text.replace('"', '""') + '"'


def records(text):
    """[(fields, crlf)], one per line of the csv; a line break inside quotes stays in its field."""
    out = []
    fields = []
    value = []
    quoted = False
    i = 0
    n = len(text)
    at_field_start = True
    while i < n:
        c = text[i]
        if at_field_start and c == '"':
            quoted = True
            at_field_start = False
            i += 1
            while True:
                if i >= n:
                    raise ValueError("a quoted field never ends")
                if text[i] == '"':
                    if i + 1 < n and text[i + 1] == '"':
                        value.append('"')
                        i += 2
                        continue
                    i += 1
                    break
                value.append(text[i])
                i += 1
            continue
        at_field_start = False
        if c == ",":
            fields.append(Field("".join(value), quoted))
            value, quoted, at_field_start = [], False, True
        elif c == "\n" or (c == "\r" and text.startswith("\r\n", i)):
            crlf = c == "\r"
            if fields or value or quoted:
                fields.append(Field("".join(value), quoted))
            out.append((fields, crlf))
            fields, value, quoted, at_field_start = [], [], False, True
            i += 1 if c == "\n" else 2
            continue
        else:
            value.append(c)
        i += 1
    if fields or value or quoted:
        fields.append(Field("".join(value), quoted))
        out.append((fields, False))
    return out


class Rowset:
    def __init__(self, name, header, is_value):
        self.name = name
        self.header = header
        self.rows = []
        self.is_value = is_value  # a named value printed on one line, not a rowset

    def label(self, index):
        return f"recordset {index}" + (f" [{self.name}]" if self.name is not None else "")


def rowsets(text):
    result = []
    current = None
    name = None
    for fields, crlf in records(text):
        if not fields:
            current = None
            continue
        if current is None and name is None and len(fields) == 1 and not fields[0].quoted:
            t = fields[0].text
            if t.startswith("[") and t.endswith("]") and not crlf:
                name = t[1:-1]
                continue
        if current is None:
            current = Rowset(name, fields, is_value=name is not None and not crlf)
            result.append(current)
            name = None
        else:
            current.rows.append(fields)
    return result


def _shown(field):
    return "(no field)" if field is None else repr(field)


def _column(header, k):
    return header[k].text if k < len(header) else f"#{k + 1}"


def compare_rowset(index, want, got):
    label = want.label(index)
    if want.is_value or got.is_value:
        if want.header != got.header or want.is_value != got.is_value:
            return [f"{label}: value {want.header} expected, got {got.header}"]
        return []
    diffs = []
    if want.name != got.name:
        diffs.append(f"{label}: named [{got.name}] instead")
    if want.header != got.header:
        for k in range(max(len(want.header), len(got.header))):
            w = want.header[k] if k < len(want.header) else None
            g = got.header[k] if k < len(got.header) else None
            if w != g:
                diffs.append(f"{label}: column {k + 1} named {g} instead of {w}")
    for r in range(min(len(want.rows), len(got.rows))):
        wrow, grow = want.rows[r], got.rows[r]
        for k in range(max(len(wrow), len(grow))):
            w = wrow[k] if k < len(wrow) else None
            g = grow[k] if k < len(grow) else None
            if w != g:
                diffs.append(f"{label}, row {r + 1}, field {_column(want.header, k)}:"
                             f" expected {_shown(w)}, got {_shown(g)}")
    if len(want.rows) != len(got.rows):
        diffs.append(f"{label}: {len(got.rows)} rows instead of {len(want.rows)}"
                     f" (first {'missing' if len(got.rows) < len(want.rows) else 'extra'} row"
                     f" {min(len(want.rows), len(got.rows)) + 1})")
    return diffs


def compare_outputs(expected, actual):
    """The differences between two csv outputs (bytes), [] when they are the same."""
    if expected == actual:
        return []
    want = rowsets(expected.decode("utf-8"))
    got = rowsets(actual.decode("utf-8"))
    diffs = []
    for i in range(min(len(want), len(got))):
        diffs += compare_rowset(i + 1, want[i], got[i])
    if len(want) != len(got):
        diffs.append(f"{len(got)} recordsets instead of {len(want)}")
    if not diffs:
        # The same fields written differently (line ends, quoting of a plain value).
        at = next((k for k in range(min(len(expected), len(actual))) if expected[k] != actual[k]),
                  min(len(expected), len(actual)))
        diffs.append(f"same fields, different bytes from byte {at}: expected {expected[at:at + 40]!r},"
                     f" got {actual[at:at + 40]!r}")
    if len(diffs) > MAX_REPORTED:
        diffs = diffs[:MAX_REPORTED] + [f"... and {len(diffs) - MAX_REPORTED} more differences"]
    return diffs
