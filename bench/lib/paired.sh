# Sourced by the benchmark scripts: times two commands as whole, fresh processes, run in
# turn several times in one run, so that both see the same machine load. Prints each one's
# minimum, median and maximum wall time and peak resident size, then the median ratios.
#
#   paired REFERENCE_NAME REFERENCE_COMMAND OURS_NAME OURS_COMMAND
#
# The commands are shell strings (run with bash -c). BENCH_RUNS sets the number of rounds
# (default 5). After the call, PAIRED_TIME_RATIO and PAIRED_MEMORY_RATIO hold the medians'
# ratios (ours / reference), and PAIRED_OURS_SECONDS / PAIRED_OURS_KB our medians.

_bench_one() {  # COMMAND -> "seconds peak_kb"
  local out start end
  out=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$out" bash -c "$1" >/dev/null
  end=$(date +%s%N)
  printf '%s %s\n' "$(echo "($end - $start) / 1000000000" | bc -l)" "$(tail -n 1 "$out")"
  rm -f "$out"
}

_bench_stats() {  # values... -> "min median max"
  printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2; printf "%s %s %s\n", v[1], m, v[NR]}'
}

paired() {
  local ref_name=$1 ref_cmd=$2 our_name=$3 our_cmd=$4 runs=${BENCH_RUNS:-5}
  local ref_t=() ref_m=() our_t=() our_m=() t m i
  for ((i = 0; i < runs; i++)); do
    read -r t m < <(_bench_one "$ref_cmd"); ref_t+=("$t"); ref_m+=("$m")
    read -r t m < <(_bench_one "$our_cmd"); our_t+=("$t"); our_m+=("$m")
  done
  local rt rm ot om
  read -r -a rt < <(_bench_stats "${ref_t[@]}")
  read -r -a rm < <(_bench_stats "${ref_m[@]}")
  read -r -a ot < <(_bench_stats "${our_t[@]}")
  read -r -a om < <(_bench_stats "${our_m[@]}")
  printf '%-28s time %.3f / %.3f / %.3f s   peak %d / %d / %d KB\n' "$ref_name" \
    "${rt[0]}" "${rt[1]}" "${rt[2]}" "${rm[0]}" "${rm[1]}" "${rm[2]}"
  printf '%-28s time %.3f / %.3f / %.3f s   peak %d / %d / %d KB\n' "$our_name" \
    "${ot[0]}" "${ot[1]}" "${ot[2]}" "${om[0]}" "${om[1]}" "${om[2]}"
  PAIRED_TIME_RATIO=$(echo "${ot[1]} / ${rt[1]}" | bc -l)
  PAIRED_MEMORY_RATIO=$(echo "${om[1]} / ${rm[1]}" | bc -l)
  PAIRED_OURS_SECONDS=${ot[1]}
  PAIRED_OURS_KB=${om[1]}
  printf '%-28s median ratios (min / median / max of %d rounds above): time %.2f, peak memory %.2f\n' \
    "$our_name / $ref_name" "$runs" "$PAIRED_TIME_RATIO" "$PAIRED_MEMORY_RATIO"
}

# The build folder a benchmark is given: it must hold the program already; a benchmark never
# builds (a build on every core would disturb the timing and whatever else runs).
bench_build_dir() {  # [DIR] -> DIR, or exits with a hint
  local build=${1:-build}
  build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build folder '$1': build first (tools/build.sh build)" >&2; exit 2; }
  printf '%s\n' "$build"
}
