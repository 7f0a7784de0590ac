#!/usr/bin/env bash
# qledger verify: every documented report call on the default demo books agrees with its
# recorded output; one amount changed in the books fails the calls that show
# it, naming the call, the recordset, the row, the field and both values.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$qledger" demo --db "$dir/demo.db" >/dev/null || fail "demo"
"$qledger" verify --db "$dir/demo.db" >"$dir/out" 2>"$dir/err" || fail "verify of fresh books: $(cat "$dir/out" "$dir/err")"
# Every recorded call on demo.db ran.
calls=$(python3 -c 'import json, sys; print(sum(c["args"][c["args"].index("--db") + 1] == "demo.db"
                                              for c in json.load(open(sys.argv[1]))["calls"]))' \
        "$(dirname "$0")/../golden/data/calls.json") || fail "reading calls.json"
[ "$calls" -gt 30 ] || fail "only $calls calls recorded"
grep -q "^ok: $calls of $calls calls agree with their recorded outputs$" "$dir/out" || fail "summary: $(tail -1 "$dir/out")"

# The payable side, through a connection string: its own recorded outputs.
"$qledger" verify --ap --connect "Provider=SQLite;Data Source=$dir/demo.db" >"$dir/out" 2>"$dir/err" ||
  fail "verify --ap of fresh books: $(cat "$dir/out" "$dir/err")"
grep -q "on the books seed20250101-scale1-ap " "$dir/out" || fail "not the payable side's outputs: $(head -1 "$dir/out")"
grep -q "^ok: $calls of $calls calls agree" "$dir/out" || fail "summary of --ap: $(tail -1 "$dir/out")"

# One invoice of customer 149 in 2026.2 gets one more yuan; the subsidiary ledger shows it.
"$qledger" sql --db "$dir/demo.db" -e "update t_RP_Contact set FAmount = FAmount + 1
  where FID = (select min(FID) from t_RP_Contact where FCustomer = 149 and FYear = 2026 and FPeriod = 2
               and FType = 1 and FIsInit = 0)" >/dev/null || fail "update"
# Through --connect, with a password that must never be shown.
if "$qledger" verify --connect "Provider=SQLite;Data Source=$dir/demo.db;Password=hunter2" >"$dir/out" 2>"$dir/err"; then
  fail "verify passed on changed books"
fi
grep -q hunter2 "$dir/out" "$dir/err" && fail "the password was printed"
grep -q "^FAILED: [0-9]* of [0-9]* calls agree with their recorded outputs, [0-9]* differ$" "$dir/out" ||
  fail "summary: $(tail -1 "$dir/out")"
grep -q "^FAIL NewLedger.GetSubLdg --opt iStartYear=2026 .*CustomerID=149" "$dir/out" ||
  fail "the subsidiary ledger is not named: $(head -20 "$dir/out")"
# The ledger's amount of the document, with both values, one yuan apart.
line=$(grep -m1 '^    recordset 1, row [0-9]*, field FMustRPAmount: expected "[0-9.]*", got "[0-9.]*"$' "$dir/out") ||
  fail "no field named with both values: $(head -20 "$dir/out")"
python3 - "$line" <<'EOF' || fail "the values are not one apart: $line"
import decimal, re, sys
want, got = re.search(r'expected "([0-9.]+)", got "([0-9.]+)"', sys.argv[1]).groups()
sys.exit(0 if decimal.Decimal(got) - decimal.Decimal(want) == 1 else 1)
EOF

# A connection string that a descriptor cannot carry is refused before any call, its password unseen.
if "$qledger" verify --connect "Provider=SQLite;Data Source=$dir/demo.db};Password=hunter2" >"$dir/out" 2>"$dir/err"; then
  fail "a connection string with a brace"
fi
grep -q "cannot be carried by a descriptor" "$dir/err" || fail "stderr: $(cat "$dir/err")"
grep -q hunter2 "$dir/out" "$dir/err" && fail "the password was printed"
grep -q FAIL "$dir/out" && fail "calls ran with the refused string"

# Recorded outputs that are not there, and a database that is not.
if "$qledger" verify --db "$dir/demo.db" --golden "$dir/nowhere" 2>"$dir/err" >/dev/null; then fail "no golden folder"; fi
grep -q "no recorded outputs in $dir/nowhere" "$dir/err" || fail "stderr: $(cat "$dir/err")"
if "$qledger" verify --db "$dir/missing.db" 2>"$dir/err" >/dev/null; then fail "a missing database"; fi
grep -q "missing.db does not exist" "$dir/err" || fail "stderr: $(cat "$dir/err")"
exit 0
