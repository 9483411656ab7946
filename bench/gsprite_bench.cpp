// gsprite.asm on the emulated Z80: T-states to draw one masked, pre-shifted
// frame, against the least any drawing costs: each screen byte the sprite
// covers read once and written once (LD A,(HL) and LD (HL),A, 7 + 7
// T-states). Counters: T-states per sprite (the mean over every pixel phase
// and lines across character rows and thirds), that floor, and their ratio.

#include <benchmark/benchmark.h>
#include <z80ex/z80ex.h>

#include "model/GameSprite.h"
#include "model/GameSpriteExport.h"
#include "z80/Z80Machine.h"
#include "z80/gsprite.h"

namespace {

void Draw(benchmark::State& state, int width, int height) {
    GameSprite s = GameSprite::Blank("s", width, height, 1);
    for (std::size_t i = 0; i < s.frames[0].pixels.size(); ++i) {
        s.frames[0].pixels[i] = std::uint8_t(i * 37);
        s.frames[0].mask[i] = std::uint8_t(~(i * 37));
    }
    GameSpriteList one;
    one.sprites.push_back(s);
    gamesprites::ExportLayout layout;
    layout.shifts = 8;
    const std::string data = gamesprites::CodeData(one, layout).bytes;
    const int columns = s.Columns() + 1;
    constexpr std::uint16_t kData = 0x6000;
    const int lines[] = {0, 3, 60, 61, 100};
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        total = 0;
        runs = 0;
        for (int phase = 0; phase < 8; ++phase)
            for (int y : lines) {
                Z80Machine m;
                m.Load(0, z80::gsprite);
                m.Load(kData, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
                m.SetReg(regHL, kData);
                m.SetReg(regBC, std::uint16_t(y << 8 | (64 + phase)));
                m.SetReg(regDE, std::uint16_t(height << 8 | columns));
                if (!m.Call(0, 1'000'000)) state.SkipWithError("the routine did not return");
                total += double(m.TStates());
                ++runs;
            }
    }
    const double perSprite = total / runs;
    const double floor = double(height) * columns * 14;
    state.counters["T/sprite"] = perSprite;
    state.counters["floor T"] = floor;
    state.counters["ratio"] = perSprite / floor;
    state.counters["T/byte"] = perSprite / (double(height) * columns);
}

}  // namespace

BENCHMARK_CAPTURE(Draw, Sprite16x16, 16, 16)->Iterations(1);
BENCHMARK_CAPTURE(Draw, Sprite24x24, 24, 24)->Iterations(1);
BENCHMARK_CAPTURE(Draw, Sprite32x32, 32, 32)->Iterations(1);
BENCHMARK_MAIN();
