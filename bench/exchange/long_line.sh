#!/usr/bin/env bash
# Peak memory of an import whose file holds one long line: an INSERT with one text value of
# LONG_LINE_MB MB (default 50) in a .sql file, and the same value as the row of a .csv file,
# imported through the navigator's import run (bench_exchange) into SQLite through an ADO
# link and a BDE alias, and into MariaDB and PostgreSQL through ADO links. Each is paired
# with the database's own shell reading the same statement (sqlite3 .read, mariadb <,
# psql -f), and checked on both sides: the stored value has the line's length.
#
# For each case it prints the peak resident size against the fixed cost (the same import
# of a file whose value is one byte) and the line size: (peak - fixed) / line says how many
# copies of the line the import held at once. MariaDB refuses a statement larger than its
# max_allowed_packet, so its line is cut to 90% of the server's limit.
#
# bench_driver_long_line then gives the drivers' own share: the statement handed straight
# to unixODBC, on a connection made through the narrow calls (UTF-8) and on one made through
# the wide calls (UTF-16), as the navigator connects.
# Starts the test servers on VESK_MARIADB_PORT / VESK_PGSQL_PORT (tools/test-servers.sh)
# unless they answer already, and stops at the end only those it started.
# Usage: bench/exchange/long_line.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/tools/test-servers.sh"
build=$(bench_build_dir "${1:-$root/build}")
tool="$build/bench/exchange/bench_exchange"
driver="$build/bench/exchange/bench_driver_long_line"
mb=${LONG_LINE_MB:-50}
work=$(mktemp -d)
chmod 755 "$work"
table="bench_long_$$"
start_test_servers >/dev/null

# The shells' commands, as strings for paired (run with bash -c).
my="mariadb --no-defaults --max-allowed-packet=1G -h127.0.0.1 -P$VESK_MARIADB_PORT -u$VESK_TEST_USER -p'$VESK_TEST_PASSWORD' $VESK_TEST_DB"
pg="PGPASSWORD='$VESK_TEST_PASSWORD' psql -q -X -v ON_ERROR_STOP=1 -h 127.0.0.1 -p $VESK_PGSQL_PORT -U $VESK_TEST_USER $VESK_TEST_DB"
cleanup() {
  bash -c "$my -e 'drop table if exists $table'" 2>/dev/null || true
  bash -c "$pg -c 'drop table if exists $table'" 2>/dev/null || true
  rm -rf "$work"
  stop_test_servers
}
trap cleanup EXIT
link() { printf "Provider=MSDASQL.1;Driver={%s};Server=127.0.0.1;Port=%s;Database=%s;UID=%s;PWD={%s}" "$1" "$2" "$VESK_TEST_DB" "$VESK_TEST_USER" "$VESK_TEST_PASSWORD"; }
odbc() { printf "Driver={%s};Server=127.0.0.1;Port=%s;Database=%s;UID=%s;PWD={%s}" "$1" "$2" "$VESK_TEST_DB" "$VESK_TEST_USER" "$VESK_TEST_PASSWORD"; }

# write_files NAME BYTES: NAME.sql (one INSERT) and NAME.csv (header and one row) with a
# value of BYTES letters, CR LF line ends as the exports write them.
write_files() {
  local name=$1 bytes=$2
  { printf "insert into %s (id, txt) values (1, '" "$table"; head -c "$bytes" /dev/zero | tr '\0' x; printf "');\r\n"; } > "$work/$name.sql"
  { printf "id,txt\r\n1,'"; head -c "$bytes" /dev/zero | tr '\0' x; printf "'\r\n"; } > "$work/$name.csv"
}

bash -c "$my -e 'drop table if exists $table; create table $table (id bigint, txt longtext character set utf8mb4) engine=InnoDB'"
bash -c "$pg -c 'drop table if exists $table' -c 'create table $table (id bigint, txt text)'" 2>/dev/null
packet=$(bash -c "$my -N -e 'select @@max_allowed_packet'")
line=$((mb * 1024 * 1024))
my_line=$((packet * 9 / 10 < line ? packet * 9 / 10 : line))
write_files long "$line"
write_files small 1
write_files my "$my_line"

