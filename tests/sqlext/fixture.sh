# Sourced by the extension's tests: a new database with four currencies whose
# names sort differently with and without letter case, and the variables that
# load the sanitizer runtimes the extension may need into a host program.
QLEDGER="$1"
EXTENSION="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/books.db"
"$QLEDGER" init --db "$DB" --year 2024 >/dev/null || { echo "init failed"; exit 1; }
"$QLEDGER" sql --db "$DB" -e "
insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate) values (2, 'EUR', 'euro', 2, 7.8125)
insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate) values (3, 'GBP', 'Pound', 2, 9.1)
insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate) values (4, 'JPY', 'yen', 0, 0.048)
insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate) values (5, 'USD', 'Dollar', 2, 7.25)" \
  >/dev/null || { echo "inserting the currencies failed"; exit 1; }
# A host program is not built with the sanitizers: their runtimes must load first.
# Leak checking goes off, for the host's own allocations; it comes last because
# the last setting of an option wins and the test runner turns it on.
SANITIZER_PRELOAD="$(ldd "$EXTENSION" | awk '/lib(asan|ubsan)\.so/ {print $3}' | paste -sd: -)"
SANITIZER_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
