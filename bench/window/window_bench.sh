#!/usr/bin/env bash
# The navigator as a user meets it: the real program in a real window on a private Xvfb
# display under the openbox window manager, driven with xdotool as a user drives it (the
# connection dialog, the toolbar, the editor, F5, the tree's Export command and its file
# dialog). Each figure comes from a fresh program, against its reference in the same run:
#   rest        CPU share of the program at rest for REST_SECONDS, connected, without a
#               page and with a script page whose editor has the focus (its caret blinks);
#               the reference is nothing: the share itself is the figure (goal: under 1%).
#   fetch-grid  "select * from t" of FETCH_ROWS rows (default 1,000,000) on a script page in
#               the data-grid view, from F5 until every row is fetched and shown, against
#               `sqlite3 -csv` writing the same rows to a file (goal: at most 1.5x).
#   fetch-sg    the same in the string-grid view, until the string grid is filled.
#               Both fetch figures also give the program's peak resident size, its size
#               before the run (connected, a page open) and what the run added, against the
#               CSV text of the rows (goal for the data grid: at most 1.5x).
#   open-script the toolbar's 開啟 Script on the 50 MB script of the editor benchmarks, from
#               the file dialog's Enter until the new page's first screen is painted and the
#               program rests, against `cat` reading the file warm as a process (goal: at
#               most 8x); checked by what the program holds after it (the script's size).
#   end-open    the first Ctrl+End in that page once the open has settled, from the key's
#               sending (by the watcher, without a process's start) until its paint is done
#               and the program rests (an absolute goal: at most 50 ms, the median of the runs).
#   export      the tree's Export of table e (EXPORT_ROWS rows, default 200,000) into a
#               .csv file, with a script page open, from the file dialog's Enter (its sending
#               by the watcher, as the user presses it: no process starts for it) until the
#               file is there whole and the program rests, against `sqlite3 -csv -header` of
#               the same table, its process's start included as the user waits for it (goal:
#               at most 1.5x); what the run added is set against e's CSV.
# The end of a run is read from outside. A fetch: the program's peak resident size stops
# growing (a fetch keeps every row); it is over once nothing grew for SETTLE_SECONDS, and its
# time ends at the last growth. The open, the Ctrl+End and the export: the program rests, by
# the CPU of all its threads sampled every 5 ms (bench/lib/until_rest.py says how), and the
# export file is there (it is written under another name and renamed into place at its end).
# Every run is checked, or the benchmark fails: the reference's file holds every row; a
# fetch's page says "共 N 筆" with N every row of t in its message box (read through the
# clipboard, as a user would copy it); the export file holds a line for the header and each
# row of e, its last the table's last row; a printed time of 0 (the end missed) fails too.
# The string grid's own rows cannot be read from outside (its cells are painted, not
# editable or copyable): fetch-sg checks the data set's count. Its cells are the result's own
# rows, so filling it adds little memory: its end is the later of the memory's and the last
# moment the program's main thread was busy (half of a 20 ms sample or more).
# The pairing, warm-up, alternation and medians are bench/lib/paired.sh's: each run of ours
# is this script run again for one fresh program (--one FIGURE), its time the seconds it prints.
# Usage: bench/window/window_bench.sh [BUILD_DIR] [rest|fetch-grid|fetch-sg|export|open-script|end-open ...]
# BENCH_RUNS rounds per figure (default 5), after a warm-up pair. Needs Xvfb, openbox,
# xdotool, xclip, sqlite3, python3 (tools/setup.sh installs them) and the targets vesknavigator and
# bench_editor (the 50 MB script of the open figures) in BUILD_DIR. With PERF_DIR set, `perf record` follows
# the program from the key or Enter that starts each measured run to its end and leaves
# FIGURE-N.data there (a profile slows the run: its figures are for reading, not quoting);
# PERF_ARGS replaces its options "-g -F 499" (e.g. "--call-graph dwarf -F 200").
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
self=$root/bench/window/window_bench.sh
source "$root/bench/lib/paired.sh"
source "$root/bench/lib/tables.sh"
source "$root/bench/lib/display.sh"
# The values of a CSV line, as both sides write them: unquoted, numbers as numbers (sqlite3
# writes 2500.0 and "name", the program 2500 and 'name', its lines ended by CR LF).
csv_values() { awk -F, -v OFS=, '{ sub(/\r$/, ""); for (i = 1; i <= NF; i++) { gsub(/^["\x27]|["\x27]$/, "", $i); if ($i ~ /^-?[0-9]+(\.[0-9]+)?$/) $i += 0 } print }'; }

