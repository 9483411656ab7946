#!/usr/bin/env bash
# Installs what is missing (clang included), builds the libFuzzer targets in
# build-fuzz/ and runs each for SECONDS (default 60). Any crash, leak, timeout,
# memory blow-up or sanitizer report fails the run and leaves the input in
# build-fuzz/artifacts/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Seeds are gathered at run time from tests/data/golden, tests/data/pictures
# and tests/data/regressions/<target> (and the Tiled maps of tests/data/tmx for
# fuzz_tmx), so new fixtures are picked up; what the
# fuzzer finds beyond them stays in build-fuzz/corpus/<target>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds=60
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(fuzz_level_file fuzz_set_file fuzz_sprite_file fuzz_picture fuzz_zx0 fuzz_tmx fuzz_paint fuzz_game_sprite_file fuzz_objects_file fuzz_banded_png fuzz_raw_map)
fi

scripts/deps.sh --fuzz
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-system.supp:print_suppressions=0"

build="build-fuzz"
status=0
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    seeds="$build/seeds/$t"
    artifacts="$build/artifacts/$t"
    mkdir -p "$corpus" "$artifacts"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    for dir in tests/data/golden tests/data/pictures "tests/data/regressions/$t" $([[ $t == fuzz_tmx ]] && echo tests/data/tmx); do
        if [[ -d "$dir" ]]; then
            # Named by content: fixtures of the same name in two folders both count.
            while IFS= read -r -d '' f; do
                cp "$f" "$seeds/$(sha1sum <"$f" | cut -c1-40)"
            done < <(find "$dir" -type f -size -1024k -print0)
        fi
    done
    echo "== $t: ${seconds}s, $(find "$seeds" -type f | wc -l) seeds"
    # LeakSanitizer's own thread tracer now and then dies while it stops the
    # process for a leak check ("Tracer caught signal 11"); that is a fault of
    # the checker, not a finding, and its "reproducer" is whatever input was
    # current. Such a run is repeated once; any other failure, or the same
    # fault twice, fails.
    for attempt in 1 2; do
        log="$build/$t.log"
        if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" 2>&1 | tee "$log"; then
            break
        fi
        if [[ $attempt == 1 ]] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
            ! grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error|check failed" "$log"; then
            echo "== $t: the leak checker itself failed; running again" >&2
            rm -f "$artifacts"/crash-*
            continue
        fi
        echo "FAILED: $t (reproducer in $artifacts/; keep it under tests/data/regressions/$t/)" >&2
        status=1
        break
    done
done
exit $status
