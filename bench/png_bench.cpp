// vantorel-cli render's PNG writer, which takes a picture a band at a time,
// beside Qt's PNG writer (which the tool used before and which needs the
// whole picture at once) and a plain copy of the same pixels: the level
// picture of a 64-screen level of repeated scenery, 32,818 x 384 pixels.

#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DrawnLevel.h"
#include "SceneryLevel.h"
#include "platform/BandedPng.h"
#include "platform/PngFile.h"

namespace {

const TBitmap& LevelBitmap() {
    static const auto level = [] {
        auto drawn = std::make_unique<DrawnLevel>();
        const auto scenery = SceneryLevel(64);
        drawn->SetData(scenery->Data());
        return drawn;
    }();
    return level->pictures.level.bitmap;
}

void Report(benchmark::State& state, const TBitmap& b, std::size_t outBytes) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * b.Width() * b.Height() * 4);
    state.counters["out_bytes"] = double(outBytes);
    state.counters["pixels"] = double(b.Width()) * b.Height();
}

void BM_Png_Banded(benchmark::State& state) {
    const TBitmap& b = LevelBitmap();
    std::string png;
    for (auto _ : state) {
        BandedPng out(b.Width(), b.Height(), 1, false);
        for (int y = 0; y < b.Height(); ++y)
            if (!out.Add(y, 0, b.ScanLine(y), b.Width())) state.SkipWithError("add failed");
        if (!out.Finish(png)) state.SkipWithError("finish failed");
        benchmark::DoNotOptimize(png.data());
    }
    Report(state, b, png.size());
}
BENCHMARK(BM_Png_Banded)->Unit(benchmark::kMillisecond);

// The same picture given as the tool gives the level: bands of 8192 columns
// across every row.
void BM_Png_BandedColumns(benchmark::State& state) {
    const TBitmap& b = LevelBitmap();
    std::string png;
    for (auto _ : state) {
        BandedPng out(b.Width(), b.Height(), 1, false);
        for (int x = 0; x < b.Width(); x += 8192)
            for (int y = 0; y < b.Height(); ++y)
                if (!out.Add(y, x, b.ScanLine(y) + x, std::min(8192, b.Width() - x))) state.SkipWithError("add failed");
        if (!out.Finish(png)) state.SkipWithError("finish failed");
        benchmark::DoNotOptimize(png.data());
    }
    Report(state, b, png.size());
}
BENCHMARK(BM_Png_BandedColumns)->Unit(benchmark::kMillisecond);

void BM_Png_Qt(benchmark::State& state) {
    const TBitmap& b = LevelBitmap();
    std::string png;
    for (auto _ : state) {
        if (!EncodePng(b, 1, png)) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(png.data());
    }
    Report(state, b, png.size());
}
BENCHMARK(BM_Png_Qt)->Unit(benchmark::kMillisecond);

// Baseline: the pixels copied once.
void BM_Png_Baseline_Copy(benchmark::State& state) {
    const TBitmap& b = LevelBitmap();
    std::vector<TColor> copy(b.Pixels().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), b.Pixels().data(), copy.size() * sizeof(TColor));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Report(state, b, copy.size() * sizeof(TColor));
}
BENCHMARK(BM_Png_Baseline_Copy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
