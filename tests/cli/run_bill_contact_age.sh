#!/usr/bin/env bash
# qledger run clsBillAgaAna.GetContactAge ages the open receivables of a document
# window by customer with the default scheme's two lists; the shares are rounded
# and complete 100. A call that fails answers Nothing to its callers, and the
# command line reports the error it kept: on standard error, exit code 1.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'O''Brien', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType, FIsBad) values (1, 1, 3, 0, 'INV1', '2024-02-10', 2024, 2, 11, 1, 0, 0, 1, 200, 200, 200, 200, 1, 0, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FInvoiceType, FIsBad) values (2, 1, 3, 0, 'INV2', '2024-03-20', 2024, 3, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0, 0, 0)" >/dev/null

run_qledger clsBillAgaAna.GetContactAge --db "$DB" --format csv --opt DateFrom=2024-01-01 --opt DateTo=2024-03-31 \
  --opt DateAga=2024-03-31 --opt OptFincDate=false --opt OptBillDate=true \
  --columns FCustomerName,FCustomerNumber,FSum,FCustID,FSumSort,FAmountDecimal,FAge2,FAge3
expect_status 0
expect_out "$(printf '%s\r\n' \
  'FCustomerName,FCustomerNumber,FSum,FCustID,FSumSort,FAmountDecimal,FAge2,FAge3' \
  "O'Brien,01,300.0000,11,0,2,100.0000,200.0000" \
  '占总额(%),"",100.0000,0,103,2,33.3300,66.6700')"

# A date that is none is refused before the call, naming the option.
run_qledger clsBillAgaAna.GetContactAge --db "$DB" --opt DateFrom=2024-01-01 --opt DateTo=2024-03-31 \
  --opt DateAga=2024-02-30
expect_status 1
[ -z "$OUT" ] || fail "DateAga=2024-02-30 printed: $OUT"
[[ "$ERR" == *"option DateAga"*"2024-02-30"* ]] || fail "DateAga=2024-02-30: stderr was: $ERR"

# An aging scheme the books do not have fails the call, which keeps its error.
run_qledger clsBillAgaAna.GetContactAge --db "$DB" --opt DateFrom=2024-01-01 --opt DateTo=2024-03-31 \
  --opt DateAga=2024-03-31 --opt OptFincDate=false --opt "ProjectName=no such scheme"
expect_status 1
[ -z "$OUT" ] || fail "ProjectName printed: $OUT"
[[ "$ERR" == "error 0x"* ]] || fail "ProjectName: stderr was: $ERR"
echo ok
