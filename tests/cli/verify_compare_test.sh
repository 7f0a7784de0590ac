#!/usr/bin/env bash
# qledger verify and the golden test agree: for recorded outputs changed in
# each way a result can change, verify reports exactly the differences that
# the golden test's comparator (tests/golden/compare.py) reports.
set -uo pipefail
qledger=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$qledger" init --db "$dir/demo.db" --year 2024 >/dev/null || fail "init"
"$qledger" run clsStmt.GetCur --db "$dir/demo.db" --format csv >"$dir/actual.csv" || fail "run"

python3 - "$qledger" "$dir" "$here/../golden" <<'EOF' || fail "verify and compare.py disagree"
import json, lzma, os, subprocess, sys
qledger, work, golden_code = sys.argv[1:]
sys.path.insert(0, golden_code)
from compare import compare_outputs

actual = open(os.path.join(work, "actual.csv"), "rb").read().decode()
header, row = "FCurrencyID,FNumber,FName,FScale,FExchangeRate,FOperator\r\n", "1,RMB,人民币,2,1,*\r\n"
if actual != header + row:
    sys.exit(f"clsStmt.GetCur printed {actual!r}")
cases = {
    "same": actual,
    "changed field": actual.replace("RMB", "USD"),
    "quoted plain field": actual.replace(",RMB,", ',"RMB",'),
    "NULL for a value": actual.replace(",*\r\n", ",\r\n"),
    "empty string for a value": actual.replace(",*\r\n", ',""\r\n'),
    "a row more recorded": actual + "2,USD,美元,2,7.1,*\r\n",
    "a row fewer recorded": header,
    "renamed column": actual.replace("FScale", "FDecimals"),
    "a field more recorded": actual.replace(",*\r\n", ",*,x\r\n"),
    "a recordset more recorded": actual + "\r\nFTotal\r\n1\r\n",
    "a named value recorded": "[FCurrencyID]\n1\n",
    "more than ten differences": header.replace("F", "G") + "2,EUR,欧元,3,2,/\r\n",
    "line ends only": actual.replace("\r\n", "\n"),
}
calls = {"calls": [{"name": "clsStmt.GetCur-case", "args": ["clsStmt.GetCur", "--db", "demo.db"]}]}
failures = []
for case, recorded in cases.items():
    golden = os.path.join(work, "golden")
    books = os.path.join(golden, "seed20250101-scale1")
    os.makedirs(books, exist_ok=True)
    with open(os.path.join(golden, "calls.json"), "w") as f:
        json.dump(calls, f)
    with open(os.path.join(books, "clsStmt.GetCur-case.csv.xz"), "wb") as f:
        f.write(lzma.compress(recorded.encode()))
    done = subprocess.run([qledger, "verify", "--db", os.path.join(work, "demo.db"), "--golden", golden],
                          capture_output=True)
    out = done.stdout.decode()
    got = [line[4:] for line in out.splitlines() if line.startswith("    ")]
    want = compare_outputs(recorded.encode(), actual.encode())
    if (done.returncode == 0) != (not want):
        failures.append(f"{case}: exit {done.returncode} where compare.py found {want}")
    if case == "line ends only":
        # Both name the first differing byte; each shows the bytes in its own notation.
        want = [w.split(":")[0] for w in want]
        got = [g.split(":")[0] for g in got]
    if got != want:
        failures.append(f"{case}:\n  verify:     {got}\n  compare.py: {want}")
    if case == "more than ten differences" and not want[-1].startswith("... and "):
        failures.append(f"{case}: compare.py did not cut its list: {want}")
if failures:
    sys.exit("\n".join(failures))
EOF
exit 0
