#!/usr/bin/env bash
# Python's sqlite3 module reads a database the engine wrote once it loads libqomarsql.
set -u
. "$(dirname "$0")/fixture.sh"
# The python3 first on PATH may be built without extension loading (pyenv builds are by
# default); Debian's own allows it. When neither does, the test reports itself skipped.
python=python3
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import sqlite3, sys; sys.exit(not hasattr(sqlite3.Connection, "enable_load_extension"))' \
    2>/dev/null; then
    python="$candidate"
    break
  fi
done
LD_PRELOAD="$SANITIZER_PRELOAD" ASAN_OPTIONS="$SANITIZER_OPTIONS" \
  "$python" "$(dirname "$0")/python_test.py" "$EXTENSION" "$DB"
