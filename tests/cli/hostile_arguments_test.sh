#!/usr/bin/env bash
# Arguments a careless or hostile caller gives qledger run: JSON nested past
# any real option list, keys given twice, a descriptor whose user id runs into
# its password. Each is refused with a message that names the fault and shows
# no password.
. "$(dirname "$0")/run_common.inc"

expect_refusal() {
  local expected="$1"
  shift
  run_qledger "$@"
  [ "$STATUS" -eq 1 ] || fail "exit $STATUS for: ${*:0:6}"
  [[ "$ERR" == *"$expected"* ]] || fail "for ${*:0:6}: stderr was: ${ERR:0:300}"
}

# Nesting far past the limit, and one level past it; the limit itself passes.
python3 -c 'print("{\"a\": " + "[" * 40000 + "]" * 40000 + "}")' >"$WORK/deep.json"
expect_refusal "--opts: the file nests arrays and objects deeper than 64 levels" clsStmt.GetCur --db "$DB" \
  --opts "$WORK/deep.json"
python3 -c 'print("{\"a\": " + "[" * 64 + "]" * 64 + "}")' >"$WORK/past.json"
expect_refusal "deeper than 64 levels" clsStmt.GetCur --db "$DB" --opts "$WORK/past.json"
python3 -c 'print("{\"a\": " + "[" * 63 + "]" * 63 + "}")' >"$WORK/limit.json"
# The file parses; its key is then refused as no option of the method.
run_qledger clsStmt.GetCur --db "$DB" --opts "$WORK/limit.json"
[ "$ERR" = "error: unknown option a for clsStmt.GetCur; it takes no options" ] ||
  fail "63 nested arrays under the object were refused: $ERR"
expect_refusal "--arg Params nests arrays and objects deeper than 64 levels" NewLedger.GetDataForReport2 --db "$DB" \
  --arg "Params=$(python3 -c 'print("[" * 60000)')"

# A key twice, letter case ignored: in the file, on the command line, across both.
printf '{"DateFrom": "2024-01-01", "datefrom": "2024-02-01"}' >"$WORK/twice.json"
expect_refusal "--opts: the file holds the key datefrom twice (letter case ignored)" clsStmt.GetCur --db "$DB" \
  --opts "$WORK/twice.json"
printf '{"Outer": {"A": 1, "a": 2}}' >"$WORK/nested_twice.json"
expect_refusal "holds the key a twice" clsStmt.GetCur --db "$DB" --opts "$WORK/nested_twice.json"
printf '{"DateFrom": "2024-01-01"}' >"$WORK/once.json"
expect_refusal "the option DATEFROM is given twice" clsStmt.GetCur --db "$DB" --opts "$WORK/once.json" \
  --opt DATEFROM=2024-03-01
expect_refusal "the option datefrom is given twice" clsStmt.GetCur --db "$DB" --opt DateFrom=2024-01-01 \
  --opt datefrom=2024-03-01
expect_refusal "the argument CustomerID is given twice" NewLedger.GetUnCkeckInit --db "$DB" --arg customerid=1 \
  --arg CustomerID=2

# A missing ';' between the user id and a password: the error names the entry, not its value.
expect_refusal "UserID" NewLedger.GetGenLdg \
  --dsn "ConnectString={Provider=SQLite;Data Source=$DB};UserID=1 Password=S3cr3tPW14;SubID=AR" \
  --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 --opt iEndPeriod=1 --opt CurrencyID=0 \
  --opt FItemClassID=0
[[ "$ERR$OUT" != *S3cr3tPW14* ]] || fail "the password shows: $ERR"
echo ok