# Checks a run of a pair (PAIRED_SIDE names its side): the reference's file holds every row
# (and a header line for an export); an export of ours the same count of lines and, as its last
# line, the reference's last row, so that a file cut short or not there yet fails the run. A
# fetch of ours checks its own page.
check_run() {  # FIGURE
  local lines=$rows
  [ -z "$header" ] || lines=$((rows + 1))
  case $PAIRED_SIDE-$1 in
  reference-*)
    [ "$(wc -l <"$work/ref.csv")" -eq "$lines" ] || { echo "sqlite3 wrote $(wc -l <"$work/ref.csv") lines of $lines" >&2; exit 1; } ;;
  ours-export)
    [ -f "$work/out.csv" ] || { echo "the export left no $work/out.csv" >&2; exit 1; }
    [ "$(wc -l <"$work/out.csv")" -eq "$lines" ] || { echo "the export wrote $(wc -l <"$work/out.csv") lines of $lines" >&2; exit 1; }
    [ "$(tail -n 1 "$work/out.csv" | csv_values)" = "$(tail -n 1 "$work/ref.csv" | csv_values)" ] ||
      { echo "the export ends with \"$(tail -n 1 "$work/out.csv")\", not the row \"$(tail -n 1 "$work/ref.csv")\"" >&2; exit 1; } ;;
  esac
}
if [ "${1:-}" = --check ]; then
  work=${WINDOW_BENCH_WORK:?--check runs inside a benchmark run}
  check_run "$2"
  exit 0
fi

build=$(bench_build_dir "${1:-$root/build}")
shift || true
program="$build/app/vesknavigator"
[ -x "$program" ] || { echo "no $program: build the target vesknavigator first" >&2; exit 2; }
fetch_rows=${FETCH_ROWS:-1000000}
export_rows=${EXPORT_ROWS:-200000}
rest_seconds=${REST_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-2}
for tool in sqlite3 xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run tools/setup.sh" >&2; exit 2; }
done
# The page's message box, below the editor (a click there gives it the focus).
message_y=460


# Waits until a window named NAME shows; prints its id.
window_named() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.05
  done
  echo "window_bench: no window '$1'" >&2
  exit 1
}

cpu_ticks() { local f; read -r -a f <"/proc/$nav_pid/stat"; echo $((f[13] + f[14])); }

# Waits until the program used no CPU for a quarter second, at most 10 s (a program that
# never rests goes on after that).
quiet() {
  local a b
  for _ in $(seq 40); do
    a=$(cpu_ticks); sleep 0.25; b=$(cpu_ticks)
    [ "$a" = "$b" ] && return 0
  done
  return 0
}

# Starts the program, connects through the connection dialog with the link BENCH.
start_connected() {
  (cd "$work/nav" && exec "$program" >"$work/nav.log" 2>&1) &
  nav_pid=$!
  window_named 'Vesk DB Navigator' >/dev/null
  quiet
  xdotool mousemove 42 40 click 1              # DB連接
  local dialog
  dialog=$(window_named '連接資料來源')
  quiet
  xdotool mousemove --window "$dialog" 209 274 click 1   # Connect (its place in the form file)
  for _ in $(seq 200); do xdotool search --onlyvisible --name 'ADO : BENCH' >/dev/null 2>&1 && break; sleep 0.05; done
  xdotool search --onlyvisible --name 'ADO : BENCH' >/dev/null 2>&1 || { echo "window_bench: the program did not connect" >&2; exit 1; }
  quiet
}

stop_program() {
  kill "$nav_pid" 2>/dev/null || true
  wait "$nav_pid" 2>/dev/null || true
  nav_pid=
}

new_page() {
  xdotool mousemove 125 40 click 1             # 新建 Script
  quiet
}

# Types the statement into the page's editor.
type_statement() {
  xdotool mousemove 400 200 click 1
  xdotool key ctrl+a BackSpace
  xdotool type --delay 2 "$1"
  quiet
}

# The text of the page's message box, copied as a user copies it: a click into it, select
# all, copy; then read from the clipboard.
page_messages() {
  xdotool mousemove 400 "$message_y" click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -selection clipboard -o 2>/dev/null || true
}

