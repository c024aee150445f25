#!/usr/bin/env bash
# Table export and import of 1,000,000 rows (integer, text, real, date-time) through the
# ADO engine, against the sqlite3 tool: export to .csv/.txt/.sql against "sqlite3 -csv" and
# ".mode insert" (goal: time at most 1.5x), import of the .txt file against the tool's
# ".import" of the CSV (goal: at least half its rows per second, i.e. time at most 2x).
# Peak memory is reported for 100,000 and 1,000,000 rows: it must not grow with the rows.
# Usage: bench/exchange/exchange.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
tool="$build/bench/exchange/bench_exchange"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_db() {  # FILE ROWS
  sqlite3 "$1" <<SQL
create table t (id integer, name varchar(40), amount real, stamp datetime);
create table c (id integer, name varchar(40), amount real, stamp datetime);
with recursive n(i) as (select 1 union all select i + 1 from n where i < $2)
insert into t select i, 'name ' || i, i * 1.25, datetime('2008-03-26 14:05:09', '+' || (i % 86400) || ' seconds') from n;
SQL
}
db="$work/bench.db"
make_db "$db" 1000000

for kind in .csv .txt; do
  paired "sqlite3 -csv" "sqlite3 -csv '$db' 'select * from t' > '$work/ref.csv'" \
         "export $kind" "'$tool' export '$db' t '$work/out$kind' $kind"
  echo "export $kind: time ratio $(printf %.2f "$PAIRED_TIME_RATIO") (goal <= 1.5)"
done
paired "sqlite3 .mode insert" "sqlite3 -cmd '.mode insert t' '$db' 'select * from t' > '$work/ref.sql'" \
       "export .sql" "'$tool' export '$db' t '$work/out.sql' .sql"
echo "export .sql: time ratio $(printf %.2f "$PAIRED_TIME_RATIO") (goal <= 1.5)"

# Each import starts from an empty copy table.
sqlite3 -csv "$db" 'select * from t' > "$work/ref.csv"
paired "sqlite3 .import" "sqlite3 '$db' 'delete from c' && sqlite3 -csv '$db' '.import $work/ref.csv c'" \
       "import .txt" "sqlite3 '$db' 'delete from c' && '$tool' import '$db' c '$work/out.txt' .txt"
echo "import .txt: time ratio $(printf %.2f "$PAIRED_TIME_RATIO") (goal <= 2: half the rows per second)"

small="$work/small.db"
make_db "$small" 100000
for rows in small bench; do
  f="$work/$rows.db"
  /usr/bin/time -f "%M" -o "$work/mem" "$tool" export "$f" t "$work/m.txt" .txt 2>/dev/null
  echo "export peak memory with $rows.db: $(cat "$work/mem") KB"
done
