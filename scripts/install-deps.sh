#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Vendaro.
# Only missing packages are installed; running it again is cheap.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc libqt6sql6-sqlite libqt6opengl6-dev
  qt6-charts-dev libgl-dev
  qt6-l10n-tools
  unixodbc unixodbc-dev odbc-mariadb
  mariadb-server mariadb-client
  libxlsxwriter-dev libgsf-1-dev libshp-dev libsodium-dev libhpdf-dev
  libgtest-dev libgmock-dev
  python3 python3-xlrd python3-dbf poppler-utils
  xvfb xauth
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The packaged server must not be left running as a system service: our scripts
# start private servers of their own.
if command -v systemctl >/dev/null 2>&1 && systemctl is-active --quiet mariadb 2>/dev/null; then
  systemctl stop mariadb >/dev/null 2>&1 || true
fi
exit 0
