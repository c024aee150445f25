#!/usr/bin/env bash
# Sets up, builds and starts the navigator in its working folder (./work), with the
# demo link ready. Runs under xvfb-run when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
VESK_BUILD_TARGET=vesknavigator "$root/tools/build.sh" "$root/build" -DVESK_SANITIZE=OFF
work=${VESK_WORK_DIR:-$root/work}
mkdir -p "$work"
[ -x "$root/tools/demo.sh" ] && "$root/tools/demo.sh" "$work"
cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/app/vesknavigator" "$@"
fi
exec "$root/build/app/vesknavigator" "$@"
