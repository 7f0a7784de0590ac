#!/usr/bin/env bash
# The workbench page in headless Chromium (Debian's chromium, driven by the
# playwright-core that scripts/deps installs in server/web): qledger serve on
# demo books, then workbench_test.mjs signs in, runs the general ledger,
# downloads the xlsx and checks a screenshot. Skipped (77) without chromium,
# node or the npm packages.
set -uo pipefail
qledger=$1
here=$(cd "$(dirname "$0")" && pwd)
web="$here/../../server/web"
browser="$(command -v chromium || command -v chromium-browser || true)"
[ -n "$browser" ] || { echo "skipped: no chromium"; exit 77; }
command -v node >/dev/null || { echo "skipped: no node"; exit 77; }
[ -d "$web/node_modules/playwright-core" ] || { echo "skipped: no playwright-core (run scripts/deps)"; exit 77; }
dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$dir/serve.log" ] && tail -20 "$dir/serve.log" >&2; exit 1; }

"$qledger" demo --db "$dir/demo.db" >/dev/null 2>&1 || fail "demo"
printf 'bench secret\n' | "$qledger" users add clerk --accounting-user 1 --users "$dir/users.json" 2>/dev/null ||
  fail "users add"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$qledger" serve --db "$dir/demo.db" --users "$dir/users.json" --listen "127.0.0.1:$port" 2>"$dir/serve.log" &
server=$!
for _ in $(seq 100); do
  grep -q "serving" "$dir/serve.log" && break
  sleep 0.1
done
grep -q "serving" "$dir/serve.log" || fail "the server did not start"

code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/")
[ "$code" = 200 ] || fail "/ answered $code: this qledger carries no workbench page"
node "$here/workbench_test.mjs" "http://127.0.0.1:$port" "$browser" "$dir" || fail "the browser test"
# QOMAR_KEEP_SCREENSHOT=DIR keeps the screenshots and the statement's PDF for a person to look at.
if [ -n "${QOMAR_KEEP_SCREENSHOT:-}" ]; then
  mkdir -p "$QOMAR_KEEP_SCREENSHOT" && cp "$dir/workbench.png" "$dir/aging.png" "$dir/statement.pdf" "$QOMAR_KEEP_SCREENSHOT"
fi
