#!/usr/bin/env bash
# qledger run CRPDataLdg.GetSubLdg prints the period subsidiary ledger of one
# contact: the opening row, each document with the running balance, the period
# total and the year to date.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Brien', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 500, 500, 500)
insert into ICSale (FInterID, FBillNo, FDate, FFincDate, FYear, FPeriod, FTranType, FClassTypeID, FCustID, FDeptID, FEmpID, FCurrencyID, FExchangeRate, FSaleStyle, FArApStatus, FCancellation, FSubSystemID, FItemClassID) values (1, 'INV''1', '2024-02-05', '2024-02-05', 2024, 2, 80, 1000000, 11, 0, 0, 1, 1, 0, 1, 0, 0, 1)
insert into ICSaleEntry (FInterID, FEntryID, FQty, FAmount, FAmountIncludeTax, FStdAmount, FStdAmountIncludeTax) values (1, 1, 1, 100, 100, 100, 100)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceID, FInvoiceType) values (1, 1, 3, 0, 'INV''1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0, 1, 1)" >/dev/null

run_qledger CRPDataLdg.GetSubLdg --db "$DB" --format csv --opt intStartYear=2024 --opt intStartPeriod=1 \
  --opt intEndYear=2024 --opt intEndPeriod=2 --opt sItemNoStart=01 --opt cmbBillType0=5 \
  --columns RowNum,FYear,FPeriod,FNumber,FExplanation,FMustRPAmount,FRPAmount,FEndBalance,FSumSort
expect_status 0
expect_out "$(printf '%s\r\n' \
  'RowNum,FYear,FPeriod,FNumber,FExplanation,FMustRPAmount,FRPAmount,FEndBalance,FSumSort' \
  '2,2024,0,"",期初余额,0.0000,0.0000,500.0000,100' \
  "3,2024,2,INV'1,,100.0000,0.0000,600.0000,0" \
  '4,2024,2,"",本期合计,100.0000,0.0000,0.0000,101' \
  '5,2024,2,"",本年累计,100.0000,0.0000,0.0000,103')"

run_qledger CRPDataLdg.GetSubLdg --db "$DB" --opt intStartYear=2024 --opt intStartPeriod=1 \
  --opt intEndYear=2024 --opt intEndPeriod=2 --opt cmbBillType0=9
expect_status 1
[[ "$ERR" == *cmbBillType0* ]] || fail "the error must name the option: $ERR"
echo ok
