#!/usr/bin/env bash
# qledger run NewLedger.GetGroupContactAge ages the open receivables of two
# branch databases into the buckets of the group's aging scheme, each branch's
# rows under its name.
. "$(dirname "$0")/group_common.inc"

invoice="insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FStatus, FIsInit, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (1, 1, 3, 0, 'INV1', 2024, 3, 11, 1, 0, 0, 1, 1, 0"
make_branch "$NORTH" Acme "$invoice, '2024-03-10', 100, 100, 100, 100)"
make_branch "$ONEIL" Cedar "$invoice, '2024-02-15', 40, 40, 40, 40)"

run_qledger NewLedger.GetGroupContactAge --db "$DB" --format csv --opt SonCompanyInfo="$BRANCHES" \
  --opt DateTo=2024-03-31 --opt bBillDate=true --unage 30 --columns FSonCompany,FName,FNumber,FSum,FTag,FAge2,FAge3,FUnAge1
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FSonCompany,FName,FNumber,FSum,FTag,FAge2,FAge3,FUnAge1' \
  'North,Acme,01,100.0000,"",100.0000,0.0000,0.0000' \
  'North,占总额(%),"",100.0000,总计,100.0000,0.0000,0.0000' \
  "O'Neil,Cedar,01,40.0000,\"\",0.0000,40.0000,0.0000" \
  "O'Neil,占总额(%),\"\",100.0000,总计,0.0000,100.0000,0.0000")"

# An entry without a descriptor fails the call; the table it made is gone.
run_qledger NewLedger.GetGroupContactAge --db "$DB" --opt SonCompanyInfo="$BRANCHES&&" \
  --opt DateTo=2024-03-31 --unage 30
expect_status 1
expect_err 'error 0x800A0009 (qomarLedger.NewLeder.GetGroupContactAge): branch 3 of SonCompanyInfo has no database descriptor (an entry is name||descriptor)'
run_qledger NewLedger.GetGroupContactAge --db "$DB" --format csv --opt SonCompanyInfo="$BRANCHES" \
  --opt DateTo=2024-03-31 --opt bBillDate=true --unage 30 --columns FSonCompany,FSum
expect_status 0
echo ok
