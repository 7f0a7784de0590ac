#!/usr/bin/env bash
# The example call in capi/qomar_ledger.h works as written: cut out of the
# header, compiled against the C library (found through its rpath, no
# LD_LIBRARY_PATH) and run beside demo books of 2026, it prints the general
# ledger as JSON, the same as qledger run --format json.
set -u
QLEDGER="$1"
LIBRARY="$2"
HEADER_DIR="$3"
SANITIZE="${4:-}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

sed -n '/^ \*   #include <stdio.h>/,/^ \*   }$/p' "$HEADER_DIR/qomar_ledger.h" | sed -E 's/^ \*( {3})?//' >"$WORK/example.c"
grep -q 'int main' "$WORK/example.c" || fail "no example found in the header: $(cat "$WORK/example.c")"
libdir="$(cd "$(dirname "$LIBRARY")" && pwd)"
# shellcheck disable=SC2086
cc $SANITIZE -Wall -Werror -I"$HEADER_DIR" "$WORK/example.c" -o "$WORK/example" -L"$libdir" -lqomarledger_c \
  -Wl,-rpath,"$libdir" 2>"$WORK/cc.log" || fail "the example does not compile: $(cat "$WORK/cc.log")"

"$QLEDGER" demo --db "$WORK/demo.db" --scale 0.02 >/dev/null 2>&1 || fail "demo failed"
(cd "$WORK" && env -u LD_LIBRARY_PATH ./example >"$WORK/got.json" 2>"$WORK/err") ||
  fail "the example failed: $(cat "$WORK/err")"
(cd "$WORK" && "$QLEDGER" run NewLedger.GetGenLdg --db demo.db --format json --opt iStartYear=2026 \
  --opt iStartPeriod=1 --opt iEndYear=2026 --opt iEndPeriod=3 --opt CurrencyID=0 --opt FItemClassID=1 \
  >"$WORK/expected.json") || fail "qledger run failed"
grep -q '"FEndBalance"' "$WORK/got.json" || fail "the example printed no ledger rows: $(head -c 300 "$WORK/got.json")"
python3 -c 'import json,sys; a,b=(json.load(open(f)) for f in sys.argv[1:]); sys.exit(a!=b)' "$WORK/got.json" \
  "$WORK/expected.json" || fail "the example's ledger differs from qledger run's"
echo ok
