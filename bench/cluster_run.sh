#!/usr/bin/env bash
# cluster_run.sh DIR [N]: the monthly run (kind 1) of a demo region of N
# employees (20000) made through node 1 of the cluster of
# `scripts/cluster.sh start DIR` and formed through node 2, beside the same
# run on a single server (payroll_run --generate N) in the same call.
# Prints employees=N single_run_s=... cluster_run_s=... cluster_lines=...
# BUILD (default build/) holds the programs; the single server is the one of
# VENDARO_TEST_SERVER_DIR when set, else one payroll_run starts.
set -euo pipefail
dir=${1:?usage: cluster_run.sh CLUSTER_DIR [EMPLOYEES]}
n=${2:-20000}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
db=bench_cluster_$$
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env_of() { sed -n "s/^$1=//p" "$dir/node$2/server.env"; }
export ODBCSYSINI
ODBCSYSINI=$(env_of ODBCSYSINI 1)

# The region through node 1, as a new installation is made (settings aside).
VENDARO_WORKSTATION=$work "$build/src/app/makedemo" --server-env "$dir/node1/server.env" --database "$db" \
  --employees "$n" >"$work/makedemo.log" 2>&1 || { cat "$work/makedemo.log" >&2; exit 1; }

# Node 2 named by its server.env, so that no password is on the command line.
cluster=$("$build/bench/payroll_run" --server-env "$dir/node2/server.env" --database "$db" --month 2012-05 --user admin \
  2>"$work/cluster.err") ||
  { cat "$work/cluster.err" >&2; exit 1; }
single=$("$build/bench/payroll_run" --generate "$n" --month 2012-05 2>"$work/single.err") ||
  { cat "$work/single.err" >&2; exit 1; }
mariadb --no-defaults -S "$(env_of VENDARO_DB_SOCKET 1)" -u root -e "DROP DATABASE IF EXISTS $db" || true

val() { echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
echo "employees=$n single_run_s=$(val "$single" run_s) cluster_run_s=$(val "$cluster" run_s) cluster_lines=$(val "$cluster" lines)"
