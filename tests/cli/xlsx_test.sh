#!/usr/bin/env bash
# qledger run --format xlsx: the workbook read back by a reader of its own
# (tests/cli/xlsx_dump.py, Python's zipfile and xml): the title, parameters in
# words and run time on top, a frozen bold header of captions with an
# autofilter, money as numbers with the currency's decimals (all currencies:
# the base currency's), period total rows bold, opening and year-to-date rows
# italic, outline levels, columns as wide as their text (Chinese at twice its
# length), the print setup (A4 landscape, one page wide, the header row
# repeated, the title and page numbers), the report and its parameters in the
# properties.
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
[ "$($DUMP "$WORK/ledger.xlsx" | sed 's/运行时间 .*/运行时间 TIME/')" = "$(cat <<'DUMP'
properties title=应收应付总账; comments=方向: 应收; 年度: 2024 至 2024; 期间: 1 至 2; 核算项目类别: 0; 币别: 所有币别; 方向=应收; 年度=2024 至 2024; 期间=1 至 2; 核算项目类别=0; 币别=所有币别
sheet 总账 frozen=5 filter=A5:J11
print landscape paper=9 fit=1x0 titles=$5:$5 header=&C&"-,Bold"应收应付总账 footer=&C第 &P 页，共 &N 页
widths 8 8 18 10 16 22 16 22 14 14
 * 应收应付总账
   方向: 应收; 年度: 2024 至 2024; 期间: 1 至 2; 核算项目类别: 0; 币别: 所有币别
   运行时间 TIME
 * 期间|代码|名称|摘要|应收(付)金额|应收(付)金额(原币)|收(付)款金额|收(付)款金额(原币)|余额|余额(原币)
1/ 2024.1|01.001|华东贸易有限公司|期初余额|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000700{#,##0.00}|7050{#,##0.00}
1* |01.001|华东贸易有限公司|本期合计|100{#,##0.00}|10{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000800{#,##0.00}|7060{#,##0.00}
1/ |01.001|华东贸易有限公司|本年累计|100{#,##0.00}|10{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}
1/ 2024.2|01.001|华东贸易有限公司|期初余额|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000800{#,##0.00}|7060{#,##0.00}
1* |01.001|华东贸易有限公司|本期合计|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|1000800{#,##0.00}|7060{#,##0.00}
1/ |01.001|华东贸易有限公司|本年累计|100{#,##0.00}|10{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}|0{#,##0.00}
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
[ "$($DUMP "$WORK/init.xlsx" | sed -n '2,3p;5p;8,$p')" = "$(cat <<'DUMP'
sheet 未审核金额 frozen=5 filter=A5:B9
print landscape paper=9 fit=1x0 titles=$5:$5 header=&C&"-,Bold"未审核期初 footer=&C第 &P 页，共 &N 页
 * 未审核期初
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
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"--out goes with --format xlsx, html or pdf"* ]] || fail "--out with table: $ERR"
run_qledger clsStmt.GetCur --db "$DB" --format xlsx --out "$WORK/no/such/dir/x.xlsx"
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"no/such/dir/x.xlsx"* ]] || fail "an unwritable file: $STATUS $ERR"
echo ok
