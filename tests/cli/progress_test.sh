#!/usr/bin/env bash
# Progress on standard error: shown on a terminal (a pseudo-terminal made by
# `script`), never when standard error is a file; for qledger run only once
# the call has taken longer than the delay (QLEDGER_PROGRESS_DELAY_MS, 0 here
# so that a quick call shows it too).
set -u
QLEDGER="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v script >/dev/null || { echo "skipped: no script(1) for a pseudo-terminal"; exit 0; }

# on_terminal COMMAND...: runs COMMAND with stdout and stderr on a pseudo-terminal, printing what it showed.
on_terminal() { script -q -e -c "$(printf '%q ' "$@")" /dev/null </dev/null; }

# The demo: a bar, the percentage, the table being written and the elapsed time; the line erased at the end.
shown="$(on_terminal env QLEDGER_PROGRESS_DELAY_MS=0 "$QLEDGER" demo --db "$WORK/demo.db" --scale 0.02)" ||
  fail "demo on a terminal: $shown"
[[ "$shown" =~ $'\r'\[[#.]{30}\]\ +[0-9]+%\ [A-Za-z_\ ]+[0-9]+\.[0-9]\ s ]] || fail "no demo progress in: $shown"
[[ "$shown" == *$'\r\033[K'* ]] || fail "the progress line was not erased: $shown"
[[ "$shown" == *"created demo database"* ]] || fail "no summary after the progress: $shown"

QLEDGER_PROGRESS_DELAY_MS=0 "$QLEDGER" demo --db "$WORK/quiet.db" --scale 0.02 >/dev/null 2>"$WORK/err" ||
  fail "demo failed"
[ ! -s "$WORK/err" ] || fail "progress written to a file: $(cat -v "$WORK/err")"

# qledger run: the method, the statements run so far and the elapsed time, erased before the result.
shown="$(on_terminal env QLEDGER_PROGRESS_DELAY_MS=0 "$QLEDGER" run clsStmt.GetCur --db "$WORK/demo.db" --format csv)" ||
  fail "run on a terminal: $shown"
[[ "$shown" =~ $'\r'clsStmt.GetCur:\ [0-9]+\ statements\ run\ \ [0-9]+\.[0-9]\ s ]] || fail "no run progress in: $shown"

[[ "$shown" == *$'\r\033[K'FCurrencyID* ]] || fail "the result does not start on a cleared line: $(cat -v <<<"$shown")"

# A narrow terminal: every progress line fits its 50 columns (no wrapping,
# no stale line); a document's writing phase shows, and the line stays until
# the file is written.
shown="$(on_terminal sh -c "stty cols 50; QLEDGER_PROGRESS_DELAY_MS=0 exec $(printf '%q' "$QLEDGER") run \
  NewLedger.GetGenLdg --db $(printf '%q' "$WORK/demo.db") --opt iStartYear=2026 --opt iStartPeriod=1 \
  --opt iEndYear=2026 --opt iEndPeriod=3 --opt CurrencyID=0 --opt FItemClassID=1 --format html --out $(printf '%q' "$WORK/ledger.html")")" ||
  fail "run with a document on a terminal: $shown"
[ -s "$WORK/ledger.html" ] || fail "no document written"
longest=0
while IFS= read -r line; do
  line="${line//$'\033[K'/}"
  ((${#line} > longest)) && longest=${#line}
done < <(tr '\r' '\n' <<<"$shown")
((longest < 50)) || fail "a progress line of $longest characters on a 50-column terminal: $(cat -v <<<"$shown")"
[[ "$shown" == *"statements run"* ]] || fail "no call phase at 50 columns: $(cat -v <<<"$shown")"

# A call quicker than the default second shows nothing.
shown="$(on_terminal "$QLEDGER" run clsStmt.GetCur --db "$WORK/demo.db" --format csv)" || fail "run: $shown"
[[ "$shown" != *"statements run"* && "$shown" == FCurrencyID* ]] || fail "a quick call showed: $(cat -v <<<"$shown")"

QLEDGER_PROGRESS_DELAY_MS=0 "$QLEDGER" run clsStmt.GetCur --db "$WORK/demo.db" >/dev/null 2>"$WORK/err" ||
  fail "run failed"
[ ! -s "$WORK/err" ] || fail "run progress written to a file: $(cat -v "$WORK/err")"
echo ok
