#!/usr/bin/env bash
# A private MariaDB server for the tests and the local run.
#   dbserver.sh start DIR [PORT]   initialise DIR if new, start mariadbd on 127.0.0.1:PORT
#   dbserver.sh stop DIR           stop the server of DIR
#   dbserver.sh odbcini DIR        write DIR/odbc/odbcinst.ini with the legacy driver names
# After start, DIR/server.env holds VENDARO_DB_PORT, VENDARO_DB_SOCKET and the
# application account (VENDARO_DB_USER, VENDARO_DB_PASSWORD), and ODBCSYSINI.
# VENDARO_DB_INNODB_POOL and VENDARO_DB_INNODB_LOG size InnoDB's buffer pool
# and redo log (default 64M and 16M: small, as many test servers run at
# once); the local run and the benchmarks give a server sized for a region.
set -euo pipefail

cmd=${1:?usage: dbserver.sh start|stop|odbcini DIR [PORT]}
dir=${2:?usage: dbserver.sh start|stop|odbcini DIR [PORT]}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/serverbins.sh"

odbc_driver_lib() {
  for p in /usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so /usr/lib/aarch64-linux-gnu/odbc/libmaodbc.so \
           /usr/lib/odbc/libmaodbc.so /usr/lib64/libmaodbc.so; do
    [ -f "$p" ] && { echo "$p"; return 0; }
  done
  find /usr/lib* -name libmaodbc.so 2>/dev/null | head -1
}

write_odbcini() {
  local lib
  lib=$(odbc_driver_lib)
  mkdir -p "$dir/odbc"
  {
    for v in "3.1" "3.51" "4.0" "4.1" "4.11" "5.0" "5.1" "5.5" "5.1.8" "5.5.5" "5.5.0"; do
      printf '[MySQL ODBC %s Driver]\nDescription=MariaDB Connector/ODBC\nDriver=%s\nThreading=0\n\n' "$v" "$lib"
    done
  } > "$dir/odbc/odbcinst.ini"
  : > "$dir/odbc/odbc.ini"
}

# Stops the supervisor first (so that it starts nothing again), then the server.
stop_server() {
  touch "$dir/stopping"
  if [ -f "$dir/supervisor.pid" ]; then
    kill "$(cat "$dir/supervisor.pid")" 2>/dev/null || true
    rm -f "$dir/supervisor.pid"
  fi
  if [ -f "$dir/mysqld.pid" ]; then
    local pid
    pid=$(cat "$dir/mysqld.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/mysqld.pid"
  fi
}

case "$cmd" in
  odbcini)
    write_odbcini
    ;;
  start)
    port=${3:-}
    # A server made before keeps its port, so saved connection settings stay right.
    if [ -z "$port" ] && [ -f "$dir/my.cnf" ]; then
      port=$(sed -n 's/^port=//p' "$dir/my.cnf" | head -1)
    fi
    if [ -z "$port" ]; then
      port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
    fi
    mysqld=$(find_bin mariadbd mysqld) || { echo "mariadbd not found: run scripts/install-deps.sh" >&2; exit 1; }
    installdb=$(find_bin mariadb-install-db mysql_install_db) || { echo "mariadb-install-db not found" >&2; exit 1; }
    client=$(find_bin mariadb mysql)
    runas=()
    if [ "$(id -u)" -eq 0 ]; then runas=(--user=root); fi
    if [ -f "$dir/mysqld.pid" ] && kill -0 "$(cat "$dir/mysqld.pid")" 2>/dev/null; then
      echo "server of $dir already running" >&2
      exit 0
    fi
    mkdir -p "$dir/tmp"
    cat > "$dir/my.cnf" <<CNF
[mysqld]
datadir=$dir/data
socket=$dir/mysqld.sock
pid-file=$dir/mysqld.pid
tmpdir=$dir/tmp
port=$port
bind-address=127.0.0.1
lower_case_table_names=1
sql_mode=NO_ENGINE_SUBSTITUTION
character-set-server=latin1
collation-server=latin1_swedish_ci
# The engine of the servers older installations ran on: a table created
# without its ENGINE clause comes out MyISAM here and the tests that check
# every table is InnoDB catch it.
default-storage-engine=MyISAM
skip-name-resolve
max_connections=300
key_buffer_size=64M
innodb_buffer_pool_size=${VENDARO_DB_INNODB_POOL:-64M}
innodb_log_file_size=${VENDARO_DB_INNODB_LOG:-16M}
log-error=$dir/mysqld.err
CNF
    if [ ! -d "$dir/data/mysql" ]; then
      # --skip-name-resolve: the machine's own host name need not resolve
      # (the accounts are made for localhost and 127.0.0.1 only).
      "$installdb" --defaults-file="$dir/my.cnf" "${runas[@]}" --auth-root-authentication-method=socket \
        --skip-test-db --skip-name-resolve >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
      fresh=1
    else
      fresh=0
    fi
    rm -f "$dir/stopping"
    # The server runs under a small supervisor that starts it again when it
    # dies without being asked to stop (as mysqld_safe would): one crash of
    # the server must not take every later client with it.
    (
      while :; do
        "$mysqld" --defaults-file="$dir/my.cnf" "${runas[@]}" >>"$dir/mysqld.out" 2>&1 || true
        [ -f "$dir/stopping" ] && break
        echo "$(date '+%F %T') server ended without a stop; starting it again" >>"$dir/restarts.log"
        sleep 1
        [ -f "$dir/stopping" ] && break
      done
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/supervisor.pid"
    for _ in $(seq 1 150); do
      [ -S "$dir/mysqld.sock" ] && "$client" --no-defaults -S "$dir/mysqld.sock" -u root -e 'SELECT 1' >/dev/null 2>&1 && break
      sleep 0.2
    done
    "$client" --no-defaults -S "$dir/mysqld.sock" -u root -e 'SELECT 1' >/dev/null 2>&1 || {
      echo "MariaDB did not start; see $dir/mysqld.err" >&2; tail -20 "$dir/mysqld.err" >&2 || true
      stop_server; exit 1; }
    if [ ! -f "$dir/account" ]; then
      pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
      printf 'vendaro\n%s\n' "$pw" > "$dir/account"
      chmod 600 "$dir/account"
    fi
    user=$(sed -n 1p "$dir/account"); pw=$(sed -n 2p "$dir/account")
    # The application's account may create, alter and drop tables, triggers and databases.
    "$client" --no-defaults -S "$dir/mysqld.sock" -u root <<SQL
CREATE USER IF NOT EXISTS '$user'@'localhost' IDENTIFIED BY '$pw';
CREATE USER IF NOT EXISTS '$user'@'127.0.0.1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$user'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
    write_odbcini
    cat > "$dir/server.env" <<ENV
VENDARO_DB_HOST=127.0.0.1
VENDARO_DB_PORT=$port
VENDARO_DB_SOCKET=$dir/mysqld.sock
VENDARO_DB_USER=$user
VENDARO_DB_PASSWORD=$pw
ODBCSYSINI=$dir/odbc
ENV
    echo "MariaDB of $dir listening on 127.0.0.1:$port"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: dbserver.sh start|stop|odbcini DIR [PORT]" >&2; exit 2 ;;
esac
