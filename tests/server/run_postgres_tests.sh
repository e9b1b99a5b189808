#!/usr/bin/env bash
# Runs the PostgreSQL instances of the server's tests on a throwaway cluster:
# initdb in a temporary folder, a server on 127.0.0.1 and a free port (as the
# postgres user when run as root), the tests, then the cluster is stopped and
# removed. Installs nothing: scripts/install-deps.sh test brings postgresql.
#   run_postgres_tests.sh TEST_PROGRAM... [-- GTEST_ARGS...]
set -euo pipefail

programs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  programs+=("$1")
  shift
done
[ $# -gt 0 ] && shift
[ ${#programs[@]} -gt 0 ] || { echo "usage: $0 TEST_PROGRAM... [-- GTEST_ARGS...]" >&2; exit 2; }

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL is not installed (scripts/install-deps.sh test)" >&2; exit 1; }

work=$(mktemp -d /tmp/reedwater-pg-XXXXXX)
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$work"
  as_pg=(runuser -u postgres --)
fi
cleanup() {
  "${as_pg[@]}" "$bin/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

if ! "${as_pg[@]}" "$bin/initdb" -D "$work/data" -U postgres --auth=trust -E UTF8 \
    >"$work/initdb.log" 2>&1; then
  cat "$work/initdb.log" >&2
  exit 1
fi

port=""
for attempt in 1 2 3 4 5 6 7 8; do
  candidate=$((20000 + RANDOM % 20000))
  if "${as_pg[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $candidate -k $work" start >/dev/null; then
    port=$candidate
    break
  fi
done
if [ -z "$port" ]; then
  cat "$work/server.log" >&2
  exit 1
fi

"${as_pg[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U postgres reedwater
export REEDWATER_TEST_POSTGRES="host=127.0.0.1 port=$port dbname=reedwater user=postgres connect_timeout=5"

status=0
for program in "${programs[@]}"; do
  "$program" --gtest_filter='Postgres/*' "$@" || status=1
done
exit $status
