#!/usr/bin/env bash
# qledger run NewLedger.GetGroupGenLdg consolidates the general ledgers of two
# branch databases in the group's database: each branch's rows under its name,
# and with item class 10 one line per branch and period row.
. "$(dirname "$0")/group_common.inc"

balance="insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FBeginBalanceFor, FDebit, FDebitFor, FYtdDebit, FYtdDebitFor, FEndBalance, FEndBalanceFor) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 0, 0"
make_branch "$NORTH" Acme "$balance, 100, 10, 100, 10, 100, 10)"
make_branch "$ONEIL" Cedar "$balance, 40, 4, 40, 4, 40, 4)"

run_contact_lines() {
  run_qledger NewLedger.GetGroupGenLdg --db "$DB" --format csv --opt SonCompanyInfo="$BRANCHES" \
    --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=1 --opt CurrencyID=0 \
    --opt FItemClassID=1 --columns FSonCompany,FPeriod,FNumber,FName,FExplanation,FMustRPAmount,FEndBalanceFor
}
contact_lines="$(printf '%s\r\n' \
  'FSonCompany,FPeriod,FNumber,FName,FExplanation,FMustRPAmount,FEndBalanceFor' \
  'North,2024.1,01,Acme,期初余额,0.0000,0.0000' \
  'North,"",01,Acme,本期合计,100.0000,10.0000' \
  'North,"",01,Acme,本年累计,100.0000,0.0000' \
  "O'Neil,2024.1,01,Cedar,期初余额,0.0000,0.0000" \
  "O'Neil,\"\",01,Cedar,本期合计,40.0000,4.0000" \
  "O'Neil,\"\",01,Cedar,本年累计,40.0000,0.0000")"
run_contact_lines
expect_status 0
expect_out "$contact_lines"

run_qledger NewLedger.GetGroupGenLdg --db "$DB" --format csv --opt SonCompanyInfo="$BRANCHES" \
  --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=2 --opt CurrencyID=0 \
  --opt FItemClassID=10 --columns FSonCompany,FPeriod,FExplanation,FMustRPAmount,FEndBalance
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FSonCompany,FPeriod,FExplanation,FMustRPAmount,FEndBalance' \
  'North,2024.1,期初余额,0.0000,0.0000' \
  'North,"",本期合计,100.0000,100.0000' \
  'North,"",本年累计,100.0000,0.0000' \
  'North,2024.2,期初余额,0.0000,100.0000' \
  'North,"",本期合计,0.0000,100.0000' \
  'North,"",本年累计,100.0000,0.0000' \
  "O'Neil,2024.1,期初余额,0.0000,0.0000" \
  "O'Neil,\"\",本期合计,40.0000,40.0000" \
  "O'Neil,\"\",本年累计,40.0000,0.0000" \
  "O'Neil,2024.2,期初余额,0.0000,40.0000" \
  "O'Neil,\"\",本期合计,0.0000,40.0000" \
  "O'Neil,\"\",本年累计,40.0000,0.0000")"

# A table left behind by a run of an earlier version that died is replaced: the run gives its own rows and
# leaves no table.
"$QLEDGER" sql --db "$DB" -e "create table tmpArGroupGenLdg (FSonCompany varchar(255))
insert into tmpArGroupGenLdg values ('left over')" >/dev/null
run_contact_lines
expect_status 0
expect_out "$contact_lines"
"$QLEDGER" sql --db "$DB" -e "select count(*) from tmpArGroupGenLdg" >/dev/null 2>&1 && fail "the work table was left behind"
echo ok
