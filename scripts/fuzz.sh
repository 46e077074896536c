#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default
# 20) from its seed corpus: a smoke run in CI, longer runs by hand.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# FUZZ_BUILD_DIR names an existing fuzz-enabled build to use (CI passes its
# sanitizer build); without it build-fuzz/ is made, optimised for long runs.
# Inputs are at most 4 KB; runs longer than a minute give the file readers
# 64 KB, where faults that depend on size hide. FUZZ_MAX_LEN sets the limit
# for every target; CMAKE_BUILD_PARALLEL_LEVEL limits the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seconds="${1:-20}"
shift || true
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTESSIVAL_FUZZ=ON -DTESSIVAL_BUILD_TESTS=OFF -DTESSIVAL_BUILD_BENCH=OFF
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
# Only the fuzz programs and what they link: the rest is built elsewhere.
cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# fuzz_one TARGET: one target's run, its last lines of statistics (or its
# failure) on the standard output.
fuzz_one() {
    local t="$1" name="${1%_fuzz}" work max_len dict=()
    work="$dir/corpus/$name"
    mkdir -p "$work"
    max_len=4096
    case "$name" in
    calendar | chartfile | delimited | proj | styles | viewfile | xml)
        [ "$seconds" -gt 60 ] && max_len=65536 ;;
    esac
    max_len="${FUZZ_MAX_LEN:-$max_len}"
    echo "== fuzz $name for ${seconds}s, inputs up to $max_len bytes"
    [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
    "$dir"/fuzz/"$t" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 "${dict[@]}" \
        "$work" "fuzz/corpus/$name" 2>&1 | grep -E 'stat::number_of_executed_units|stat::peak_rss|cov:|ERROR|SUMMARY|Done' | tail -4
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz $name found a failure"; return 1; }
}

# The targets run side by side, one per processor (FUZZ_JOBS sets another
# number); each one's lines show when it ends.
parallel="${FUZZ_JOBS:-$(nproc)}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
declare -A log_of
running=0
failed=0
collect_one() {
    local pid
    wait -n -p pid || failed=1
    cat "${log_of[$pid]}"
    running=$((running - 1))
}
for t in "${targets[@]}"; do
    [ "$running" -lt "$parallel" ] || collect_one
    fuzz_one "$t" >"$logs/$t" 2>&1 &
    log_of[$!]="$logs/$t"
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do collect_one; done
[ "$failed" -eq 0 ] || { echo "a fuzz target found a failure (its lines above)" >&2; exit 1; }
