#!/usr/bin/env bash
# qledger run Contract.GetSubLdg over all documents of a demo customer whose
# contract is delivered further than invoiced: with chkStockUnBill the
# delivery not yet invoiced is a stock row worth its consignment amount, and
# it moves the running balance; without the option it is not listed.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" demo --db "$DB" --scale 0.02 --force >/dev/null 2>"$WORK/err" || fail "demo: $(cat "$WORK/err")"

# The delivery not yet invoiced: its customer, bill number, consignment amount and period.
"$QLEDGER" sql --db "$DB" --format csv -e "select top 1 t.FNumber, a.FBillNo, sum(e.FConsignAmount), p.FYear, p.FPeriod
  from ICStockBill a join ICStockBillEntry e on e.FInterID=a.FInterID join t_Item t on t.FItemID=a.FSupplyID
  join t_PeriodDate p on a.FDate between p.FStartDate and p.FEndDate
  where a.FTranType=21 and e.FContractEntryID>0
    and not exists (select 1 from icHookRelations h where h.FIBInterID=a.FInterID and h.FIBTag=1)
  group by t.FNumber, a.FBillNo, p.FYear, p.FPeriod order by a.FBillNo" | sed -n 2p | tr -d '\r' >"$WORK/delivery"
IFS=, read -r customer bill amount year period <"$WORK/delivery"
[ -n "${bill:-}" ] || fail "the demo has no contract delivery that is not invoiced"

ledger() {
  run_qledger Contract.GetSubLdg --db "$DB" --format csv --opt intStartYear="$year" --opt intStartPeriod="$period" \
    --opt intEndYear="$year" --opt intEndPeriod="$period" --opt FItemClassID=1 --opt sItemNoStart="$customer" \
    --opt sItemNoEnd="$customer" --opt cmbBillType0=5 "$@" \
    --columns FBillType,FNumber,FMustRPAmount,FRPAmount,FTranType,FSumSort,FEndBalance
  expect_status 0
}

ledger --opt chkStockUnBill=1
row=$(printf '%s\n' "$OUT" | tr -d '\r' | grep ",$bill,")
[ "$(printf '%s\n' "$row" | cut -d, -f1-6)" = "销售出库单,$bill,$amount,0.0000,21,0" ] ||
  fail "the stock row of $bill (amount $amount) was: '$row' in
$OUT"
# The row's balance is the balance of the row before it plus the amount.
before=$(printf '%s\n' "$OUT" | tr -d '\r' | grep -B1 ",$bill," | head -1 | cut -d, -f7)
[ "$(printf '%s\n' "$row" | cut -d, -f7)" = "$("$QLEDGER" sql --db "$DB" --format csv \
  -e "select cast($before as decimal(28,4)) + cast($amount as decimal(28,4))" | sed -n 2p | tr -d '\r')" ] ||
  fail "the balance after $bill does not add its amount to $before: $row"

ledger
printf '%s\n' "$OUT" | grep -q ",$bill," && fail "without chkStockUnBill the delivery $bill is listed"
echo ok
