#!/usr/bin/env bash
# Installs what is missing, builds everything (editor, tests, benchmarks) and
# runs every test headless on Qt's offscreen platform.
#
#   scripts/test.sh                 normal build in build/
#   scripts/test.sh --asan          AddressSanitizer + UndefinedBehaviorSanitizer
#                                   build in build-asan/ (tests only); any report fails
#   scripts/test.sh [--asan] ARGS   ARGS go to ctest, e.g. -R LevelFile
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

preset=default
if [[ "${1:-}" == "--asan" ]]; then
    preset=asan
    shift
fi

scripts/deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
if [[ "$preset" == asan ]]; then
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:fast_unwind_on_malloc=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    # Leaks inside system libraries (fontconfig, Qt's plugin loading) only;
    # the file says which and why.
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan-system.supp:print_suppressions=0"
fi
ctest --preset "$preset" -j "$(nproc)" "$@"
