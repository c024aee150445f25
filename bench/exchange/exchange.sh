#!/usr/bin/env bash
# Table export and import of BENCH_ROWS rows (default 1,000,000; integer, text, real,
# date-time) through the ADO engine, against the sqlite3 tool doing the same work:
#   export .csv  against "sqlite3 -csv -header"                  (goal: time at most 1.5x)
#   export .txt  against "sqlite3 -header -separator '<,>'", the .txt file's separator
#   export .sql  against "sqlite3 .mode insert", one INSERT per row
#   import .txt  into an empty table, against ".import" of the same rows as CSV (goal: time
#                at most 1.3x)
# Every run is checked, or the benchmark fails: an export file holds one line per row (and
# the header where both write one), and its size is at least the tool's (ours quotes every
# text and date and ends lines with CR LF, so it is larger, by at most 30%); an import leaves
# every row in the table. The table is emptied after each import's check, outside the time.
# Peak memory of the .txt export is reported for a tenth of the rows and for all of them: it
# must not grow with the rows.
# Usage: bench/exchange/exchange.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
build=$(bench_build_dir "${1:-$root/build}")
tool="$build/bench/exchange/bench_exchange"
rows=${BENCH_ROWS:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

db="$work/bench.db"
bench_rows_table "$db" "$rows"
sqlite3 "$db" 'create table c (id integer, name varchar(40), amount real, stamp datetime)'
export work rows

# check_export OURS_FILE REF_FILE LINES: the check of an export pair.
check_export() {
  printf '%s' "f=\$work/$2; [ \"\$PAIRED_SIDE\" = ours ] && f=\$work/$1
    n=\$(wc -l <\"\$f\"); [ \"\$n\" -eq $3 ] || { echo \"\$PAIRED_SIDE wrote \$n lines, not $3\" >&2; exit 1; }
    [ \"\$PAIRED_SIDE\" = reference ] || awk -v a=\$(stat -c %s \"\$work/$1\") -v b=\$(stat -c %s \"\$work/$2\") \\
      'BEGIN { if (a >= b && a <= b * 1.3) exit 0; print \"ours wrote \" a \" bytes against the tool'\\''s \" b > \"/dev/stderr\"; exit 1 }'"
}
report() {  # NAME GOAL
  printf '%s: time ratio %.2f (%.2f-%.2f) (goal <= %s)\n' "$1" "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" "$2"
}

paired "sqlite3 -csv -header" "sqlite3 -csv -header '$db' 'select * from t' >'$work/ref.csv'" \
       "export .csv" "'$tool' export '$db' t '$work/out.csv' .csv" "$(check_export out.csv ref.csv $((rows + 1)))"
report "export .csv" 1.5
paired "sqlite3 -separator '<,>'" "sqlite3 -header -separator '<,>' '$db' 'select * from t' >'$work/ref.txt'" \
       "export .txt" "'$tool' export '$db' t '$work/out.txt' .txt" "$(check_export out.txt ref.txt $((rows + 1)))"
report "export .txt" 1.5
paired "sqlite3 .mode insert" "sqlite3 -cmd '.mode insert t' '$db' 'select * from t' >'$work/ref.sql'" \
       "export .sql" "'$tool' export '$db' t '$work/out.sql' .sql" "$(check_export out.sql ref.sql "$rows")"
report "export .sql" 1.5

# The same rows for both imports: ours reads the .txt export, the tool the CSV without its header.
"$tool" export "$db" t "$work/in.txt" .txt
sqlite3 -csv "$db" 'select * from t' >"$work/in.csv"
export db
paired "sqlite3 .import" "sqlite3 -csv '$db' '.import $work/in.csv c'" \
       "import .txt" "'$tool' import '$db' c '$work/in.txt' .txt" \
       'n=$(sqlite3 "$db" "select count(*) from c; delete from c;"); [ "$n" -eq "$rows" ] || { echo "$PAIRED_SIDE imported $n rows of $rows" >&2; exit 1; }'
report "import .txt" 1.3

small="$work/small.db"
bench_rows_table "$small" $((rows / 10))
for f in "$small" "$db"; do
  /usr/bin/time -f "%M" -o "$work/mem" "$tool" export "$f" t "$work/m.txt" .txt
  n=$(sqlite3 "$f" 'select count(*) from t')
  [ "$(wc -l <"$work/m.txt")" -eq $((n + 1)) ] || { echo "the export of $n rows wrote $(wc -l <"$work/m.txt") lines" >&2; exit 1; }
  echo "export .txt peak memory with $n rows: $(cat "$work/mem") KB"
done
