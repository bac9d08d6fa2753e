#!/usr/bin/env bash
# Builds the .deb and checks what it holds and what it declares.
set -euo pipefail
root=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

MORVEK_BUILD_DIR="$build" "$root/tools/package.sh" "$out" >/dev/null
deb=$(ls "$out"/morvek_*_amd64.deb 2>/dev/null || ls "$out"/morvek_*.deb)
[ -f "$deb" ] || falha "nenhum .deb em $out"

conteudo=$(dpkg-deb -c "$deb")
for f in ./usr/bin/morvek ./usr/share/applications/morvek.desktop \
         ./usr/share/icons/hicolor/scalable/apps/morvek.svg ./etc/morvek/sys.txt ./etc/morvek/morvek.ini; do
  grep -q " $f\$" <<<"$conteudo" || falha "o pacote não traz $f"
done
dpkg-deb -I "$deb" conffiles | grep -qx /etc/morvek/morvek.ini || falha "morvek.ini não é um arquivo de configuração"

dpkg-deb -x "$deb" "$out/raiz"
desk="$out/raiz/usr/share/applications/morvek.desktop"
grep -qx 'Categories=Office;Finance;' "$desk" || falha "categorias da entrada de menu"
grep -q '^Name\[pt_BR\]=' "$desk" && grep -q '^Comment\[pt_BR\]=' "$desk" || falha "nome e comentário em português"
grep -q '<svg' "$out/raiz/usr/share/icons/hicolor/scalable/apps/morvek.svg" || falha "ícone SVG"

depende=$(dpkg-deb -f "$deb" Depends)
declara() { tr ',' '\n' <<<"$depende" | sed 's/([^)]*)//; s/ //g' | grep -qx "$1"; }
for p in libqt6sql6-mysql mariadb-client fonts-liberation libxlsxwriter4; do
  declara "$p" || falha "o pacote não declara $p"
done
# every library the program links comes from a declared package
for lib in $(readelf -d "$out/raiz/usr/bin/morvek" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  caminho=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ {print $NF; exit}')
  [ -n "$caminho" ] || falha "biblioteca $lib não encontrada"
  pacote=$(dpkg -S "$(readlink -f "$caminho")" 2>/dev/null | head -1 | cut -d: -f1) \
    || pacote=$(dpkg -S "$caminho" | head -1 | cut -d: -f1)
  declara "$pacote" || falha "$lib vem de $pacote, que o pacote não declara"
done
echo "ok: $(basename "$deb")"
