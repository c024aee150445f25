# Sourced by the benchmark scripts: times two commands as whole, fresh processes, in pairs
# within one run, so that both see the same machine load. One warm-up run of each comes first
# and is not counted (it fills the file cache and the dynamic loader's); then each round runs
# both, the reference first in even rounds and ours first in odd ones, so that neither always
# follows the other. Prints each side's minimum, median and maximum wall time and peak
# resident size, then the median of the per-round ratios (ours / reference) with their range.
#
#   paired REFERENCE_NAME REFERENCE_COMMAND OURS_NAME OURS_COMMAND [CHECK_COMMAND]
#
# The commands are shell strings, run by a bash with pipefail. The clock runs inside that
# shell around the command alone: the harness's own processes (GNU time, the shell's start)
# are not timed. Any run that fails (a non-zero exit, of any command of a pipeline) stops the
# benchmark with exit status 3, warm-up runs included. CHECK_COMMAND, when given, runs after
# every run of either side with PAIRED_SIDE set to "reference" or "ours"; the benchmark stops
# with status 3 when it fails: both sides must have done the same work (row counts, output
# sizes), and a short run must not pass as a fast one.
# BENCH_RUNS sets the number of rounds (default 5). With PAIRED_PRINTED=1 each side's time is
# the seconds its command prints as the first word of its output (a benchmark program that
# times only its own step, without its start-up) instead of the command's wall time; a first
# word that is not a number above zero fails the run. After the call, PAIRED_TIME_RATIO and
# PAIRED_MEMORY_RATIO hold the medians of the per-round ratios, PAIRED_TIME_RATIO_MIN and
# PAIRED_TIME_RATIO_MAX their range, PAIRED_REF_SECONDS / PAIRED_OURS_SECONDS the sides' median
# times and PAIRED_OURS_KB our median peak. The machine's load (its 1-minute average, as uptime
# gives it) is printed from the first run to the last, and kept in PAIRED_LOAD: a figure from a
# busy machine reads differently.

# Runs COMMAND once as SIDE and checks it; sets _paired_seconds and _paired_kb. It runs in the
# caller's shell (never in a command substitution), so that its exit stops the benchmark.
_paired_run() {  # SIDE COMMAND CHECK
  local side=$1 command=$2 check=$3 dir status start end
  dir=$(mktemp -d)
  # The inner shell reads the clock just before the command it evaluates and as it exits.
  /usr/bin/time -f '%M' -o "$dir/kb" bash -o pipefail -c \
    'trap '\''echo "$_paired_start $EPOCHREALTIME" >"$2"'\'' EXIT; _paired_start=$EPOCHREALTIME; eval "$1"' \
    paired "$command" "$dir/clock" >"$dir/out" && status=0 || status=$?
  if ((status != 0)) || [ ! -s "$dir/clock" ]; then
    echo "paired: the $side side failed (exit status $status): $command" >&2
    rm -rf "$dir"
    exit 3
  fi
  read -r start end <"$dir/clock"
  start=${start/[.,]/} end=${end/[.,]/}
  _paired_seconds=$(awk -v d=$((end - start)) 'BEGIN { printf "%.6f", d / 1e6 }')
  if [ "${PAIRED_PRINTED:-0}" = 1 ]; then
    read -r _paired_seconds _ <"$dir/out" || true
    _bench_seconds "$_paired_seconds" || {
      echo "paired: the $side side printed '$_paired_seconds', not its seconds: $command" >&2
      rm -rf "$dir"
      exit 3
    }
  fi
  _paired_kb=$(tail -n 1 "$dir/kb")
  rm -rf "$dir"
  if [ -n "$check" ] && ! PAIRED_SIDE=$side bash -c "$check"; then
    echo "paired: the $side side did not do the expected work (check: $check)" >&2
    exit 3
  fi
}

# paired_self_timed COMMAND: a command string that runs COMMAND (its output sent elsewhere)
# and prints its wall seconds: a reference's side for PAIRED_PRINTED=1, against a program that
# prints the seconds of its own step. A failing COMMAND fails the string.
paired_self_timed() {
  printf '%s' "_self_start=\$EPOCHREALTIME; $1 && awk -v s=\${_self_start/,/.} -v e=\${EPOCHREALTIME/,/.} 'BEGIN { printf \"%.6f\\n\", e - s }'"
}

# bench_median_printed COMMAND...: a figure with no reference to pair with (an absolute goal):
# runs COMMAND once as a warm-up, then BENCH_RUNS times, each a fresh process, and sets
# BENCH_MEDIAN to the median of the seconds each run prints as its first word, BENCH_MIN and
# BENCH_MAX to their range and BENCH_LOAD to the machine's load from the first run to the last. It runs in the
# caller's shell: a failed run, or one that prints no number, stops the benchmark (status 3).
bench_median_printed() {
  local i out first status values=() load_from
  load_from=$(_bench_load)
  for ((i = 0; i <= ${BENCH_RUNS:-5}; i++)); do
    out=$("$@") && status=0 || status=$?
    ((status == 0)) || { echo "bench: a run failed (exit status $status): $*" >&2; exit 3; }
    read -r first _ <<<"$out"
    _bench_seconds "$first" || { echo "bench: '$*' printed '$first', not its seconds" >&2; exit 3; }
    ((i == 0)) || values+=("$first")
  done
  read -r BENCH_MIN BENCH_MEDIAN BENCH_MAX < <(_bench_stats "${values[@]}")
  BENCH_LOAD="$load_from-$(_bench_load)"
}

