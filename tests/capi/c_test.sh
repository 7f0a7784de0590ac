#!/usr/bin/env bash
# Runs the C caller of the C entry point on a new database with a second currency.
set -u
QLEDGER="$1"
CALLER="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
"$QLEDGER" init --db "$WORK/books.db" --year 2024 >/dev/null || { echo "init failed"; exit 1; }
"$QLEDGER" sql --db "$WORK/books.db" \
  -e "insert into t_Currency (FCurrencyID, FNumber, FName, FScale) values (2, 'USD', 'US dollar', 2)" >/dev/null
"$CALLER" "$WORK/books.db"
