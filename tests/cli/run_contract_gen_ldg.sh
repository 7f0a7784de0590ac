#!/usr/bin/env bash
# qledger run Contract.GetGenLdg prints the contract general ledger: the
# balance row carried into the next period, a later bill folded into it, and
# a customer name with a quote kept as it is.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Neil', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 500, 500, 500)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FStatus, FIsInit, FInvoiceType) values (1, 1, 1, 0, 'AR1', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 1, 0, 0)" >/dev/null

run_qledger Contract.GetGenLdg --db "$DB" --format csv --opt intStartYear=2024 --opt intStartPeriod=1 \
  --opt intEndYear=2024 --opt intEndPeriod=2 --opt CurrencyID=0 --opt FItemClassID=1
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FSonCompany,FLngYear,FLngPeriod,FCustomer,FPeriod,FNumber,FName,FExplanation,FBegAmount,FBegAmountFor,FMustRPAmount,FMustRPAmountFor,FRPAmount,FRPAmountFor,FYearMustRPAmount,FYearMustRPAmountFor,FYearRPAmount,FYearRPAmountFor,FEndBalance,FEndBalanceFor,FDispRPAmtFor,FDispAmtFor,FDispEndBal,FSumSort,FAmountDecimal' \
  "\"\",2024,1,11,2024.1,01,O'Neil,期初余额,500.0000,500.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,500.0000,500.0000,1,0.0000,0.0000,0,2" \
  "\"\",2024,2,11,2024.2,01,O'Neil,\"\",500.0000,500.0000,100.0000,100.0000,0.0000,0.0000,100.0000,100.0000,0.0000,0.0000,600.0000,600.0000,1,0.0000,0.0000,0,2")"

run_qledger Contract.GetGenLdg --db "$DB" --opt intStartYear=2024 --opt intStartPeriod=1 \
  --opt intEndYear=2024 --opt intEndPeriod=2 --opt CurrencyID=0 --opt FItemClassID=1 --opt chkGroupBy=1 \
  --opt "Level0=1;drop table t_Item" --opt Level1=1
expect_status 1
echo ok
