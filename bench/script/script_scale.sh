#!/usr/bin/env bash
# A script page's Execute of "select *" on large SQLite tables: the time until the first rows
# show, the time until the fetch ends and the peak resident size of the whole program,
# against the sqlite3 tool writing the same rows as CSV (fresh processes, run in turn).
# Goal: peak memory at most 1.5x the CSV text. Then the string-grid view of 100,000 rows:
# its time and the memory it adds, against the data set's.
# Usage: bench/script/script_scale.sh [BUILD_DIR] [ROWS...]   (default: build; 1000000 10000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
build=$(bench_build_dir "${1:-$root/build}")
shift || true
sizes=("${@:-1000000 10000000}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # the program reads and writes its settings in its working folder
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
program="$build/bench/script/bench_script_execute"
for rows in ${sizes[@]}; do
  db="$work/t$rows.db"
  bench_rows_table "$db" "$rows"
  csv_bytes=$(sqlite3 -csv "$db" "select * from t" | wc -c)
  echo "== $rows rows, CSV $csv_bytes bytes"
  "$program" page "$db" 2>/dev/null
  paired "sqlite3 -csv" "sqlite3 -csv '$db' 'select * from t' > /dev/null" "page execute" "'$program' page '$db'"
  printf 'page peak %.0f MB = %.2f x the CSV text (goal <= 1.5)\n' \
    "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" "$(echo "$PAIRED_OURS_KB * 1024 / $csv_bytes" | bc -l)"
  rm -f "$db"
done
bench_rows_table "$work/s.db" 100000
echo "== string-grid view of 100,000 rows"
"$program" stringgrid "$work/s.db" 2>/dev/null
