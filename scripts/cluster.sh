#!/usr/bin/env bash
# A three-node MariaDB Galera cluster on this machine, for trying a region on
# a cluster and for the cluster tests.
#   cluster.sh start DIR   initialise DIR if new; node 1 bootstraps the
#                          cluster, nodes 2 and 3 join it by rsync state transfer
#   cluster.sh stop DIR    stop the three nodes (node 1 last, so it may
#                          bootstrap the next start)
# After start, DIR/node1, DIR/node2 and DIR/node3 each hold a server.env as
# scripts/dbserver.sh writes it (VENDARO_DB_PORT, VENDARO_DB_SOCKET, the
# application account, ODBCSYSINI): point a workstation or a test at any node.
set -euo pipefail

cmd=${1:?usage: cluster.sh start|stop DIR}
dir=${2:?usage: cluster.sh start|stop DIR}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/serverbins.sh"

galera_lib() {
  for p in /usr/lib/galera/libgalera_smm.so /usr/lib/libgalera_smm.so /usr/lib64/galera-4/libgalera_smm.so \
           /usr/lib64/galera/libgalera_smm.so; do
    [ -f "$p" ] && { echo "$p"; return 0; }
  done
  return 1
}

# Four free ports a line, one line per node, all different and below the
# range the system hands out for outgoing connections: a node binds its state
# transfer ports only when it joins, long after they were chosen, and a port
# from that range may by then be some connection's own end.
free_ports() {
  python3 - "$1" <<'PY'
import random, socket, sys
try:
    low, high = map(int, open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[:2])
except (OSError, ValueError):
    low, high = 32768, 60999
wanted = 4 * int(sys.argv[1])
# Below the range when that leaves room enough, else above it, else anywhere.
if low - 10000 >= 10 * wanted:
    lo, hi = 10000, low - 1
elif 65535 - high >= 10 * wanted:
    lo, hi = high + 1, 65535
else:
    lo, hi = 1024, 65535
chosen = []
while len(chosen) < wanted:
    p = random.randint(lo, hi)
    if p in chosen:
        continue
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p))
        chosen.append(p)
    except OSError:
        pass
    finally:
        s.close()
for i in range(0, len(chosen), 4):
    print(" ".join(map(str, chosen[i:i + 4])))
PY
}

client_of() { echo "$client --no-defaults -S $dir/node$1/mysqld.sock -u root"; }

node_running() {
  [ -f "$dir/node$1/mysqld.pid" ] && kill -0 "$(cat "$dir/node$1/mysqld.pid")" 2>/dev/null
}

