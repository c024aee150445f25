#!/usr/bin/env bash
# Tests the benchmark harness (bench/lib/paired.sh) in a few seconds: a failing side fails
# the run, in the warm-up or in a later round, in a pipeline too; a short run fails its
# check; a printed time that is not a number fails; a time is never less than the work timed.
# Nothing here depends on how busy the machine is: the test command runs it.
# Usage: bench/lib/paired_selftest.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work
failures=0

# expect STATUS DESCRIPTION ARGS...: paired with ARGS in a subshell must end with STATUS.
expect() {
  local want=$1 what=$2 got
  shift 2
  (source "$root/bench/lib/paired.sh"; paired "$@") >"$work/log" 2>&1 && got=0 || got=$?
  if [ "$got" = "$want" ]; then
    echo "ok:   $what"
  else
    echo "FAIL: $what: exit status $got, not $want"; sed 's/^/      /' "$work/log"
    failures=$((failures + 1))
  fi
}

export BENCH_RUNS=3
expect 3 "a reference that fails fails the run" ref "exit 1" ours "sleep 0.01"
expect 3 "our side failing fails the run" ref "sleep 0.01" ours "exit 1"
# Fails on its third run: the warm-up and the first round pass.
expect 3 "a side failing in a later round fails the run" ref "true" \
  ours 'n=$(cat "$work/n" 2>/dev/null || echo 0); echo $((n + 1)) >"$work/n"; [ "$n" -lt 2 ]'
expect 3 "a failure inside a pipeline fails the run" ref "true" ours "false | cat"
expect 3 "a side killed by a signal fails the run" ref "true" ours 'kill -TERM $$'
# Ours writes 9 lines where the reference writes 10: the check must catch the short run.
expect 3 "a short run fails its check" ref "seq 10 >'$work/ref'" ours "seq 9 >'$work/ours'" \
  '[ "$(wc -l <"$work/$([ "$PAIRED_SIDE" = ours ] && echo ours || echo ref)")" -eq 10 ]'
PAIRED_PRINTED=1 expect 3 "a printed time that is not a number fails" ref "echo 0.5" ours "echo objects 12"
PAIRED_PRINTED=1 expect 3 "a printed time of 0 fails: the run missed its own work" ref "echo 0.5" ours "echo 0.000000"
PAIRED_PRINTED=1 expect 3 "a reference's printed time of 0 fails" ref "echo 0" ours "echo 1.0"
PAIRED_PRINTED=1 expect 0 "printed times are taken" ref "echo 0.5" ours "echo 1.0"
PAIRED_PRINTED=1 expect 3 "a self-timed side that fails fails the run" \
  ref "$(source "$root/bench/lib/paired.sh"; paired_self_timed "false >/dev/null")" ours "echo 1.0"
expect 0 "the same work on both sides passes" ref "seq 10 >'$work/ref'" ours "seq 10 >'$work/ours'" \
  '[ "$(wc -l <"$work/$([ "$PAIRED_SIDE" = ours ] && echo ours || echo ref)")" -eq 10 ]'

# expect_median STATUS DESCRIPTION COMMAND...: bench_median_printed, as a script calls it.
expect_median() {
  local want=$1 what=$2 got
  shift 2
  (source "$root/bench/lib/paired.sh"; bench_median_printed "$@"; echo "$BENCH_MEDIAN") >"$work/log" 2>&1 && got=0 || got=$?
  if [ "$got" = "$want" ]; then echo "ok:   $what"; else echo "FAIL: $what: exit status $got, not $want"; failures=$((failures + 1)); fi
}
expect_median 3 "a figure whose run fails fails" bash -c 'echo 0.1; exit 1'
expect_median 3 "a figure that prints no number fails" echo none
expect_median 3 "a figure of 0 s fails" echo 0.000000
expect_median 0 "a figure's median is taken" echo 0.1 lines 5

# The figures themselves, by what holds however busy the machine is: a measured time is never
# less than the work it timed (the harness counts all of it), and more work never reads as
# less. How close the figures come to the work's own time is a measurement, not a test:
# bench/lib/paired_timing.sh.
source "$root/bench/lib/paired.sh"
BENCH_RUNS=3 paired "sleep 0.2" "sleep 0.2" "sleep 0.2" "sleep 0.2" >/dev/null
paired_figure "sleep 0.2 is timed as 0.2 s at least" "ref >= 0.2 && ours >= 0.2"
BENCH_RUNS=3 PAIRED_PRINTED=1 paired "self-timed sleep 0.2" "$(paired_self_timed "sleep 0.2 >/dev/null")" "echo 0.2" "echo 0.2" >/dev/null
paired_figure "a self-timed sleep 0.2 prints 0.2 s at least" "ref >= 0.2 && r <= 1"
BENCH_RUNS=3 paired "sleep 0.1" "sleep 0.1" "sleep 0.3" "sleep 0.3" >/dev/null
paired_figure "three times the work reads as at least 0.3 s against 0.1 s" "ref >= 0.1 && ours >= 0.3"

((failures == 0)) || { echo "$failures harness test(s) failed"; exit 1; }
echo "harness: all tests passed"
