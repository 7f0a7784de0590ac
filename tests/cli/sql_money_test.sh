#!/usr/bin/env bash
# qledger sql: money and decimals exact to the last digit over their whole
# range, in every output format, and 8115 past the limits of a type.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
"$qledger" init --db "$dir/a.db" >/dev/null || fail "init"

# Each row: a batch, and the CSV it must print (rows joined by '|'). Money
# plus a decimal is a decimal, wide enough for one unit past the money limit.
cases=(
  "create table #m (a money) insert into #m values (12345678901234.5678) select a from #m"
  "a|12345678901234.5678"
  "create table #m (a money) insert into #m values (922337203685477.5807) insert into #m values (-922337203685477.5808) select a from #m order by a"
  "a|-922337203685477.5808|922337203685477.5807"
  "select sum(a) as s from (select cast(400000000000000.0001 as money) as a union all select cast(300000000000000.0002 as money)) t"
  "s|700000000000000.0003"
  "create table #d (d decimal(28,10)) insert into #d values (123456789012345678.0123456789) select d from #d"
  "d|123456789012345678.0123456789"
  "select cast(922337203685477 as money) as a, cast(12.34 as decimal(3,1)) as d"
  "a,d|922337203685477.0000,12.3"
  "select cast(100 as money) / 3 as q, cast(100 as money) * 1.5 as p, cast(100 as money) * 3 as r"
  "q,p,r|33.3333,150.00000,300.0000"
  "select cast(922337203685477.5807 as money) + 0.0001 as s"
  "s|922337203685477.5808"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  out=$("$qledger" sql --db "$dir/a.db" --format csv -e "${cases[i]}") || fail "run: ${cases[i]}"
  got=$(printf '%s' "$out" | tr -d '\r' | paste -sd '|')
  [ "$got" = "${cases[i + 1]}" ] || fail "${cases[i]}: got $got, expected ${cases[i + 1]}"
done

# JSON and the table keep every digit too.
batch="select cast(-922337203685477.5808 as money) as a, cast(-0.0000000001 as decimal(28,10)) as d"
out=$("$qledger" sql --db "$dir/a.db" --format json -e "$batch") || fail "json run"
expected='[
  [
    {"a": -922337203685477.5808, "d": -0.0000000001}
  ]
]'
[ "$out" = "$expected" ] || fail "json: $out"
out=$("$qledger" sql --db "$dir/a.db" --format table -e "$batch") || fail "table run"
expected='                    a              d
---------------------  -------------
-922337203685477.5808  -0.0000000001
(1 row)'
[ "$out" = "$expected" ] || fail "table: $out"

# Past a type's limit: error 8115, and the statement is not applied.
for batch in \
  "select cast(922337203685478 as money)" \
  "select cast(123 as decimal(3,1))" \
  "create table #m (a money) insert into #m values (922337203685477.5808)" \
  "select cast(922337203685477.5807 as money) + cast(0.0001 as money)" \
  "select sum(a) from (select cast(922337203685477 as money) as a union all select 1) t"; do
  out=$("$qledger" sql --db "$dir/a.db" -e "$batch" 2>&1) && fail "no error: $batch"
  [[ "$out" == *"error 8115"* ]] || fail "$batch: $out"
done
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "
  create table t_Limit (a money)
  insert into t_Limit values (922337203685477)
  update t_Limit set a = a * 2" 2>&1) && fail "no error from the update"
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "select a from t_Limit") || fail "read back"
[ "$(printf '%s' "$out" | tr -d '\r' | paste -sd '|')" = "a|922337203685477.0000" ] || fail "update applied: $out"
exit 0
