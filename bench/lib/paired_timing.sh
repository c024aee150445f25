#!/usr/bin/env bash
# Measures the benchmark harness itself (bench/lib/paired.sh): how close its figures come to
# the work's own time. A benchmark, not a test: on a busy machine every start of a process
# takes longer, so these figures hold on a quiet machine only.
# Usage: bench/lib/paired_timing.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
failures=0
BENCH_RUNS=5 paired "sleep 0.2" "sleep 0.2" "sleep 0.2" "sleep 0.2" >/dev/null
paired_figure "sleep 0.2 against itself: ratio near 1, each 0.2 s and not more" \
  "r > 0.9 && r < 1.1 && ref >= 0.2 && ref < 0.23 && ours >= 0.2 && ours < 0.23"
BENCH_RUNS=3 PAIRED_PRINTED=1 paired "self-timed sleep 0.2" "$(paired_self_timed "sleep 0.2 >/dev/null")" "echo 0.2" "echo 0.2" >/dev/null
paired_figure "a self-timed sleep 0.2 prints 0.2 s and not much more" "ref >= 0.2 && ref < 0.23 && r > 0.87 && r <= 1"
BENCH_RUNS=5 paired "/bin/true" "/bin/true" "/bin/true" "/bin/true" >/dev/null
paired_figure "/bin/true takes milliseconds, not the harness's tenths of a second" "ref < 0.02 && ours < 0.02"
BENCH_RUNS=3 paired "sleep 0.1" "sleep 0.1" "sleep 0.3" "sleep 0.3" >/dev/null
paired_figure "three times the work reads as three times the time" "r > 2.7 && r < 3.3"
((failures == 0)) || { echo "$failures harness figure(s) off"; exit 3; }
echo "harness: every figure holds"
