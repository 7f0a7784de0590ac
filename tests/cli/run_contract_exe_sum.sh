#!/usr/bin/env bash
# qledger run Contract.GetContractExeSum prints one row per contract with its
# invoiced amount and share of the total, what is still open, and a total row.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Neil', 1, 1)
insert into t_RP_SystemEnum (FItemID, FName) values (1, 'Sales contract')
insert into t_RPContract (FContractID, FContractNo, FContractName, FContractTypeID, FCustomer, FCurrencyID, FExchangeRate, FTotalAmountFor, FDate, FStatus, FIsInit, FRP) values (1, 'C1', 'Supply', 1, 11, 1, 1, 200, '2024-01-05', 1, 0, 1)
insert into t_RPContractEntry (FEntryID, FContractID, FIndex, FAmountIncludeTaxFor) values (101, 1, 1, 200)
insert into t_rp_arpbill (FBillID, FNumber, FDate, FRP, FClassTypeID, FCustomer, FCurrencyID, FExchangeRate, FStatus) values (5, 'AR5', '2024-02-10', 1, 1000020, 11, 1, 1, 1)
insert into t_rp_arpbillentry (FBillID, FEntryID, FEntryID_SRC, FAmount, FAmountFor, FContractNo) values (5, 1, 101, 50, 50, 'C1')" >/dev/null

run_qledger Contract.GetContractExeSum --db "$DB" --format csv --opt SortKey=Contract \
  --columns FContractNo,FTotalAmountFor,FAmountOrderPer,FNAmountInOut,FAmountTicket,FAmountTicketPer,FNAmountTicket,FNAmountTicketPer,FTypeID
expect_status 0
[ "$(printf '%s\n' "$OUT" | tr -d '\r')" = "$(printf '%s\n' \
  'FContractNo,FTotalAmountFor,FAmountOrderPer,FNAmountInOut,FAmountTicket,FAmountTicketPer,FNAmountTicket,FNAmountTicketPer,FTypeID' \
  'C1,200.0000,,,50.0000,0.25,150.0000,0.75,0' \
  '合计,200.0000,,,50.0000,,150.0000,,1')" ] || fail "rows were: $OUT"
echo ok
