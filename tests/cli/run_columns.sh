#!/usr/bin/env bash
# qledger run --columns prints only the named fields of a recordset, in the order
# named, and refuses a field the result does not have.
. "$(dirname "$0")/run_common.inc"

run_qledger clsStmt.GetCur --db "$DB" --format csv --columns FName,fcurrencyid
expect_status 0
expect_out "$(printf 'FName,FCurrencyID\r\n人民币,1\r')"

run_qledger clsStmt.GetCur --db "$DB" --columns FCurrencyID,FNoSuchField
[ "$STATUS" -ne 0 ] || fail "an unknown field must fail"
[[ "$ERR" == *FNoSuchField* ]] || fail "the error must name the field: $ERR"
echo ok
