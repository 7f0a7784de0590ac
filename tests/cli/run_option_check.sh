#!/usr/bin/env bash
# qledger run checks the options against the method's description before the
# call runs: a mistyped key fails naming the nearest known key (the statement
# would otherwise list every customer), a value outside its type or choices
# fails naming the key, the value and what is allowed, keys ignore letter case,
# and --opts keys are checked as --opt keys are. qledger describe prints the
# description; methods shows the titles.
. "$(dirname "$0")/run_common.inc"

# Before the call: an unknown key fails with nothing printed and no statement run.
run_qledger NewLedger.GetContactStmt --db "$DB" --trace-sql "$WORK/trace.sql" --opt DateFrom=2024-02-01 \
  --opt DateTo=2024-02-29 --opt CustomerNumberFrm=06.005
expect_status 1
expect_out ""
expect_err "error: unknown option CustomerNumberFrm for NewLedger.GetContactStmt; did you mean CustomerNumberFrom?"
[ ! -s "$WORK/trace.sql" ] || fail "the statement ran: $(cat "$WORK/trace.sql")"

run_qledger clsStmt.GetContactStmt --db "$DB" --opt DateFrom=2024-02-01 --opt DateTo=2024-02-29 --opt MultiRpt=3
expect_status 1
expect_err "error: option MultiRpt of clsStmt.GetContactStmt: 3 is not allowed; it takes one of 0, 1, 2"

run_qledger NewLedger.GetGenLdg --db "$DB" --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 \
  --opt iEndPeriod=3 --opt CurrencyID=0 --opt FItemClassID=1 --opt GroupOption=Region
expect_status 1
expect_err "error: option GroupOption of NewLedger.GetGenLdg: Region is not allowed; it takes one of Customer, Department, Employee"

run_qledger NewLedger.GetSubLdg --db "$DB" --opt iStartYear=2024x --opt iStartPeriod=1 --opt iEndYear=2024 \
  --opt iEndPeriod=3
expect_status 1
expect_err "error: option iStartYear of NewLedger.GetSubLdg: 2024x is not allowed; it takes a whole number from 1900 to 9999"

# The engine's own options are no caller's.
run_qledger NewLedger.GetGenLdg --db "$DB" --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 \
  --opt iEndPeriod=3 --opt CurrencyID=0 --opt FItemClassID=1 --opt bGetGroupLdg=true
expect_status 1
expect_err "error: option bGetGroupLdg of NewLedger.GetGenLdg is set by the engine when another report runs this one, not by a caller"

# --opts keys are checked too; letter case is ignored as the engine ignores it.
printf '{"datefrom": "2024-02-01", "DATETO": "2024-02-29", "ItemNoStrat": "01"}' >"$WORK/opts.json"
run_qledger clsStmt.GetContactStmt --db "$DB" --opts "$WORK/opts.json"
expect_status 1
expect_err "error: unknown option ItemNoStrat for clsStmt.GetContactStmt; did you mean ItemNoStart?"
printf '{"datefrom": "2024-02-01", "DATETO": "2024-02-29", "multirpt": 1}' >"$WORK/opts.json"
run_qledger clsStmt.GetContactStmt --db "$DB" --opts "$WORK/opts.json" --format csv
expect_status 0

run_qledger clsStmt.GetCur --db "$DB" --opt CurrencyID=1
expect_status 1
expect_err "error: unknown option CurrencyID for clsStmt.GetCur; it takes no options"

# describe: text names the options and columns; json carries every caption in three languages.
OUT="$("$QLEDGER" describe NewLedger.GetContactStmt)" || fail "describe failed"
grep -q "^NewLedger.GetContactStmt: 往来对账单 / 往來對賬單 / Contact statement$" <<<"$OUT" || fail "no title: $OUT"
grep -qE "^  CustomerNumberFrom +Text; " <<<"$OUT" || fail "no option line: $OUT"
grep -qE "^  FEndBalanceFor +document money +shown +余额\(原币\) / 餘額\(原幣\) / Balance \(document currency\)$" <<<"$OUT" ||
  fail "no column line: $OUT"
"$QLEDGER" describe clsStmt.GetContactStmt --format json | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert d["method"] == "clsStmt.GetContactStmt", d["method"]
multi = [o for o in d["options"] if o["key"] == "MultiRpt"][0]
assert multi["choices"] == ["0", "1", "2"] and multi["type"] == "Long", multi
columns = {c["name"]: c for c in d["rowsets"][0]["columns"]}
assert columns["FEndBalance#"]["caption"]["en"] == "Balance (currency %1)", columns["FEndBalance#"]
assert columns["FEndBalance#"]["present_when"] == "chkShowAllCur"
for c in d["rowsets"][0]["columns"]:
    assert all(c["caption"][lang] for lang in ("chs", "cht", "en")), c
assert {"column": "FSumSort", "value": "103", "caption": False, "kind": "total"} in d["rowsets"][0]["rows"]
' || fail "describe --format json"
run_describe_err="$("$QLEDGER" describe NewLedger.GetNothing 2>&1)" && fail "describe of an unknown method passed"
grep -q "GetNothing" <<<"$run_describe_err" || fail "describe error does not name the method: $run_describe_err"

OUT="$("$QLEDGER" methods --lang en)" || fail "methods failed"
grep -A1 -xF "  GetCur(sdsn As String) As Recordset" <<<"$OUT" | grep -qxF "    Currencies" || fail "no title under GetCur: $OUT"
echo ok
