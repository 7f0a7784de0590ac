#!/usr/bin/env bash
# qledger sql --file: a script's batches split at GO lines as sqlcmd splits
# them (any case, a repeat count), run in order until one fails.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$qledger" init --db "$dir/a.db" --year 2024 >/dev/null || fail "init"

# A view must be alone in its batch: it runs only when the GO lines split the script.
cat >"$dir/ok.sql" <<'EOF'
create table n (x int)
go
create view v as select count(*) c from n
  Go
insert into n values (1)
GO 3
select c from v
GO
-- GO inside a line is text
select 'GO' as g
EOF
out=$("$qledger" sql --db "$dir/a.db" --format csv --file "$dir/ok.sql") || fail "the script failed: $out"
[ "$out" = $'c\r\n3\r\n\r\ng\r\nGO\r' ] || fail "output: $(printf %q "$out")"

# The first failing batch stops the script: the one before it ran, the one after it did not.
cat >"$dir/bad.sql" <<'EOF'
insert into n values (10)
GO
insert into missing_table values (1)
select 'after the error, same batch' as s
GO
insert into n values (20)
EOF
if "$qledger" sql --db "$dir/a.db" --format csv --file "$dir/bad.sql" >"$dir/out" 2>"$dir/err"; then
  fail "a failing script exited 0"
fi
grep -q "batch 2 of 3 in $dir/bad.sql failed" "$dir/err" || fail "stderr: $(cat "$dir/err")"
grep -q "^error 208: Invalid object name 'missing_table'" "$dir/err" || fail "stderr: $(cat "$dir/err")"
grep -q "after the error, same batch" "$dir/out" || fail "the failed batch's other statements did not run"
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "select sum(x) s from n")
[ "$out" = $'s\r\n13\r' ] || fail "batches before or after the failure: $(printf %q "$out")"

# A GO count of 0 is refused before anything runs; -e and --file exclude each other.
printf 'insert into n values (100)\nGO 0\n' >"$dir/zero.sql"
if "$qledger" sql --db "$dir/a.db" --file "$dir/zero.sql" 2>"$dir/err"; then fail "GO 0 accepted"; fi
grep -q "GO takes a count" "$dir/err" || fail "stderr: $(cat "$dir/err")"
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "select sum(x) s from n")
[ "$out" = $'s\r\n13\r' ] || fail "GO 0 ran a batch: $(printf %q "$out")"
if "$qledger" sql --db "$dir/a.db" -e "select 1" --file "$dir/ok.sql" 2>/dev/null; then fail "-e with --file"; fi
if "$qledger" sql --db "$dir/a.db" --file "$dir/none.sql" 2>"$dir/err"; then fail "a missing script"; fi
grep -q "cannot read $dir/none.sql" "$dir/err" || fail "stderr: $(cat "$dir/err")"
exit 0
