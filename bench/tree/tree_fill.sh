#!/usr/bin/env bash
# The object tree's fill, timed apart from the connect: SQLite files of 1,000, 10,000 and
# 50,000 objects (nine tables to one view, no schema), each connected through the ADO engine
# in a fresh process that then either lists the objects (the reference) or fills the main
# window's tree with them, as after a connect, until the events the fill queued (the tree's
# paint) are handled. Each process prints the seconds of its step alone (bench_tree_fill),
# without its start-up and its connect, which take far longer and would hide the fill. The
# main window is hidden and shown, on a private display under openbox.
# Pairs run on bench/lib/paired.sh (a warm-up, the order alternating, the median of the
# per-pair ratios with its range); each run is checked to have listed or filled every object
# of the file, or the benchmark fails. Memory is the peak resident size of the whole process.
# It also prints what one message pump costs over the filled tree, and how long refreshing
# the open schema folder takes. Goal: the fill at most 1.5x the listing for every size.
# Usage: bench/tree/tree_fill.sh [BUILD_DIR] [ROUNDS] [COUNTS...]   (defaults: build, 5,
# 1000 10000 50000). Build the target bench_tree_fill first.
# SQLite makes a table in time that grows with the tables already there, so the files are
# made once (about two minutes for 50,000 objects) and kept in BUILD_DIR/bench/tree/data.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/display.sh"
build=$(bench_build_dir "${1:-$root/build}")
export BENCH_RUNS=${2:-${BENCH_RUNS:-5}} PAIRED_PRINTED=1
shift 2 || shift $#
counts=("${@:-1000 10000 50000}")
bench="$build/bench/tree/bench_tree_fill"
[ -x "$bench" ] || { echo "missing $bench: build the target bench_tree_fill first" >&2; exit 2; }
data="$build/bench/tree/data"
mkdir -p "$data"

work=$(mktemp -d)
trap 'bench_display_stop; rm -rf "$work"' EXIT
bench_display_start "$work"
cd "$work"  # the main window's working folder: no settings file of the user's is touched

objects_file() {  # COUNT: prints the file, made when missing
  local file="$data/objects_$1.db"
  if [ ! -s "$file" ]; then
    echo "making $file ..." >&2
    awk -v n="$1" 'BEGIN {
      print "begin;"
      for (i = 0; i < n; i++)
        if (i % 10 == 9) printf "create view v%05d as select a from t%05d;\n", i, i - 1
        else printf "create table t%05d (a integer primary key, b varchar(20));\n", i
      print "commit;"
    }' | sqlite3 "$file.tmp"
    mv "$file.tmp" "$file"
  fi
  echo "$file"
}

export work
summary=()
for count in ${counts[@]}; do
  db=$(objects_file "$count")
  export count
  for window in hidden shown; do
    echo "== $count objects, window $window"
    paired "list" "'$bench' list '$db' $window | tee '$work/list.out'" \
           "fill" "'$bench' fill '$db' $window | tee '$work/fill.out'" \
           'f=$work/list.out; [ "$PAIRED_SIDE" = ours ] && f=$work/fill.out; grep -qx "objects $count" "$f" || { echo "$PAIRED_SIDE: $(grep objects "$f") of $count" >&2; exit 1; }'
    summary+=("$(printf '%-8s %-7s list %.3f s, fill %.3f s: fill / list %.2f (%.2f-%.2f) over %d pairs (goal <= 1.5)' "$count" "$window" \
      "$PAIRED_REF_SECONDS" "$PAIRED_OURS_SECONDS" "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" "$BENCH_RUNS")")
  done
  "$bench" pump "$db" shown | sed -n "s/^pump_microseconds /  one message pump over the shown tree (microseconds): /p"
  "$bench" folder "$db" shown | sed -n "s/^folder_objects .* folder_seconds /  refreshing the open schema folder, shown (seconds): /p"
done
echo
echo "The fill's own time against listing the same objects (medians; connect and start-up excluded):"
printf '%s\n' "${summary[@]}"
