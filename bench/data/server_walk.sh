#!/usr/bin/env bash
# Opening and walking a query's result of BENCH_ROWS rows (default 1,000,000; integer, text,
# real, date-time) on the PostgreSQL and MariaDB test servers through the ADO classes, each
# row written as a line of comma-separated values, against the server's own client writing
# the same rows: "psql -A -F," and "mariadb -B". Line counts are checked on both sides.
# Our link is measured as the navigator builds it (PostgreSQL streams its results) and, for
# PostgreSQL, with the link's own "UseDeclareFetch=0", the driver's whole-result fetch.
# Time and peak memory; the data set holds every row, the clients hold one at a time.
# Needs the servers of VESK_MARIADB_PORT / VESK_PGSQL_PORT (tools/test-servers.sh).
# Usage: bench/data/server_walk.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
tool="$build/bench/data/bench_data_open"
: "${VESK_MARIADB_PORT:?} ${VESK_PGSQL_PORT:?} ${VESK_TEST_DB:?} ${VESK_TEST_USER:?} ${VESK_TEST_PASSWORD:?}"
rows=${BENCH_ROWS:-1000000}
work=$(mktemp -d)
my="mariadb --no-defaults -h127.0.0.1 -P$VESK_MARIADB_PORT -u$VESK_TEST_USER -p'$VESK_TEST_PASSWORD' $VESK_TEST_DB"
pg="PGPASSWORD='$VESK_TEST_PASSWORD' psql -q -h 127.0.0.1 -p $VESK_PGSQL_PORT -U $VESK_TEST_USER $VESK_TEST_DB"
# A table of this run's own on the shared servers, dropped at the end.
table="bench_walk_$$"
trap 'bash -c "$my -e \"drop table if exists $table\"" || true; bash -c "$pg -c \"drop table if exists $table\"" || true; rm -rf "$work"' EXIT
bash -c "$pg" <<SQL
create table $table (id integer, name varchar(40), amount double precision, stamp timestamp);
insert into $table select i, 'name ' || i, i * 1.25, timestamp '2008-03-26 14:05:09' + (i % 86400) * interval '1 second'
  from generate_series(1, $rows) i;
SQL
bash -c "$my" <<SQL
create table $table (id integer, name varchar(40), amount double, stamp datetime) engine=InnoDB;
insert into $table select seq, concat('name ', seq), seq * 1.25, timestamp '2008-03-26 14:05:09' + interval (seq % 86400) second
  from seq_1_to_$rows;
SQL

link() { printf "Provider=MSDASQL.1;Driver={%s};Server=127.0.0.1;Port=%s;Database=%s;UID=%s;PWD={%s}%s" "$1" "$2" "$VESK_TEST_DB" "$VESK_TEST_USER" "$VESK_TEST_PASSWORD" "${3:-}"; }
query="select * from $table"
export rows work
lines_check='f=$work/ref.txt; [ "$PAIRED_SIDE" = ours ] && f=$work/ours.csv; n=$(wc -l < "$f"); [ "$n" -eq "$rows" ] || { echo "$PAIRED_SIDE wrote $n lines of $rows" >&2; exit 1; }'
report() {  # NAME
  printf '%s: time ratio %.2f (%.2f-%.2f), peak memory %.0f MB (%.2f x the client)\n' "$1" \
    "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" \
    "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" "$PAIRED_MEMORY_RATIO"
}

for variant in "streaming|" "whole result|;UseDeclareFetch=0"; do
  name=${variant%%|*}
  paired "psql -A -F," "$pg -A -F, -t -c '$query' > '$work/ref.txt'" \
         "walk PostgreSQL ($name)" "'$tool' '$(link "PostgreSQL Unicode" "$VESK_PGSQL_PORT" "${variant#*|}")' '$work/ours.csv' '$query'" \
         "$lines_check"
  report "PostgreSQL, $name"
done
paired "mariadb -B" "$my -B -N -e '$query' > '$work/ref.txt'" \
       "walk MariaDB" "'$tool' '$(link "MariaDB Unicode" "$VESK_MARIADB_PORT")' '$work/ours.csv' '$query'" \
       "$lines_check"
report "MariaDB"
