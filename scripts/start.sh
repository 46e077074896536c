#!/usr/bin/env bash
# Builds everything and starts the program with any arguments given; with
# none, on the sample chart.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ "$#" -eq 0 ]; then
    set -- samples/office-move.vok
fi
exec build/app/tessival "$@"
