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
kill_rounds 900
echo ok
