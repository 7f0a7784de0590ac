#!/usr/bin/env bash
# qledger users and qledger serve: the password from standard input only, a
# token printed once, the server started on the loopback address, signed in
# with curl, and stopped by SIGTERM.
set -uo pipefail
qledger=$1
dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$dir/serve.log" ] && cat "$dir/serve.log" >&2; exit 1; }
command -v curl >/dev/null || { echo "curl is missing: skipped"; exit 0; }

"$qledger" init --db "$dir/books.db" --year 2024 >/dev/null || fail "init"
users="$dir/users.json"

# Users: the password from standard input, never an argument.
printf 'first secret\n' | "$qledger" users add alice --accounting-user 1 --users "$users" 2>/dev/null ||
  fail "users add"
grep -q "first secret" "$users" && fail "the password is stored in the clear"
[ "$(stat -c %a "$users")" = 600 ] || fail "the users file is readable by others: $(stat -c %a "$users")"
if "$qledger" users add bob --accounting-user 2 --users "$users" </dev/null 2>"$dir/err"; then
  fail "users add without a password succeeded"
fi
grep -q "no password" "$dir/err" || fail "no reason given: $(cat "$dir/err")"
if printf 'x\n' | "$qledger" users add 'bad name' --accounting-user 2 --users "$users" 2>"$dir/err"; then
  fail "users add took a name with a blank"
fi
if "$qledger" users add bob --accounting-user 2 --password x --users "$users" 2>/dev/null </dev/null; then
  fail "users add took a password on the command line"
fi
token=$("$qledger" users token alice --users "$users") || fail "users token"
[ ${#token} = 64 ] || fail "token of ${#token} characters"
grep -q "$token" "$users" && fail "the token is stored in the clear"
if "$qledger" users token nobody --users "$users" 2>/dev/null; then fail "a token for an unknown user"; fi

# serve refuses what it cannot use, before listening.
if "$qledger" serve --db "$dir/books.db" --users "$dir/absent.json" 2>"$dir/err"; then fail "serve without users"; fi
grep -q "cannot read" "$dir/err" || fail "no reason for the missing users file: $(cat "$dir/err")"
if "$qledger" serve --db "$dir/books.db" --users "$users" --listen 8080 2>"$dir/err"; then fail "--listen 8080"; fi
grep -q "HOST:PORT" "$dir/err" || fail "no reason for --listen: $(cat "$dir/err")"

# A free port on the loopback address.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$qledger" serve --db "$dir/books.db" --users "$users" --listen "127.0.0.1:$port" 2>"$dir/serve.log" &
server=$!
for _ in $(seq 100); do
  grep -q "serving http://127.0.0.1:$port" "$dir/serve.log" && break
  sleep 0.1
done
grep -q "serving" "$dir/serve.log" || fail "the server did not start"

base="http://127.0.0.1:$port"
code=$(curl -s -o "$dir/out" -w '%{http_code}' -H 'Content-Type: application/json' \
  -d '{"user": "alice", "password": "first secret"}' -c "$dir/cookies" "$base/api/session")
[ "$code" = 200 ] || fail "sign-in answered $code: $(cat "$dir/out")"
grep -q qledger_session "$dir/cookies" || fail "no session cookie"
code=$(curl -s -o "$dir/out" -w '%{http_code}' -b "$dir/cookies" "$base/api/methods/clsStmt.GetCur")
[ "$code" = 200 ] || fail "the description answered $code"
code=$(curl -s -o "$dir/out" -w '%{http_code}' -H "Authorization: Bearer $token" -d '{}' \
  "$base/api/reports/clsStmt.GetCur")
[ "$code" = 200 ] || fail "a call with the token answered $code: $(cat "$dir/out")"
grep -q '"rowsets"' "$dir/out" || fail "no rowsets: $(cat "$dir/out")"

# The log names requests, never a password, token or cookie, and a path cannot forge a line.
curl -s -o /dev/null "$base/api/x%0A127.0.0.1%20POST%20/api/session%20200"
grep -q "^127.0.0.1 GET /api/x?127.0.0.1 POST /api/session 200 404$" "$dir/serve.log" ||
  fail "the decoded path was not logged on one line"
grep -q "POST /api/session 200" "$dir/serve.log" || fail "the sign-in is not logged"
for secret in "first secret" "$token" "$(awk '/qledger_session/ {print $7}' "$dir/cookies")"; do
  grep -qF "$secret" "$dir/serve.log" && fail "the log holds a secret"
done

kill -TERM "$server"
for _ in $(seq 150); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
kill -0 "$server" 2>/dev/null && fail "the server did not stop on SIGTERM"
wait "$server" || fail "the server exited with $?"
server=""
echo "ok"
