#!/usr/bin/env bash
# qledger run NewLedger.GetContactStmt --format pdf --split-by contact --out DIR:
# one PDF per contact, named after its number (a number with '/' or '..'
# never leaves DIR), each with the company, the contact, its opening row, its
# documents, its subtotal and the aging of what was open at the end, and
# nothing of another contact or of the grand total.
# Skipped where poppler-utils is not installed.
. "$(dirname "$0")/run_common.inc"
command -v pdftotext >/dev/null || { echo "skipped: no poppler-utils"; exit 0; }

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '../../evil', 'O''Brien', 1, 1)
insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (12, 1, '02/001', '华东贸易有限公司', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (1, 1, 3, 0, 'INV0', '2024-01-10', 2024, 1, 11, 1, 0, 0, 1, 500, 500, 500, 500, 1, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (2, 1, 3, 0, 'INV1', '2024-02-05', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit, FIsBad) values (3, 1, 3, 0, 'INV2', '2024-02-07', 2024, 2, 12, 1, 0, 0, 1, 2500, 2500, 2500, 2500, 1, 0, 0)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (1, '2024-01-20', 500, 500, 500, 500)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (2, '2024-03-06', 100, 100, 100, 100)
insert into t_SystemProfile (FCategory, FKey, FValue) values ('General', 'CompanyName', N'Qomar & Söhne 贸易')" >/dev/null

mkdir "$WORK/docs"
run_qledger NewLedger.GetContactStmt --db "$DB" --opt DateFrom=2024-02-01 --opt DateTo=2024-02-29 --format pdf \
  --split-by contact --out "$WORK/docs/statements" --lang en
expect_status 0
[ "$(cd "$WORK" && find . -name '*.pdf' | sort)" = "$(printf '%s\n' ./docs/statements/02_001.pdf ./docs/statements/_.._evil.pdf)" ] ||
  fail "files: $(cd "$WORK" && find . -name '*.pdf')"

brien="$(pdftotext -layout "$WORK/docs/statements/_.._evil.pdf" -)"
[[ "$brien" == *"Contact statement - O'Brien"* && "$brien" == *"Contact: ../../evil O'Brien"* ]] ||
  fail "O'Brien's statement lacks the contact: $brien"
[[ "$brien" == *"Opening balance"*"500.00"* && "$brien" == *INV1* && "$brien" == *"Subtotal"*"600.00"* ]] ||
  fail "O'Brien's statement lacks its rows: $brien"
[[ "$brien" != *INV2* && "$brien" != *"华东"* && "$brien" != *"Grand total"* && "$brien" != *"3,100.00"* ]] ||
  fail "O'Brien's statement shows another contact or the grand total: $brien"
# The company that sends it, and what of the 600.00 was open at the end: INV0 due 40 days before, INV1 not due yet.
[[ "$brien" == *"Company: Qomar & Söhne 贸易"* ]] || fail "O'Brien's statement lacks the company: $brien"
aging="$(sed -n '/Aging of the open amount/,$p' <<<"$brien" | tr -s ' ')"
[[ "$aging" == *"not due due today 1-30 days 31-60 days"* && "$aging" == *" 100.00 0.00 0.00 500.00 "* ]] ||
  fail "O'Brien's aging: $aging"
east="$(pdftotext -layout "$WORK/docs/statements/02_001.pdf" -)"
[[ "$east" == *"华东贸易有限公司"* && "$east" == *INV2* && "$east" == *"2,500.00"* && "$east" != *INV1* ]] ||
  fail "the second contact's statement: $east"

run_qledger NewLedger.GetContactStmt --db "$DB" --opt DateFrom=2024-02-01 --opt DateTo=2024-02-29 --format html \
  --split-by contact --out "$WORK/x.html"
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"--split-by contact goes with --format pdf"* ]] || fail "html split: $ERR"
run_qledger NewLedger.GetGenLdg --db "$DB" --opt iStartYear=2024 --opt iStartPeriod=1 --opt iEndYear=2024 \
  --opt iEndPeriod=1 --opt CurrencyID=0 --opt FItemClassID=1 --format pdf --split-by contact --out "$WORK/ledgers"
[ "$STATUS" -ne 0 ] && [[ "$ERR" == *"is no statement sent per contact"* ]] || fail "a ledger split: $ERR"
echo ok
