#!/usr/bin/env bash
# Opening and highlighting the generated 50 MB script against opening it alone, each a
# fresh process, run in turn, each checked to hold every line. Goals: the highlighting costs
# at most 3x the load (so the whole at most 4x), and load plus highlighting runs at 100 MB/s
# or faster.
# Usage: bench/editor/highlight_bench.sh [BUILD_DIR]   (default: build; built beforehand)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/lib/paired.sh"
build=$(bench_build_dir "${1:-$root/build}")
bench="$build/bench/editor/bench_editor_highlight"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" generate "$work/big.sql"
bytes=$(stat -c %s "$work/big.sql")
# Its lines, and the empty line after the last line end that an editor shows: both runs must
# hold them all.
lines="$(wc -l <"$work/big.sql")|$(($(wc -l <"$work/big.sql") + 1))"
export work lines
paired "load" "'$bench' load '$work/big.sql' >'$work/reference.out'" \
       "load + highlight" "'$bench' highlight '$work/big.sql' >'$work/ours.out'" \
       'grep -Eqx "($lines) lines" "$work/$PAIRED_SIDE.out" || { echo "$PAIRED_SIDE: $(cat "$work/$PAIRED_SIDE.out"), not $lines lines" >&2; exit 1; }'

printf 'highlighting / load: %.2f (goal <= 3); load + highlight: %.0f MB/s (goal >= 100)\n' \
  "$(echo "$PAIRED_TIME_RATIO - 1" | bc -l)" "$(echo "$bytes / 1048576 / $PAIRED_OURS_SECONDS" | bc -l)"