# Per database: the command that answers "rows length" of the table and then empties it.
export my pg table work
stored_sqlite='sqlite3 "$work/lite.db" "select count(*) || \" \" || coalesce(sum(length(txt)), 0) from $table; delete from $table;"'
stored_my='bash -c "$my -N -e \"select count(*), coalesce(sum(length(txt)), 0) from $table; delete from $table\"" | tr "\t" " "'
stored_pg='bash -c "$pg -t -A -F \" \" -c \"select count(*), coalesce(sum(length(txt)), 0) from $table\" -c \"delete from $table\"" | head -n 1'
sqlite3 "$work/lite.db" "create table $table (id integer, txt text)"

# peak COMMAND STORED EXPECTED_BYTES: the peak KB of one fresh run, checked.
peak() {
  local out got
  out=$(mktemp)
  /usr/bin/time -f '%M' -o "$out" bash -c "$1" >/dev/null 2>&1 || { echo "run failed: $1" >&2; exit 3; }
  got=$(bash -c "$2")
  [ "$got" = "1 $3" ] || { echo "expected one row of $3 bytes, found '$got': $1" >&2; exit 3; }
  tail -n 1 "$out"
  rm -f "$out"
}

results=()
# measure LABEL DATABASE_OF_OURS STORED REFERENCE_COMMAND LINE_BYTES PREFIX(long|my)
measure() {
  local label=$1 db=$2 stored=$3 reference=$4 bytes=$5 prefix=$6 kind fixed check
  for kind in .sql .csv; do
    fixed=$(peak "'$tool' import '$db' $table '$work/small$kind' $kind" "$stored" 1)
    check="got=\$(bash -c '$stored'); [ \"\$got\" = \"1 $bytes\" ] || { echo \"\$PAIRED_SIDE stored '\$got'\" >&2; exit 1; }"
    echo "== $label $kind: line $((bytes / 1024)) KB, fixed cost $fixed KB"
    paired "$label shell" "$reference" "$label import $kind" "'$tool' import '$db' $table '$work/$prefix$kind' $kind" "$check"
    results+=("$(printf '%-24s %-5s line %7d KB  fixed %7d KB  peak %8d KB  (peak-fixed)/line %.2f  shell peak/line %.2f' \
      "$label" "$kind" $((bytes / 1024)) "$fixed" "$PAIRED_OURS_KB" \
      "$(echo "($PAIRED_OURS_KB - $fixed) * 1024 / $bytes" | bc -l)" \
      "$(echo "$PAIRED_OURS_KB / $PAIRED_MEMORY_RATIO * 1024 / $bytes" | bc -l)")")
  done
}

measure "SQLite ADO" "$work/lite.db" "$stored_sqlite" "sqlite3 '$work/lite.db' '.read $work/long.sql'" "$line" long
measure "SQLite BDE" "BDE:$work/lite.db" "$stored_sqlite" "sqlite3 '$work/lite.db' '.read $work/long.sql'" "$line" long
measure "MariaDB ADO" "$(link "MariaDB Unicode" "$VESK_MARIADB_PORT")" "$stored_my" "$my < '$work/my.sql'" "$my_line" my
measure "PostgreSQL ADO" "$(link "PostgreSQL Unicode" "$VESK_PGSQL_PORT")" "$stored_pg" "$pg -f '$work/long.sql'" "$line" long

echo
echo "Summary (medians; line and fixed cost in KB; the shell's whole peak over the line for comparison):"
printf '%s\n' "${results[@]}"

echo
echo "The drivers' own share (no code of ours): VmHWM (KB) once the statement is built, once it has run."
drv() {  # LABEL CONNECTION STORED BYTES MODE
  local out got
  out=$("$driver" "$2" "$table" "$4" "$5" | tr '\n' ' ')
  got=$(bash -c "$3")
  [ "$got" = "1 $4" ] || { echo "the driver run stored '$got', not one row of $4 bytes" >&2; exit 3; }
  printf '%-12s %-22s line %7d KB  %s\n' "$1" "$([ "$5" = a ] && echo "narrow calls, UTF-8" || echo "wide calls, UTF-16")" $(($4 / 1024)) "$out"
}
for mode in a w; do
  drv "SQLite" "Driver={SQLite3};Database=$work/lite.db" "$stored_sqlite" "$line" $mode
  drv "MariaDB" "$(odbc "MariaDB Unicode" "$VESK_MARIADB_PORT")" "$stored_my" "$my_line" $mode
  drv "PostgreSQL" "$(odbc "PostgreSQL Unicode" "$VESK_PGSQL_PORT")" "$stored_pg" "$line" $mode
done
