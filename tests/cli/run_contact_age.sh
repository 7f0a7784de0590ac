#!/usr/bin/env bash
# qledger run NewLedger.GetContactAge ages the open receivables by customer and by
# document, with the not-due groups of --unage and the default aging scheme; a
# customer name with a quote stays as it is.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (1, 1, 3, 0, 'INV1', '2024-02-10', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (2, 1, 3, 0, 'INV2', '2024-03-20', 2024, 3, 11, 1, 0, 0, 1, 50, 50, 50, 50, 1, 0)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (1, '2024-03-11', 100, 100, 100, 100)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (2, '2024-04-19', 50, 50, 50, 50)" >/dev/null

run_qledger NewLedger.GetContactAge --db "$DB" --format csv --opt DateTo=2024-03-31 --unage 30,60 \
  --columns FName,FNumber,FSum,FTag,FAge2,FUnAge1,FAgeToday
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FName,FNumber,FSum,FTag,FAge2,FUnAge1,FAgeToday' \
  "O'Brien,01,150.0000,\"\",100.0000,50.0000,0.0000" \
  '占总额(%),"",100.0000,总计,66.6667,33.3333,0.0000')"

run_qledger NewLedger.GetContactAge --db "$DB" --format csv --opt DateTo=2024-03-31 --unage 30,60 \
  --opt bAnaByCustomer=false --columns FName,FNumber,FCustomerName,FSum,FTag,FAge2,FUnAge1
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FName,FNumber,FCustomerName,FSum,FTag,FAge2,FUnAge1' \
  "销售发票,INV1,O'Brien,100.0000,\"\",100.0000,0.0000" \
  "销售发票,INV2,O'Brien,50.0000,\"\",0.0000,50.0000" \
  '"","",小计,150.0000,客户小计,100.0000,50.0000' \
  '"","",合计,150.0000,合计,100.0000,50.0000' \
  '"","",占总额(%),100.0000,总计,66.6667,33.3333')"
echo ok
