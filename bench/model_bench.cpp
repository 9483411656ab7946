// Drawing costs of the document's pictures, each beside a baseline of writing
// the same bytes with std::memset (the least any full redraw must do) or of
// building the same bitmaps bare.
//
// Ratios to read from one run:
//   BM_LevelRender/screens:64/shuffled:0 ÷ BM_Baseline_MemsetLevelPicture/64   (goal <= 1.5)
//   (shuffled:1 is the same level with its ribbons in a scrambled order)
//   BM_RibbonSetRender ÷ BM_Baseline_MemsetRibbonsPicture       (goal <= 2)

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

#include "DrawnLevel.h"
#include "model/Level.h"

namespace {

double MaxRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Sixteen ribbons of sixteen varied sprites each; every row holds `screens`
// screens (32 cells each) of them, in turn, or in a scrambled order with
// `shuffled` (then hardly two neighbours repeat an earlier pair, and each
// piece is copied on its own).
std::unique_ptr<DrawnLevel> MakeLevel(int screens, bool shuffled = false) {
    auto level = std::make_unique<DrawnLevel>();
    for (int s = 0; s < 256; ++s)
        for (int y = 0; y < 8; ++y)
            level->ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(y)] = std::uint8_t(s * 7 + y * 13);
    std::vector<Ribbon> ribbons(16);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            ribbons[std::size_t(i)].AppendSprite(std::uint8_t(i * 16 + j), std::uint8_t(i * 9 + j));
    level->ribbonSet.ReplaceRibbons(ribbons);
    const int perRow = screens * 32 / 16;
    std::uint32_t seed = 12345;
    for (auto& row : level->rows)
        for (int k = 0; k < perRow; ++k) {
            seed = seed * 1103515245u + 12345u;
            row.push_back(std::uint8_t(shuffled ? (seed >> 16) % 16 : std::uint32_t(k % 16)));
        }
    return level;
}

// std::memset of the bytes of a w x h picture, allocated once, as a redraw
// at an unchanged size finds its picture.
void MemsetBaseline(benchmark::State& state, int w, int h) {
    std::vector<unsigned char> bytes(std::size_t(w) * std::size_t(h) * sizeof(TColor), 1);
    int value = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), ++value & 0x7F, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

void BM_SpriteSetConstruct(benchmark::State& state) {
    for (auto _ : state) {
        auto set = std::make_unique<SpriteSet>();
        benchmark::DoNotOptimize(set.get());
    }
}
BENCHMARK(BM_SpriteSetConstruct)->Unit(benchmark::kMicrosecond);

void BM_Baseline_257Bitmaps(benchmark::State& state) {
    for (auto _ : state) {
        auto sheet = std::make_unique<TBitmap>(SpriteSet::kSheetSize, SpriteSet::kSheetSize);
        sheet->Canvas().FillRect(sheet->Canvas().ClipRect());
        std::vector<std::unique_ptr<TBitmap>> small;
        for (int i = 0; i < 256; ++i) {
            small.push_back(std::make_unique<TBitmap>(8, 8));
            small.back()->Canvas().FillRect(small.back()->Canvas().ClipRect());
        }
        benchmark::DoNotOptimize(small.data());
    }
}
BENCHMARK(BM_Baseline_257Bitmaps)->Unit(benchmark::kMicrosecond);

// A user's click on the level in the model alone: move the cursor, redraw
// the two outlines.
void BM_LevelClick(benchmark::State& state) {
    const int screens = int(state.range(0));
    auto level = MakeLevel(screens);
    level->pictures.level.Render();
    std::uint32_t i = 0;
    for (auto _ : state) {
        level->SelectAt((i * 997) % std::uint32_t(level->pictures.level.bitmap.Width()), (i * 31) % 384);
        ++i;
    }
    state.counters["picture_MB"] = double(level->pictures.level.bitmap.Pixels().size() * sizeof(TColor)) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = MaxRssMb();
}
BENCHMARK(BM_LevelClick)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_Baseline_MemsetLevelPicture(benchmark::State& state) {
    MemsetBaseline(state, int(state.range(0)) * 512 + 50, 384);
}
BENCHMARK(BM_Baseline_MemsetLevelPicture)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_LevelRender(benchmark::State& state) {
    auto level = MakeLevel(int(state.range(0)), state.range(1) != 0);
    level->pictures.level.Render();  // the first render also sizes the picture
    for (auto _ : state) {
        level->pictures.level.Render();
        benchmark::DoNotOptimize(level->pictures.level.bitmap.ScanLine(0));
    }
    state.counters["peak_rss_MB"] = MaxRssMb();
}
BENCHMARK(BM_LevelRender)->ArgNames({"screens", "shuffled"})->Args({64, 0})->Args({64, 1})->Unit(benchmark::kMillisecond);

// 256 ribbons of 64 elements in the ribbons picture.
void BM_RibbonSetRender(benchmark::State& state) {
    RibbonSet set;
    RibbonsPicture picture(set, {&set.notices});
    std::vector<Ribbon> ribbons(256);
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 64; ++j) ribbons[std::size_t(i)].AppendSprite(std::uint8_t(i + j), std::uint8_t(j));
    set.ReplaceRibbons(ribbons);  // renders once
    for (auto _ : state) {
        picture.Render();
        benchmark::DoNotOptimize(picture.bitmap.ScanLine(0));
    }
}
BENCHMARK(BM_RibbonSetRender)->Unit(benchmark::kMillisecond);

void BM_Baseline_MemsetRibbonsPicture(benchmark::State& state) { MemsetBaseline(state, 64 * 26 + 52, 256 * 26 + 52); }
BENCHMARK(BM_Baseline_MemsetRibbonsPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
