#!/usr/bin/env bash
# qledger run Contract.GetContractReport prints the execution of each
# contract line: the invoice line with its quantity and amount, and with
# SumByNo a subtotal per line with what is still open.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Neil', 1, 1)
insert into t_RP_SystemEnum (FItemID, FName) values (1, 'Sales contract')
insert into t_ICItem (FItemID, FNumber, FName, FModel, FQtyDecimal) values (7, 'P7', 'Bolt', 'M8', 0)
insert into t_MeasureUnit (FMeasureUnitID, FName, FUnitGroupID, FCoefficient, FStandard) values (3, 'pcs', 1, 1, 1)
insert into t_RPContract (FContractID, FContractNo, FContractName, FContractTypeID, FCustomer, FCurrencyID, FExchangeRate, FTotalAmountFor, FDate, FStatus, FIsInit, FRP) values (1, 'C1', 'Supply', 1, 11, 1, 1, 100, '2024-01-05', 1, 0, 1)
insert into t_RPContractEntry (FEntryID, FContractID, FIndex, FProductID, FUnitID, FQuantity_Base, FAmountIncludeTaxFor) values (101, 1, 1, 7, 3, 10, 100)
insert into ICSale (FInterID, FBillNo, FDate, FYear, FPeriod, FTranType, FClassTypeID, FCustID, FCurrencyID, FExchangeRate, FArApStatus, FCancellation) values (9, 'INV9', '2024-03-01', 2024, 3, 80, 1000002, 11, 1, 1, 1, 0)
insert into ICSaleEntry (FInterID, FEntryID, FItemID, FQty, FAmount, FTaxAmount, FStdAmount, FStdTaxAmount, FContractEntryID) values (9, 1, 7, 4, 30, 10, 30, 10, 101)" >/dev/null

run_qledger Contract.GetContractReport --db "$DB" --format csv --opt bTicket=1 --opt SumByNo=1
expect_status 0
printf '%s\n' "$OUT" | cut -d, -f5,6,8,15,16,19,20,23 | tr -d '\r' >"$WORK/cols"
[ "$(cat "$WORK/cols")" = "$(printf '%s\n' \
  'FContractNo,FEntryID,FBillNumber,FQtyTicket,FAmountTicket,FNQtyTicket,FNAmountTicket,FTypeID' \
  'C1,1,INV9,4,40.0000,,,3' \
  'C1,1,"",4,40.0000,6,60.0000,5')" ] || fail "rows were: $(cat "$WORK/cols")"
echo ok
