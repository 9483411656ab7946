#!/usr/bin/env bash
# Builds everything in build/ and runs every benchmark program in bench/.
# ARGS go to each program, e.g. --benchmark_filter=Level.
#
#   scripts/bench.sh [ARGS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
for src in bench/*.cpp; do
    [[ -e "$src" ]] || continue
    name="$(basename "$src" .cpp)"
    echo "== $name"
    "build/bench/$name" "$@"
done
