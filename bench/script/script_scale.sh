#!/usr/bin/env bash
# A script page's Execute of "select *" on large SQLite tables, in the main window shown on a
# private display under openbox: the time from Execute until the fetch ends and the peak
# resident size of the whole program, against the sqlite3 tool writing the same rows as CSV
# to a file, paired on bench/lib/paired.sh (each side's own seconds: the program's from
# Execute, the tool's whole run). Checked on every run, or the benchmark fails: the tool's
# file holds every row, the page's result counts every row.
# Goal: peak memory at most 1.5x the CSV text. Then the string-grid view of 100,000 rows:
# its time and the memory it adds, against the data set's (one run, its rows checked).
# Usage: bench/script/script_scale.sh [BUILD_DIR] [ROWS...]   (default: build; 1000000 10000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
source "$root/bench/lib/display.sh"
build=$(bench_build_dir "${1:-$root/build}")
shift || true
sizes=("${@:-1000000 10000000}")
work=$(mktemp -d)
trap 'bench_display_stop; rm -rf "$work"' EXIT
bench_display_start "$work"
cd "$work"  # the program reads and writes its settings in its working folder
program="$build/bench/script/bench_script_execute"
export work
for rows in ${sizes[@]}; do
  db="$work/t$rows.db"
  bench_rows_table "$db" "$rows"
  csv_bytes=$(sqlite3 -csv "$db" "select * from t" | wc -c)
  echo "== $rows rows, CSV $csv_bytes bytes"
  export rows
  PAIRED_PRINTED=1 paired "sqlite3 -csv" "$(paired_self_timed "sqlite3 -csv '$db' 'select * from t' >'$work/ref.csv'")" \
    "page execute" "'$program' page '$db' | tee '$work/ours.out'" \
    'if [ "$PAIRED_SIDE" = ours ]; then grep -q "rows $rows," "$work/ours.out"; else [ "$(wc -l <"$work/ref.csv")" -eq "$rows" ]; fi ||
       { echo "$PAIRED_SIDE did not bring every row of $rows" >&2; exit 1; }'
  printf 'time ratio %.2f (%.2f-%.2f); page peak %.0f MB = %.2f x the CSV text (goal <= 1.5)\n' \
    "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" \
    "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" "$(echo "$PAIRED_OURS_KB * 1024 / $csv_bytes" | bc -l)"
  rm -f "$db" "$work/ref.csv"
done
bench_rows_table "$work/s.db" 100000
echo "== string-grid view of 100,000 rows"
"$program" stringgrid "$work/s.db" | tee "$work/sg.out" | tail -n +2
grep -q "rows 100000," "$work/sg.out" || { echo "the string-grid run did not bring every row" >&2; exit 1; }
