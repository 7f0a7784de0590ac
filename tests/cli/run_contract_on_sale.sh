#!/usr/bin/env bash
# qledger run Contract.GetOnSaleForGenLdg prints the SELECT of goods sent out
# behind the filter given with --arg sFilter; the connection parameter gets an
# open connection to --db, and the text runs there as the ledger runs it.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, 'C01', 'O''Neil', 1, 1)
insert into ICSale (FInterID, FBillNo, FYear, FPeriod, FClassTypeID, FCustID, FCurrencyID, FSaleStyle, FArApStatus, FCancellation) values (501, 'S501', 2024, 2, 1000002, 11, 1, 100, 1, 0)
insert into ICSaleEntry (FInterID, FEntryID, FAmountIncludeTax, FStdAmountIncludeTax) values (501, 1, 60, 60)
insert into t_RP_Contact (FID, FRP, FType, FCustomer, FInvoiceID, FIsInit) values (1, 1, 3, 11, 501, 0)" >/dev/null

FILTER=" join t_item k on b.FCustID=k.FItemID  where b.FRP=1"
run_qledger Contract.GetOnSaleForGenLdg --db "$DB" --opt chkGroupBy=1 --opt cmbGroupBy=0 \
  --arg "sFilter=$FILTER" --arg strLanguage=chs
expect_status 0
case "$OUT" in
  " select b.FYear,b.FPeriod,999 FType, b.FCustID as FCustomer ,"*"$FILTER and b.FSaleStyle in (100,20298) "*) ;;
  *) fail "unexpected text: $OUT" ;;
esac
"$QLEDGER" sql --db "$DB" --format csv -e "$OUT" >"$WORK/rows" || fail "the text does not run: $OUT"
[ "$(cat "$WORK/rows")" = "$(printf '%s\r\n' 'FYear,FPeriod,FType,FCustomer,FAmount,FAmountFor,FNumber,FName' \
  "2024,2,999,11,60.0000,60.0000,C01,O'Neil")" ] || fail "rows were: $(cat "$WORK/rows")"

run_qledger Contract.GetOnSaleForGenLdg --db "$DB" --opt cmbGroupBy=x --opt chkGroupBy=1 --arg "sFilter=$FILTER" \
  --arg strLanguage=chs
expect_status 1
echo ok
