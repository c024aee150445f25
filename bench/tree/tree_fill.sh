#!/usr/bin/env bash
# Fills the object tree of SQLite files of 1,000, 10,000 and 50,000 objects (nine tables to
# one view, no schema) and compares each fill with connecting and listing the same objects
# alone, with the main window hidden and shown. Each pair runs in turn ROUNDS times, each run
# a fresh process; the quoted ratio is the median of the pairs' ratios, and memory is the
# peak resident size of the whole process. It also prints what one message pump costs over
# the filled tree, and how long refreshing the open schema folder takes.
# Usage: bench/tree/tree_fill.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 5)
# The build must hold the program: cmake --build BUILD_DIR --target bench_tree_fill
# SQLite makes a table in time that grows with the tables already there, so the files are
# made once (about two minutes for 50,000 objects) and kept in BUILD_DIR/bench/tree/data.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
bench="$build/bench/tree/bench_tree_fill"
[ -x "$bench" ] || { echo "missing $bench: build the target bench_tree_fill first" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
data="$build/bench/tree/data"
mkdir -p "$data"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

# Runs the program once; prints its wall seconds and peak resident kilobytes.
run() {  # MODE FILE VISIBILITY
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/mem" "$bench" "$1" "$2" "$3" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.4f", e - s}') $(cat "$work/mem")"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

printf '%-8s %-7s %9s %9s %7s %13s %13s\n' objects window list_s fill_s ratio list_peak_kB fill_peak_kB
for count in 1000 10000 50000; do
  db=$(objects_file "$count")
  for window in hidden shown; do
    : >"$work/lists"; : >"$work/fills"; : >"$work/ratios"; : >"$work/lmem"; : >"$work/fmem"
    for _ in $(seq "$rounds"); do
      read -r ls lm < <(run list "$db" "$window")
      read -r fs fm < <(run fill "$db" "$window")
      echo "$ls" >>"$work/lists"; echo "$fs" >>"$work/fills"
      echo "$lm" >>"$work/lmem"; echo "$fm" >>"$work/fmem"
      awk -v f="$fs" -v l="$ls" 'BEGIN {print f / l}' >>"$work/ratios"
    done
    printf '%-8s %-7s %9.3f %9.3f %7.2f %13s %13s\n' "$count" "$window" "$(median <"$work/lists")" \
      "$(median <"$work/fills")" "$(median <"$work/ratios")" "$(median <"$work/lmem")" "$(median <"$work/fmem")"
  done
  "$bench" pump "$db" shown 2>/dev/null | sed -n "s/^pump_microseconds /  one message pump over the shown tree (microseconds): /p"
  "$bench" folder "$db" shown 2>/dev/null | sed -n "s/^folder_objects .* folder_seconds /  refreshing the open schema folder, shown (seconds): /p"
done
echo "goal: a ratio of at most 2 for every size"
