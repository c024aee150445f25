#!/usr/bin/env bash
# Execute of "select *" on a 1,000,000-row SQLite table on a script page until its fetch
# ends (every row fetched and shown in the data grid's count), against the data set alone
# opening the same query (the same cursor), each a fresh process, in pairs. Goal: at most
# 1.2x (the page and its grid add at most 20%). Each process also prints the time of its own
# part, without the program's start: the first rows painted and the fetch's end.
# Usage: bench/script/script_execute.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
build=$(bench_build_dir "${1:-$root/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db="$work/bench.db"
bench_rows_table "$db"
# The page's working folder: the program reads and writes its settings there.
cd "$work"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
program="$build/bench/script/bench_script_execute"
"$program" dataset "$db"
"$program" page "$db"
export work
paired "data set open" "'$program' dataset '$db' > '$work/ref.out'" "page execute to fetch end" "'$program' page '$db' > '$work/ours.out'" \
  'grep -q "rows 1000000\b" "$work/$([ "$PAIRED_SIDE" = ours ] && echo ours || echo ref).out"'
printf 'time ratio %.2f (%.2f-%.2f; goal <= 1.2)\n' "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX"
