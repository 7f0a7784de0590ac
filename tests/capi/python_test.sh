#!/usr/bin/env bash
# Runs the Python caller of the C entry point on a new database with three
# contact documents of customer 11 (two unchecked, one checked).
set -u
QLEDGER="$1"
LIBRARY="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/books.db"
"$QLEDGER" init --db "$DB" --year 2024 >/dev/null || { echo "init failed"; exit 1; }
columns="FID, FRP, FType, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FAmount, FAmountFor, FRemainAmount, FRemainAmountFor, FStatus"
"$QLEDGER" sql --db "$DB" -e "insert into t_RP_Contact ($columns) values (1, 1, 3, 2024, 1, 11, 0, 0, 1, 100, 1000, 100, 1000, 0)
insert into t_RP_Contact ($columns) values (2, 1, 5, 2024, 1, 11, 0, 0, 1, 40, 400, 40, 400, 0)
insert into t_RP_Contact ($columns) values (3, 1, 3, 2024, 1, 11, 0, 0, 1, 900, 900, 900, 900, 1)" >/dev/null
# A library built with the sanitizers needs their runtimes loaded before Python starts.
# Python itself leaks by design, so leak checking goes off; it comes last because
# the last setting of an option wins and the test runner turns it on.
preload="$(ldd "$LIBRARY" | awk '/lib(asan|ubsan)\.so/ {print $3}' | paste -sd: -)"
LD_PRELOAD="$preload" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  python3 "$(dirname "$0")/python_test.py" "$LIBRARY" "$DB"
