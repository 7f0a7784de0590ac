#!/usr/bin/env bash
# What a hostile caller tries on the command line gives a bounded, clean
# answer: a year far past the calendar, a NUL or an overflowing amount in the
# typed options, a password in a mistyped connection string, a database file
# that is missing or empty, a device or a memory database in its place, a
# batch that would never end. Nothing is created, nothing prints a password.
. "$(dirname "$0")/run_common.inc"

gen_ldg=(NewLedger.GetGenLdg --db "$DB" --opt iStartYear=2024 --opt iStartPeriod=5 --opt iEndPeriod=8
  --opt CurrencyID=0 --opt FItemClassID=0)
for year in 2147483647 2100 -1; do
  run_qledger "${gen_ldg[@]}" --opt iEndYear=$year
  [ "$STATUS" -eq 1 ] || fail "iEndYear=$year: exit $STATUS"
  [[ "$ERR" == *iEndYear*"$year"* ]] || fail "iEndYear=$year: $ERR"
done

printf '{"iStartYear": 2024, "iStartPeriod": 1, "iEndYear": 2024, "iEndPeriod": 1, "CurrencyID": 0, "FItemClassID": 0, "DepartmentNumber": "\\u0000x"}' >"$WORK/nul.json"
run_qledger NewLedger.GetGenLdg --db "$DB" --opts "$WORK/nul.json"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == *DepartmentNumber*NUL* ]] || fail "NUL: $STATUS $ERR"

printf '{"DateFrom": "2024-01-01", "DateTo": 1e300, "CustomerNumberFrom": "", "CustomerNumberTo": ""}' >"$WORK/date.json"
run_qledger NewLedger.GetContactStmt --db "$DB" --opts "$WORK/date.json"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == *DateTo* ]] || fail "overflowing date: $STATUS $ERR"

run_qledger NewLedger.GetGenLdg --dsn 'ConnectString={Provider=MSDASQL Password=S3cr3tPW14;Data Source=x};UserID=1;SubID=AR' \
  --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=1 --opt CurrencyID=0 --opt FItemClassID=0
[ "$STATUS" -eq 1 ] || fail "unsupported provider ran"
[[ "$ERR$OUT" != *S3cr3tPW14* ]] || fail "the password shows: $ERR"

"$QLEDGER" sql --connect 'Provider=MSDASQL Password=S3cr3tPW14;Data Source=x' -e 'select 1' >"$WORK/out" 2>"$WORK/err"
[ $? -eq 1 ] || fail "sql with an unsupported provider succeeded"
[ "$(cat "$WORK/err")" = "error: connection string: unsupported provider 'MSDASQL Password=***" ] ||
  fail "sql error was: $(cat "$WORK/err")"

run_qledger clsStmt.GetCur --dsn "ConnectString={Provider=SQLite;Data Source=$WORK/typo.db Password=S3cr3tPW14};UserID=1;SubID=AR"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == *"does not exist"* ]] || fail "missing file: $STATUS $ERR"
[[ "$ERR" != *S3cr3tPW14* ]] || fail "the password shows: $ERR"
: >"$WORK/empty.db"
run_qledger clsStmt.GetCur --dsn "ConnectString={Provider=SQLite;Data Source=$WORK/empty.db};UserID=1;SubID=AR"
[ "$STATUS" -eq 1 ] && [[ "$ERR" == *empty.db*empty* ]] || fail "empty file: $STATUS $ERR"
[ ! -s "$WORK/empty.db" ] || fail "the empty file was written to"
[ "$(ls "$WORK" | grep -c -i -e typo -e s3cr3t)" -eq 0 ] || fail "a file was created: $(ls "$WORK")"

# A device or a memory database is no database file: each is refused by name.
for source in /dev/null /dev/zero :memory:; do
  run_qledger clsStmt.GetCur --dsn "ConnectString={Provider=SQLite;Data Source=$source};UserID=1;SubID=AR"
  [ "$STATUS" -eq 1 ] && [[ "$ERR" == *"'$source'"* ]] || fail "$source: $STATUS $ERR"
done
"$QLEDGER" sql --db /dev/zero -e 'select 1' >"$WORK/out" 2>"$WORK/err"
[ $? -eq 1 ] && grep -q "'/dev/zero': not a regular file" "$WORK/err" || fail "sql on /dev/zero: $(cat "$WORK/err")"
# A batch that would run for hours ends at its timeout with the client's error.
rows="create table #n (n int)"
for i in $(seq 400); do rows+=" insert into #n (n) values ($i)"; done
start=$SECONDS
"$QLEDGER" sql --db "$DB" --timeout 1 \
  -e "$rows select count(*) from #n a, #n b, #n c where a.n + b.n <> c.n" >"$WORK/out" 2>"$WORK/err"
[ $? -eq 1 ] && [ "$(cat "$WORK/err")" = "error: Query timeout expired" ] || fail "timeout: $(cat "$WORK/err")"
[ $((SECONDS - start)) -lt 30 ] || fail "the timeout of 1 s took $((SECONDS - start)) s"
"$QLEDGER" sql --db "$DB" --timeout -1 -e 'select 1' >"$WORK/out" 2>&1 && fail "a negative timeout was taken"
echo ok
