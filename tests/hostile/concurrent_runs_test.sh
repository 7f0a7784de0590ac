#!/usr/bin/env bash
# Eight reports run at once on one database print byte for byte what they
# print one after another, twice over.
. "$(dirname "$0")/books_common.inc"

for i in "${!CALLS[@]}"; do
  run_call "$i" "$WORK/serial$i" || fail "serial call $i: $(cat "$WORK/serial$i.err")"
  [ "$(wc -l <"$WORK/serial$i")" -gt 1 ] || fail "serial call $i printed no rows: ${CALLS[$i]}"
done
for round in 1 2; do
  pids=()
  for i in "${!CALLS[@]}"; do
    run_call "$i" "$WORK/parallel$i" &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || fail "round $round, call $i failed: $(cat "$WORK/parallel$i.err")"
    cmp -s "$WORK/serial$i" "$WORK/parallel$i" || fail "round $round, call $i differs from the serial run: ${CALLS[$i]}"
  done
done
echo ok
