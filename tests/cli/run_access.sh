#!/usr/bin/env bash
# Access through qledger run: the administrator passes, the guest (user 2) is
# refused with the security component's error, a grant lets the guest pass,
# and a descriptor with a key given twice fails with the duplicate-key error.
. "$(dirname "$0")/run_common.inc"
CHECK=(NewLedger.ChkArapRight --db "$DB" --arg lObjectType=105 --arg lObjectID=2 --arg lAccessType=1048576)

run_qledger "${CHECK[@]}"
expect_status 0
expect_out ""

run_qledger "${CHECK[@]}" --user 2
expect_status 1
expect_out ""
expect_err "error 0x80070005 (QOMBase.SecurityInfo): no right to run qomarLedger.NewLedger.ChkArapRight (object type 105, object id 2, access 0x100000) for user 2"

"$QLEDGER" sql --db "$DB" -e "insert into t_SecurityGrant (FUserID, FObjectType, FObjectID, FAccessMask) values (2, 105, 2, 1048576)" >/dev/null
run_qledger "${CHECK[@]}" --user 2
expect_status 0
run_qledger NewLedger.ChkArapRight --db "$DB" --user 2 --arg lObjectType=105 --arg lObjectID=1 --arg lAccessType=1048576
expect_status 1

run_qledger NewLedger.ChkArapRight --dsn "ConnectString={Provider=SQLite;Data Source=$DB};UserID=1;userid=2" \
  --arg lObjectType=105 --arg lObjectID=2 --arg lAccessType=1048576
expect_status 1
expect_err 'error 0x800A01C9 (qomarLedger): the connection descriptor holds the key "userid" twice (letter case ignored)'

# A parameter nobody supplies is named; a number that does not convert too.
run_qledger NewLedger.ChkArapRight --db "$DB" --arg lObjectType=105 --arg lObjectID=2
expect_status 1
[[ "$ERR" == *"lAccessType"* ]] || fail "missing parameter not named: $ERR"
run_qledger NewLedger.ChkArapRight --db "$DB" --arg lObjectType="105 or 1=1" --arg lObjectID=2 --arg lAccessType=1
expect_status 1
[[ "$ERR" == "error 0x800A000D "*"lObjectType"* ]] || fail "type mismatch not reported: $ERR"
echo ok
