#!/usr/bin/env bash
# Builds everything and starts the program with any arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/app/tessival "$@"
