#!/usr/bin/env bash
# qledger run clsBillAgaAna.GetGroupContactAge consolidates the branches' aging
# on the connection qledger opens to the group's database (--db).
. "$(dirname "$0")/group_common.inc"

invoice="insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FStatus, FIsInit, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (1, 1, 3, 0, 'INV1', 2024, 3, 11, 1, 0, 0, 1, 1, 0"
make_branch "$NORTH" Acme "$invoice, '2024-03-10', 100, 100, 100, 100)"
make_branch "$ONEIL" Cedar "$invoice, '2024-02-15', 40, 40, 40, 40)"

run_qledger clsBillAgaAna.GetGroupContactAge --db "$DB" --format csv --opt SonCompanyInfo="$BRANCHES" \
  --opt DateTo=2024-03-31 --opt bBillDate=true --unage 30 --columns FSonCompany,FName,FSum,FAge2,FAge3
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FSonCompany,FName,FSum,FAge2,FAge3' \
  'North,Acme,100.0000,100.0000,0.0000' \
  'North,占总额(%),100.0000,100.0000,0.0000' \
  "O'Neil,Cedar,40.0000,0.0000,40.0000" \
  "O'Neil,占总额(%),100.0000,0.0000,100.0000")"
echo ok
