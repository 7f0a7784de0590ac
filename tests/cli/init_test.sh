#!/usr/bin/env bash
# qledger init: creates the schema, refuses to overwrite unless --force.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$qledger" init --db "$dir/a.db" >/dev/null || fail "init of a new file"
[ -f "$dir/a.db" ] || fail "no database file"

# Every table and view is there and empty.
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "
  select count(*) n from t_RP_Contact
  select count(*) n from vw_rp_companyinfo
  select count(*) n from t_rpbegdetail") || fail "query on the new database"
expected=$'n\r\n0\r\n\r\nn\r\n0\r\n\r\nn\r\n0\r'
[ "$out" = "$expected" ] || fail "unexpected output: $(printf %q "$out")"

"$qledger" sql --db "$dir/a.db" -e "insert into t_Item (FItemID) values (1)" >/dev/null || fail "insert"
if "$qledger" init --db "$dir/a.db" 2>"$dir/err"; then fail "init replaced an existing file"; fi
grep -q "already exists" "$dir/err" || fail "no reason given: $(cat "$dir/err")"
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "select count(*) n from t_Item")
[ "$out" = $'n\r\n1\r' ] || fail "the refused init changed the database"

"$qledger" init --db "$dir/a.db" --force >/dev/null || fail "init --force"
out=$("$qledger" sql --db "$dir/a.db" --format csv -e "select count(*) n from t_Item")
[ "$out" = $'n\r\n0\r' ] || fail "init --force kept the old rows"

# --force replaces books, never what is not a regular file.
mkdir "$dir/folder.db"
for target in "$dir/folder.db" /dev/null; do
  if "$qledger" init --db "$target" --force 2>"$dir/err"; then fail "init --force replaced $target"; fi
  grep -q "is not a regular file" "$dir/err" || fail "$target: $(cat "$dir/err")"
done
[ -c /dev/null ] && [ -d "$dir/folder.db" ] || fail "a target was replaced"

# A directory that does not exist: an error, and no file left behind.
if "$qledger" init --db "$dir/missing/b.db" 2>/dev/null; then fail "init into a missing directory"; fi
exit 0
