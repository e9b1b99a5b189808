#!/usr/bin/env bash
# Load test of the world table's server on loopback: starts reedwater-server on
# a throwaway SQLite file (no rate limit: all the load comes from one address),
# measures version requests with wrk, then version requests and whole
# submissions with server_load, and stops the server. Every run is bounded.
#   bench/run_server_load.sh BUILD_DIR [SECONDS]
# BUILD_DIR should be a Release build (without sanitizers).
set -euo pipefail
build=${1:?build folder}
seconds=${2:-10}
cmake --build "$build" --target reedwater-server server_load

work=$(mktemp -d /tmp/reedwater-load-XXXXXX)
"$build/reedwater-server" --host 127.0.0.1 --port 0 --rate 0 --db "$work/scores.db" \
  2>"$work/server.log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port=""
for _ in $(seq 100); do
  port=$(sed -n 's|.*world table on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log" >&2; exit 1; }
url="http://127.0.0.1:$port"

echo "== wrk: version requests, 2 threads, 16 connections, ${seconds} s"
wrk -t2 -c16 -d"${seconds}s" --timeout 5s --latency "$url/cgi/version.pl?version&prg=Reedwater"
echo
echo "== server_load: version requests and submissions against the same server"
REEDWATER_LOAD_SERVER="$url" "$build/bench/server_load"
echo
echo "== refusals the server logged (none expected)"
grep -c " refused " "$work/server.log" || true
