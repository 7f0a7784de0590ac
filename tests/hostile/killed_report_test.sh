#!/usr/bin/env bash
# A report killed (SIGKILL) at a random moment of its run leaves the database
# intact, with no table behind, and the same report then runs as before. The
# seed of the moments is printed so that a failure can be replayed:
# QOMAR_KILL_SEED=N.
. "$(dirname "$0")/books_common.inc"

seed=${QOMAR_KILL_SEED:-$$}
RANDOM=$seed
echo "kill moments from seed $seed"
tables >"$WORK/tables.before"
for i in "${!CALLS[@]}"; do
  run_call "$i" "$WORK/expected$i" || fail "call $i: $(cat "$WORK/expected$i.err")"
done
for round in $(seq 12); do
  i=$((RANDOM % ${#CALLS[@]}))
  delay=$(printf '0.%03d' $((RANDOM % 900)))
  run_call "$i" "$WORK/killed" &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check=$("$DB_TOOL" check "$DB")
  [ "$check" = ok ] || fail "round $round (call $i killed after $delay s): integrity check: $check"
  tables >"$WORK/tables.after"
  cmp -s "$WORK/tables.before" "$WORK/tables.after" ||
    fail "round $round (call $i killed after $delay s) left tables: $(diff "$WORK/tables.before" "$WORK/tables.after")"
  run_call "$i" "$WORK/again" || fail "round $round: call $i after the kill: $(cat "$WORK/again.err")"
  cmp -s "$WORK/expected$i" "$WORK/again" || fail "round $round: call $i after the kill prints other rows"
done
echo ok
