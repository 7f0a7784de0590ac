#!/usr/bin/env bash
# qledger sql: errors go to standard error as "error <number>: <message>", exit 1.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
"$qledger" init --db "$dir/a.db" >/dev/null || fail "init"

expect_error() {  # batch, expected first line of standard error
  local out status
  out=$("$qledger" sql --db "$dir/a.db" --format csv -e "$1" 2>"$dir/err")
  status=$?
  [ "$status" -eq 1 ] || fail "exit status $status for: $1"
  [ -z "$out" ] || fail "output on standard output for: $1"
  [ "$(head -n 1 "$dir/err")" = "$2" ] || fail "stderr for '$1': $(cat "$dir/err")"
}
expect_error "select * from no_such_table" "error 208: Invalid object name 'no_such_table'."
expect_error "select 1/0" "error 8134: Divide by zero error encountered."
expect_error "create table t_Item (FID int)" \
  "error 2714: There is already an object named 't_Item' in the database."

# The rowsets of the statements around a failed one are printed before the error.
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "select 1 a select 1/0 b select 2 c" 2>"$dir/err")
[ $? -eq 1 ] || fail "exit status of a batch with a failed statement"
[ "$(printf '%s' "$out" | tr -d '\r')" = "$(printf 'a\n1\n\nc\n2')" ] || fail "rowsets around the error: $out"
[ "$(head -n 1 "$dir/err")" = "error 8134: Divide by zero error encountered." ] || fail "stderr: $(cat "$dir/err")"

# PRINT and RAISERROR of severity 10 or less are messages: on standard error,
# the rowsets unchanged, exit 0. Caught errors are neither.
out=$("$qledger" sql --db "$dir/a.db" --format csv \
  -e "print 'opening balance' raiserror('%d rows', 10, 1, 5) select 1 a begin try select 1/0 end try begin catch end catch" \
  2>"$dir/err") || fail "exit status of a batch with messages"
[ "$(printf '%s' "$out" | tr -d '\r')" = "$(printf 'a\n1')" ] || fail "rowsets with messages: $out"
[ "$(cat "$dir/err")" = "$(printf 'opening balance\n5 rows')" ] || fail "messages: $(cat "$dir/err")"

# A missing database file is not created.
if "$qledger" sql --db "$dir/none.db" -e "select 1" 2>"$dir/err"; then fail "ran on a missing file"; fi
[ ! -e "$dir/none.db" ] || fail "a missing database file was created"
grep -q "does not exist" "$dir/err" || fail "missing file: $(cat "$dir/err")"

# Connection strings that cannot be opened never show their password.
for cs in "Provider=Jet;Data Source=x;Password=topsecret" "Driver=/nonexistent.so;PWD=topsecret" \
          "Provider=SQLOLEDB;Initial Catalog=a;Password=topsecret"; do
  if "$qledger" sql --connect "$cs" -e "select 1" >"$dir/out" 2>"$dir/err"; then fail "opened: $cs"; fi
  ! grep -q topsecret "$dir/out" "$dir/err" || fail "password shown for: $cs"
  grep -q '^error' "$dir/err" || fail "no error line for: $cs"
done

# Bad command lines are refused.
if "$qledger" sql --db "$dir/a.db" --format xml -e "select 1" 2>/dev/null; then fail "accepted --format xml"; fi
if "$qledger" sql -e "select 1" 2>/dev/null; then fail "ran without a database"; fi
if "$qledger" sql --db "$dir/a.db" --connect "Provider=SQLite;Data Source=$dir/a.db" -e "select 1" 2>/dev/null; then
  fail "accepted --db with --connect"
fi
exit 0
