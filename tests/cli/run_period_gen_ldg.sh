#!/usr/bin/env bash
# qledger run CRPDataLdg.GetGenLdg prints the period general ledger: one row per
# contact and period with its opening, movement, year-to-date and closing
# amounts, then the total of each period; a contact name with a quote stays as it is.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Brien', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 500, 500, 500)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType) values (1, 1, 3, 0, 'INV''1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0, 1)" >/dev/null

run_qledger CRPDataLdg.GetGenLdg --db "$DB" --format csv --opt intStartYear=2024 --opt intStartPeriod=1 \
  --opt intEndYear=2024 --opt intEndPeriod=2 \
  --columns FPeriod,FNumber,FName,FBegAmount,FMustRPAmount,FRPAmount,FEndBalance,FYearMustRPAmount,FSumSort
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FPeriod,FNumber,FName,FBegAmount,FMustRPAmount,FRPAmount,FEndBalance,FYearMustRPAmount,FSumSort' \
  "2024.1,01,O'Brien,500.0000,0.0000,0.0000,500.0000,0.0000,0" \
  "2024.2,01,O'Brien,500.0000,100.0000,0.0000,600.0000,100.0000,0" \
  '2024.1,,合计,500.0000,0.0000,0.0000,500.0000,0.0000,101' \
  '2024.2,,合计,500.0000,100.0000,0.0000,600.0000,100.0000,101')"
echo ok
