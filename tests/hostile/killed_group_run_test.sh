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
kill_rounds 700
echo ok
