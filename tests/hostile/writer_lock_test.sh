#!/usr/bin/env bash
# While a writer holds a transaction on the books: a report reads without
# waiting and sees the data as last committed; a second writer waits for the
# busy timeout (10 s) and then fails with a message that says so; once the
# first writer is done, the second one succeeds.
. "$(dirname "$0")/books_common.inc"

run_call 0 "$WORK/before" || fail "report before the writer: $(cat "$WORK/before.err")"

# The first writer: an update left uncommitted until the fifo is closed.
hold_writer

start=$(date +%s)
run_call 0 "$WORK/during" || fail "report during the write: $(cat "$WORK/during.err")"
(($(date +%s) - start < 5)) || fail "the report waited for the writer ($(($(date +%s) - start)) s)"
cmp -s "$WORK/before" "$WORK/during" || fail "the report saw uncommitted data"

start=$(date +%s)
"$QLEDGER" sql --db "$DB" -e "update t_RP_Contact set FAmount = FAmount where FID = 1" >"$WORK/second" 2>&1 &&
  fail "the second writer did not wait for the lock"
waited=$(($(date +%s) - start))
((waited >= 9 && waited <= 30)) || fail "the second writer gave up after $waited s, not the busy timeout"
grep -qi "locked" "$WORK/second" || fail "the second writer's error does not say the database is locked: $(cat "$WORK/second")"

release_writer
"$QLEDGER" sql --db "$DB" -e "update t_RP_Contact set FAmount = FAmount where FID = 1" >"$WORK/after" 2>&1 ||
  fail "the second writer failed after the first was done: $(cat "$WORK/after")"
echo ok
