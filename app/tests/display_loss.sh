#!/usr/bin/env bash
# The navigator on a display of its own that goes away: it must end as a Qt program does
# when its X server dies (status 1, "The X11 connection broke"), freeing nothing twice on
# the way out. Before the mend it aborted with "corrupted size vs. prev_size" (status 134).
# Usage: display_loss.sh PROGRAM
set -uo pipefail
program=$(realpath "${1:?program}")
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number of our own.
n=$((200 + $$ % 500))
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done

cd "$work"
unset QT_QPA_PLATFORM
DISPLAY=":$n" "$program" >"$work/out.log" 2>"$work/err.log" &
program_pid=$!
# Shown: the main window is up and idle (a few seconds at most on a loaded machine).
for _ in $(seq 200); do
  DISPLAY=":$n" xdotool search --name 'Vesk DB Navigator' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "FAIL: the program still runs 10 s after its display went away" >&2
  kill "$program_pid"
  exit 1
fi
wait "$program_pid"
status=$?
cat "$work/err.log" >&2
if grep -Eiq 'corrupted|double free|free\(\)|Aborted|AddressSanitizer|Segmentation' "$work/err.log"; then
  echo "FAIL: the program freed memory wrongly on its way out (status $status)" >&2
  exit 1
fi
if [ "$status" -ne 1 ]; then
  echo "FAIL: exit status $status, expected 1 (display connection lost)" >&2
  exit 1
fi
echo "the navigator ended with status 1 when its display went away"