# Waits until node N answers and has taken its place in the cluster.
wait_synced() {
  local n=$1 pid=$2 state=""
  for _ in $(seq 1 600); do
    state=$($(client_of "$n") -N -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | awk '{print $2}') || true
    [ "$state" = "Synced" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  echo "node $n did not join the cluster (state: ${state:-none}); see $dir/node$n/mysqld.err" >&2
  tail -30 "$dir/node$n/mysqld.err" >&2 || true
  return 1
}

write_cnf() {
  local n=$1
  local nd="$dir/node$n"
  local addresses="127.0.0.1:$(sed -n 1p "$dir/ports.1" | cut -d' ' -f2),127.0.0.1:$(sed -n 1p "$dir/ports.2" | cut -d' ' -f2),127.0.0.1:$(sed -n 1p "$dir/ports.3" | cut -d' ' -f2)"
  read -r port group ist sst < "$dir/ports.$n"
  cat > "$nd/my.cnf" <<CNF
[mysqld]
datadir=$nd/data
socket=$nd/mysqld.sock
pid-file=$nd/mysqld.pid
port=$port
bind-address=127.0.0.1
lower_case_table_names=1
sql_mode=NO_ENGINE_SUBSTITUTION
character-set-server=latin1
collation-server=latin1_swedish_ci
# As on the single test server: a table created without its ENGINE clause
# comes out MyISAM, which the cluster does not replicate, and shows.
default-storage-engine=MyISAM
skip-name-resolve
max_connections=300
innodb_buffer_pool_size=128M
innodb_log_file_size=48M
innodb_flush_log_at_trx_commit=2
log-error=$nd/mysqld.err
# What the cluster needs: row events, interleaved auto-increment locks.
binlog_format=ROW
innodb_autoinc_lock_mode=2
wsrep_on=ON
wsrep_provider=$galera
# (a group name holds at most 32 characters)
wsrep_cluster_name=vendaro_$(echo "$dir" | md5sum | cut -c1-12)
wsrep_cluster_address=gcomm://$addresses
wsrep_node_name=node$n
wsrep_node_address=127.0.0.1:$group
wsrep_provider_options="gmcast.listen_addr=tcp://127.0.0.1:$group;ist.recv_addr=127.0.0.1:$ist;gcache.size=64M"
wsrep_sst_method=rsync
wsrep_sst_receive_address=127.0.0.1:$sst
wsrep_slave_threads=4
CNF
}

start_node() {
  local n=$1 extra=${2:-}
  local nd="$dir/node$n"
  if node_running "$n"; then return 0; fi
  # A node whose state transfer failed ends at once; it is started again.
  local attempt pid
  for attempt in 1 2 3; do
    rm -f "$nd/mysqld.sock"
    # shellcheck disable=SC2086
    "$mysqld" --defaults-file="$nd/my.cnf" "${runas[@]}" $extra >"$nd/mysqld.out" 2>&1 &
    pid=$!
    wait_synced "$n" "$pid" && return 0
    kill -0 "$pid" 2>/dev/null && return 1
    [ "$attempt" -lt 3 ] && { echo "node $n: starting it again" >&2; sleep 2; }
  done
  return 1
}

case "$cmd" in
  start)
    mysqld=$(find_bin mariadbd mysqld) || { echo "mariadbd not found: run scripts/install-deps.sh" >&2; exit 1; }
    installdb=$(find_bin mariadb-install-db mysql_install_db) || { echo "mariadb-install-db not found" >&2; exit 1; }
    client=$(find_bin mariadb mysql)
    galera=$(galera_lib) || { echo "libgalera_smm.so not found: run scripts/install-deps.sh (galera-4)" >&2; exit 1; }
    command -v rsync >/dev/null 2>&1 || { echo "rsync not found: run scripts/install-deps.sh" >&2; exit 1; }
    # As root the state transfer's rsync daemon drops to nobody and cannot
    # write a data folder: the servers run as the mysql user instead.
    runas=()
    owner=""
    if [ "$(id -u)" -eq 0 ]; then
      runas=(--user=mysql); owner=mysql
      runuser -u mysql -- test -x "$dir" 2>/dev/null ||
        { echo "the mysql user cannot reach $dir: choose a folder it can reach (e.g. under /tmp)" >&2; exit 1; }
    fi
    # A cluster made before keeps its ports, so saved settings stay right.
    if [ ! -f "$dir/ports.1" ] || [ ! -f "$dir/ports.2" ] || [ ! -f "$dir/ports.3" ]; then
      ports=$(free_ports 3)
      for n in 1 2 3; do echo "$ports" | sed -n "${n}p" > "$dir/ports.$n"; done
    fi
    for n in 1 2 3; do mkdir -p "$dir/node$n/data"; done
    for n in 1 2 3; do write_cnf "$n"; done
    if [ ! -d "$dir/node1/data/mysql" ]; then
      [ -n "$owner" ] && chown -R "$owner:" "$dir/node1"
      "$installdb" --defaults-file="$dir/node1/my.cnf" "${runas[@]}" --auth-root-authentication-method=socket \
        --skip-test-db --skip-name-resolve >"$dir/node1/install.log" 2>&1 || { cat "$dir/node1/install.log" >&2; exit 1; }
    fi
    [ -n "$owner" ] && chown -R "$owner:" "$dir/node1" "$dir/node2" "$dir/node3"
    # Node 1 stopped last the time before: it may start the cluster again.
    [ -f "$dir/node1/data/grastate.dat" ] && sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$dir/node1/data/grastate.dat"
    start_node 1 --wsrep-new-cluster
    if [ ! -f "$dir/account" ]; then
      pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
      printf 'vendaro\n%s\n' "$pw" > "$dir/account"
      chmod 600 "$dir/account"
    fi
    user=$(sed -n 1p "$dir/account"); pw=$(sed -n 2p "$dir/account")
    # The application's account may create, alter and drop tables, triggers and
    # databases; the joiners receive it with the state transfer.
    $(client_of 1) <<SQL
CREATE USER IF NOT EXISTS '$user'@'localhost' IDENTIFIED BY '$pw';
CREATE USER IF NOT EXISTS '$user'@'127.0.0.1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$user'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
    start_node 2
    start_node 3
    for n in 1 2 3; do
      bash "$here/dbserver.sh" odbcini "$dir/node$n"
      read -r port _ < "$dir/ports.$n"
      cat > "$dir/node$n/server.env" <<ENV
VENDARO_DB_HOST=127.0.0.1
VENDARO_DB_PORT=$port
VENDARO_DB_SOCKET=$dir/node$n/mysqld.sock
VENDARO_DB_USER=$user
VENDARO_DB_PASSWORD=$pw
ODBCSYSINI=$dir/node$n/odbc
ENV
    done
    size=$($(client_of 1) -N -e "SHOW STATUS LIKE 'wsrep_cluster_size'" | awk '{print $2}')
    echo "Galera cluster of $dir: $size nodes on 127.0.0.1 ports $(cut -d' ' -f1 "$dir/ports.1"), $(cut -d' ' -f1 "$dir/ports.2"), $(cut -d' ' -f1 "$dir/ports.3")"
    ;;
  stop)
    for n in 3 2 1; do
      f="$dir/node$n/mysqld.pid"
      [ -f "$f" ] || continue
      pid=$(cat "$f")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
      rm -f "$f"
    done
    ;;
  *)
    echo "usage: cluster.sh start|stop DIR" >&2; exit 2 ;;
esac
