#!/usr/bin/env bash
# qledger run NewLedger.GetUnCkeckInit: the method reads the data source of an
# earlier call; the descriptor of --db stands in for it. Unchecked documents
# before the period are summed, checked ones left out.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_RP_Contact (FID, FRP, FType, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus) values (1, 1, 3, 2024, 1, 11, 0, 0, 1, 100, 1000, 100, 1000, 0)
insert into t_RP_Contact (FID, FRP, FType, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus) values (2, 1, 5, 2024, 1, 11, 0, 0, 1, 40, 400, 40, 400, 0)
insert into t_RP_Contact (FID, FRP, FType, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus) values (3, 1, 3, 2024, 1, 11, 0, 0, 1, 900, 900, 900, 900, 1)" >/dev/null

args=(--arg mMustAmount=0 --arg mMustAmountFor=0 --arg mRPAmount=0 --arg mRPAmountFor=0 --arg iBillType=2
  --arg CustomerID=11 --arg DepartmentID=0 --arg DepartmentNumber= --arg EmployeeID=0 --arg CurrencyID=0
  --arg iYear=2024 --arg iPeriod=2 --arg arp=True --arg bFlag=True)
run_qledger NewLedger.GetUnCkeckInit --db "$DB" --format csv "${args[@]}"
expect_status 0
expect_out "$(printf '[mMustAmount]\n100.0000\n\n[mMustAmountFor]\n1000.0000\n\n[mRPAmount]\n40.0000\n\n[mRPAmountFor]\n400.0000')"

run_qledger NewLedger.GetUnCkeckInit --dsn "ConnectString={Provider=SQLite;Data Source=$DB};UserID=1;SubID=AR" \
  --format csv "${args[@]}"
expect_status 0
[[ "$OUT" == *$'[mRPAmountFor]\n400.0000'* ]] || fail "--dsn gave: $OUT"
echo ok
