#!/usr/bin/env bash
# cmake --install into a temporary prefix, then programs built only from what
# was installed: the C++ example through find_package and through pkg-config,
# and a C caller of the C entry point through pkg-config. Each runs on a demo
# database and must print what `qledger run` prints for the same call.
# Arguments: the build directory, qledger, and the compiler flags the build
# used for the sanitizers (empty without them).
set -u
BUILD="$1"
QLEDGER="$2"
SANITIZE="${3:-}"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "install: $(cat "$WORK/install.log")"
for file in include/qomarledger/classes/new_ledger.h include/qomarledger/platform/recordset.h \
  include/qomarledger/platform/variant.h include/qomarledger/platform/dictionary.h \
  include/qomarledger/platform/db/connection.h include/qomar_ledger.h; do
  [ -f "$PREFIX/$file" ] || fail "not installed: $file"
done

"$QLEDGER" demo --db "$WORK/demo.db" >/dev/null 2>&1 || fail "demo failed"
"$QLEDGER" run clsStmt.GetCur --db "$WORK/demo.db" --columns FNumber,FName --format csv >"$WORK/expected.csv" ||
  fail "qledger run failed"
# The csv without its header row, fields separated by a tab.
expected="$(tail -n +2 "$WORK/expected.csv" | tr -d '\r' | tr ',' '\t')"
[ -n "$expected" ] || fail "the demo database has no currencies"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$SOURCE/examples/currency_list" -B "$WORK/example" -G Ninja -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE" "${launcher[@]}" >"$WORK/configure.log" 2>&1 ||
  fail "configuring the example: $(cat "$WORK/configure.log")"
cmake --build "$WORK/example" >"$WORK/build.log" 2>&1 || fail "building the example: $(cat "$WORK/build.log")"
got="$("$WORK/example/currency_list" "$WORK/demo.db")" || fail "the example failed: $got"
[ "$got" = "$expected" ] || fail "find_package example printed:
$got
expected:
$expected"

LIBDIR="$(dirname "$(find "$PREFIX" -name libqomarledger_c.so)")"
export PKG_CONFIG_PATH="$LIBDIR/pkgconfig"
# shellcheck disable=SC2046,SC2086
g++ $SANITIZE "$SOURCE/examples/currency_list/currency_list.cpp" -o "$WORK/currency_list_pc" \
  $(pkg-config --cflags --libs qomarledger) 2>"$WORK/pc.log" || fail "pkg-config build: $(cat "$WORK/pc.log")"
got="$("$WORK/currency_list_pc" "$WORK/demo.db")" || fail "the pkg-config example failed: $got"
[ "$got" = "$expected" ] || fail "pkg-config example printed: $got"
# The package says its version to both finders; a major version it is not is refused.
[ "$(pkg-config --modversion qomarledger qomarledger-c | sort -u)" = "1.0.0" ] ||
  fail "pkg-config versions: $(pkg-config --modversion qomarledger qomarledger-c)"
mkdir -p "$WORK/wrong"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(wrong LANGUAGES CXX)\nfind_package(qomarLedger 2.0 REQUIRED)\n' \
  >"$WORK/wrong/CMakeLists.txt"
if cmake -S "$WORK/wrong" -B "$WORK/wrong/build" -DCMAKE_PREFIX_PATH="$PREFIX" >"$WORK/wrong.log" 2>&1; then
  fail "find_package(qomarLedger 2.0) was satisfied by version 1.0.0"
fi

cat >"$WORK/caller.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include "qomar_ledger.h"
int main(int argc, char** argv) {
  char arguments[4096];
  qomar_object* statements;
  qomar_error* error;
  char* json;
  snprintf(arguments, sizeof arguments, "{\"sdsn\": \"ConnectString={Provider=SQLite;Data Source=%s};UserID=1\"}",
           argv[1]);
  if (qomar_create("clsStmt", &statements, &error) != 0 ||
      qomar_invoke(statements, "GetCur", arguments, &json, &error) != 0) {
    fprintf(stderr, "%s\n", qomar_error_description(error));
    return 1;
  }
  fputs(json, stdout);
  qomar_free_string(json);
  qomar_release(statements);
  return argc == 2 ? 0 : 1;
}
C
# shellcheck disable=SC2046,SC2086
cc $SANITIZE "$WORK/caller.c" -o "$WORK/caller" $(pkg-config --cflags --libs qomarledger-c) 2>"$WORK/cc.log" ||
  fail "C caller build: $(cat "$WORK/cc.log")"
"$QLEDGER" run clsStmt.GetCur --db "$WORK/demo.db" --format json >"$WORK/expected.json" || fail "qledger run json"
# Found through the rpath that pkg-config gave, without LD_LIBRARY_PATH.
env -u LD_LIBRARY_PATH "$WORK/caller" "$WORK/demo.db" >"$WORK/got.json" || fail "the C caller failed"
cmp -s "$WORK/got.json" "$WORK/expected.json" || fail "the C caller printed $(cat "$WORK/got.json")"

# The installed SQLite extension lets the sqlite3 shell sort the demo's currencies by their
# collated names as the engine does.
[ -f "$LIBDIR/libqomarsql.so" ] || fail "not installed: libqomarsql.so"
query="select FNumber, FName from t_Currency where FCurrencyID > 0 order by FName, FCurrencyID"
"$QLEDGER" sql --db "$WORK/demo.db" --format csv -e "$query" >"$WORK/by_name.csv" || fail "qledger sql failed"
expected="$(tail -n +2 "$WORK/by_name.csv" | tr -d '\r' | tr ',' '\t')"
preload="$(ldd "$LIBDIR/libqomarsql.so" | awk '/lib(asan|ubsan)\.so/ {print $3}' | paste -sd: -)"
got="$(LD_PRELOAD="$preload" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  sqlite3 -batch -separator $'\t' "$WORK/demo.db" -cmd ".load $LIBDIR/libqomarsql" "$query" 2>&1)"
[ "$got" = "$expected" ] || fail "the sqlite3 shell with the extension printed:
$got
expected:
$expected"
echo ok
