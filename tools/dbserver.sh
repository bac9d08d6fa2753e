#!/usr/bin/env bash
# A private MariaDB server for one user: its own data folder, loopback only,
# its own port. Usage:
#   dbserver.sh start DIR PORT [ROOTPW_FILE]
#                                create DIR on first use (root gets the password
#                                in ROOTPW_FILE from the start), then start
#                                (no-op when running)
#   dbserver.sh stop DIR
#   dbserver.sh status DIR
set -euo pipefail

cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "uso: $0 start|stop|status DIR [PORTA]" >&2; exit 2; }
conf="$dir/my.cnf"

running() { [ -f "$dir/mariadb.pid" ] && kill -0 "$(cat "$dir/mariadb.pid")" 2>/dev/null; }

find_bin() {
  for b in "$@"; do
    command -v "$b" 2>/dev/null && return 0
    [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return 0; }
  done
  return 1
}

case "$cmd" in
start)
  port=${3:?porta}
  mkdir -p "$dir"
  if [ ! -f "$conf" ]; then
    cat > "$conf" <<CNF
[mariadbd]
datadir=$dir/data
socket=$dir/mariadb.sock
port=$port
bind-address=127.0.0.1
pid-file=$dir/mariadb.pid
log-error=$dir/mariadb.err
user=$(id -un)
character-set-server=utf8mb4
collation-server=utf8mb4_general_ci
skip-name-resolve
innodb_buffer_pool_size=256M
innodb_flush_log_at_trx_commit=2
innodb_log_file_size=128M
max_connections=200
CNF
  fi
  if [ ! -d "$dir/data/mysql" ]; then
    installdb=$(find_bin mariadb-install-db mysql_install_db) || { echo "mariadb-install-db não encontrado" >&2; exit 1; }
    extra=()
    pwfile=${4:-}
    if [ -n "$pwfile" ]; then
      # root never exists without its password: set while the data folder is made
      # (ALTER USER does not work in that bootstrap mode; the grant table does)
      pw=$(head -n 1 "$pwfile" | sed "s/[\\']/\\\\&/g")
      sqlfile="$dir/.rootpw.sql"
      (umask 077; printf "UPDATE mysql.global_priv SET priv=JSON_SET(priv, '\$.plugin', 'mysql_native_password', '\$.authentication_string', PASSWORD('%s')) WHERE User='root';\n" "$pw" > "$sqlfile")
      extra=(--extra-file="$sqlfile")
    fi
    "$installdb" --defaults-file="$conf" --auth-root-authentication-method=normal --skip-test-db "${extra[@]}" \
      >"$dir/install.log" 2>&1 || { rm -f "$dir/.rootpw.sql"; cat "$dir/install.log" >&2; exit 1; }
    rm -f "$dir/.rootpw.sql"
  fi
  if running; then exit 0; fi
  server=$(find_bin mariadbd mysqld) || { echo "mariadbd não encontrado" >&2; exit 1; }
  # its own session: a Ctrl+C in the terminal that started it must not kill the server
  setsid "$server" --defaults-file="$conf" >/dev/null 2>&1 < /dev/null &
  for _ in $(seq 1 100); do
    [ -S "$dir/mariadb.sock" ] && running && exit 0
    sleep 0.1
  done
  echo "o servidor MariaDB não subiu; veja $dir/mariadb.err" >&2
  tail -n 20 "$dir/mariadb.err" >&2 || true
  exit 1
  ;;
stop)
  if running; then
    pid=$(cat "$dir/mariadb.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  ;;
status)
  running && echo running || { echo stopped; exit 1; }
  ;;
*) echo "comando desconhecido: $cmd" >&2; exit 2 ;;
esac
