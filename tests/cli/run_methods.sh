#!/usr/bin/env bash
# qledger methods lists the public classes with their late-bound methods and
# parameters, and the suite components.
set -u
OUT="$("$1" methods)" || { echo "FAIL: qledger methods failed"; exit 1; }
for line in "qomarLedger.clsStmt" "  GetCur(sdsn As String) As Recordset" \
  "  ChkArapRight(sdsn As String, lObjectType As Long, lObjectID As Long, lAccessType As Long) As Object" \
  "  AccessData(strAlias As String, ByRef dictRightAccess As Dictionary)" "QOMBase.SecurityInfo"; do
  grep -qxF -- "$line" <<<"$OUT" || { echo "FAIL: missing line: $line"; echo "$OUT"; exit 1; }
done
echo ok
