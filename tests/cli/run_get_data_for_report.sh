#!/usr/bin/env bash
# qledger run NewLedger.GetDataForReport prints one figure of the register; an
# unknown bill type fails instead of answering the figure of every kind.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType, FInterestRate) values (1, 1, 3, 0, 'INV1', '2024-01-01', 2024, 1, 11, 1, 1, 1000, 1000, 1000, 1000, 1, 0, 0, 3.6)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType) values (2, 1, 5, 0, 'REC1', '2024-02-05', 2024, 2, 11, 1, 1, 300, 300, 0, 0, 1, 0, 0)" >/dev/null

"$QLEDGER" sql --db "$DB" -e "update t_RP_Contact set FIsBad=0" >/dev/null

# The closing balance of period 2: the invoice less the receipt.
run_qledger NewLedger.GetDataForReport --db "$DB" --format csv --opt ARP=True --opt DataType=endb --opt Year=2024 --opt StartPeriod=1 --opt EndPeriod=2
expect_status 0
expect_out '700.0000'
run_qledger NewLedger.GetDataForReport --db "$DB" --format csv --opt ARP=True --opt DataType=endb --opt Year=2024 --opt StartPeriod=1 --opt EndPeriod=2 --opt BillType=foo
expect_status 1
echo ok
