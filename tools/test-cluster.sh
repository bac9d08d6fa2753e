#!/usr/bin/env bash
# The cluster tests: starts a throwaway three-node Galera cluster
# (tools/cluster.sh), runs test_cluster against it and stops it, also on failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${MORVEK_TEST_NO_BUILD:-}" ]; then
  "$root/tools/install-deps.sh"
  "$root/tools/build.sh" test_cluster
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/morvek-cluster-XXXXXX")
cleanup() { "$root/tools/cluster.sh" stop "$dir" || true; rm -rf "$dir"; }
trap cleanup EXIT
"$root/tools/cluster.sh" start "$dir"
ports=$(for n in 1 2 3; do "$root/tools/cluster.sh" port "$dir" $n; done | paste -sd,)
export MORVEK_TEST_HOST=127.0.0.1 MORVEK_TEST_PORT=${ports%%,*} MORVEK_TEST_USER=root
MORVEK_TEST_PASSWORD=$(cat "$dir/rootpw")
export MORVEK_TEST_PASSWORD MORVEK_CLUSTER_PORTS=$ports MORVEK_CLUSTER_DIR=$dir
export QT_QPA_PLATFORM=offscreen
cd "${MORVEK_BUILD_DIR:-$root/build}"
ctest --output-on-failure -R '^test_cluster$' "$@"
