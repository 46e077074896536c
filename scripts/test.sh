#!/usr/bin/env bash
# Checks the format of the changed lines, builds everything, checks that
# every header compiles on its own and runs every test (headless): once in
# the normal build, then a short run of every fuzz target and the tests once
# more under the address, undefined-behaviour and leak sanitizers (clang).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --browser
echo "== format of the changed lines"
bash scripts/check_format.sh

bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== every header compiles on its own"
cmake --build build --target header_check --parallel "$jobs"

echo "== tests (Release)"
(cd build && ctest --output-on-failure --timeout 600 --parallel "$jobs")

echo "== the program comes up headless on the sample chart"
smoke="$(mktemp -d)"
XDG_CONFIG_HOME="$smoke/config" XDG_RUNTIME_DIR="$smoke" HOME="$smoke" \
    build/app/tessival --smoke-test samples/office-move.vok
rm -rf "$smoke"

# One clang build serves the sanitizer run and the fuzz smoke run: the whole
# suite and the fuzz programs under the address, undefined-behaviour and leak
# sanitizers (compiling everything a third time would double CI's time).
echo "== sanitizer and fuzz build"
if [ ! -f build-sanitize/build.ninja ]; then
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DTESSIVAL_SANITIZE=ON -DTESSIVAL_FUZZ=ON -DTESSIVAL_BUILD_BENCH=OFF
fi
cmake --build build-sanitize --parallel "$jobs"

echo "== fuzz smoke run"
FUZZ_BUILD_DIR=build-sanitize bash scripts/fuzz.sh "${FUZZ_SECONDS:-5}"

echo "== tests (sanitizers)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
(cd build-sanitize && ctest --output-on-failure --timeout 900 --parallel "$jobs")
