#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one on its checked-in
# seed corpus (fuzz/corpus/<target>/). New inputs go to a scratch folder, crashes to
# build-fuzz/artifacts/; any crash fails the run.
#   tools/fuzz.sh            a fixed seed and a fixed number of runs per target (about 20 s
#                            each on two cores): the same inputs on every machine, however busy,
#                            so the test command's verdict never depends on the machine's speed
#   tools/fuzz.sh SECONDS    a hunt: random seeds, SECONDS per target
# VESK_FUZZ_JOBS sets the build's jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-}
# Runs per target in the fixed mode: what two busy cores do in about 20 s under the sanitizers.
declare -A runs=([editor_session]=400 [alias_file]=15000 [key_bindings]=15000 [template_file]=15000
  [import]=30000 [connection_string]=30000 [query_file]=40000)
default_runs=60000
dir=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESK_FUZZ=ON -DVESK_WITH_QT=OFF >/dev/null
cmake --build "$dir" --parallel "${VESK_FUZZ_JOBS:-$(nproc)}" --target fuzz
# The whole form reader stands on the controls: a Qt build of its own (build-fuzz-qt/), which
# builds that one target and what it links.
CC=clang CXX=clang++ cmake -S "$root" -B "$dir-qt" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESK_FUZZ=ON -DVESK_WITH_QT=ON >/dev/null
cmake --build "$dir-qt" --parallel "${VESK_FUZZ_JOBS:-$(nproc)}" --target fuzz_form_read

mkdir -p "$dir/artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
failed=()
for corpus in "$root"/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$scratch/$name"
  status=0
  binary=$dir/fuzz/fuzz_$name
  [[ -x $binary ]] || binary=$dir-qt/fuzz/fuzz_$name
  if [[ -n $seconds ]]; then
    budget=(-max_total_time="$seconds")
  else
    budget=(-seed=1 -runs="${runs[$name]:-$default_runs}")
  fi
  # An input fails as a hang only after a minute: a busy machine running the sanitizers
  # may take several seconds over one that is merely large.
  "$binary" "${budget[@]}" -timeout=60 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" "$scratch/$name" "$corpus" \
    >"$scratch/$name.log" 2>&1 || status=$?
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
  echo "fuzz_$name: ${done_runs:-0} runs"
  if ((status)); then
    tail -n 40 "$scratch/$name.log"
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $dir/artifacts/)" >&2
  exit 1
fi
