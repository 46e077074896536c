#!/usr/bin/env bash
# Configures and builds everything into build/ (Ninja, Release).
#   bash scripts/build.sh [CMAKE-OPTION...]
# The options (e.g. -DTESSIVAL_BUILD_BENCH=OFF) apply when build/ is first
# configured; an existing build/ keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build build --parallel "$(nproc)"
