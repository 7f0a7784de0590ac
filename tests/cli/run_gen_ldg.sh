#!/usr/bin/env bash
# qledger run NewLedger.GetGenLdg prints the general ledger: a contact's
# balance row, the fill of the next period, and a checked document after the
# current period merged into its period; a name with a quote stays as it is.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 50, 100, 10, 100, 10, 600, 60)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (1, 1, 3, 0, 'INV1', '2024-03-05', 2024, 3, 11, 1, 0, 0, 1, 40, 4, 40, 4, 1, 0)" >/dev/null

run_qledger NewLedger.GetGenLdg --db "$DB" --format csv --opt iStartYear=2024 --opt iStartPeriod=1 \
  --opt iEndYear=2024 --opt iEndPeriod=3 --opt CurrencyID=0 --opt FItemClassID=0
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FSonCompany,FLngYear,FLngPeriod,FCustomer,FPeriod,FNumber,FName,FExplanation,FMustRPAmount,FMustRPAmountFor,FRPAmount,FRPAmountFor,FEndBalance,FEndBalanceFor,FDispRPAmtFor,FDispAmtFor,FDispEndBal' \
  "\"\",2024,1,11,2024.1,01.001,O'Brien,期初余额,0.0000,0.0000,0.0000,0.0000,500.0000,50.0000,,," \
  "\"\",2024,1,11,\"\",01.001,O'Brien,本期合计,100.0000,10.0000,0.0000,0.0000,600.0000,60.0000,,," \
  "\"\",2024,1,11,\"\",01.001,O'Brien,本年累计,100.0000,10.0000,0.0000,0.0000,0.0000,0.0000,,," \
  "\"\",2024,2,11,2024.2,01.001,O'Brien,期初余额,0.0000,0.0000,0.0000,0.0000,600.0000,60.0000,,," \
  "\"\",2024,2,11,\"\",01.001,O'Brien,本期合计,0.0000,0.0000,0.0000,0.0000,600.0000,60.0000,,," \
  "\"\",2024,2,11,\"\",01.001,O'Brien,本年累计,100.0000,10.0000,0.0000,0.0000,0.0000,0.0000,,," \
  "\"\",2024,3,11,2024.3,01.001,O'Brien,期初余额,0.0000,0.0000,0.0000,0.0000,600.0000,60.0000,,," \
  "\"\",2024,3,11,\"\",01.001,O'Brien,本期合计,40.0000,4.0000,0.0000,0.0000,640.0000,64.0000,,," \
  "\"\",2024,3,11,\"\",01.001,O'Brien,本年累计,140.0000,14.0000,0.0000,0.0000,0.0000,0.0000,,,")"
echo ok
