#!/usr/bin/env bash
# qledger run NewLedger.GetGenInitLdg and NewLedger.GetSubInitLdg: the initial
# documents summed per contact and listed per document with subtotals. The
# summary keeps only the documents whose occurred amount lies in AmtMin..AmtMax
# unless QueryByAmt is False; both bounds default to 0, so a screen passes them.
. "$(dirname "$0")/run_common.inc"

columns="FInterID, FRP, FClassTypeID, FItemClassID, FComID, FDepID, FEmpID, FAccountID, FCurrencyID, FBillNo,
  FThisYear, FOccAmount, FOccAmountFor, FReceiveAmount, FReceiveAmountFor, FAmount, FAmountFor"
"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, 'C01', 'O''Neil', 1, 1)
insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (12, 1, 'C02', 'Zeta', 1, 1)
insert into t_rp_begdata ($columns) values (1, 1, 1000500, 1, 11, 0, 0, 0, 1, 'I''1', 1, 100, 100, 30, 30, 70, 70)
insert into t_rp_begdata ($columns) values (2, 1, 1000510, 1, 11, 0, 0, 0, 1, 'A1', 1, 40, 40, 0, 0, 40, 40)
insert into t_rp_begdata ($columns) values (3, 1, 1000500, 1, 12, 0, 0, 0, 1, 'I2', 1, 500, 500, 0, 0, 500, 500)" >/dev/null ||
  fail "fixture"

header='FNumber,ItemName,FItemClassID,FComID,FSumSort,FOccAmountFor,FMustReceiveAmountFor,FReceiveAmountFor,FInitAmountFor'
run_qledger NewLedger.GetGenInitLdg --db "$DB" --format csv
expect_status 0
expect_out "$(printf '%s\r' "$header")"

# The range applies to each document: the advance (-40) falls outside 50..100.
run_qledger NewLedger.GetGenInitLdg --db "$DB" --format csv --opt AmtMin=50 --opt AmtMax=100
expect_status 0
expect_out "$(printf '%s\r\n' "$header" \
  "C01,O'Neil,1,11,0,100.0000,100.0000,30.0000,70.0000" \
  '"",合计,0,0,101,100.0000,100.0000,30.0000,70.0000')"

run_qledger NewLedger.GetGenInitLdg --db "$DB" --format csv --opt QueryByAmt=False --opt SortBy=2
expect_status 0
expect_out "$(printf '%s\r\n' "$header" \
  "C01,O'Neil,1,11,0,60.0000,100.0000,70.0000,30.0000" \
  'C02,Zeta,1,12,0,500.0000,500.0000,0.0000,500.0000' \
  '"",合计,0,0,101,560.0000,600.0000,70.0000,530.0000')"

run_qledger NewLedger.GetSubInitLdg --db "$DB" --format csv \
  --columns FInterID,FNumber,ItemName,FBillType,FBillNo,FComID,FSumSort,FOccAmountFor,FInitAmountFor
expect_status 0
expect_out "$(printf '%s\r\n' 'FInterID,FNumber,ItemName,FBillType,FBillNo,FComID,FSumSort,FOccAmountFor,FInitAmountFor' \
  "2,C01,O'Neil,预收单,A1,11,0,-40.0000,-40.0000" \
  "1,C01,O'Neil,销售普通发票,I'1,11,0,100.0000,70.0000" \
  '0,"","",小计,"",11,101,60.0000,30.0000' \
  '3,C02,Zeta,销售普通发票,I2,12,0,500.0000,500.0000' \
  '0,"","",小计,"",12,101,500.0000,500.0000' \
  '0,"","",合计,"",999999,100,560.0000,530.0000')"

# A contact bound is a value, never SQL: no contact number is that text.
run_qledger NewLedger.GetGenInitLdg --db "$DB" --format csv --opt QueryByAmt=False --opt "ItemNoStart=Z' or '1'='1"
expect_status 0
expect_out "$(printf '%s\r' "$header")"
echo ok
