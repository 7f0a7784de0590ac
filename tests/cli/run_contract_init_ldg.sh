#!/usr/bin/env bash
# qledger run Contract.GetGenInitLdg and Contract.GetSubInitLdg print the
# initial documents summed per customer, and listed per document with a total
# row per customer that names the customer; an advance counts negatively.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, 'C01', 'O''Neil', 1, 1)
insert into t_rp_begdata (FInterID, FRP, FClassTypeID, FItemClassID, FComID, FDepID, FEmpID, FAccountID, FCurrencyID, FBillNo, FThisYear, FOccAmountFor, FReceiveAmountFor, FAmountFor) values (1, 1, 1000500, 1, 11, 0, 0, 0, 1, 'I''1', 1, 100, 30, 70)
insert into t_rp_begdata (FInterID, FRP, FClassTypeID, FItemClassID, FComID, FDepID, FEmpID, FAccountID, FCurrencyID, FBillNo, FThisYear, FOccAmountFor, FReceiveAmountFor, FAmountFor) values (2, 1, 1000510, 1, 11, 0, 0, 0, 1, 'A1', 1, 40, 0, 40)" >/dev/null

run_qledger Contract.GetGenInitLdg --db "$DB" --format csv
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FNumber,ItemName,FItemClassID,FComID,FSumSort,FOccAmountFor,FMustReceiveAmountFor,FReceiveAmountFor,FInitAmountFor' \
  "C01,O'Neil,1,11,0,60.0000,140.0000,70.0000,30.0000" \
  '"",合计(综合本位币),0,0,101,60.0000,140.0000,70.0000,30.0000')"

run_qledger Contract.GetSubInitLdg --db "$DB" --format csv --columns FInterID,FNumber,ItemName,FBillType,FBillNo,FComID,FSumSort,FOccAmountFor,FInitAmountFor
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FInterID,FNumber,ItemName,FBillType,FBillNo,FComID,FSumSort,FOccAmountFor,FInitAmountFor' \
  "1,C01,O'Neil,销售普通发票,I'1,11,0,100.0000,70.0000" \
  "2,C01,O'Neil,预收单,A1,11,0,-40.0000,-40.0000" \
  "0,C01,O'Neil,合计(综合本位币),\"\",11,101,60.0000,30.0000")"

run_qledger Contract.GetGenInitLdg --db "$DB" --opt "ItemNoStart=1 or 1=1"
expect_status 1
echo ok
