#!/usr/bin/env bash
# Checks the format of the changed lines, builds everything and runs every
# test (headless): once in the normal build, then in a clang build that
# checks that every header compiles on its own, runs every fuzz target a
# short while and the tests once more under the address, undefined-behaviour
# and leak sanitizers.
# Each stage ends with its wall-clock and processor time (user and system,
# of every process it ran), and the run ends with a table of them, so that a
# slow stage shows in every run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
ticks="$(getconf CLK_TCK)"

# Processor time of the finished child processes of this shell, in clock
# ticks: fields 16 and 17 of /proc/PID/stat (after the command name, which
# may hold spaces, the third field comes first).
children_ticks() {
    local stat
    stat="$(</proc/$$/stat)"
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[13] + fields[14]))
}

# Microseconds since the epoch, whatever the locale's decimal point.
now() { echo "${EPOCHREALTIME/[!0-9]/}"; }

times_table=()
run_wall0="$(now)"
print_times() {
    [ ${#times_table[@]} -eq 0 ] && return
    echo "== time of each stage"
    printf '%s\n' "${times_table[@]}"
    time_line "the whole run" "$run_wall0" "$(now)" "$(children_ticks)"
}
trap print_times EXIT

# time_line TITLE START END TICKS: wall times in microseconds.
time_line() {
    awk -v t="$1" -v w0="$2" -v w1="$3" -v c="$4" -v hz="$ticks" \
        'BEGIN { printf "   %-52s %6.1f min wall %6.1f min CPU\n", t, (w1 - w0) / 6e7, c / hz / 60 }'
}

# stage TITLE COMMAND...: runs one stage and notes its times.
stage() {
    local title="$1"
    shift
    echo "== $title"
    local wall0 cpu0
    wall0="$(now)"
    cpu0="$(children_ticks)"
    "$@"
    local line
    line="$(time_line "$title" "$wall0" "$(now)" "$(($(children_ticks) - cpu0))")"
    echo "$line"
    times_table+=("$line")
}

start_headless() {
    local smoke
    smoke="$(mktemp -d)"
    XDG_CONFIG_HOME="$smoke/config" XDG_RUNTIME_DIR="$smoke" HOME="$smoke" \
        build/app/tessival --smoke-test samples/office-move.vok
    rm -rf "$smoke"
}

# One clang build serves the sanitizer run, the fuzz smoke run, the
# benchmark programs and the header check: the whole suite and the fuzz
# programs under the address, undefined-behaviour and leak sanitizers, the
# benchmark programs compiled (never run here, but kept compiling) at the
# tree's low cost rather than optimised in the Release build, and the
# header check's files through clang's faster parser (compiling everything a
# third time would double CI's time); the check's files that open with the
# same Qt header share it precompiled, and a header that another opens with
# is checked at the start of that one's file. The benchmark programs' own
# code and the test programs' code go without the instrumentation nothing
# here uses (the sanitizers', the fuzzer's coverage). Both builds take
# larger batches than a developer's tree, which rebuilds one batch after
# each edit, and link with lld.
ci_batch=32
ci_options=(-DTESSIVAL_UNITY_BATCH="$ci_batch" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
            -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
build_sanitize() {
    if [ ! -f build-sanitize/build.ninja ]; then
        CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DTESSIVAL_SANITIZE=ON -DTESSIVAL_FUZZ=ON -DTESSIVAL_BUILD_BENCH=ON \
            -DTESSIVAL_HEADER_CHECK_PCH=ON -DTESSIVAL_HEADER_CHECK_FOLLOW=ON "${ci_options[@]}"
    fi
    cmake --build build-sanitize --parallel "$jobs"
}

test_sanitize() (
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
    cd build-sanitize && ctest --output-on-failure --timeout 900 --parallel "$jobs"
)

stage "packages" bash scripts/deps.sh --browser
stage "format of the changed lines" bash scripts/check_format.sh
stage "build (Release)" bash scripts/build.sh -DTESSIVAL_BUILD_BENCH=OFF "${ci_options[@]}"
stage "tests (Release)" bash -c "cd build && ctest --output-on-failure --timeout 600 --parallel $jobs"
stage "the program comes up headless on the sample chart" start_headless
stage "sanitizer, fuzz and benchmark build" build_sanitize
stage "every header compiles on its own" cmake --build build-sanitize --target header_check --parallel "$jobs"
stage "fuzz smoke run" env FUZZ_BUILD_DIR=build-sanitize bash scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
stage "tests (sanitizers)" test_sanitize
