#!/usr/bin/env bash
# qledger demo --group 2 makes a group database and two branch databases with
# books of their own seeds, and prints the SonCompanyInfo that lists them; the
# consolidation of one branch is that branch's own general ledger.
set -u
QLEDGER="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$QLEDGER" demo --db "$WORK/group.db" --group 2 --scale 0.02 >"$WORK/out" 2>"$WORK/err" || fail "demo: $(cat "$WORK/err")"
for f in group.db group-branch1.db group-branch2.db; do [ -f "$WORK/$f" ] || fail "no $f"; done
info=$(sed -n 's/^SonCompanyInfo=//p' "$WORK/out")
descriptor() { echo "ConnectString={Provider=SQLite;Data Source=$WORK/$1};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR"; }
[ "$info" = "Branch 1||$(descriptor group-branch1.db)&&Branch 2||$(descriptor group-branch2.db)" ] || fail "SonCompanyInfo: $info"

# Different seeds: the branches' books differ.
count() { "$QLEDGER" sql --db "$WORK/$1" --format csv -e "select count(*), sum(FAmount) from t_RP_Contact" | sed -n 2p; }
[ "$(count group-branch1.db)" != "$(count group-branch2.db)" ] || fail "the branches hold the same books"

ledger_options=(--opt iStartYear=2026 --opt iStartPeriod=1 --opt iEndYear=2026 --opt iEndPeriod=2 --opt CurrencyID=0
  --opt FItemClassID=1 --format csv --columns FLngYear,FLngPeriod,FCustomer,FNumber,FName,FExplanation,FMustRPAmount,FRPAmount,FEndBalance)
"$QLEDGER" run NewLedger.GetGenLdg --db "$WORK/group-branch2.db" "${ledger_options[@]}" >"$WORK/plain" || fail "plain ledger"
"$QLEDGER" run NewLedger.GetGroupGenLdg --db "$WORK/group.db" --opt SonCompanyInfo="Branch 2||$(descriptor group-branch2.db)" \
  "${ledger_options[@]}" >"$WORK/group" || fail "group ledger"
[ "$(wc -l <"$WORK/plain")" -gt 3 ] || fail "the branch ledger is empty"
cmp -s "$WORK/plain" "$WORK/group" || fail "the consolidation of one branch differs from its ledger"
echo ok
