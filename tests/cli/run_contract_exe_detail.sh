#!/usr/bin/env bash
# qledger run Contract.GetContractExeDetail prints, per contract, the
# documents of the shown phases and, with SumByNo, the subtotal and total
# rows: two equal bill lines against two contract lines both count.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Neil', 1, 1)
insert into t_RP_SystemEnum (FItemID, FName) values (1, 'Sales contract')
insert into t_RPContract (FContractID, FContractNo, FContractName, FContractTypeID, FCustomer, FCurrencyID, FExchangeRate, FTotalAmountFor, FDate, FStatus, FIsInit, FRP) values (1, 'C1', 'Supply', 1, 11, 1, 1, 200, '2024-01-05', 1, 0, 1)
insert into t_RPContractEntry (FEntryID, FContractID, FIndex, FAmountIncludeTaxFor) values (101, 1, 1, 100)
insert into t_RPContractEntry (FEntryID, FContractID, FIndex, FAmountIncludeTaxFor) values (102, 1, 2, 100)
insert into t_rp_arpbill (FBillID, FNumber, FDate, FRP, FClassTypeID, FCustomer, FCurrencyID, FExchangeRate, FStatus) values (5, 'AR5', '2024-02-10', 1, 1000020, 11, 1, 1, 1)
insert into t_rp_arpbillentry (FBillID, FEntryID, FEntryID_SRC, FAmount, FAmountFor, FContractNo) values (5, 1, 101, 100, 100, 'C1')
insert into t_rp_arpbillentry (FBillID, FEntryID, FEntryID_SRC, FAmount, FAmountFor, FContractNo) values (5, 2, 102, 100, 100, 'C1')" >/dev/null

run_qledger Contract.GetContractExeDetail --db "$DB" --format csv --opt bTicket=1 --opt SumByNo=1
expect_status 0
printf '%s\n' "$OUT" | cut -d, -f5,8,14,15,22,23,26 | tr -d '\r' >"$WORK/cols"
[ "$(cat "$WORK/cols")" = "$(printf '%s\n' \
  'FContractNo,FDeptName,FPhaseName,FBillNumber,FAmountTicket,FNAmountTicket,FTypeID' \
  'C1,,开票,AR5,200.0000,,3' \
  'C1,小计,"","",200.0000,0.0000,5' \
  '合计,,"","",200.0000,0.0000,5')" ] || fail "rows were: $(cat "$WORK/cols")"

run_qledger Contract.GetContractExeDetail --db "$DB" --opt bTicket=1 --opt "sTask=1 or 1=1"
expect_status 1
run_qledger Contract.GetContractExeDetail --db "$DB"
expect_status 1
echo ok
