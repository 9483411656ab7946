// Undo and redo of one step against one full render of the same document,
// all timed inside the same iteration: a 64-screen level over 256 ribbons of
// 64 elements each. Undo restores a snapshot and renders every picture, so
// the full render is the honest yardstick; the counters undo_vs_render and
// redo_vs_render are the ratios of the summed times.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "DrawnLevel.h"
#include "model/History.h"
#include "model/Level.h"

namespace {

using Clock = std::chrono::steady_clock;

// The document with its pictures, which undo and redo bring up to date.
std::unique_ptr<DrawnLevel> MakeDocument() {
    auto level = std::make_unique<DrawnLevel>();
    for (int s = 0; s < 256; ++s)
        for (int y = 0; y < 8; ++y)
            level->ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(y)] = std::uint8_t(s * 7 + y * 13);
    std::vector<Ribbon> ribbons(256);
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 64; ++j)
            ribbons[std::size_t(i)].AppendSprite(std::uint8_t(i + j), std::uint8_t(i * 9 + j));
    level->ribbonSet.ReplaceRibbons(ribbons);
    // 64 screens of 32 cells: 32 ribbons of 64 cells in every row.
    for (int r = 0; r < Level::kRows; ++r)
        for (int k = 0; k < 32; ++k) level->rows[std::size_t(r)].push_back(std::uint8_t((r * 32 + k) % 256));
    level->blockSet.blocks = {Block{{0, 1, 2, 3}, "B", 0}};
    TellDocumentReplaced(*level);
    return level;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_UndoRedoVsFullRender(benchmark::State& state) {
    auto level = MakeDocument();
    History history(*level);
    history.Checkpoint();
    level->ribbonSet.ribbons[7].sprites[3].attribute = 0x47;  // one colour change
    double undo = 0, redo = 0, render = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(history.Undo());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(history.Redo());
        auto t2 = Clock::now();
        TellDocumentReplaced(*level);
        auto t3 = Clock::now();
        undo += Seconds(t1 - t0);
        redo += Seconds(t2 - t1);
        render += Seconds(t3 - t2);
    }
    state.counters["undo_ms"] = 1000 * undo / double(state.iterations());
    state.counters["redo_ms"] = 1000 * redo / double(state.iterations());
    state.counters["render_ms"] = 1000 * render / double(state.iterations());
    state.counters["undo_vs_render"] = undo / render;
    state.counters["redo_vs_render"] = redo / render;
}
BENCHMARK(BM_UndoRedoVsFullRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What one step costs in memory on this document: 500 colour changes spread
// over the ribbons, the history's bytes per step.
void BM_HistoryBytesPerStep(benchmark::State& state) {
    auto level = MakeDocument();
    for (auto _ : state) {
        History history(*level);
        for (int i = 0; i < 500; ++i) {
            history.Checkpoint();
            level->ribbonSet.ribbons[std::size_t(i % 256)].sprites[0].attribute = std::uint8_t(i);
        }
        state.counters["bytes_per_step"] = double(history.Bytes()) / 500.0;
        state.counters["steps_kept"] = double(history.UndoCount());
    }
}
BENCHMARK(BM_HistoryBytesPerStep)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the process really spends on the history against the bound it
// promises: 65535 ribbons of one element each (the case where small
// allocations cost most against their contents), then 1000 steps of one
// colour change each. The growth of the resident set and of the heap's bytes
// in use (with mapped blocks) is measured from just before the first step;
// rss_vs_bound and heap_vs_bound are the growth over History::Limits' bound,
// counted_vs_bound the history's own count over it.
std::size_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return read == 2 ? std::size_t(resident) * 4096 : 0;
}

std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_HistoryMemoryAgainstBound(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        // Set directly: nothing here renders, and 65535 ribbon pictures would
        // only add to the baseline.
        level->ribbonSet.ribbons.assign(65535, Ribbon{std::vector<RibSprite>(1), 0});
        History history(*level);
        const History::Limits limits;
        malloc_trim(0);
        const std::size_t rss0 = ResidentBytes();
        const std::size_t heap0 = HeapInUse();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            history.Checkpoint();
            level->ribbonSet.ribbons[std::size_t(i * 61) % 65535].sprites[0].attribute = std::uint8_t(i);
        }
        state.PauseTiming();
        const double bound = double(limits.maxBytes);
        state.counters["rss_vs_bound"] = double(ResidentBytes() - rss0) / bound;
        state.counters["heap_vs_bound"] = (double(HeapInUse()) - double(heap0)) / bound;
        state.counters["counted_vs_bound"] = double(history.Bytes()) / bound;
        state.counters["steps_kept"] = double(history.UndoCount());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryMemoryAgainstBound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
