#!/usr/bin/env bash
# A demo killed (SIGKILL) half-way leaves no books behind: no file for a new
# database, the old file unchanged when it was replacing one. Reports then
# refuse the missing file instead of reading part of the books.
. "$(dirname "$0")/books_common.inc"

# kill_demo FILE ARGS...: starts qledger demo --db FILE ARGS, kills it once
# its temporary file is being written, and waits for it.
kill_demo() {
  local file="$1"
  shift
  "$QLEDGER" demo --db "$file" "$@" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 400); do
    [ -n "$(find "$WORK" -name "$(basename "$file").partial-*" -size +64k 2>/dev/null)" ] && break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null || fail "the demo of $file ended before it could be killed"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
}

kill_demo "$WORK/new.db" --scale 1
[ ! -e "$WORK/new.db" ] || fail "a killed demo left $WORK/new.db"
"$QLEDGER" run clsStmt.GetCur --db "$WORK/new.db" >/dev/null 2>"$WORK/err" && fail "a report read the killed books"
grep -q "does not exist" "$WORK/err" || fail "report on the killed books: $(cat "$WORK/err")"

# Replacing books with --force: the old books stay whole until the new ones are complete.
run_call 0 "$WORK/before" || fail "call 0: $(cat "$WORK/before.err")"
kill_demo "$DB" --scale 1 --force
[ "$("$DB_TOOL" check "$DB")" = ok ] || fail "the old books fail the integrity check"
run_call 0 "$WORK/after" || fail "call 0 after the killed --force: $(cat "$WORK/after.err")"
cmp -s "$WORK/before" "$WORK/after" || fail "the killed --force changed the old books"

# A later demo over what the killed ones left succeeds.
"$QLEDGER" demo --db "$WORK/new.db" --scale 0.01 >/dev/null || fail "demo after a killed one"
[ "$("$DB_TOOL" check "$WORK/new.db")" = ok ] || fail "the new books fail the integrity check"
echo ok