# Seconds from START (microseconds) until the program's resident size last rose past its
# peak, once it has not for SETTLE_SECONDS.
until_peak_settles() {
  local start=$1 peak=0 last=$1 rss now
  while :; do
    read -r _ rss _ <"/proc/$nav_pid/statm"
    now=${EPOCHREALTIME/[.,]/}
    if ((rss > peak + 64)); then peak=$rss; last=$now; fi  # 64 pages: not a paint's bitmap
    ((now - last > settle_seconds * 1000000)) && break
    sleep 0.01
  done
  awk -v d=$((last - start)) 'BEGIN { printf "%.6f\n", d / 1e6 }'
}

# Seconds from START until the program's resident size last rose past its peak or its main
# thread (where all the program's work runs) was last busy, once neither has happened for
# SETTLE_SECONDS. Busy: it ran for half a sample or more (a caret's blink runs far less), or
# it waits for the disk (a large file read on a loaded machine).
until_work_settles() {
  local start=$1 peak=0 last=$1 rss now ran was then=$1 state
  read -r was _ <"/proc/$nav_pid/schedstat"
  while :; do
    read -r _ rss _ <"/proc/$nav_pid/statm"
    read -r ran _ <"/proc/$nav_pid/schedstat"
    read -r _ _ state _ <"/proc/$nav_pid/stat"
    now=${EPOCHREALTIME/[.,]/}
    if ((rss > peak + 64)); then peak=$rss; last=$now; fi
    if (((ran - was) / 1000 * 2 >= now - then)) || [ "$state" = D ]; then last=$now; fi
    was=$ran then=$now
    ((now - last > settle_seconds * 1000000)) && break
    sleep 0.02
  done
  awk -v d=$((last - start)) 'BEGIN { printf "%.6f\n", d / 1e6 }'
}

# Sends KEY to the focused window; prints the seconds from just before it until the work it
# starts ends and the program rests, as bench/lib/until_rest.py sees it (the rule of rest is
# written there: CPU of all threads, sampled every 5 ms inside one process, so that neither a
# short burst of work nor the caret's blink is misread). The watcher samples before the key is
# sent; the clock starts before xdotool does, as a reference's clock starts before its process.
# With FILE, the work ends no sooner than FILE exists. With SENT set, the watcher sends the key
# itself on a connection it opened before (no process starts for it) and its clock starts as it
# sends: for a figure with no reference, whose time is the program's alone.
busy_after_key() {  # KEY [FILE]
  local start seconds how from to
  coproc watch { exec python3 "$root/bench/lib/until_rest.py" "$nav_pid" ${2:+--file "$2"} ${SENT:+--key "$1"}; }
  # Copies of the pipes: bash closes the coprocess's own once it has ended.
  exec {from}<&"${watch[0]}" {to}>&"${watch[1]}"
  read -r how <&"$from" && [ "$how" = ready ] || { echo "window_bench: the watcher did not start" >&2; exit 1; }
  start=${EPOCHREALTIME/[.,]/}
  [ -n "${SENT:-}" ] || xdotool key "$1"
  echo "$start" >&"$to"
  read -r seconds <&"$from" && read -r how <&"$from" || { echo "window_bench: no figure after $1" >&2; exit 1; }
  wait "$watch_PID" || { echo "window_bench: the watcher failed after $1" >&2; exit 1; }
  exec {from}<&- {to}>&-
  echo "window_bench: $1: $how" >&2
  echo "$seconds"
}

# Opens the 50 MB script through the toolbar's 開啟 Script and its file dialog; prints the
# seconds from the dialog's Enter until the page is painted and the program rests.
open_script() {
  xdotool mousemove 208 40 click 1             # 開啟 Script
  window_named '^Open$' >/dev/null
  quiet
  xdotool type --delay 2 "$script"
  busy_after_key Return
}

# Fails unless the program holds the whole script: what it holds after the open (resident
# size, KB) grew from BEFORE by the script's own size at least. The editor's own text is not
# readable from outside (its copy goes to a clipboard xclip is not given here), and a short
# open cannot hold that much.
check_script_held() {  # BEFORE
  local after want
  after=$(awk '/VmRSS/ {print $2}' "/proc/$nav_pid/status")
  want=$(($(stat -c %s "$script") / 1024))
  ((after - $1 >= want)) || { echo "window_bench: the open added $((after - $1)) KB, less than the script's $want KB" >&2; exit 1; }
}

