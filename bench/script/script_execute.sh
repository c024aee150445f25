#!/usr/bin/env bash
# Execute of "select *" on a table of BENCH_ROWS rows (default 1,000,000) on a script page of
# the main window, shown on a private display under openbox, from Execute until the fetch
# ends (every row fetched and shown in the data grid's count), against the sqlite3 tool
# writing the same rows as CSV to a file. Each side prints its own seconds (the program
# without its start-up and connect, which the user does not wait for at Execute; the tool
# its whole run), paired on bench/lib/paired.sh. Checked on every run, or the benchmark
# fails: the tool's file holds every row, the page's result counts every row.
# Goal: at most 1.5x the tool.
# Usage: bench/script/script_execute.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
source "$root/bench/lib/display.sh"
build=$(bench_build_dir "${1:-$root/build}")
program="$build/bench/script/bench_script_execute"
rows=${BENCH_ROWS:-1000000}
work=$(mktemp -d)
trap 'bench_display_stop; rm -rf "$work"' EXIT
bench_display_start "$work"
db="$work/bench.db"
bench_rows_table "$db" "$rows"
# The page's working folder: the program reads and writes its settings there.
cd "$work"
export work rows
PAIRED_PRINTED=1 paired "sqlite3 -csv" "$(paired_self_timed "sqlite3 -csv '$db' 'select * from t' >'$work/ref.csv'")" \
  "page execute to fetch end" "'$program' page '$db' | tee '$work/ours.out'" \
  'if [ "$PAIRED_SIDE" = ours ]; then grep -q "rows $rows," "$work/ours.out"; else [ "$(wc -l <"$work/ref.csv")" -eq "$rows" ]; fi ||
     { echo "$PAIRED_SIDE did not bring every row of $rows" >&2; exit 1; }'
printf 'time ratio %.2f (%.2f-%.2f; goal <= 1.5)\n' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"
