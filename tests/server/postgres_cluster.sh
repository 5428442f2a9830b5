#!/bin/bash
# Makes, starts and stops a throwaway PostgreSQL cluster for the back end's tests, run as the postgres user when
# started as root (PostgreSQL refuses to run as root).
#
#   postgres_cluster.sh start FOLDER PORT     an empty cluster that trusts local connections, on 127.0.0.1:PORT
#   postgres_cluster.sh stop FOLDER
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[[ -x $bin/initdb ]] || { echo "PostgreSQL is not installed (see packages.txt)" >&2; exit 1; }
as_owner=()
((EUID != 0)) || as_owner=(runuser -u postgres --)

case $1 in
start)
    folder=$2 port=$3
    mkdir -p "$folder"
    ((EUID != 0)) || chown postgres: "$folder"
    [[ -d $folder/data ]] || "${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U postgres -A trust --no-sync \
        >"$folder/initdb.log" 2>&1
    if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -o \
        "-p $port -k $folder -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null; then
        cat "$folder/server.log" >&2
        exit 1
    fi
    ;;
stop)
    folder=$2
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null
    ;;
*)
    echo "usage: $0 start FOLDER PORT | stop FOLDER" >&2
    exit 2
    ;;
esac
