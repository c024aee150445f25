# Sourced by the benchmarks of what a user sees in a window: a private X display (Xvfb) with
# the openbox window manager, so that windows are mapped, maximized and framed as on a desktop.
#   bench_display_start LOG_DIR   starts both on a free display number and exports DISPLAY
#   bench_display_stop            stops both (call it from the benchmark's EXIT trap)
_bench_xvfb_pid= _bench_wm_pid=

bench_display_start() {
  local n
  for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run tools/setup.sh" >&2; exit 2; }
  done
  n=$((300 + $$ % 500))
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  export DISPLAY=":$n"
  unset QT_QPA_PLATFORM
  # Qt's runtime folder, private to this display's programs.
  export XDG_RUNTIME_DIR="$1/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$1/xvfb.log" 2>&1 &
  _bench_xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb did not start on $DISPLAY" >&2; exit 2; }
  openbox >"$1/openbox.log" 2>&1 &
  _bench_wm_pid=$!
  sleep 1
}

bench_display_stop() {
  [ -n "$_bench_wm_pid" ] && kill "$_bench_wm_pid" 2>/dev/null
  [ -n "$_bench_xvfb_pid" ] && kill "$_bench_xvfb_pid" 2>/dev/null
  _bench_wm_pid= _bench_xvfb_pid=
  return 0
}
