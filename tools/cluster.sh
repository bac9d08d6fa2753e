#!/usr/bin/env bash
# A local three-node MariaDB Galera cluster for tests and trials: each node has
# its own data folder under DIR and its own loopback ports. Usage:
#   cluster.sh start DIR        create on first use, bootstrap node 1, join 2 and 3, wait until synced
#   cluster.sh stop DIR         stop every node (node 1 last)
#   cluster.sh status DIR       one line per node: port and state
#   cluster.sh kill DIR N       kill -9 node N (a machine that died)
#   cluster.sh startnode DIR N  start node N again; it rejoins and catches up (IST or SST)
#   cluster.sh port DIR N       the client port of node N
set -euo pipefail
cmd=${1:-}; dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "uso: $0 start|stop|status|kill|startnode|port DIR [N]" >&2; exit 2; }
mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
provider=/usr/lib/galera/libgalera_smm.so

find_bin() {
  for b in "$@"; do
    command -v "$b" 2>/dev/null && return 0
    [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return 0; }
  done
  return 1
}

free_block() {
  # 12 consecutive free ports: client, galera, IST and SST for three nodes
  for base in $(seq 35000 20 35980); do
    ok=1
    for p in $(seq "$base" $((base + 11))); do
      (echo > "/dev/tcp/127.0.0.1/$p") 2>/dev/null && { ok=0; break; }
    done
    [ $ok = 1 ] && { echo "$base"; return 0; }
  done
  return 1
}

node_dir() { echo "$dir/n$1"; }
pidof_node() { local f; f="$(node_dir "$1")/mariadb.pid"; [ -f "$f" ] && cat "$f"; }
running() { local p; p=$(pidof_node "$1") && [ -n "$p" ] && kill -0 "$p" 2>/dev/null; }
client_port() { echo $(( $(cat "$dir/base") + $1 - 1 )); }
sql() { mariadb --no-defaults -h127.0.0.1 -P"$(client_port "$1")" -uroot -p"$(cat "$dir/rootpw")" -N -e "$2" 2>/dev/null; }
state() { sql "$1" "SHOW STATUS LIKE 'wsrep_local_state_comment'" | awk '{print $2}'; }

configure() {
  local base; base=$(free_block) || { echo "nenhum bloco de portas livre" >&2; exit 1; }
  echo "$base" > "$dir/base"
  (umask 077; head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' > "$dir/rootpw")
  local addr="gcomm://127.0.0.1:$((base + 3)),127.0.0.1:$((base + 4)),127.0.0.1:$((base + 5))"
  for n in 1 2 3; do
    local d; d=$(node_dir $n); mkdir -p "$d"
    (umask 077; cat > "$d/my.cnf" <<CNF
[mariadbd]
datadir=$d/data
socket=$d/mariadb.sock
port=$((base + n - 1))
bind-address=127.0.0.1
pid-file=$d/mariadb.pid
log-error=$d/mariadb.err
user=$(id -un)
character-set-server=utf8mb4
collation-server=utf8mb4_general_ci
skip-name-resolve
innodb_buffer_pool_size=128M
innodb_log_file_size=64M
max_connections=200
binlog_format=ROW
default_storage_engine=InnoDB
innodb_autoinc_lock_mode=2
wsrep_on=ON
wsrep_provider=$provider
wsrep_cluster_name=morvek_teste
wsrep_cluster_address=$addr
wsrep_node_address=127.0.0.1:$((base + n + 2))
wsrep_node_name=n$n
wsrep_provider_options="gmcast.listen_addr=tcp://127.0.0.1:$((base + n + 2));ist.recv_addr=127.0.0.1:$((base + n + 5))"
wsrep_sst_method=mariabackup
wsrep_sst_auth=root:$(cat "$dir/rootpw")
wsrep_sst_receive_address=127.0.0.1:$((base + n + 8))
CNF
)
  done
}

install_node() {
  local d; d=$(node_dir "$1")
  [ -d "$d/data/mysql" ] && return 0
  local installdb; installdb=$(find_bin mariadb-install-db mysql_install_db) || { echo "mariadb-install-db não encontrado" >&2; exit 1; }
  local sqlfile="$d/.rootpw.sql"
  (umask 077; printf "UPDATE mysql.global_priv SET priv=JSON_SET(priv, '\$.plugin', 'mysql_native_password', '\$.authentication_string', PASSWORD('%s')) WHERE User='root';\n" "$(cat "$dir/rootpw")" > "$sqlfile")
  "$installdb" --defaults-file="$d/my.cnf" --auth-root-authentication-method=normal --skip-test-db \
    --extra-file="$sqlfile" >"$d/install.log" 2>&1 || { rm -f "$sqlfile"; cat "$d/install.log" >&2; exit 1; }
  rm -f "$sqlfile"
}

start_node() {
  local n=$1; shift
  running "$n" && return 0
  local server; server=$(find_bin mariadbd mysqld) || { echo "mariadbd não encontrado" >&2; exit 1; }
  local d; d=$(node_dir "$n")
  setsid "$server" --defaults-file="$d/my.cnf" "$@" >/dev/null 2>&1 < /dev/null &
}

wait_synced() {
  local n=$1 limit=${2:-300}
  for _ in $(seq 1 $((limit * 2))); do
    [ "$(state "$n")" = "Synced" ] && return 0
    sleep 0.5
  done
  echo "o nó $n não sincronizou; veja $(node_dir "$n")/mariadb.err" >&2
  tail -n 20 "$(node_dir "$n")/mariadb.err" >&2 || true
  return 1
}

case "$cmd" in
start)
  for b in mariadb-backup socat; do command -v "$b" >/dev/null || { echo "falta o pacote $b (tools/install-deps.sh)" >&2; exit 1; }; done
  [ -f "$provider" ] || { echo "falta o pacote galera-4 (tools/install-deps.sh)" >&2; exit 1; }
  [ -f "$dir/base" ] || configure
  for n in 1 2 3; do install_node $n; done
  if ! running 1; then
    if running 2 || running 3; then start_node 1; else start_node 1 --wsrep-new-cluster; fi
  fi
  wait_synced 1 60
  for n in 2 3; do start_node $n; wait_synced $n; done
  ;;
stop)
  for n in 3 2 1; do
    p=$(pidof_node $n) || continue
    kill "$p" 2>/dev/null || continue
    for _ in $(seq 1 200); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  ;;
status)
  for n in 1 2 3; do
    if running $n; then echo "n$n $(client_port $n) $(state $n)"; else echo "n$n $(client_port $n) parado"; fi
  done
  ;;
kill)
  n=${3:?nó}; p=$(pidof_node "$n") && kill -9 "$p" 2>/dev/null || true
  rm -f "$(node_dir "$n")/mariadb.pid"
  ;;
startnode)
  n=${3:?nó}; start_node "$n"; wait_synced "$n"
  ;;
port)
  client_port "${3:?nó}"
  ;;
*) echo "comando desconhecido: $cmd" >&2; exit 2 ;;
esac
