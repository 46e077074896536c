#!/usr/bin/env bash
# Checks the lines this branch changed against .clang-format (the tree as a
# whole is not formatted, so only changed lines count). The base is where
# the branch left main (origin/main, else main), or FORMAT_BASE when set; a
# checkout of main itself, or one without main, has no base and is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

base="${FORMAT_BASE:-}"
if [ -z "$base" ]; then
    for main in origin/main main; do
        if git rev-parse --verify -q "$main^{commit}" >/dev/null; then
            base="$(git merge-base HEAD "$main" || true)"
            break
        fi
    done
fi
if [ -z "$base" ] || [ "$(git rev-parse HEAD)" = "$(git rev-parse "$base^{commit}")" ]; then
    echo "format check skipped: no base to compare with (this is main, or main is not here)"
    exit 0
fi

# A moved file counts only for the lines changed in it (git diff finds the
# move; git clang-format would count the whole file as new).
changes() { git diff -M -U0 --no-color "$base" -- '*.cpp' '*.h'; }
out="$(changes | clang-format-diff -p1 2>&1 || true)"
if [ -n "$out" ]; then
    printf '%s\n' "$out"
    echo "format check failed: the lines above differ from .clang-format (git diff -U0 $base | clang-format-diff -p1 -i fixes them)"
    exit 1
fi
echo "format check: the lines changed since $(git rev-parse --short "$base") follow .clang-format"