perf_start() {  # FIGURE
  [ -n "${PERF_DIR:-}" ] || return 0
  mkdir -p "$PERF_DIR"
  local n=1
  while [ -e "$PERF_DIR/$1-$n.data" ]; do n=$((n + 1)); done
  perf record -q ${PERF_ARGS:--g -F 499} -p "$nav_pid" -o "$PERF_DIR/$1-$n.data" >/dev/null 2>&1 &
  perf_pid=$!
  sleep 0.5
}
perf_stop() {
  [ -n "$perf_pid" ] || return 0
  kill -INT "$perf_pid" 2>/dev/null || true
  wait "$perf_pid" 2>/dev/null || true
  perf_pid=
}

# One run of ours for a figure, in a fresh program: prints its seconds, and appends the
# program's resident size just before the run (connected, a page open), which the rows add
# to, to $work/rest-FIGURE. Fails when the run did not bring every row.
ours() {  # FIGURE
  start_connected
  local start t rest
  case $1 in
  open-script)
    rest=$(awk '/VmRSS/ {print $2}' "/proc/$nav_pid/status")
    perf_start "$1"
    t=$(open_script)
    perf_stop
    check_script_held "$rest"
    ;;
  end-open)
    rest=$(awk '/VmRSS/ {print $2}' "/proc/$nav_pid/status")
    open_script >/dev/null
    check_script_held "$rest"
    xdotool mousemove 400 200 click 1        # the editor takes the keys
    quiet
    rest=$(awk '/VmRSS/ {print $2}' "/proc/$nav_pid/status")
    perf_start "$1"
    t=$(SENT=1 busy_after_key ctrl+End)
    perf_stop
    ;;
  esac
  [[ $1 == *-open || $1 == open-* ]] || new_page
  case $1 in
  fetch-grid | fetch-sg)
    if [ "$1" = fetch-sg ]; then
      xdotool mousemove 1146 517 click 1       # the view button: string grid
      quiet
    fi
    type_statement "select * from t"
    rest=$(awk '/VmRSS/ {print $2}' "/proc/$nav_pid/status")
    perf_start "$1"
    start=${EPOCHREALTIME/[.,]/}
    xdotool key F5
    if [ "$1" = fetch-sg ]; then t=$(until_work_settles "$start"); else t=$(until_peak_settles "$start"); fi
    perf_stop
    local said
    said=$(page_messages)
    [[ $said =~ 共\ ([0-9]+)\ 筆 ]] && [ "${BASH_REMATCH[1]}" = "$fetch_rows" ] || {
      echo "window_bench: $1 did not bring every row of $fetch_rows: the page says '$(echo "$said" | tr '\n' ' ')'" >&2
      exit 1
    }
    ;;
  export)
    # The tree: the schema folder, then table e (listed after t, made first), then the
    # tree's Export command.
    xdotool mousemove 12 118 click 1
    quiet
    xdotool mousemove 66 158 click 1
    quiet
    rm -f "$work/out.csv"
    xdotool mousemove 65 73 click 1            # the tree's export button
    window_named 'Export Data' >/dev/null
    quiet
    xdotool type --delay 2 "$work/out.csv"
    rest=$(awk '/VmRSS/ {print $2}' "/proc/$nav_pid/status")
    perf_start "$1"
    # The file is written under another name and renamed into place whole: its end is when it
    # exists and the program rests. pairs checks that it holds every row.
    t=$(SENT=1 busy_after_key Return "$work/out.csv")
    perf_stop
    ;;
  esac
  stop_program
  echo "$rest" >>"$work/rest-$1"
  echo "$t"
}

# A run of ours, as paired runs it: this script again for one figure, in this run's folder
# and on its display.
if [ "${1:-}" = --one ]; then
  work=${WINDOW_BENCH_WORK:?--one runs inside a benchmark run}
  nav_pid= perf_pid=
  trap 'perf_stop; [ -z "$nav_pid" ] || stop_program' EXIT
  ours "$2"
  exit 0
