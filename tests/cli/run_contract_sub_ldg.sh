#!/usr/bin/env bash
# qledger run Contract.GetSubLdg prints the contract subsidiary ledger of one
# customer: the opening row, the bill of the range with its running balance,
# and the period and year-to-date rows; an unknown bill type is refused.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Neil', 1, 1)
insert into t_rp_arpbill (FBillID, FNumber, FDate, FFincDate, FRP, FClassTypeID, FBillType, FCustomer, FDepartment, FEmployee, FItemClassID, FCurrencyID, FYear, FPeriod, FStatus, FAccountID) values (1, 'AR''1', '2024-01-15', '2024-01-15', 1, 1000020, 0, 11, 0, 0, 1, 1, 2024, 1, 1, 0)
insert into t_rp_arpbill (FBillID, FNumber, FDate, FFincDate, FRP, FClassTypeID, FBillType, FCustomer, FDepartment, FEmployee, FItemClassID, FCurrencyID, FYear, FPeriod, FStatus, FAccountID) values (2, 'AR2', '2024-02-15', '2024-02-15', 1, 1000020, 0, 11, 0, 0, 1, 1, 2024, 2, 1, 0)
insert into t_rp_arpbillentry (FBillID, FEntryID, FAmount, FAmountFor) values (1, 1, 70, 70)
insert into t_rp_arpbillentry (FBillID, FEntryID, FAmount, FAmountFor) values (2, 1, 30, 30)
insert into t_RP_Contact (FID, FRP, FType, FCustomer, FRPBillID, FInvoiceType, FIsInit) values (1, 1, 1, 11, 1, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FCustomer, FRPBillID, FInvoiceType, FIsInit) values (2, 1, 1, 11, 2, 0, 0)" >/dev/null

run_qledger Contract.GetSubLdg --db "$DB" --format csv --opt intStartYear=2024 --opt intStartPeriod=2 \
  --opt intEndYear=2024 --opt intEndPeriod=2 --opt FItemClassID=1 --opt sItemNoStart=01 --opt sItemNoEnd=01 \
  --opt cmbBillType0=1
expect_status 0
printf '%s\n' "$OUT" | cut -d, -f4,8,17,22,24,28,29,32 >"$WORK/cols"
[ "$(cat "$WORK/cols")" = "$(printf '%s\r\n' \
  'FNumber,FExplanation,FMustRPAmount,FSumSort,FEndBalance,FYear,FPeriod,RowNum' \
  '"",期初余额,0.0000,100,70.0000,2024,0,2' \
  'AR2,,30.0000,0,100.0000,2024,2,3' \
  '"",本期合计,30.0000,101,0.0000,2024,2,4' \
  '"",本年累计,30.0000,103,0.0000,2024,2,5' | tr -d '\r')" ] || fail "rows were: $(cat "$WORK/cols")"

run_qledger Contract.GetSubLdg --db "$DB" --opt intStartYear=2024 --opt intStartPeriod=2 --opt intEndYear=2024 \
  --opt intEndPeriod=2 --opt cmbBillType0=7
expect_status 1
echo ok
