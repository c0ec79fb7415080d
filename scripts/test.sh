#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB for the tests and
# runs every test. Usage: scripts/test.sh [ctest arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh
build=${VENDARO_BUILD_DIR:-$here/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
# Stop a test server left over by an interrupted run.
bash scripts/dbserver.sh stop "$build/testserver" >/dev/null 2>&1 || true
cd "$build"
rm -f testserver/restarts.log
if ctest -j "$(nproc)" --output-on-failure "$@"; then exit 0; fi
# The test server restarts itself when it crashes (a fault of the server, seen
# under heavy parallel load); the tests that lost it then run once more.
if [ -s testserver/restarts.log ]; then
  echo "The test server crashed during the run (see $build/testserver/mysqld.err):"
  cat testserver/restarts.log
  echo "Running the failed tests once more."
  rm -f testserver/restarts.log
  exec ctest -j "$(nproc)" --output-on-failure --rerun-failed
fi
exit 1
