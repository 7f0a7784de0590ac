#!/usr/bin/env bash
# Output that cannot be written (a full disk: /dev/full) fails the command
# with "cannot write" and exit code 1, whichever command printed it.
. "$(dirname "$0")/run_common.inc"
[ -w /dev/full ] || { echo "skipped: no /dev/full"; exit 0; }

expect_unwritten() {
  local what="$1"
  shift
  "$@" >/dev/full 2>"$WORK/err"
  local status=$?
  [ "$status" -eq 1 ] || fail "$what: exit $status"
  grep -q "cannot write" "$WORK/err" || fail "$what: stderr was: $(cat "$WORK/err")"
}

expect_unwritten "run" "$QLEDGER" run clsStmt.GetCur --db "$DB"
expect_unwritten "run --format csv" "$QLEDGER" run clsStmt.GetCur --db "$DB" --format csv
expect_unwritten "sql" "$QLEDGER" sql --db "$DB" -e "select * from t_Currency"
expect_unwritten "methods" "$QLEDGER" methods
expect_unwritten "demo" "$QLEDGER" demo --db "$WORK/demo.db" --scale 0.01

"$QLEDGER" run clsStmt.GetCur --db "$DB" --trace-sql /dev/full >/dev/null 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] && grep -q "trace-sql: cannot write /dev/full" "$WORK/err" ||
  fail "--trace-sql /dev/full: exit $status, stderr: $(cat "$WORK/err")"
echo ok
