#!/usr/bin/env bash
# A user who may only read the books runs a report on them: a write-protected
# file with a rollback journal, and one in write-ahead-log mode in a directory
# the user cannot write, where SQLite cannot make its shared-memory file. The
# report prints what it prints for the owner, and the file is left unchanged
# with nothing beside it. Run as root, the test drops to the user nobody with
# setpriv (util-linux), since permissions do not bind root.
. "$(dirname "$0")/books_common.inc"

as_reader=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || fail "setpriv (util-linux) is needed to run as an unprivileged user"
  as_reader=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
  chmod 755 "$WORK"
fi
run_call 0 "$WORK/expected" || fail "the owner's run: $(cat "$WORK/expected.err")"

for mode in rollback-journal wal; do
  dir="$WORK/$mode"
  mkdir "$dir"
  cp "$DB" "$dir/books.db"
  [ "$mode" = wal ] || [ "$("$DB_TOOL" rollback-journal "$dir/books.db")" = delete ] || fail "no rollback journal"
  chmod 444 "$dir/books.db"
  chmod 555 "$dir"
  before=$(md5sum <"$dir/books.db")
  read -r -a call <<<"${CALLS[0]}"
  "${as_reader[@]}" "$QLEDGER" run "${call[@]}" --db "$dir/books.db" --format csv >"$WORK/$mode.out" 2>"$WORK/$mode.err" ||
    fail "$mode: the reader's run failed: $(cat "$WORK/$mode.err")"
  cmp -s "$WORK/expected" "$WORK/$mode.out" || fail "$mode: the reader sees other rows than the owner"
  [ "$(md5sum <"$dir/books.db")" = "$before" ] || fail "$mode: the file changed"
  [ "$(ls "$dir")" = books.db ] || fail "$mode: files beside the database: $(ls "$dir")"
  chmod 755 "$dir"
done
echo ok
