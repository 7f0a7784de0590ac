#!/usr/bin/env bash
# qledger demo --connect: the books written through the ODBC backend's
# batched INSERT statements, here into a file of the SQLite ODBC driver, hold
# the rows of `qledger demo --db` of the same seed, table by table.
#
# The driver takes one statement a call and no N'...' literal, so the schema
# and the initial rows of `qledger init --script` are loaded with Python's
# sqlite3 first; demo --connect then finds the schema and writes the books.
set -uo pipefail
qledger=$1
driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
[ -f "$driver" ] || { echo "skipped: the SQLite ODBC driver (libsqliteodbc) is not installed"; exit 0; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$qledger" init --script "$dir/init.sql" --year 2025 >/dev/null || fail "init --script"
python3 - "$dir/init.sql" "$dir/odbc.db" <<'EOF' || fail "loading the schema natively"
import re, sqlite3, sys
script = open(sys.argv[1], encoding="utf-8").read()
db = sqlite3.connect(sys.argv[2])
for batch in re.split(r"(?im)^\s*go\s*$", script):
    if re.search(r"(?im)^set ", batch):
        continue
    # SQLite wants ';' between statements and has no N'...' literal.
    batch = re.sub(r"(?im)^(create|insert) ", r";\n\1 ", batch)
    db.executescript(re.sub(r"(?<![A-Za-z0-9_'])N'", "'", batch) + ";")
db.commit()
EOF

connect="Driver=$driver;Database=$dir/odbc.db;PWD=hunter2"
"$qledger" demo --connect "$connect" --scale 0.02 --seed 11 >"$dir/out" 2>&1 || fail "demo --connect: $(cat "$dir/out")"
grep -q "^created demo books in Driver=$driver;Database=$dir/odbc.db;PWD=\*\*\*: " "$dir/out" ||
  fail "summary: $(cat "$dir/out")"
grep -q hunter2 "$dir/out" && fail "the password was printed"
"$qledger" demo --db "$dir/embedded.db" --scale 0.02 --seed 11 >/dev/null || fail "demo --db"

# Every table of both, as sorted rows of normalized values: numbers compared
# as decimals, a date without its midnight, NULL and '' alike (csv shows both
# empty). The embedded rows are read through qledger, the driver's natively.
tables=$(grep -io '^create table [A-Za-z0-9_]*' "$dir/init.sql" | awk '{print $3}')
selects=""
for t in $tables; do selects+="select '$t' as table_name"$'\n'"select * from $t"$'\n'; done
"$qledger" sql --db "$dir/embedded.db" --format csv -e "$selects" >"$dir/embedded.csv" || fail "reading embedded.db"
python3 - "$dir/embedded.csv" "$dir/odbc.db" $tables <<'EOF' || fail "the books differ"
import csv, decimal, re, sqlite3, sys

def norm(v):
    if v is None or v == "":
        return ""
    s = str(v)
    if re.fullmatch(r"-?\d+(\.\d+)?", s):
        return str(decimal.Decimal(s).normalize())
    m = re.fullmatch(r"(\d{4}-\d\d-\d\d)[ T]00:00:00(\.000)?", s)
    return m.group(1) if m else s

# Rowsets are separated by an empty line: a table's name, then its rows under a header.
rowsets, current = [], []
for row in csv.reader(open(sys.argv[1], encoding="utf-8", newline="")):
    if row == []:
        rowsets.append(current)
        current = []
    else:
        current.append(row)
rowsets.append(current)
embedded = {name[1][0]: [tuple(norm(v) for v in row) for row in table[1:]]
            for name, table in zip(rowsets[0::2], rowsets[1::2])}

db = sqlite3.connect(sys.argv[2])
differing = []
written = 0
for t in sys.argv[3:]:
    native = sorted(tuple(norm(v) for v in r) for r in db.execute(f"select * from {t}"))
    written += len(native)
    if native != sorted(embedded.get(t, [])):
        differing.append(f"{t}: {len(native)} rows through ODBC, {len(embedded.get(t, []))} embedded")
if differing or written < 1000:
    sys.exit("\n".join(differing) or f"only {written} rows written")
EOF

# Books do not go into a database that holds documents.
if "$qledger" demo --connect "$connect" --scale 0.02 >"$dir/out" 2>&1; then fail "wrote books twice"; fi
grep -q "already holds documents" "$dir/out" || fail "no reason given: $(cat "$dir/out")"
grep -q hunter2 "$dir/out" && fail "the password was printed"
exit 0
