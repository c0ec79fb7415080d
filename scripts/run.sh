#!/usr/bin/env bash
# Installs what is missing, builds, starts a local MariaDB and the program.
# When the workstation has no settings file yet, a demo region is created on
# the local server and the settings file is written for it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
build=${VENDARO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"

export VENDARO_HOME="$here"
export VENDARO_WORKSTATION=${VENDARO_WORKSTATION:-${XDG_CONFIG_HOME:-$HOME/.config}/vendaro}
server=${VENDARO_LOCAL_SERVER:-${XDG_DATA_HOME:-$HOME/.local/share}/vendaro/server}
mkdir -p "$VENDARO_WORKSTATION"
# Sized for a region's payroll: every table is InnoDB.
VENDARO_DB_INNODB_POOL=${VENDARO_DB_INNODB_POOL:-1G} VENDARO_DB_INNODB_LOG=${VENDARO_DB_INNODB_LOG:-256M} \
  bash scripts/dbserver.sh start "$server" "${VENDARO_LOCAL_PORT:-}"
# The program's own driver registrations.
mkdir -p "$VENDARO_WORKSTATION/odbc"
cp "$server/odbc/odbcinst.ini" "$VENDARO_WORKSTATION/odbc/odbcinst.ini"
: > "$VENDARO_WORKSTATION/odbc/odbc.ini"
export ODBCSYSINI="$VENDARO_WORKSTATION/odbc"

if [ ! -f "$VENDARO_WORKSTATION/systemdb.ocx" ] && [ -x "$build/src/app/makedemo" ]; then
  # Status 3: the database already holds a region; the program opens it as it is.
  "$build/src/app/makedemo" --server-env "$server/server.env" --database pelmarun || [ $? -eq 3 ]
fi

notice() {
  echo "The local MariaDB server ($server) keeps running after the program ends." >&2
  echo "Stop it with: bash scripts/dbserver.sh stop \"$server\"" >&2
}
notice
status=0
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting under Xvfb" >&2
  xvfb-run -a "$build/src/app/setmain00" || status=$?
else
  "$build/src/app/setmain00" || status=$?
fi
notice
exit "$status"
