# Sourced by the server scripts: finds a MariaDB program on PATH or in the
# usual sbin folders (root's PATH may lack /usr/sbin).
find_bin() {
  for b in "$@"; do
    if command -v "$b" >/dev/null 2>&1; then command -v "$b"; return 0; fi
    for p in /usr/sbin /usr/bin /usr/local/sbin; do
      [ -x "$p/$b" ] && { echo "$p/$b"; return 0; }
    done
  done
  return 1
}
