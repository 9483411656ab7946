#!/usr/bin/env bash
# Installs what is missing, builds the editor in build/ and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target vantorel
exec build/src/vantorel "$@"