fi
figures=("$@")
((${#figures[@]})) || figures=(rest fetch-grid fetch-sg export open-script end-open)

work=$(mktemp -d)
nav_pid= perf_pid=
cleanup() {
  [ -z "$nav_pid" ] || kill "$nav_pid" 2>/dev/null
  bench_display_stop
  rm -rf "$work"
}
trap cleanup EXIT
bench_display_start "$work"

db="$work/bench.db"
bench_rows_table "$db" "$fetch_rows"
sqlite3 "$db" "create table e as select * from t where id <= $export_rows"
script="$work/big.sql"
export script
"$build/bench/editor/bench_editor" generate "$script"
mkdir -p "$work/nav"
cat >"$work/nav/VeskNavigator.ini" <<EOF
[OnLoad]
DBEngine=ADO
AliasName=BENCH
ExportDBType=0
[ADO-Link]
BENCH=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=$db
EOF

# Pairs of a figure on bench/lib/paired.sh: sqlite3 writing the table's rows as CSV (its
# line count checked against the table), and one fresh program for ours.
pairs() {  # FIGURE LABEL
  local table=t rows=$fetch_rows bytes rest header=
  [ "$1" = export ] && table=e rows=$export_rows header=-header
  bytes=$(sqlite3 -csv "$db" "select * from $table" | wc -c)
  rm -f "$work/rest-$1"
  export WINDOW_BENCH_WORK=$work work rows header FETCH_ROWS=$fetch_rows EXPORT_ROWS=$export_rows SETTLE_SECONDS=$settle_seconds
  # The reference prints its own wall time, as ours does; check_run checks every run.
  PAIRED_PRINTED=1 paired "sqlite3 -csv $header" "$(paired_self_timed "sqlite3 -csv $header '$db' 'select * from $table' >'$work/ref.csv'")" \
    "$2" "'$self' '$build' --one $1" \
    "'$self' --check $1"
  printf '%-12s ratio %.2f (%.2f-%.2f) over %s pairs (goal <= 1.5)\n' "$2" \
    "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" "${BENCH_RUNS:-5}"
  read -r _ rest _ < <(_bench_stats $(cat "$work/rest-$1"))
  printf '%-12s peak %d KB, %d KB before the run: the run added %d KB, %.2f x the CSV text of %s (%d rows, %d bytes)\n' \
    "" "$PAIRED_OURS_KB" "$rest" "$((PAIRED_OURS_KB - rest))" "$(echo "($PAIRED_OURS_KB - $rest) * 1024 / $bytes" | bc -l)" "$table" "$rows" "$bytes"
}

rest() {
  local label a b
  start_connected
  for label in "no page" "a page, editor focused"; do
    if [ "$label" != "no page" ]; then
      new_page
      xdotool mousemove 400 200 click 1
      sleep 1
    fi
    a=$(cpu_ticks); sleep "$rest_seconds"; b=$(cpu_ticks)
    printf 'rest, %-24s CPU %.1f%% of a core over %d s (goal < 1%%)\n' "$label:" \
      "$(echo "($b - $a) * 100 / $(getconf CLK_TCK) / $rest_seconds" | bc -l)" "$rest_seconds"
  done
  stop_program
}

# The open of the 50 MB script against cat reading it warm, both timed as processes are: from
# the key that starts the work until it is done.
open_pairs() {
  export WINDOW_BENCH_WORK=$work work SETTLE_SECONDS=$settle_seconds
  PAIRED_PRINTED=1 paired "cat (warm)" "$(paired_self_timed "cat '$script' >/dev/null")" \
    "open script" "'$self' '$build' --one open-script"
  printf '%-12s ratio %.2f (%.2f-%.2f) over %s pairs, cat %.3f s, load %s (goal <= 8)\n' "open script" \
    "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" "${BENCH_RUNS:-5}" "$PAIRED_REF_SECONDS" \
    "$PAIRED_LOAD"
}

end_after_open() {
  export WINDOW_BENCH_WORK=$work work SETTLE_SECONDS=$settle_seconds
  bench_median_printed "$self" "$build" --one end-open
  printf '%-12s %.1f ms (%.1f-%.1f), the median of %s fresh programs, load %s (goal <= 50)\n' "end, opened" \
    "$(echo "$BENCH_MEDIAN * 1000" | bc -l)" "$(echo "$BENCH_MIN * 1000" | bc -l)" "$(echo "$BENCH_MAX * 1000" | bc -l)" \
    "${BENCH_RUNS:-5}" "$BENCH_LOAD"
}

echo "display $DISPLAY under openbox; fetch of $fetch_rows rows, export of $export_rows rows"
for figure in "${figures[@]}"; do
  case $figure in
  rest) rest ;;
  fetch-grid) pairs fetch-grid "fetch, grid" ;;
  fetch-sg) pairs fetch-sg "fetch, sgrid" ;;
  export) pairs export "export" ;;
  open-script) open_pairs ;;
  end-open) end_after_open ;;
  *) echo "unknown figure $figure" >&2; exit 2 ;;
  esac
done
