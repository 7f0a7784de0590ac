#!/usr/bin/env bash
# qledger run NewLedger.GetTrendList prints per customer and period what became
# receivable and what was received, a range total per customer (year and
# period -1) and a total per period; an ItemClassID that is not a number fails.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01.001', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType, FInterestRate) values (1, 1, 3, 0, 'INV1', '2024-01-01', 2024, 1, 11, 1, 1, 1000, 1000, 1000, 1000, 1, 0, 0, 3.6)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType) values (2, 1, 5, 0, 'REC1', '2024-02-05', 2024, 2, 11, 1, 1, 300, 300, 0, 0, 1, 0, 0)" >/dev/null

run_qledger NewLedger.GetTrendList --db "$DB" --format csv --opt ReportType=1 --opt YearFrom=2024 --opt PeriodFrom=1 --opt YearTo=2024 --opt PeriodTo=2
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FYear,FPeriod,FDate,FRPAmountFor,FAmountFor,FNumber,FName,FItemID,FField1,FField2' \
  '-1,-1,1900-01-01,1000.0000,300.0000,01.001,O'\''Brien,11,"",""' \
  '2024,1,1900-01-01,1000.0000,0.0000,01.001,O'\''Brien,11,"",""' \
  '2024,2,1900-01-01,0.0000,300.0000,01.001,O'\''Brien,11,"",""' \
  '2024,1,1900-01-01,1000.0000,0.0000,zzzzzzz,合计,-999,"",""' \
  '2024,2,1900-01-01,0.0000,300.0000,zzzzzzz,合计,-999,"",""')"
run_qledger NewLedger.GetTrendList --db "$DB" --format csv --opt AnaType=7 --opt "ItemClassID=1) or (1=1"
expect_status 1
echo ok
