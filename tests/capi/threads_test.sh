#!/usr/bin/env bash
# Runs the multi-threaded caller of the C entry point on a small demo database.
set -u
QLEDGER="$1"
CALLER="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/demo.db"
"$QLEDGER" demo --db "$DB" --scale 0.1 >/dev/null 2>&1 || { echo "demo failed"; exit 1; }
year=$("$QLEDGER" sql --db "$DB" --format csv -e \
  "select FValue from t_RP_SystemProfile where FCategory='ARP' and FKey='FARCurYear'" | sed -n 2p | tr -d '\r')
"$CALLER" "$DB" "$year"
