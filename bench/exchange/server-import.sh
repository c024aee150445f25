#!/usr/bin/env bash
# Import of a .txt file of BENCH_ROWS rows (default 1,000,000; integer, text, real,
# date-time) through the ADO engine into MariaDB and PostgreSQL, each against the same
# server's own bulk load of the same rows as CSV: "LOAD DATA LOCAL INFILE" and "psql \copy".
# Reports the time ratio and our rows per second. Starts the test servers on
# VESK_MARIADB_PORT / VESK_PGSQL_PORT (tools/test-servers.sh) unless they answer already.
# Usage: bench/exchange/server-import.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/tools/test-servers.sh"
build=$(bench_build_dir "${1:-$root/build}")
tool="$build/bench/exchange/bench_exchange"
rows=${BENCH_ROWS:-1000000}
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
# Servers this script starts (none when they answer already) are stopped at its end.
start_test_servers >/dev/null
trap 'rm -rf "$work"; stop_test_servers' EXIT

sqlite3 "$work/src.db" <<SQL
create table t (id integer, name varchar(40), amount real, stamp datetime);
with recursive n(i) as (select 1 union all select i + 1 from n where i < $rows)
insert into t select i, 'name ' || i, i * 1.25, datetime('2008-03-26 14:05:09', '+' || (i % 86400) || ' seconds') from n;
SQL
"$tool" export "$work/src.db" t "$work/in.txt" .txt
sqlite3 -csv "$work/src.db" 'select * from t' > "$work/in.csv"

my="mariadb --no-defaults --local-infile=1 -h127.0.0.1 -P$VESK_MARIADB_PORT -u$VESK_TEST_USER -p'$VESK_TEST_PASSWORD' $VESK_TEST_DB"
pg="PGPASSWORD='$VESK_TEST_PASSWORD' psql -q -h 127.0.0.1 -p $VESK_PGSQL_PORT -U $VESK_TEST_USER $VESK_TEST_DB"
# A table of this run's own on the shared servers, dropped at the end.
table="bench_import_$$"
trap 'bash -c "$my -e \"drop table if exists $table\"" || true; bash -c "$pg -c \"drop table if exists $table\"" || true; rm -rf "$work"; stop_test_servers' EXIT
bash -c "$my -e 'create table $table (id integer, name varchar(40), amount double, stamp datetime) engine=InnoDB'"
bash -c "$pg -c 'create table $table (id integer, name varchar(40), amount double precision, stamp timestamp)'"
# The line end the sqlite3 tool wrote, for LOAD DATA's terminator.
if head -n 1 "$work/in.csv" | grep -q $'\r'; then ends='\\r\\n'; else ends='\\n'; fi

link() { printf "Provider=MSDASQL.1;Driver={%s};Server=127.0.0.1;Port=%s;Database=%s;UID=%s;PWD={%s}" "$1" "$2" "$VESK_TEST_DB" "$VESK_TEST_USER" "$VESK_TEST_PASSWORD"; }
# After every run: the table holds every row, then it is emptied for the next run (outside
# the timed command, so that neither side is timed deleting the other's rows).
export my pg table rows
check_my='n=$(bash -c "$my -N -e \"select count(*) from $table\""); bash -c "$my -e \"truncate table $table\""; [ "$n" -eq "$rows" ] || { echo "$PAIRED_SIDE loaded $n rows of $rows" >&2; exit 1; }'
check_pg='n=$(bash -c "$pg -t -A -c \"select count(*) from $table\""); bash -c "$pg -c \"truncate table $table\""; [ "$n" -eq "$rows" ] || { echo "$PAIRED_SIDE loaded $n rows of $rows" >&2; exit 1; }'

paired "mariadb LOAD DATA" "$my -e \"load data local infile '$work/in.csv' into table $table fields terminated by ',' optionally enclosed by '\\\"' lines terminated by '$ends'\"" \
       "import .txt MariaDB" "'$tool' import '$(link "MariaDB Unicode" "$VESK_MARIADB_PORT")' $table '$work/in.txt' .txt" "$check_my"
echo "import MariaDB: time ratio $(printf '%.2f (%.2f-%.2f)' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"), $(echo "$rows / $PAIRED_OURS_SECONDS" | bc) rows/s"

paired "psql \\copy" "$pg -c \"\\\\copy $table from '$work/in.csv' csv\"" \
       "import .txt PostgreSQL" "'$tool' import '$(link "PostgreSQL Unicode" "$VESK_PGSQL_PORT")' $table '$work/in.txt' .txt" "$check_pg"
echo "import PostgreSQL: time ratio $(printf '%.2f (%.2f-%.2f)' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"), $(echo "$rows / $PAIRED_OURS_SECONDS" | bc) rows/s"
