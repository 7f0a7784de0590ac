#!/usr/bin/env bash
# qledger run --format pdf: a real PDF read back with poppler's tools: A4
# landscape pages, the title on every page, "page n of m" on every page, the
# captions and the total rows, and the last chosen column (the balance) on
# every page. Skipped where poppler-utils is not installed.
. "$(dirname "$0")/run_common.inc"
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null || { echo "skipped: no poppler-utils"; exit 0; }

# Enough contacts and periods for several pages.
sql="insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (2, 'USD', 'US dollar', 2)"
for n in $(seq 11 70); do
  sql+="
insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values ($n, 1, '01.0$n', '华东贸易有限公司$n', 1, 1)"
  for p in 1 2 3; do
    sql+="
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, $p, $n, 0, 0, 1, 1, 0, 1000, 1000, 100, 100, 100, 100, 1100, 1100)"
  done
done
"$QLEDGER" sql --db "$DB" -e "$sql" >/dev/null || fail "inserting the books failed"

run_qledger NewLedger.GetGenLdg --db "$DB" --format pdf --out "$WORK/ledger.pdf" --opt iStartYear=2024 \
  --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=3 --opt CurrencyID=0 --opt FItemClassID=1 --lang en
expect_status 0
expect_out ""
info="$(pdfinfo "$WORK/ledger.pdf")" || fail "pdfinfo: $info"
pages="$(awk '/^Pages:/ {print $2}' <<<"$info")"
[[ "$info" == *"Page size:       842 x 595 pts (A4)"* ]] || fail "not A4 landscape: $info"
[[ "$info" == *"Title:           Receivables and payables general ledger"* ]] || fail "no title: $info"
((pages >= 3)) || fail "expected several pages, got $pages"
for ((p = 1; p <= pages; p++)); do
  text="$(pdftotext -f "$p" -l "$p" -layout "$WORK/ledger.pdf" -)"
  [[ "$text" == *"Receivables and payables general ledger"* ]] || fail "page $p lacks the title"
  [[ "$text" == *"Page $p of $pages"* ]] || fail "page $p lacks its number: $(tail -3 <<<"$text")"
  # The header row on every page, its last column (the balance in document currency) included.
  [[ "$text" == *"Charges"* && "$text" == *"Balance (document"* ]] || fail "page $p lacks the header: $text"
done
all="$(pdftotext -layout "$WORK/ledger.pdf" -)"
[[ "$all" == *"Side: Receivable"* && "$all" == *"Currency: All currencies"* ]] || fail "no parameters in words"
[[ "$all" == *"Period total"* && "$all" == *"Opening balance"* && "$all" == *"1,100.00"* ]] ||
  fail "no captions, totals or grouped money: $(head -40 <<<"$all")"

# Chinese captions come out as text, not as missing glyphs.
run_qledger NewLedger.GetGenLdg --db "$DB" --format pdf --out "$WORK/chs.pdf" --opt iStartYear=2024 \
  --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=1 --opt CurrencyID=0 --opt FItemClassID=1
expect_status 0
chs="$(pdftotext -f 1 -l 1 "$WORK/chs.pdf" -)"
[[ "$chs" == *"应收应付总账"* && "$chs" == *"本期合计"* && "$chs" == *"第 1 页"* ]] || fail "Chinese page: $chs"

run_qledger clsStmt.GetCur --db "$DB" --format pdf
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"--format pdf needs --out FILE"* ]] || fail "pdf without --out: $STATUS $ERR"
echo ok
