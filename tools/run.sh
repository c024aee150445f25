#!/usr/bin/env bash
# Sets up, builds and starts the navigator in its working folder (./work), with the
# demo link ready. Runs under xvfb-run, with a window manager, when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
VESK_BUILD_TARGET=vesknavigator "$root/tools/build.sh" "$root/build" -DVESK_SANITIZE=OFF
work=${VESK_WORK_DIR:-$root/work}
mkdir -p "$work"
[ -x "$root/tools/demo.sh" ] && "$root/tools/demo.sh" "$work"
cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: the window lives on a virtual one, where nobody sees it. Say so, with the
  # display, the process and how to look at it or stop it, rather than seem to hang.
  # A window manager on it, so maximized windows fill it and dialogs are placed as on a desktop.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox >/dev/null 2>&1 &
    # A window mapped before the window manager runs is taken over late, and its first click
    # is lost: the program starts once openbox has made its own window.
    for _ in $(seq 100); do xdotool search --name "^Openbox\$" >/dev/null 2>&1 && break; sleep 0.05; done
    cat <<EOF
No display found: Vesk DB Navigator runs on the virtual display $DISPLAY (xvfb-run), process id $$.
  See it:  DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root screen.png
           (a screenshot, taken from another terminal)
  Stop it: press Ctrl+C here, or run: kill $$
EOF
    exec "$0" "$@"' "$root/build/app/vesknavigator" "$@"
fi
exec "$root/build/app/vesknavigator" "$@"
