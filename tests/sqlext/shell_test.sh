#!/usr/bin/env bash
# The sqlite3 shell reads a database the engine wrote once it loads libqomarsql.
set -u
. "$(dirname "$0")/fixture.sh"
failures=0

shell() {
  LD_PRELOAD="$SANITIZER_PRELOAD" ASAN_OPTIONS="$SANITIZER_OPTIONS" sqlite3 -batch "$DB" "$@" 2>&1
}

# Compares the shell's whole answer to one query, with the extension loaded.
check() {
  local name="$1" query="$2" expected="$3" actual
  actual="$(shell -cmd ".load $EXTENSION" "$query")"
  if [ "$actual" != "$expected" ]; then
    printf 'FAIL %s\n  query:    %s\n  expected: %s\n  actual:   %s\n' "$name" "$query" "$expected" "$actual"
    failures=$((failures + 1))
  fi
}

# Without the extension the collated columns cannot be compared or sorted.
without="$(shell "select FNumber from t_Currency order by FName")"
case "$without" in
  *"no such collation sequence: TSQL_CI"*) ;;
  *) echo "FAIL without the extension: expected the missing collation, got: $without"; failures=$((failures + 1)) ;;
esac

nl=$'\n'
check "order by a collated column ignores letter case" \
  "select FName from t_Currency where FCurrencyID > 1 order by FName" "Dollar${nl}euro${nl}Pound${nl}yen"
check "binary order, for contrast" \
  "select FName from t_Currency where FCurrencyID > 1 order by FName collate binary" "Dollar${nl}Pound${nl}euro${nl}yen"
check "comparison ignores letter case and trailing blanks" \
  "select FNumber from t_Currency where FCurrencyID > 1 and (FName = 'POUND  ' or FName > 'X')" "GBP${nl}JPY"
check "IN on a collated column" \
  "select FNumber from t_Currency where FNumber in ('usd', 'Eur') order by FNumber" "EUR${nl}USD"
check "engine functions" \
  "select tsql_div(7, 2), tsql_datetime_text('2024-03-01', 0), charindex('B', 'abc'), tsql_to_datetime('20240229')" \
  "3|Mar  1 2024 12:00AM|2|2024-02-29"
check "decimals stored as units, shown as text" \
  "select FNumber, tsql_xstr(FExchangeRate, 10, 4, -1) from t_Currency where FCurrencyID > 1 order by FCurrencyID" \
  "EUR|7.8125${nl}GBP|9.1000${nl}JPY|0.0480${nl}USD|7.2500"
check "a view of the schema" "select count(*) from t_RP_RPDetail" "0"

# Money columns hold whole ten-thousandths; money_text shows them as decimals,
# rounded half away from zero when given fewer decimals.
"$QLEDGER" sql --db "$DB" -e "insert into t_RP_ContactBal (FRP, FYear, FPeriod, FCustomer, FDepartment, FEmployee, FCurrencyID, FItemClassID, FAccountID, FBeginBalance, FEndBalance) values (1, 2024, 1, 11, 0, 0, 1, 1, 0, 1234.5678, -0.005)" >/dev/null
check "money as stored and as decimals" \
  "select FBeginBalance, money_text(FBeginBalance), money_text(FBeginBalance, 2), money_text(FEndBalance, 2), money_text(null) is null from t_RP_ContactBal" \
  "12345678|1234.5678|1234.57|-0.01|1"
check "money with no decimals" "select money_text(15000, 0), money_text(-15000, 0), money_text(0)" "2|-2|0.0000"

# A failing function raises SQL Server's error number and message (the shell's prefix varies by version).
error="$(shell -cmd ".load $EXTENSION" "select tsql_div(1, 0)")"
case "$error" in
  *"[8134] Divide by zero error encountered.") ;;
  *) echo "FAIL division by zero: $error"; failures=$((failures + 1)) ;;
esac

# Arguments no translation writes end in SQL Server's error, not in the host's
# end: a char of 2^63-1 blanks once threw std::bad_alloc through the shell.
for case in "tsql_pad('x', 9223372036854775807, 0)|[131] The size (9223372036854775807) given to the type 'char' exceeds the maximum allowed for any data type (8000)." \
  "tsql_xabs(X'00000000000000000000000000000000', 38)|[8115] Arithmetic overflow error converting expression to data type numeric." \
  "tsql_substring('abc', -9223372036854775808, 1) = ''|1" \
  "money_text('12.5')|money_text: '12.5' is not money" \
  "money_text(1, 9)|money_text: the decimals must be a whole number from 0 to 4"; do
  query="select ${case%%|*}"
  expected="${case#*|}"
  actual="$(shell -cmd ".load $EXTENSION" "$query")"
  case "$actual" in
    *"$expected"*) ;;
    *) echo "FAIL $query: expected $expected, got: $actual"; failures=$((failures + 1)) ;;
  esac
done

# Every SQLite call goes through the host's routine table: a direct one would
# reach whatever SQLite the dynamic linker finds, not the host's.
direct="$(nm -D --undefined-only "$EXTENSION" | awk '{print $NF}' | grep '^sqlite3_')"
if [ -n "$direct" ]; then
  echo "FAIL the extension calls SQLite directly: $direct"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "all shell checks passed"
