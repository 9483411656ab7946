// A sprite put into a ribbon asks first whether the set file would still fit
// its readers' bound. That question is answered from the length the set
// keeps as it changes, so the edit costs the same beside 65,535 ribbons as
// beside 16; the walk over every ribbon and block that answered it before is
// measured beside it.
//
// Ratios to read from one run:
//   BM_SpriteInsert/65535 ÷ BM_SpriteInsert/16        (goal about 1)
//   BM_SetBytesWalk/65535 ÷ BM_SpriteInsert/65535     (what the walk cost each insert)

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/FileLimits.h"
#include "model/Level.h"

namespace {

// `count` ribbons of 8 elements and 64 blocks, the current ribbon the first.
std::unique_ptr<Level> Document(std::size_t count) {
    auto level = std::make_unique<Level>();
    DocumentData d;
    std::vector<Ribbon>& ribbons = d.ribbons.Write();
    ribbons.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        for (int j = 0; j < 8; ++j) ribbons[i].AppendSprite(std::uint8_t(i + std::size_t(j)), 0x38);
    std::vector<Block>& blocks = d.blocks.Write();
    blocks.resize(64);
    for (Block& b : blocks) b.ribbons = {0, 1, 2};
    level->SetData(std::move(d));
    level->ribbonSet.currentRibbon = 0;
    return level;
}

// One sprite put in and taken out again, so the ribbon stays as long.
void BM_SpriteInsert(benchmark::State& state) {
    auto level = Document(std::size_t(state.range(0)));
    (void)filelimits::SetFileBytes(level->ribbonSet, level->blockSet);  // counted once, after the load
    for (auto _ : state) {
        benchmark::DoNotOptimize(level->AddSprite());
        level->DeleteSprite();
    }
}
BENCHMARK(BM_SpriteInsert)->Arg(16)->Arg(65535);

// The walk alone, as every such edit paid it.
void BM_SetBytesWalk(benchmark::State& state) {
    auto level = Document(std::size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(filelimits::SetFileBytesCounted(level->ribbonSet, level->blockSet));
}
BENCHMARK(BM_SetBytesWalk)->Arg(16)->Arg(65535);

}  // namespace

BENCHMARK_MAIN();
