#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing. Uses sudo only when not root.
set -euo pipefail
pkgs=(qt6-base-dev libqt6opengl6-dev libqt6sql6-mysql qt6-charts-dev qt6-translations-l10n
      mariadb-server mariadb-client fonts-liberation cmake ninja-build g++ pkg-config libsodium-dev
      libxlsxwriter-dev libquazip1-qt6-dev libfreexl-dev libqrencode-dev libzbar-dev
      galera-4 mariadb-backup socat zlib1g-dev lintian openssl hunspell-pt-br libhunspell-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Instalando pacotes: ${missing[*]}"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
