#!/usr/bin/env bash
# qledger run refuses command lines it cannot turn into a call, naming the
# part at fault, before anything runs.
. "$(dirname "$0")/run_common.inc"

expect_refusal() {
  local expected="$1"
  shift
  run_qledger "$@"
  [ "$STATUS" -ne 0 ] || fail "accepted: $*"
  [[ "$ERR" == *"$expected"* ]] || fail "for $*: stderr was: $ERR"
}

echo '{"iStartYear": 2024,' >"$WORK/broken.json"
echo '[1, 2]' >"$WORK/list.json"
expect_refusal "--opt takes NAME=VALUE" clsStmt.GetCur --db "$DB" --opt iStartYear
expect_refusal "--opts: the file is not JSON" clsStmt.GetCur --db "$DB" --opts "$WORK/broken.json"
expect_refusal "--opts: the file must hold a JSON object" clsStmt.GetCur --db "$DB" --opts "$WORK/list.json"
expect_refusal "clsStmt.GetCur has no parameter named lobjecttype" clsStmt.GetCur --db "$DB" --arg lObjectType=1
expect_refusal "type mismatch" clsStmt.GetCur --db "$DB" --unage 30,x
touch "$WORK/a;b.db"
expect_refusal "must not contain" clsStmt.GetCur --db "$WORK/a;b.db"
expect_refusal "no public class Ledger" Ledger.GetCur --db "$DB"
expect_refusal "--db or --dsn" clsStmt.GetCur
echo ok
