#!/usr/bin/env bash
# Python's sqlite3 module reads a database the engine wrote once it loads libqomarsql.
set -u
. "$(dirname "$0")/fixture.sh"
LD_PRELOAD="$SANITIZER_PRELOAD" ASAN_OPTIONS="$SANITIZER_OPTIONS" \
  python3 "$(dirname "$0")/python_test.py" "$EXTENSION" "$DB"
