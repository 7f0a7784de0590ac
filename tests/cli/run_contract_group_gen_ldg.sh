#!/usr/bin/env bash
# qledger run Contract.GetGroupGenLdg consolidates the branches' general
# ledgers as NewLedger.GetGroupGenLdg does.
. "$(dirname "$0")/group_common.inc"

balance="insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 0, 0"
make_branch "$NORTH" Acme "$balance, 100, 10, 100, 10, 100, 10)"
make_branch "$ONEIL" Cedar "$balance, 40, 4, 40, 4, 40, 4)"

run_qledger Contract.GetGroupGenLdg --db "$DB" --format csv --opt SonCompanyInfo="$BRANCHES" \
  --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=1 --opt CurrencyID=0 \
  --opt FItemClassID=10 --columns FSonCompany,FPeriod,FExplanation,FMustRPAmount,FEndBalance
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FSonCompany,FPeriod,FExplanation,FMustRPAmount,FEndBalance' \
  'North,2024.1,期初余额,0.0000,0.0000' \
  'North,"",本期合计,100.0000,100.0000' \
  'North,"",本年累计,100.0000,0.0000' \
  "O'Neil,2024.1,期初余额,0.0000,0.0000" \
  "O'Neil,\"\",本期合计,40.0000,40.0000" \
  "O'Neil,\"\",本年累计,40.0000,0.0000")"
echo ok
