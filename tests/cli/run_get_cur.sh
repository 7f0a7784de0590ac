#!/usr/bin/env bash
# qledger run clsStmt.GetCur lists the currencies of a new database in every
# output format; --trace-sql shows each batch the call ran.
. "$(dirname "$0")/run_common.inc"

"$QLEDGER" sql --db "$DB" -e "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (2, 'USD', 'US dollar', 2)
insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (0, 'ALL', 'All', 2)" >/dev/null

run_qledger clsStmt.GetCur --db "$DB" --format csv
expect_status 0
expect_out "$(printf 'FCurrencyID,FNumber,FName,FScale,FExchangeRate,FOperator\r\n1,RMB,人民币,2,1,*\r\n2,USD,US dollar,2,,\r')"

run_qledger clsStmt.GetCur --db "$DB" --format json --trace-sql "$WORK/trace.sql"
expect_status 0
[[ "$OUT" == *'"FNumber": "USD"'* ]] || fail "json lacks USD: $OUT"
expect_out "$(cat <<'JSON'
[
  [
    {"FCurrencyID": 1, "FNumber": "RMB", "FName": "人民币", "FScale": 2, "FExchangeRate": 1, "FOperator": "*"},
    {"FCurrencyID": 2, "FNumber": "USD", "FName": "US dollar", "FScale": 2, "FExchangeRate": null, "FOperator": null}
  ]
]
JSON
)"
[ "$(cat "$WORK/trace.sql")" = "SET TRANSACTION ISOLATION LEVEL READ UnCOMMITTED
-- end of batch
select * from t_currency  where FCurrencyID>0 order by FCurrencyID
-- end of batch" ] || fail "trace was: $(cat "$WORK/trace.sql")"

run_qledger clsStmt.GetCur --db "$WORK/missing.db"
[ "$STATUS" -ne 0 ] || fail "a missing database file must fail"
run_qledger clsStmt.NoSuchMethod --db "$DB"
[ "$STATUS" -ne 0 ] || fail "an unknown method must fail"
echo ok
