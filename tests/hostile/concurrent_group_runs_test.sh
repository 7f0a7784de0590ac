#!/usr/bin/env bash
# Group consolidations started at once on one group database: each prints
# byte for byte what it prints alone, or, having waited the busy timeout for
# the others, fails with exactly its refusal; never with a database error.
# While another writer holds the group database past the timeout, each is
# refused so.
. "$(dirname "$0")/group_books_common.inc"

# check_run N FILE STATUS: call N's run into FILE ended with STATUS as it may.
check_run() {
  if [ "$3" -eq 0 ]; then
    cmp -s "$WORK/serial$1" "$2" || fail "call $1 differs from its serial run: ${CALLS[$1]}"
  else
    cmp -s <(refusal "$1") "$2.err" || fail "call $1 failed otherwise than refused: $(cat "$2.err")"
  fi
}

for i in "${!CALLS[@]}"; do
  run_call "$i" "$WORK/serial$i" || fail "serial call $i: $(cat "$WORK/serial$i.err")"
  [ "$(wc -l <"$WORK/serial$i")" -gt 1 ] || fail "serial call $i printed no rows: ${CALLS[$i]}"
done

for round in 1 2; do
  pids=()
  for n in $(seq 0 11); do
    run_call $((n % ${#CALLS[@]})) "$WORK/parallel$n" &
    pids+=($!)
  done
  for n in "${!pids[@]}"; do
    status=0
    wait "${pids[$n]}" || status=$?
    check_run $((n % ${#CALLS[@]})) "$WORK/parallel$n" "$status"
  done
done

# Another writer holds the group database until the fifo is closed.
hold_writer
pids=()
for i in "${!CALLS[@]}"; do
  run_call "$i" "$WORK/held$i" &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" && fail "call $i ran while another writer held the group database"
  check_run "$i" "$WORK/held$i" 1
done
release_writer
run_call 0 "$WORK/after" || fail "call 0 after the writer: $(cat "$WORK/after.err")"
check_run 0 "$WORK/after" 0
echo ok
