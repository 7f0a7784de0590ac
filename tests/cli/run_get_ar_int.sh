#!/usr/bin/env bash
# qledger run NewLedger.GetARInt prints the interest an open invoice earned
# from its date: 100 days of 1000 at 3.6 per cent a year give 10.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType, FInterestRate) values (1, 1, 3, 0, 'INV1', '2024-01-01', 2024, 1, 11, 1, 1, 1000, 1000, 1000, 1000, 1, 0, 0, 3.6)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType) values (2, 1, 5, 0, 'REC1', '2024-02-05', 2024, 2, 11, 1, 1, 300, 300, 0, 0, 1, 0, 0)" >/dev/null

run_qledger NewLedger.GetARInt --db "$DB" --format csv --opt iBegDateType=2 --opt DateTo=2024-04-10
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FNumber,FName,FBillType,FBillNumber,FCurrency,FStartDate,FEndDate,FIntDays,FBase,FBaseFor,FInterestRate,FInt,FIntFor,FEmployeeNumber,FEmployeeName' \
  '01.001,O'\''Brien,销售发票,INV1,人民币,2024-01-01,2024-04-10,100,100000.0000,100000.0000,0.0001,10.0000,10.0000,"",""')"
echo ok
