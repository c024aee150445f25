#!/usr/bin/env bash
# Reading one long text value, select repeat('x', BENCH_LENGTH) (default 100,000,000
# characters), from the PostgreSQL test server through the ADO classes into a data set,
# against psql writing the same value to a file. Both sides check the length of the value
# they received: psql's file holds it and a line break, our program prints the length of the
# field's text. Time and peak memory; the goal is at most 1.5x psql's time and 2x its peak.
# Needs the server of VESK_PGSQL_PORT (tools/test-servers.sh).
# Usage: bench/data/long_value.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
tool="$build/bench/data/bench_long_value"
: "${VESK_PGSQL_PORT:?} ${VESK_TEST_DB:?} ${VESK_TEST_USER:?} ${VESK_TEST_PASSWORD:?}"
length=${BENCH_LENGTH:-100000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pg="PGPASSWORD='$VESK_TEST_PASSWORD' psql -q -h 127.0.0.1 -p $VESK_PGSQL_PORT -U $VESK_TEST_USER $VESK_TEST_DB"
link="Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$VESK_PGSQL_PORT;Database=$VESK_TEST_DB;UID=$VESK_TEST_USER;PWD={$VESK_TEST_PASSWORD}"
query="select repeat('x', $length)"
export length work
check='if [ "$PAIRED_SIDE" = ours ]; then got=$(cat "$work/ours.txt"); want="length $length";
       else got=$(stat -c %s "$work/ref.txt"); want=$((length + 1)); fi
       [ "$got" = "$want" ] || { echo "$PAIRED_SIDE received \"$got\", not \"$want\"" >&2; exit 1; }'
paired "psql -A -t" "$pg -A -t -c \"$query\" > '$work/ref.txt'" \
       "long value into a data set" "'$tool' '$link' \"$query\" > '$work/ours.txt'" \
       "$check"
printf 'time ratio %.2f (%.2f-%.2f; goal <= 1.5), peak memory %.0f MB = %.2f x psql (goal <= 2)\n' \
  "$PAIRED_TIME_RATIO" "$PAIRED_TIME_RATIO_MIN" "$PAIRED_TIME_RATIO_MAX" \
  "$(echo "$PAIRED_OURS_KB / 1024" | bc -l)" "$PAIRED_MEMORY_RATIO"
