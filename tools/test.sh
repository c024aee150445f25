#!/usr/bin/env bash
# Sets up, starts the test database servers, builds and runs every test: once in a plain
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer; first, the benchmark
# harness tests itself (seconds).
set -euo pipefail
# The servers are made and started as root and as the postgres user: without root the run
# would stop half-way, at mariadb-install-db.
if [ "$(id -u)" -ne 0 ]; then
  echo "tools/test.sh starts its database servers as root: run it as root, or as: sudo $0" >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/bench/lib/paired_selftest.sh"

source "$root/tools/test-servers.sh"
trap stop_test_servers EXIT
start_test_servers

"$root/tools/build.sh" "$root/build" -DVESK_SANITIZE=OFF
(cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/tools/build.sh" "$root/build-asan" -DVESK_SANITIZE=ON -DVESK_WITH_QT=OFF
(cd "$root/build-asan" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)

"$root/tools/fuzz.sh"