# The machine's load now: the 1-minute average of runnable tasks.
_bench_load() { local one _; read -r one _ </proc/loadavg; echo "$one"; }

# Whether WORD is a time a run printed: a number above zero. No work takes no time: a 0 comes
# from a run that missed its own work (its end seen before its start), never from a fast one.
_bench_seconds() {  # WORD
  [[ $1 =~ ^[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$ ]] && awk -v s="$1" 'BEGIN { exit !(s > 0) }'
}

_bench_stats() {  # values... -> "min median max"
  printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%s %s %s\n", v[1], m, v[NR]}'
}

_paired_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", (b > 0) ? a / b : 0 }'; }

paired() {
  local ref_name=$1 ref_cmd=$2 our_name=$3 our_cmd=$4 check=${5:-} runs=${BENCH_RUNS:-5}
  local ref_t=() ref_m=() our_t=() our_m=() ratio_t=() ratio_m=() rt rm ot om i load_from
  ((runs >= 1)) || { echo "paired: BENCH_RUNS must be at least 1" >&2; exit 2; }
  load_from=$(_bench_load)
  _paired_run reference "$ref_cmd" "$check"
  _paired_run ours "$our_cmd" "$check"
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
      _paired_run reference "$ref_cmd" "$check"; rt=$_paired_seconds rm=$_paired_kb
      _paired_run ours "$our_cmd" "$check"; ot=$_paired_seconds om=$_paired_kb
    else
      _paired_run ours "$our_cmd" "$check"; ot=$_paired_seconds om=$_paired_kb
      _paired_run reference "$ref_cmd" "$check"; rt=$_paired_seconds rm=$_paired_kb
    fi
    ref_t+=("$rt"); ref_m+=("$rm"); our_t+=("$ot"); our_m+=("$om")
    ratio_t+=("$(_paired_ratio "$ot" "$rt")"); ratio_m+=("$(_paired_ratio "$om" "$rm")")
  done
  local st sm so sp tr mr
  read -r -a st < <(_bench_stats "${ref_t[@]}")
  read -r -a sm < <(_bench_stats "${ref_m[@]}")
  read -r -a so < <(_bench_stats "${our_t[@]}")
  read -r -a sp < <(_bench_stats "${our_m[@]}")
  read -r -a tr < <(_bench_stats "${ratio_t[@]}")
  read -r -a mr < <(_bench_stats "${ratio_m[@]}")
  printf '%-28s time %.3f / %.3f / %.3f s   peak %d / %d / %d KB\n' "$ref_name" \
    "${st[0]}" "${st[1]}" "${st[2]}" "${sm[0]}" "${sm[1]}" "${sm[2]}"
  printf '%-28s time %.3f / %.3f / %.3f s   peak %d / %d / %d KB\n' "$our_name" \
    "${so[0]}" "${so[1]}" "${so[2]}" "${sp[0]}" "${sp[1]}" "${sp[2]}"
  PAIRED_TIME_RATIO=${tr[1]} PAIRED_TIME_RATIO_MIN=${tr[0]} PAIRED_TIME_RATIO_MAX=${tr[2]}
  PAIRED_MEMORY_RATIO=${mr[1]}
  PAIRED_REF_SECONDS=${st[1]}
  PAIRED_OURS_SECONDS=${so[1]}
  PAIRED_OURS_KB=${sp[1]}
  printf '%-28s per-round ratios over %d rounds: time %.2f (%.2f-%.2f), peak memory %.2f (%.2f-%.2f)\n' \
    "$our_name / $ref_name" "$runs" "${tr[1]}" "${tr[0]}" "${tr[2]}" "${mr[1]}" "${mr[0]}" "${mr[2]}"
  PAIRED_LOAD="$load_from-$(_bench_load)"
  printf '%-28s machine load (1-minute average) %s over the rounds, on %s cores\n' "" "$PAIRED_LOAD" "$(nproc)"
}

# The build folder a benchmark is given: it must hold the program already; a benchmark never
# builds (a build on every core would disturb the timing and whatever else runs).
bench_build_dir() {  # [DIR] -> DIR, or exits with a hint
  local build=${1:-build}
  build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build folder '$1': build first (tools/build.sh build)" >&2; exit 2; }
  printf '%s\n' "$build"
}

# paired_figure DESCRIPTION AWK_CONDITION: after a paired call, checks a condition on its
# figures (r = the median time ratio, ref and ours = the sides' median seconds), prints it
# with the figures, and counts a failed one in the caller's "failures".
paired_figure() {
  if awk -v r="$PAIRED_TIME_RATIO" -v ref="$PAIRED_REF_SECONDS" -v ours="$PAIRED_OURS_SECONDS" "BEGIN { exit !($2) }"; then
    echo "ok:   $1 (ratio $PAIRED_TIME_RATIO, $PAIRED_REF_SECONDS s / $PAIRED_OURS_SECONDS s)"
  else
    echo "FAIL: $1: ratio $PAIRED_TIME_RATIO, reference $PAIRED_REF_SECONDS s, ours $PAIRED_OURS_SECONDS s"
    failures=$((failures + 1))
  fi
}
