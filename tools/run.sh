#!/usr/bin/env bash
# The run command: installs what is missing, builds, creates (once) and starts a
# private MariaDB server for this user, loads the schema and the first rows,
# writes the configuration the program reads, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${MORVEK_BUILD_DIR:-$root/build}"

# Only the program is built here (the tests are the test command's business);
# the compiler's output goes to a log that is shown only when something fails.
"$root/tools/install-deps.sh"
mkdir -p "$build"
log="$build/run-build.log"
echo "Compilando o programa (na primeira vez leva alguns minutos)..."
if ! "$root/tools/build.sh" morvek >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "A compilação falhou; o registro completo está em $log" >&2
  exit 1
fi

exe="$build/src/app/morvek"
# the program refuses root unless told: a developer's machine used as root is on purpose
asroot=()
[ "$(id -u)" -eq 0 ] && asroot=(--admin)
data="${MORVEK_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/morvek}"
mkdir -p "$data"
chmod 700 "$data"

# A port of our own, remembered so that later runs find the same server.
if [ -f "$data/port" ]; then
  port=$(cat "$data/port")
else
  port=""
  for p in $(seq 3406 3499); do
    (echo > "/dev/tcp/127.0.0.1/$p") 2>/dev/null || { port=$p; break; }
  done
  [ -n "$port" ] || { echo "Nenhuma porta livre entre 3406 e 3499." >&2; exit 1; }
  echo "$port" > "$data/port"
fi
sock="$data/db/mariadb.sock"
newpw() { head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20; }

# First start: the server's root gets its password when the server is made
# (kept in this user's data folder, mode 600) and may only come in through the
# socket; the program gets a database account of its own.
if [ ! -f "$data/root.cnf" ] && [ ! -d "$data/db/data/mysql" ]; then
  (umask 077; newpw > "$data/root.pw")
  "$root/tools/dbserver.sh" start "$data/db" "$port" "$data/root.pw"
  rootpw=$(cat "$data/root.pw")
  (umask 077; printf '[client]\nuser=root\npassword=%s\nsocket=%s\n' "$rootpw" "$sock" > "$data/root.cnf")
  rm -f "$data/root.pw"
  mariadb --defaults-file="$data/root.cnf" <<SQL
DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'::1', 'root'@'$(hostname)';
FLUSH PRIVILEGES;
SQL
else
  "$root/tools/dbserver.sh" start "$data/db" "$port"
fi
if [ ! -f "$data/root.cnf" ]; then
  # a server made by an older run.sh, whose root had no password yet
  rootpw=$(newpw)
  mariadb --no-defaults --socket="$sock" -uroot <<SQL
DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'::1', 'root'@'$(hostname)';
ALTER USER 'root'@'localhost' IDENTIFIED BY '$rootpw';
FLUSH PRIVILEGES;
SQL
  (umask 077; printf '[client]\nuser=root\npassword=%s\nsocket=%s\n' "$rootpw" "$sock" > "$data/root.cnf")
fi
admin=(mariadb --defaults-file="$data/root.cnf")

if [ ! -f "$data/morvek.pw" ]; then
  pw=$(newpw)
  "${admin[@]}" <<SQL
CREATE USER IF NOT EXISTS 'morvek'@'127.0.0.1' IDENTIFIED BY '$pw';
CREATE USER IF NOT EXISTS 'morvek'@'localhost' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON \`dorima\`.* TO 'morvek'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`dorima\`.* TO 'morvek'@'localhost';
CREATE DATABASE IF NOT EXISTS \`dorima\` CHARACTER SET utf8mb4;
FLUSH PRIVILEGES;
SQL
  (umask 077; echo "$pw" > "$data/morvek.pw")
fi
pw=$(cat "$data/morvek.pw")

# What the program reads: the host in sys.txt, the rest in morvek.ini.
printf '127.0.0.1\n' > "$(dirname "$exe")/sys.txt"
# private before the password goes in, also when the file was already there
ini="$(dirname "$exe")/morvek.ini"
(umask 077; touch "$ini")
chmod 600 "$ini"
(cat > "$ini" <<INI
[database]
name=dorima
user=morvek
password=$pw
port=$port
connect_timeout=30
compress=true
INI
)

tables=$("${admin[@]}" -N -e "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='dorima'")
if [ "$tables" = "0" ]; then
  echo "Criando o banco de dados da loja..."
  if [ -t 0 ]; then
    while :; do
      read -r -s -p "Escolha a senha do usuário ADMIN (1 a 128 caracteres): " senha; echo
      [ -n "$senha" ] && [ ${#senha} -le 128 ] && break
      echo "A senha deve ter de 1 a 128 caracteres."
    done
  else
    senha=$(newpw | head -c 16)
    (umask 077; printf '%s\n' "$senha" > "$data/senha-admin.txt")
    chmod 600 "$data/senha-admin.txt"
    echo "Senha do usuário ADMIN gerada e guardada em $data/senha-admin.txt (só este usuário pode lê-lo)."
  fi
  printf '%s\n' "$senha" | "$exe" "${asroot[@]}" --create-database
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "O banco de dados está pronto (servidor em 127.0.0.1:$port), mas não há ambiente gráfico:" >&2
  echo "rode este comando numa sessão gráfica (DISPLAY ou WAYLAND_DISPLAY definidos)," >&2
  echo "ou, num servidor sem tela, com: xvfb-run $0" >&2
  exit 1
fi
exec "$exe" "${asroot[@]}" "$@"
