#!/usr/bin/env bash
# Opening and highlighting the generated 50 MB script against opening it alone, each a
# fresh process, run in turn. Goals: the highlighting costs at most 3x the load (so the
# whole at most 4x), and load plus highlighting runs at 100 MB/s or faster.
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
paired "load" "'$bench' load '$work/big.sql'" "load + highlight" "'$bench' highlight '$work/big.sql'"
printf 'highlighting / load: %.2f (goal <= 3); load + highlight: %.0f MB/s (goal >= 100)\n' \
  "$(echo "$PAIRED_TIME_RATIO - 1" | bc -l)" "$(echo "$bytes / 1048576 / $PAIRED_OURS_SECONDS" | bc -l)"
