#!/usr/bin/env bash
# Builds the installable Debian package: tools/package.sh [output folder] (default: build/).
# Install it with: sudo apt install ./morvek_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${MORVEK_BUILD_DIR:-$root/build}"
out="${1:-$build}"
"$root/tools/build.sh" morvek
mkdir -p "$out"
out=$(cd "$out" && pwd)
(cd "$build" && cpack -G DEB -B "$out/_cpack" >/dev/null)
mv "$out"/_cpack/morvek_*.deb "$out/"
rm -rf "$out/_cpack"
ls "$out"/morvek_*.deb
