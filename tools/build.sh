#!/usr/bin/env bash
# Configures (once) and builds into build/. Arguments are targets (default: all).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${MORVEK_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  # ccache, when present, lets several checkouts share compiled objects
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
