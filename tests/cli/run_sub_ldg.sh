#!/usr/bin/env bash
# qledger run NewLedger.GetSubLdg prints the subsidiary ledger of one customer:
# the opening row, the documents with their running balance, and the period
# and year-to-date rows; a document number with a quote stays as it is.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 500, 500, 500)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (1, 1, 3, 0, 'INV''1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (2, 1, 5, 0, 'REC1', '2024-03-01', 2024, 3, 11, 1, 0, 0, 1, 30, 30, 0, 0, 1, 0)" >/dev/null

run_qledger NewLedger.GetSubLdg --db "$DB" --format csv --opt iStartYear=2024 --opt iStartPeriod=2 \
  --opt iEndYear=2024 --opt iEndPeriod=3 --opt CustomerID=11
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FDate,FFincDate,FBillType,FNumber,FSubBillType,FExplanation,FContractNo,FMustRPAmount,FMustRPAmountFor,FRPAmount,FRPAmountFor,FDiscountAmount,FDiscountAmountFor,FEndBalance,FEndBalanceFor,FBillID,FType,FPre,FImport,FVoucherNo,FICs' \
  ',,"","",,期初余额,"",0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,500.0000,500.0000,0,0,0,0,"",' \
  "2024-02-05,,销售发票,INV'1,\"\",\"\",\"\",100.0000,100.0000,0.0000,0.0000,0.0000,0.0000,600.0000,600.0000,0,3,0,0,\"\"," \
  ',,,,,本期合计,,100.0000,100.0000,0.0000,0.0000,0.0000,0.0000,,,,,,,,' \
  ',,,,,本年累计,,100.0000,100.0000,0.0000,0.0000,0.0000,0.0000,,,,,,,,' \
  '2024-03-01,,收款单,REC1,"","","",0.0000,0.0000,30.0000,30.0000,0.0000,0.0000,570.0000,570.0000,0,5,0,0,"",' \
  ',,,,,本期合计,,0.0000,0.0000,30.0000,30.0000,0.0000,0.0000,570.0000,570.0000,,,,,,' \
  ',,,,,本年累计,,100.0000,100.0000,30.0000,30.0000,0.0000,0.0000,,,,,,,,')"
echo ok
