#!/usr/bin/env bash
# qledger run --format xlsx: the workbook read back by a reader of its own
# (tests/cli/xlsx_dump.py, Python's zipfile and xml): a frozen bold header,
# money as numbers with the currency's decimals (all currencies: the base
# currency's), period total and year rows
# in bold, columns as wide as their text (Chinese at twice its length), the
# report and its parameters in the properties.
. "$(dirname "$0")/run_common.inc"
DUMP="python3 $(dirname "$0")/xlsx_dump.py"

"$QLEDGER" sql --db "$DB" -e "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (3, 'JPY', 'Yen', 0)
insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', '华东贸易有限公司', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 1000000, 50, 100, 10, 100, 10, 1000100, 60)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 3, 1, 0, 700, 7000, 0, 0, 0, 0, 700, 7000)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (1, 1, 3, 0, 'INV1', '2024-03-05', 2024, 3, 11, 1, 0, 0, 1, 40, 4, 40, 4, 1, 0)" >/dev/null
ledger=(--opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=2 --opt FItemClassID=0)

run_qledger NewLedger.GetGenLdg --db "$DB" --format xlsx --out "$WORK/ledger.xlsx" "${ledger[@]}" --opt CurrencyID=0
expect_status 0
expect_out ""
[ "$($DUMP "$WORK/ledger.xlsx")" = "$(cat <<'DUMP'
properties title=NewLedger.GetGenLdg; comments=side=AR; iStartYear=2024; iStartPeriod=1; iEndYear=2024; iEndPeriod=2; FItemClassID=0; CurrencyID=0; side=AR; iStartYear=2024; iStartPeriod=1; iEndYear=2024; iEndPeriod=2; FItemClassID=0; CurrencyID=0
sheet GetGenLdg frozen=1
widths 13 10 12 11 9 9 18 14 15 18 11 14 14 16 15 13 13
* FSonCompany|FLngYear|FLngPeriod|FCustomer|FPeriod|FNumber|FName|FExplanation|FMustRPAmount|FMustRPAmountFor|FRPAmount|FRPAmountFor|FEndBalance|FEndBalanceFor|FDispRPAmtFor|FDispAmtFor|FDispEndBal
  |2024{General}|1{General}|11{General}|2024.1|01.001|华东贸易有限公司|期初余额|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000700{#,##0.00}|7050{#,##0.00}
* |2024{General}|1{General}|11{General}||01.001|华东贸易有限公司|本期合计|100{#,##0.00}|10{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000800{#,##0.00}|7060{#,##0.00}|||
* |2024{General}|1{General}|11{General}||01.001|华东贸易有限公司|本年累计|100{#,##0.00}|10{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|||
  |2024{General}|2{General}|11{General}|2024.2|01.001|华东贸易有限公司|期初余额|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000800{#,##0.00}|7060{#,##0.00}
* |2024{General}|2{General}|11{General}||01.001|华东贸易有限公司|本期合计|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000800{#,##0.00}|7060{#,##0.00}|||
* |2024{General}|2{General}|11{General}||01.001|华东贸易有限公司|本年累计|100{#,##0.00}|10{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|||
DUMP
)" ] || fail "ledger workbook:
$($DUMP "$WORK/ledger.xlsx")"

# A currency without decimals shows its money without decimals.
run_qledger NewLedger.GetGenLdg --db "$DB" --format xlsx --out "$WORK/yen.xlsx" "${ledger[@]}" --opt CurrencyID=3
expect_status 0
yen="$($DUMP "$WORK/yen.xlsx")"
[[ "$yen" == *"|700{#,##0}|7000{#,##0}"* && "$yen" != *"#,##0.00"* ]] || fail "yen workbook: $yen"

# Values a method writes back: one sheet of name and value, money as money.
"$QLEDGER" sql --db "$DB" -e "insert into t_RP_Contact (FID, FRP, FType, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus) values (2, 1, 3, 2024, 1, 12, 0, 0, 1, 100.5, 1000, 100.5, 1000, 0)" >/dev/null
run_qledger NewLedger.GetUnCkeckInit --db "$DB" --format xlsx --out "$WORK/init.xlsx" --arg mMustAmount=0 \
  --arg mMustAmountFor=0 --arg mRPAmount=0 --arg mRPAmountFor=0 --arg iBillType=2 --arg CustomerID=12 \
  --arg DepartmentID=0 --arg DepartmentNumber= --arg EmployeeID=0 --arg CurrencyID=0 --arg iYear=2024 --arg iPeriod=2 \
  --arg arp=True --arg bFlag=True
expect_status 0
[ "$($DUMP "$WORK/init.xlsx" | sed -n '2,$p')" = "$(cat <<'DUMP'
sheet values frozen=1
widths 16 10
* name|value
  mMustAmount|100.5{#,##0.00}
  mMustAmountFor|1000{#,##0.00}
  mRPAmount|0{#,##0.00}
  mRPAmountFor|0{#,##0.00}
DUMP
)" ] || fail "written values workbook:
$($DUMP "$WORK/init.xlsx")"

# Refusals: a document format needs --out, --out needs a document format, an unwritable file fails.
run_qledger clsStmt.GetCur --db "$DB" --format xlsx
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"--format xlsx needs --out FILE"* ]] || fail "xlsx without --out: $STATUS $ERR"
run_qledger clsStmt.GetCur --db "$DB" --out "$WORK/x.csv"
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"--out goes with --format xlsx or html"* ]] || fail "--out with table: $ERR"
run_qledger clsStmt.GetCur --db "$DB" --format xlsx --out "$WORK/no/such/dir/x.xlsx"
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"no/such/dir/x.xlsx"* ]] || fail "an unwritable file: $STATUS $ERR"
echo ok
