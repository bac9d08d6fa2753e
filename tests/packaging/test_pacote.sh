#!/usr/bin/env bash
# Builds the .deb (from the program already built), checks what it holds and
# declares, runs lintian, and installs it twice into a throwaway root: modes and
# owners of the settings, no password anywhere, the settings kept on upgrade.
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
# what a user reads and what Debian asks of a package
for f in ./usr/share/man/man1/morvek.1.gz ./usr/share/doc/morvek/copyright ./usr/share/doc/morvek/changelog.Debian.gz; do
  grep -q " $f\$" <<<"$conteudo" || falha "o pacote não traz $f"
done
dpkg-deb -I "$deb" conffiles | grep -qx /etc/morvek/sys.txt || falha "sys.txt não é um arquivo de configuração"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 5 ] || falha "sem descrição longa"
tr ',' '\n' <<<"$(dpkg-deb -f "$deb" Recommends)" | sed 's/ //g' | grep -qx mariadb-server \
  || falha "o pacote não recomenda mariadb-server"
zcat "$out/raiz/usr/share/man/man1/morvek.1.gz" | grep -q -- 'configura\\-servidor' || falha "opções na página de manual"
avisos=$(lintian --fail-on error,warning "$deb" 2>&1) \
  || falha "lintian: $avisos"
grep -E '^[EW]:' <<<"$avisos" && falha "lintian: $avisos"

# no password shipped, not even the one older versions carried
if grep -rE '^[[:space:]]*password[[:space:]]*=[[:space:]]*[^[:space:]]' "$out/raiz/etc"; then
  falha "um arquivo de /etc traz uma senha"
fi
! grep -rqa '4061382xq' "$out/raiz" || falha "a senha antiga ainda está no pacote"

# installed into a throwaway root: the package's own scripts make the group and the modes
r="$out/instalado"
mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates" "$r/etc"
touch "$r/var/lib/dpkg/status"
for f in passwd group shadow gshadow; do [ -f "/etc/$f" ] && cp -p "/etc/$f" "$r/etc/$f"; done
grep -q '^morvek:' "$r/etc/group" && sed -i '/^morvek:/d' "$r/etc/group" "$r/etc/gshadow"
instala() {
  dpkg --root="$r" --force-script-chrootless --force-depends --force-confold --force-not-root \
    --log=/dev/null -i "$deb" >"$out/dpkg.log" 2>&1 || { cat "$out/dpkg.log" >&2; falha "dpkg -i"; }
}
confere_modos() {
  gid=$(awk -F: '$1 == "morvek" { print $3 }' "$r/etc/group")
  [ -n "$gid" ] || falha "o grupo morvek não foi criado"
  [ "$(stat -c '%a %u %g' "$r/etc/morvek/morvek.ini")" = "640 0 $gid" ] \
    || falha "morvek.ini: $(stat -c '%a %u %g' "$r/etc/morvek/morvek.ini") (esperado 640 0 $gid)"
  [ "$(stat -c '%a %u' "$r/etc/morvek/sys.txt")" = "644 0" ] || falha "sys.txt: $(stat -c '%a %u' "$r/etc/morvek/sys.txt")"
  [ "$(stat -c '%a %u' "$r/usr/bin/morvek")" = "755 0" ] || falha "programa: $(stat -c '%a %u' "$r/usr/bin/morvek")"
}
instala
confere_modos
# the assistant wrote the shop's account; an upgrade keeps it, and its mode
printf '[database]\nuser=morvek\npassword=segredo-da-loja\n' > "$r/etc/morvek/morvek.ini"
instala
confere_modos
grep -qx 'password=segredo-da-loja' "$r/etc/morvek/morvek.ini" || falha "a atualização não manteve morvek.ini"

# as root only on purpose
if saida=$("$out/raiz/usr/bin/morvek" --backup "$out/b" 2>&1) && [ "$(id -u)" -eq 0 ]; then
  falha "rodou como root sem --admin"
fi
[ "$(id -u)" -ne 0 ] || grep -q -- '--admin' <<<"$saida" || falha "recusa de root sem explicação: $saida"
echo "ok: $(basename "$deb")"
