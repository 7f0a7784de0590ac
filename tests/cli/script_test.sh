#!/usr/bin/env bash
# qledger init --script and demo --script: the T-SQL script, run through
# `qledger sql --file` into an empty database, makes the same database as
# init --db and demo --db, table by table and row by row.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# An empty database: a file without tables (the engine opens no empty file).
empty_database() { python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("create table x (a)"); c.execute("drop table x"); c.commit()' "$1"; }

# Every table of the schema, read from the script's DDL.
tables() { grep -io '^create table [A-Za-z0-9_]*' "$1" | awk '{print $3}'; }

# Compares every table of two databases row by row.
same_tables() {
  local script=$1 a=$2 b=$3 selects=""
  for t in $(tables "$script"); do selects+="select '$t' as table_name"$'\n'"select * from $t"$'\n'; done
  [ "$(tables "$script" | wc -l)" -gt 40 ] || fail "only $(tables "$script" | wc -l) tables in $script"
  "$qledger" sql --db "$a" --format csv -e "$selects" >"$dir/a.csv" || fail "reading the tables of $a"
  "$qledger" sql --db "$b" --format csv -e "$selects" >"$dir/b.csv" || fail "reading the tables of $b"
  cmp -s "$dir/a.csv" "$dir/b.csv" || fail "$a and $b differ: $(diff "$dir/a.csv" "$dir/b.csv" | head -5)"
}

# init: the initial rows of a year.
"$qledger" init --script "$dir/init.sql" --year 2024 >/dev/null || fail "init --script"
"$qledger" init --db "$dir/init.db" --year 2024 >/dev/null || fail "init --db"
empty_database "$dir/init-loaded.db"
"$qledger" sql --db "$dir/init-loaded.db" --file "$dir/init.sql" >"$dir/out" || fail "loading init.sql: $(cat "$dir/out")"
[ ! -s "$dir/out" ] || fail "the script printed: $(head -3 "$dir/out")"
same_tables "$dir/init.sql" "$dir/init-loaded.db" "$dir/init.db"

# demo: books large enough for tables of more than one INSERT statement.
"$qledger" demo --script "$dir/demo.sql" --scale 0.05 --seed 11 >"$dir/out" || fail "demo --script"
grep -q "^created demo database script $dir/demo.sql: " "$dir/out" || fail "summary: $(cat "$dir/out")"
"$qledger" demo --db "$dir/demo.db" --scale 0.05 --seed 11 >/dev/null || fail "demo --db"
empty_database "$dir/demo-loaded.db"
"$qledger" sql --db "$dir/demo-loaded.db" --file "$dir/demo.sql" >/dev/null || fail "loading demo.sql"
same_tables "$dir/demo.sql" "$dir/demo-loaded.db" "$dir/demo.db"
contact_rows=$("$qledger" sql --db "$dir/demo.db" --format csv -e "select count(*) n from t_RP_Contact" | sed -n 2p)
[ "${contact_rows%$'\r'}" -gt 1000 ] || fail "t_RP_Contact has ${contact_rows} rows: one INSERT holds them"

# What SQL Server's tools need of the script: the session settings first, no
# INSERT of more than 1,000 rows, dates in ISO 8601 with a T, Chinese text as N'...'.
[ "$(head -n 10 "$dir/demo.sql" | grep -c '^SET NOCOUNT ON$\|^SET DATEFORMAT ymd$')" -eq 2 ] ||
  fail "no session settings at the top"
awk '/^insert into /{rows=0; next} /^\(/{rows++} /^GO$/{if (rows > 1000) {print "an INSERT of " rows " rows"; exit 1}; rows=0}' \
  "$dir/demo.sql" || fail "an INSERT holds more than 1,000 rows"
grep -q "'20[0-9][0-9]-[01][0-9]-[0-3][0-9]T00:00:00'" "$dir/demo.sql" || fail "no ISO 8601 date"
grep -q "N'人民币'" "$dir/demo.sql" || fail "Chinese text without N'...'"
if grep -q "'20[0-9][0-9]-[01][0-9]-[0-3][0-9]'" "$dir/demo.sql"; then fail "a date that depends on DATEFORMAT"; fi

# A script is replaced only with --force, and never a directory.
if "$qledger" demo --script "$dir/demo.sql" --scale 0.01 2>"$dir/err"; then fail "replaced an existing script"; fi
grep -q "already exists" "$dir/err" || fail "no reason given: $(cat "$dir/err")"
mkdir "$dir/folder.sql"
if "$qledger" init --script "$dir/folder.sql" --force 2>"$dir/err"; then fail "replaced a directory"; fi
grep -q "is not a regular file" "$dir/err" || fail "directory: $(cat "$dir/err")"

# A group as scripts: the group's and one per branch, each of its own seed.
"$qledger" demo --script "$dir/group.sql" --group 2 --scale 0.01 --seed 5 >"$dir/out" || fail "demo --script --group"
[ -s "$dir/group-branch1.sql" ] && [ -s "$dir/group-branch2.sql" ] || fail "no branch scripts"
if grep -q SonCompanyInfo "$dir/out"; then fail "a script group printed descriptors of files"; fi
cmp -s "$dir/group-branch1.sql" "$dir/group-branch2.sql" && fail "the branches have the same books"
ls "$dir" | grep -q partial && fail "a partial file was left: $(ls "$dir")"
exit 0
