#!/usr/bin/env bash
# qledger sql: every rowset of a batch, in order, as CSV, JSON and a table.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
"$qledger" init --db "$dir/a.db" >/dev/null || fail "init"

batch="
create table #t (FID int, FName nvarchar(40), FAmount money, FRate decimal(28,10), FDate datetime, FOk bit)
insert into #t values (1, N'期初余额', 1234567.89, 0.5, '2005-03-31', 1)
insert into #t values (2, 'a,\"b\"', -0.1, 12, '2005-03-31 10:11:12', 0)
insert into #t values (3, '', null, null, null, null)
select FID, FName, FAmount, FRate, FDate, FOk from #t order by FID
update #t set FAmount = 0 where FID = 3
select count(*) as n from #t where FAmount = 0"

out=$("$qledger" sql --db "$dir/a.db" --format csv -e "$batch") || fail "csv run"
expected=$'FID,FName,FAmount,FRate,FDate,FOk\r
1,期初余额,1234567.8900,0.5000000000,2005-03-31,1\r
2,"a,""b""",-0.1000,12.0000000000,2005-03-31 10:11:12,0\r
3,"",,,,\r
\r
n\r
1\r'
[ "$out" = "$expected" ] || fail "csv: $(printf %q "$out")"

out=$("$qledger" sql --db "$dir/a.db" --format json -e "$batch") || fail "json run"
expected='[
  [
    {"FID": 1, "FName": "期初余额", "FAmount": 1234567.8900, "FRate": 0.5000000000, "FDate": "2005-03-31", "FOk": true},
    {"FID": 2, "FName": "a,\"b\"", "FAmount": -0.1000, "FRate": 12.0000000000, "FDate": "2005-03-31 10:11:12", "FOk": false},
    {"FID": 3, "FName": "", "FAmount": null, "FRate": null, "FDate": null, "FOk": null}
  ],
  [
    {"n": 1}
  ]
]'
[ "$out" = "$expected" ] || fail "json: $out"

# The table counts each Chinese character two columns wide.
out=$("$qledger" sql --db "$dir/a.db" --format table -e "
  select N'期初余额' as FName, 1 as FID union all select 'ab', 22 order by FID") || fail "table run"
expected='FName     FID
--------  ---
期初余额    1
ab         22
(2 rows)'
[ "$out" = "$expected" ] || fail "table: $out"

# The batch may come on standard input.
out=$(printf 'select 40 + 2 as answer' | "$qledger" sql --db "$dir/a.db" --format csv) || fail "stdin run"
[ "$out" = $'answer\r\n42\r' ] || fail "stdin: $(printf %q "$out")"

# A batch without rowsets prints nothing.
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "update t_Item set FName = 'x' where 0>1") || fail "no rowset"
[ -z "$out" ] || fail "output for a batch without rowsets: $out"

# --connect takes any connection string, ODBC included.
driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so
if [ -f "$driver" ]; then
  out=$("$qledger" sql --connect "Driver=$driver;Database=$dir/odbc.db" --format csv -e "select 7 as seven") ||
    fail "odbc run"
  [ "$out" = $'seven\r\n7\r' ] || fail "odbc: $(printf %q "$out")"
fi
exit 0
