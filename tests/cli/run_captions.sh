#!/usr/bin/env bash
# qledger run's table speaks the call's language: captions instead of field
# names, the columns a screen shows (all with --columns all), money grouped
# with the currency's decimals, the share row in percent. csv and json keep
# the field names for programs.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'Contact', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 1234567.125, 1234567.125, 0, 0, 0, 0, 1234567.125, 1234567.125)" >/dev/null
ledger=(--opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=1 --opt CurrencyID=0
  --opt FItemClassID=1)

run_qledger NewLedger.GetGenLdg --db "$DB" "${ledger[@]}" --language en
expect_status 0
header="$(head -1 <<<"$OUT")"
[[ "$header" == "Period  Number  Name     Explanation"* && "$header" == *"Balance (document currency)" ]] ||
  fail "English header: $header"
[[ "$OUT" != *FEndBalance* && "$OUT" != *FLngYear* ]] || fail "field names or hidden columns shown: $header"
[[ "$OUT" == *"Opening balance"*"1,234,567.13"* ]] || fail "money not grouped with two decimals: $OUT"

run_qledger NewLedger.GetGenLdg --db "$DB" "${ledger[@]}" --lang cht --columns all
expect_status 0
[[ "$(head -1 <<<"$OUT")" == *"年度"* && "$OUT" == *"期初餘額"* ]] || fail "all columns, Traditional Chinese: $OUT"

run_qledger NewLedger.GetGenLdg --db "$DB" "${ledger[@]}" --language en --format csv
expect_status 0
[[ "$(head -1 <<<"$OUT")" == FSonCompany,FLngYear,* && "$OUT" == *",1234567.125"* ]] ||
  fail "csv is no longer the machine's: $(head -2 <<<"$OUT")"

run_qledger NewLedger.GetGenLdg --db "$DB" "${ledger[@]}" --language fr
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"--lang"* ]] || fail "an unknown language must fail: $STATUS $ERR"
echo ok
