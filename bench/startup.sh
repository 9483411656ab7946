#!/bin/sh
# Time from starting the program to the first painted level window, and the
# peak memory, beside a minimal Qt program that shows one window with a text button; both
# measured alternately in the same run. Then the in-process benchmark.
#
#   bench/startup.sh [build-dir] [runs]
set -eu
build=${1:-build}
runs=${2:-15}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
probe="$build/bench/startup_level_window"
inprocess="$build/bench/startup_bench"
empty="$build/bench/startup_empty_window"
for exe in "$probe" "$empty" "$inprocess"; do
    [ -x "$exe" ] || { echo "missing $exe: build the startup_level_window, startup_empty_window and startup_bench targets" >&2; exit 1; }
done

out=$(mktemp)
trap 'rm -f "$out"' EXIT
i=0
while [ "$i" -lt "$runs" ]; do
    STARTUP_LAUNCH_NS=$(date +%s%N) "$empty" >>"$out" 2>/dev/null
    STARTUP_LAUNCH_NS=$(date +%s%N) "$probe" >>"$out" 2>/dev/null
    i=$((i + 1))
done

# Median of each figure per program, and the level window's ratio to the baseline.
awk '
function median(list, n,   a, i, j, t) {
    split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
    split($2, t, "="); split($3, m, "=")
    ms[$1] = ms[$1] " " t[2]; kb[$1] = kb[$1] " " m[2]; n[$1]++
}
END {
    e_ms = median(ms["empty_window"], n["empty_window"]); e_kb = median(kb["empty_window"], n["empty_window"])
    l_ms = median(ms["level_window"], n["level_window"]); l_kb = median(kb["level_window"], n["level_window"])
    printf "%-14s %10s %14s   (median of %d starts)\n", "program", "first paint", "peak memory", n["empty_window"]
    printf "%-14s %8.1f ms %11d kB\n", "button window", e_ms, e_kb
    printf "%-14s %8.1f ms %11d kB\n", "level window", l_ms, l_kb
    printf "%-14s %9.2fx %13.2fx\n", "ratio", l_ms / e_ms, l_kb / e_kb
}' "$out"

echo
"$inprocess" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null
