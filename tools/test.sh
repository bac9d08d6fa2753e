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
port=""
for p in $(seq 34070 34170); do
  (echo > "/dev/tcp/127.0.0.1/$p") 2>/dev/null || { port=$p; break; }
done
[ -n "$port" ] || { echo "nenhuma porta livre para o servidor de testes" >&2; exit 1; }
cleanup() { "$root/tools/dbserver.sh" stop "$srv/db" || true; rm -rf "$srv"; }
trap cleanup EXIT
# the throwaway server's root has a random password from its creation on
(umask 077; head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' > "$srv/rootpw")
"$root/tools/dbserver.sh" start "$srv/db" "$port" "$srv/rootpw"

export MORVEK_TEST_HOST=127.0.0.1 MORVEK_TEST_PORT=$port MORVEK_TEST_USER=root
MORVEK_TEST_PASSWORD=$(cat "$srv/rootpw")
export MORVEK_TEST_PASSWORD
export QT_QPA_PLATFORM=offscreen
cd "${MORVEK_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)" "$@"
