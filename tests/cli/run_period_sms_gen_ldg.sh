#!/usr/bin/env bash
# qledger run CRPDataLdg.GetSMSGenLdg prints the closing balance of a contact
# per currency at one period, and refuses a period that is not one.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Brien', 1, 1)
insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 500, 500, 500, 500)" >/dev/null

run_qledger CRPDataLdg.GetSMSGenLdg --db "$DB" --format csv --opt FEndPeriod=202401 --opt FItemNumber=01
expect_status 0
expect_out "$(printf '%s\r\n' 'FItemNumber,FItemName,FCurrencyName,FEndBalanceFor' "01,O'Brien,人民币,500.0000")"

run_qledger CRPDataLdg.GetSMSGenLdg --db "$DB" --opt FEndPeriod=202400 --opt FItemNumber=01
expect_status 1
expect_err "error 0x80070057 (QomArLedger.NewContract.GetSMSGenLdg): 查询期间非法！"
echo ok
