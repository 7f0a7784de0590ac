#!/usr/bin/env bash
# qledger run --format html: one page that needs nothing from elsewhere, read
# back with Python's HTML parser (tests/cli/html_dump.py): the title and the
# parameters in words in the call's language, the captions, every row marked
# by its kind (opening and year-to-date rows apart from subtotals) and numbers
# right-aligned, money with the currency's decimals and the share row in
# percent, and the SVG charts (the ledger's end balance per period, the
# aging's buckets in day order, captioned in days).
. "$(dirname "$0")/run_common.inc"
DUMP="python3 $(dirname "$0")/html_dump.py"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Brien & <Sons>', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 50, 100.125, 10, 100.125, 10, 600.125, 60)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (1, 1, 3, 0, 'INV1', '2024-02-10', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (2, 1, 3, 0, 'INV2', '2024-03-20', 2024, 3, 11, 1, 0, 0, 1, 50, 50, 50, 50, 1, 0)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (1, '2024-03-11', 100, 100, 100, 100)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (2, '2024-04-19', 50, 50, 50, 50)" >/dev/null

run_qledger NewLedger.GetGenLdg --db "$DB" --format html --out "$WORK/ledger.html" --opt iStartYear=2024 \
  --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=2 --opt CurrencyID=0 --opt FItemClassID=0 \
  --columns FLngYear,FLngPeriod,FName,FExplanation,FMustRPAmount,FEndBalance
expect_status 0
page="$($DUMP "$WORK/ledger.html")" || fail "ledger page: $page"
[ "$page" = "$(cat <<'DUMP'
title 应收应付总账
h1 应收应付总账
parameter 方向=应收
parameter 年度=2024 至 2024
parameter 期间=1 至 2
parameter 币别=所有币别
parameter 核算项目类别=0
run-time
h2 总账
chart line 2 points: 2024.1=600.13 2024.2=700.13
header >年度|>期间|名称|摘要|>应收(付)金额|>余额
opening >2024|>1|O'Brien & <Sons>|期初余额|>0.00|>500.00
subtotal >2024|>1|O'Brien & <Sons>|本期合计|>100.13|>600.13
year-to-date >2024|>1|O'Brien & <Sons>|本年累计|>100.13|>0.00
opening >2024|>2|O'Brien & <Sons>|期初余额|>0.00|>600.13
subtotal >2024|>2|O'Brien & <Sons>|本期合计|>100.00|>700.13
year-to-date >2024|>2|O'Brien & <Sons>|本年累计|>200.13|>0.00
DUMP
)" ] || fail "ledger page:
$page"
grep -q '<td>O&#39;Brien &amp; &lt;Sons&gt;</td>\|<td>O'"'"'Brien &amp; &lt;Sons&gt;</td>' "$WORK/ledger.html" ||
  fail "the contact's name is not escaped: $(grep -o '<td>O[^/]*' "$WORK/ledger.html" | head -1)"

# The aging by document: bars of the detail rows' amounts per bucket; the
# customer subtotal, the total and the share row set apart.
run_qledger NewLedger.GetContactAge --db "$DB" --format html --out "$WORK/aging.html" --opt DateTo=2024-03-31 \
  --unage 30,60 --opt bAnaByCustomer=false --columns FName,FNumber,FCustomerName,FSum,FTag,FAge2,FUnAge1
expect_status 0
page="$($DUMP "$WORK/aging.html")" || fail "aging page: $page"
[ "$page" = "$(cat <<'DUMP'
title 往来账龄分析表
h1 往来账龄分析表
parameter 方向=应收
parameter 截止日期=2024-03-31
parameter 按往来单位分析=否
parameter 未到期分组(天)=30,60
run-time
h2 账龄分析
chart bars 2: 未到期 1-30天=50.00 1-30天=100.00
header 名称|代码|往来单位|>合计|行类型|>1-30天|>未到期 1-30天
销售发票|INV1|O'Brien & <Sons>|>100.00||>100.00|>0.00
销售发票|INV2|O'Brien & <Sons>|>50.00||>0.00|>50.00
subtotal ||小计|>150.00|客户小计|>100.00|>50.00
total ||合计|>150.00|合计|>100.00|>50.00
share ||占总额(%)|>100.00%|总计|>66.67%|>33.33%
DUMP
)" ] || fail "aging page:
$page"

# Branch descriptors among the parameters keep their passwords out of every
# document: the page's parameter table and the workbook's properties.
branches="Branch 1||ConnectString={Provider=SQLOLEDB;Data Source=h;User ID=u;Password=s3cret};UserID=1&&Branch 2||ConnectString={Driver=FreeTDS;Server=h;PWD=s3cret2};UserID=1"
for format in html xlsx; do
  run_qledger NewLedger.GetContactStmt --db "$DB" --format "$format" --out "$WORK/branches.$format" \
    --opt DateFrom=2024-01-01 --opt DateTo=2024-01-31 --opt CustomerNumberFrom="$branches"
  expect_status 0
  if [ "$format" = html ]; then shown="$(cat "$WORK/branches.html")"; else
    shown="$(python3 "$(dirname "$0")/xlsx_dump.py" "$WORK/branches.xlsx")" || fail "xlsx: $shown"
  fi
  [[ "$shown" == *"Branch 2||"* ]] || fail "$format: the branches are not shown: $shown"
  [[ "$shown" != *s3cret* ]] || fail "$format shows a password: $(grep -o '.\{40\}s3cret.\{10\}' <<<"$shown")"
done
echo ok
