#!/usr/bin/env bash
# A private PostgreSQL server for the tests: a cluster in a fresh temporary
# folder, listening only on a unix socket in that folder, trust
# authentication, superuser "postgres".
#
#   pg-test-server.sh start <state-file>   writes the libpq connection string to <state-file>
#   pg-test-server.sh stop <state-file>    stops the server and removes its folder
#
# initdb and postgres refuse to run as root; as root the server runs as the
# system user "postgres" (made by the Debian package, created here if absent).
set -euo pipefail

cmd=${1:?start or stop}
state=${2:?state file}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "pg-test-server: PostgreSQL server binaries not found (scripts/install-deps.sh installs them)" >&2; exit 1; }

as_server() {  # as_server <command...>
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  [ -f "$state.dir" ] || return 0
  local dir
  dir=$(cat "$state.dir")
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_server "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  rm -f "$state" "$state.dir"
}

case "$cmd" in
  start)
    stop
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
      useradd --system --home-dir /var/lib/postgresql --shell /bin/bash postgres
    fi
    dir=$(mktemp -d /tmp/zelan-pg.XXXXXX)
    echo "$dir" > "$state.dir"
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_server "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; stop; exit 1; }
    if ! as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -k $dir -p 5432 -c fsync=off -c full_page_writes=off" start >/dev/null; then
      cat "$dir/server.log" >&2
      stop
      exit 1
    fi
    echo "host=$dir port=5432 dbname=postgres user=postgres" > "$state"
    echo "pg-test-server: running in $dir"
    ;;
  stop)
    stop
    echo "pg-test-server: stopped"
    ;;
  *)
    echo "usage: $0 start|stop <state-file>" >&2
    exit 2
    ;;
esac
