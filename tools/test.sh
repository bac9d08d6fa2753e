#!/usr/bin/env bash
# The test command: installs what is missing, builds, starts a throwaway MariaDB
# server, runs every test with CTest, stops the server (also on failure) and
# exits non-zero when anything failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
# MORVEK_TEST_NO_BUILD=1: run what is already built (after tools/build.sh <targets>)
[ -n "${MORVEK_TEST_NO_BUILD:-}" ] || "$root/tools/build.sh"

srv=$(mktemp -d "${TMPDIR:-/tmp}/morvek-test-XXXXXX")
cleanup() { "$root/tools/dbserver.sh" stop "$srv/db" >/dev/null 2>&1 || true; rm -rf "$srv"; }
trap cleanup EXIT
# the throwaway server's root has a random password from its creation on
(umask 077; head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' > "$srv/rootpw")
# a free port, from a random start: several checkouts may be testing at once, and
# one taken between the probe and the start is simply passed over
port=""
start=$((34070 + RANDOM % 80))
for p in $(seq "$start" 34170) $(seq 34070 "$start"); do
  (echo > "/dev/tcp/127.0.0.1/$p") 2>/dev/null && continue
  if "$root/tools/dbserver.sh" start "$srv/db" "$p" "$srv/rootpw" 2>"$srv/start.err"; then port=$p; break; fi
  "$root/tools/dbserver.sh" stop "$srv/db" >/dev/null 2>&1 || true
  rm -rf "$srv/db"
done
[ -n "$port" ] || { cat "$srv/start.err" >&2; echo "nenhuma porta livre para o servidor de testes" >&2; exit 1; }

export MORVEK_TEST_HOST=127.0.0.1 MORVEK_TEST_PORT=$port MORVEK_TEST_USER=root
MORVEK_TEST_PASSWORD=$(cat "$srv/rootpw")
export MORVEK_TEST_PASSWORD
export QT_QPA_PLATFORM=offscreen
cd "${MORVEK_BUILD_DIR:-$root/build}"
rc=0
ctest --output-on-failure -j"$(nproc)" "$@" || rc=$?
# A whole run also takes the cluster tests, on a throwaway three-node Galera
# cluster of their own (about three minutes); MORVEK_SKIP_CLUSTER=1 leaves them out.
if [ $# -eq 0 ] && [ -z "${MORVEK_SKIP_CLUSTER:-}" ]; then
  cleanup
  trap - EXIT
  MORVEK_TEST_NO_BUILD=1 "$root/tools/test-cluster.sh" || rc=$?
fi
exit $rc
