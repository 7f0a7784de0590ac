#!/usr/bin/env bash
# qledger run NewLedger.GetDataForReport2 answers a batch of questions given as
# JSON rows; a row with an unknown bill type gets the error text and 1000.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType, FInterestRate) values (1, 1, 3, 0, 'INV1', '2024-01-01', 2024, 1, 11, 1, 1, 1000, 1000, 1000, 1000, 1, 0, 0, 3.6)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType) values (2, 1, 5, 0, 'REC1', '2024-02-05', 2024, 2, 11, 1, 1, 300, 300, 0, 0, 1, 0, 0)" >/dev/null

run_qledger NewLedger.GetDataForReport2 --db "$DB" --format csv --arg 'Params=[[{"ARP":true,"DataType":"debi","Year":2024,"StartPeriod":1,"EndPeriod":2}],[{"ARP":true,"DataType":"debi","Year":2024,"StartPeriod":1,"EndPeriod":2,"BillType":"foo"}]]' 
expect_status 0
expect_out "$(printf '%s\r\n' \
  '0,1,2' \
  'Dictionary,1000.0000,0' \
  'Dictionary,#请选者正确的单据类型,1000')"
echo ok
