#!/usr/bin/env bash
# A group consolidation killed (SIGKILL) at a random moment of its run leaves
# the group database intact with no work table behind, and the same
# consolidation then prints what it printed before. The seed of the moments is
# printed so that a failure can be replayed: QOMAR_KILL_SEED=N.
. "$(dirname "$0")/group_books_common.inc"

seed=${QOMAR_KILL_SEED:-$$}
RANDOM=$seed
echo "kill moments from seed $seed"
tables >"$WORK/tables.before"
for i in "${!CALLS[@]}"; do
  run_call "$i" "$WORK/expected$i" || fail "call $i: $(cat "$WORK/expected$i.err")"
  [ "$(wc -l <"$WORK/expected$i")" -gt 1 ] || fail "call $i printed no rows: ${CALLS[$i]}"
done
for round in $(seq 12); do
  i=$((RANDOM % ${#CALLS[@]}))
  delay=$(printf '0.%03d' $((RANDOM % 700)))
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
