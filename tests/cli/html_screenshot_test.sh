#!/usr/bin/env bash
# The report page as a browser shows it: headless Chromium takes a screenshot
# and the picture holds the chart (its blue), the table's text and the grey
# of the total rows. Skipped where Chromium is not installed
# (Debian: apt-get install chromium).
. "$(dirname "$0")/run_common.inc"
browser="$(command -v chromium || command -v chromium-browser || true)"
[ -n "$browser" ] || { echo "skipped: no chromium"; exit 0; }

"$QLEDGER" sql --db "$DB" -e "insert into t_Item (FItemID, FItemClassID, FNumber, FName, FLevel, FDetail) values (11, 1, '01', 'Contact', 1, 1)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (1, 1, 3, 0, 'INV1', '2024-02-10', 2024, 2, 11, 1, 0, 0, 1, 100, 100, 100, 100, 1, 0)
insert into t_RP_Contact (FID, FRP, FType, FPre, FNumber, FDate, FYear, FPeriod, FCustomer, FItemClassID, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus, FIsInit) values (2, 1, 3, 0, 'INV2', '2024-03-20', 2024, 3, 11, 1, 0, 0, 1, 50, 50, 50, 50, 1, 0)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (1, '2024-03-11', 100, 100, 100, 100)
insert into t_RP_Plan_AR (FOrgID, FDate, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor) values (2, '2024-04-19', 50, 50, 50, 50)" >/dev/null
run_qledger NewLedger.GetContactAge --db "$DB" --format html --out "$WORK/aging.html" --opt DateTo=2024-03-31 \
  --unage 30,60 --opt bAnaByCustomer=false --columns FName,FNumber,FCustomerName,FSum,FTag,FAge2,FUnAge1
expect_status 0
"$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=900,900 \
  --screenshot="$WORK/aging.png" "file://$WORK/aging.html" >"$WORK/browser.log" 2>&1
[ -s "$WORK/aging.png" ] || fail "no screenshot: $(tail -5 "$WORK/browser.log")"
counts="$(python3 "$(dirname "$0")/png_colors.py" "$WORK/aging.png")" || fail "reading the screenshot: $counts"
read -r chart text rule overdue notdue <<<"$(sed 's/[a-z]*=//g' <<<"$counts")"
# Two bars of at least 60 by 20 pixels, one overdue and one not due in colours
# of their own; a table's worth of text; the total row's background.
((chart > 2400 && overdue > 1200 && notdue > 600 && text > 1000 && rule > 500)) ||
  fail "the screenshot lacks the chart or the table: $counts"
echo "ok ($counts)"
