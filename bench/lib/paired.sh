# Sourced by the benchmark scripts: times two commands as whole, fresh processes, in pairs
# within one run, so that both see the same machine load. One warm-up run of each comes first
# and is not counted (it fills the file cache and the dynamic loader's); then each round runs
# both, the reference first in even rounds and ours first in odd ones, so that neither always
# follows the other. Prints each side's minimum, median and maximum wall time and peak
# resident size, then the median of the per-round ratios (ours / reference) with their range.
#
#   paired REFERENCE_NAME REFERENCE_COMMAND OURS_NAME OURS_COMMAND [CHECK_COMMAND]
#
# The commands are shell strings (run with bash -c). CHECK_COMMAND, when given, runs after
# every run of either side with PAIRED_SIDE set to "reference" or "ours"; the benchmark stops
# when it fails: both sides must have done the same work (row counts, output sizes).
# BENCH_RUNS sets the number of rounds (default 5). With PAIRED_PRINTED=1 each side's time is
# the seconds its command prints on its first line of output (a benchmark program that times
# only its own step, without its start-up) instead of the process's wall time. After the call, PAIRED_TIME_RATIO and
# PAIRED_MEMORY_RATIO hold the medians of the per-round ratios, PAIRED_TIME_RATIO_MIN and
# PAIRED_TIME_RATIO_MAX their range, and PAIRED_OURS_SECONDS / PAIRED_OURS_KB our medians.

_bench_one() {  # COMMAND -> "seconds peak_kb"
  local out printed start end seconds
  out=$(mktemp) printed=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$out" bash -c "$1" >"$printed"
  end=$(date +%s%N)
  seconds=$(echo "($end - $start) / 1000000000" | bc -l)
  [ "${PAIRED_PRINTED:-0}" = 1 ] && seconds=$(head -n 1 "$printed")
  printf '%s %s\n' "$seconds" "$(tail -n 1 "$out")"
  rm -f "$out" "$printed"
}

_bench_stats() {  # values... -> "min median max"
  printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%s %s %s\n", v[1], m, v[NR]}'
}

_bench_check() {  # SIDE CHECK_COMMAND
  [ -n "$2" ] || return 0
  PAIRED_SIDE=$1 bash -c "$2" || { echo "paired: the $1 side did not do the expected work (check: $2)" >&2; exit 3; }
}

_bench_side() {  # SIDE COMMAND CHECK -> "seconds peak_kb"
  local r
  r=$(_bench_one "$2")
  _bench_check "$1" "$3"
  printf '%s\n' "$r"
}

paired() {
  local ref_name=$1 ref_cmd=$2 our_name=$3 our_cmd=$4 check=${5:-} runs=${BENCH_RUNS:-5}
  local ref_t=() ref_m=() our_t=() our_m=() ratio_t=() ratio_m=() rt rm ot om i
  _bench_side reference "$ref_cmd" "$check" >/dev/null
  _bench_side ours "$our_cmd" "$check" >/dev/null
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
      read -r rt rm < <(_bench_side reference "$ref_cmd" "$check")
      read -r ot om < <(_bench_side ours "$our_cmd" "$check")
    else
      read -r ot om < <(_bench_side ours "$our_cmd" "$check")
      read -r rt rm < <(_bench_side reference "$ref_cmd" "$check")
    fi
    [ -n "$rt" ] && [ -n "$ot" ] || { echo "paired: a run failed" >&2; exit 3; }
    ref_t+=("$rt"); ref_m+=("$rm"); our_t+=("$ot"); our_m+=("$om")
    ratio_t+=("$(echo "$ot / $rt" | bc -l)"); ratio_m+=("$(echo "$om / $rm" | bc -l)")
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
  PAIRED_OURS_SECONDS=${so[1]}
  PAIRED_OURS_KB=${sp[1]}
  printf '%-28s per-round ratios over %d rounds: time %.2f (%.2f-%.2f), peak memory %.2f (%.2f-%.2f)\n' \
    "$our_name / $ref_name" "$runs" "${tr[1]}" "${tr[0]}" "${tr[2]}" "${mr[1]}" "${mr[0]}" "${mr[2]}"
}

# The build folder a benchmark is given: it must hold the program already; a benchmark never
# builds (a build on every core would disturb the timing and whatever else runs).
bench_build_dir() {  # [DIR] -> DIR, or exits with a hint
  local build=${1:-build}
  build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build folder '$1': build first (tools/build.sh build)" >&2; exit 2; }
  printf '%s\n' "$build"
}
