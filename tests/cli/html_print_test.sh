#!/usr/bin/env bash
# A wide report's HTML page printed by headless Chromium (--print-to-pdf):
# every column on the first page, the last column's header included, in
# English and Chinese. Skipped where Chromium or poppler-utils is missing.
. "$(dirname "$0")/run_common.inc"
browser="$(command -v chromium || command -v chromium-browser || true)"
[ -n "$browser" ] || { echo "skipped: no chromium"; exit 0; }
command -v pdftotext >/dev/null || { echo "skipped: no poppler-utils"; exit 0; }
DUMP="python3 $(dirname "$0")/html_dump.py"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'Northwind Traders', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (1, 1, 3, 0, 'INV1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 1234567.5, 1234567.5, 100, 100, 1, 0, 0)" >/dev/null

# Text of `file` without blanks: a header wrapped in its cell still reads whole
# (the page's text in the order it was drawn, a cell's lines one after another).
squeezed() { tr -d ' \n\t' <"$1"; }

for lang in en chs; do
  run_qledger NewLedger.GetContactStmt --db "$DB" --opt DateFrom=2024-02-01 --opt DateTo=2024-02-29 --columns all \
    --format html --out "$WORK/statement-$lang.html" --lang "$lang"
  expect_status 0
  header="$($DUMP "$WORK/statement-$lang.html" | grep '^header ' | head -1)"
  columns="$(tr '|' '\n' <<<"${header#header }" | wc -l)"
  ((columns > 30)) || fail "$lang: only $columns columns to print: $header"
  last="${header##*|}"
  last="${last#>}"  # a number column's mark
  first="${header#header }"
  first="${first%%|*}"
  first="${first#>}"
  "$browser" --headless --no-sandbox --disable-gpu --no-pdf-header-footer --print-to-pdf="$WORK/printed-$lang.pdf" \
    "file://$WORK/statement-$lang.html" >"$WORK/browser.log" 2>&1
  [ -s "$WORK/printed-$lang.pdf" ] || fail "$lang: nothing printed: $(tail -5 "$WORK/browser.log")"
  pdftotext -raw -f 1 -l 1 "$WORK/printed-$lang.pdf" "$WORK/page1-$lang.txt"
  page1="$(squeezed "$WORK/page1-$lang.txt")"
  for caption in "$first" "$last"; do
    [[ "$page1" == *"${caption// /}"* ]] || fail "$lang: the header \"$caption\" is not on page 1: $(head -c 600 "$WORK/page1-$lang.txt")"
  done
done
echo ok
