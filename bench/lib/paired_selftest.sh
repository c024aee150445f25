#!/usr/bin/env bash
# Tests the benchmark harness (bench/lib/paired.sh) in a few seconds: a failing side fails
# the run, in the warm-up or in a later round, in a pipeline too; a short run fails its
# check; a printed time that is not a number, or 0, fails; a time is never less than the work
# timed. And the watcher of a window's work (bench/lib/until_rest.py): what it takes for work
# and for rest, and that a run that did nothing, or never left its file, fails.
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

# The watcher, on a stand-in for the program: after SIGUSR1 (the key) it does WORK, then
# blinks as a caret does (2 ms of CPU every half second) until it is ended.
#   threads  eight threads of ~10 ms CPU each, started and ended at once: all of it in
#            threads that are gone by the next sample but one
#   file     no CPU for half a second, then FILE written elsewhere and renamed into place
#   short    5 ms of CPU: less than a quiet window lets pass, as a jump's paint
#   none     never takes the key, as a program the key did not reach: no CPU after it at all
#            (what a wake-up on a key costs varies with the machine's load: a measurement)
cat >"$work/program.py" <<'PY'
import os, signal, sys, threading, time
def burn(s):
    end = time.thread_time() + s
    while time.thread_time() < end: pass
work, path, ready = sys.argv[1:]
open(ready, "w").close()
while work == "none":
    time.sleep(3600)
signal.sigwait([signal.SIGUSR1])
if work == "threads":
    threads = [threading.Thread(target=burn, args=(0.01,)) for _ in range(8)]
    for t in threads: t.start()
    for t in threads: t.join()
elif work == "short":
    burn(0.005)
elif work == "file":
    time.sleep(0.5)
    with open(path + ".part", "w") as f: f.write("rows\n")
    with open(path + ".before", "w") as f: f.write(str(time.time_ns() // 1000))
    os.rename(path + ".part", path)
while True:
    time.sleep(0.5); burn(0.002)
PY
# watch STATUS DESCRIPTION WORK [FILE]: the watcher of the stand-in doing WORK must end with
# STATUS; leaves the seconds it printed in $work/seconds and the key's moment in $work/start.
# HANG_SECONDS bounds its wait for rest (default 20).
watch() {
  local want=$1 what=$2 got program
  rm -f "$work/ready"
  python3 -c 'import signal, os, sys; signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGUSR1]); os.execvp(sys.argv[1], sys.argv[1:])' \
    python3 "$work/program.py" "$3" "${4:-$work/none}" "$work/ready" &
  program=$!
  # The stand-in's own start is no work after the key.
  for _ in $(seq 400); do [ -e "$work/ready" ] && break; sleep 0.05; done
  sleep 0.2
  (
    # A quiet window of 2 s, not the benchmark's 0.3 s: on a machine busy with other work the
    # stand-in may start its work late after the key, and that must not read as no work. Short
    # work is taken for the answer to the key up to 0.4 s after it, before the first blink.
    coproc watcher { HANG_SECONDS=${HANG_SECONDS:-20} exec python3 "$root/bench/lib/until_rest.py" "$program" --quiet-ms 2000 --react-ms 400 ${4:+--file "$4"}; }
    exec {from}<&"${watcher[0]}" {to}>&"${watcher[1]}"
    read -r _ <&"$from"
    start=${EPOCHREALTIME/[.,]/}
    kill -USR1 "$program"
    echo "$start" >&"$to"
    echo "$start" >"$work/start"
    read -r seconds <&"$from" || true
    echo "${seconds:-}" >"$work/seconds"
    wait "$watcher_PID"
  ) >"$work/log" 2>&1 && got=0 || got=$?
  kill "$program"; wait "$program" 2>/dev/null || true
  if [ "$got" = "$want" ]; then echo "ok:   $what"; else echo "FAIL: $what: exit status $got, not $want"; sed 's/^/      /' "$work/log"; failures=$((failures + 1)); fi
}
watch 0 "work in threads gone by the next sample is seen, and a blinking caret is rest" threads
awk -v s="$(cat "$work/seconds")" 'BEGIN { exit !(s > 0) }' || { echo "FAIL: the threads' work read as '$(cat "$work/seconds")' s"; failures=$((failures + 1)); }
watch 0 "work of less CPU than a quiet window lets pass is seen" short
awk -v s="$(cat "$work/seconds")" 'BEGIN { exit !(s >= 0.005) }' || { echo "FAIL: 5 ms of work read as '$(cat "$work/seconds")' s"; failures=$((failures + 1)); }
watch 1 "no work after the key is no figure" none
watch 0 "a program at rest before its file is renamed into place is not done before it" file "$work/out"
awk -v s="$(cat "$work/seconds")" -v d=$(($(cat "$work/out.before") - $(cat "$work/start"))) 'BEGIN { exit !(s * 1e6 >= d) }' ||
  { echo "FAIL: the export's end read as $(cat "$work/seconds") s, before its file was there"; failures=$((failures + 1)); }
HANG_SECONDS=2 watch 1 "a file never there fails once the wait gives up" none "$work/never"

((failures == 0)) || { echo "$failures harness test(s) failed"; exit 1; }
echo "harness: all tests passed"
