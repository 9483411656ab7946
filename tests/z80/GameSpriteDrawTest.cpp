// gsprite.asm on the emulated Z80: every frame of a table of sprites, at every
// pixel phase and many lines over a drawn background, gives exactly the screen
// C++ computes from the sprites' own pixels and masks, and nothing else in
// memory changes.

#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "model/GameSprite.h"
#include "model/GameSpriteExport.h"
#include "model/GameSpriteScreen.h"
#include "z80/Z80Machine.h"
#include "z80/gsprite.h"

namespace {

constexpr std::uint16_t kScreen = 0x4000;
constexpr std::uint16_t kData = 0x6000;

std::size_t ScreenOffset(int x, int y) {
    return std::size_t(((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2) | (x >> 3));
}

// A character with a solid body, an outline mask and noise at its edges, so
// that both planes matter everywhere.
GameSprite Character(int width, int height, int frames, unsigned seed) {
    std::mt19937 rng(seed);
    GameSprite s = GameSprite::Blank("c" + std::to_string(seed), width, height, frames);
    for (GameSpriteFrame& f : s.frames)
        for (std::size_t i = 0; i < f.pixels.size(); ++i) {
            f.pixels[i] = std::uint8_t(rng());
            f.mask[i] = std::uint8_t(rng() & ~f.pixels[i]);  // a mask clear under ink, as a game's is
        }
    // One frame draws ink where the mask lets the background through too,
    // which the routine must still OR in.
    s.frames.back().mask[0] = 0xFF;
    s.frames.back().pixels[0] = 0xA5;
    return s;
}

struct Placed {
    int x, y;
};

std::array<std::uint8_t, 6144> Expected(const std::array<std::uint8_t, 6144>& background, const GameSprite& s, int frame,
                                        Placed at) {
    auto out = background;
    for (int py = 0; py < s.height; ++py)
        for (int px = 0; px < s.width; ++px) {
            const int x = at.x + px, y = at.y + py;
            const std::size_t o = ScreenOffset(x, y);
            const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
            const bool bg = out[o] & bit;
            const bool on = (bg && s.Clear(frame, px, py)) || s.Ink(frame, px, py);
            out[o] = std::uint8_t(on ? out[o] | bit : out[o] & ~bit);
        }
    return out;
}

struct Drawn {
    bool returned = false;
    std::array<std::uint8_t, 6144> screen{};
    std::string problems;
    std::uint64_t tstates = 0;
};

Drawn Draw(std::span<const std::uint8_t> routine, std::uint16_t origin, const std::string& data,
           const std::array<std::uint8_t, 6144>& background, const GameSprite& s, int frame, Placed at,
           bool interruptsOn) {
    Z80Machine m;
    m.memory.fill(0xC7);
    m.Load(origin, routine);
    m.Load(kScreen, background);
    m.Load(kData, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    const auto before = m.memory;
    const std::size_t copy = std::size_t(s.Columns() + 1) * std::size_t(s.height) * 2;
    m.SetReg(regHL, std::uint16_t(kData + std::size_t(frame) * 8 * copy));
    m.SetReg(regBC, std::uint16_t(at.y << 8 | at.x));
    m.SetReg(regDE, std::uint16_t(s.height << 8 | (s.Columns() + 1)));
    const std::pair<int, std::uint16_t> kept[] = {{regIY, 0x5C3A}, {regAF_, 0x1122}, {regBC_, 0x3344},
                                                  {regDE_, 0x5566}, {regHL_, 0x7788}, {regI, 0x3F},
                                                  {regIFF1, interruptsOn}, {regIFF2, interruptsOn}};
    for (auto [reg, value] : kept) m.SetReg(reg, value);
    Drawn d;
    d.returned = m.Call(origin, 1'000'000);
    d.tstates = m.TStates();
    std::copy_n(m.memory.begin() + kScreen, 6144, d.screen.begin());
    for (auto [reg, value] : kept)
        if (m.Reg(reg) != value) d.problems += "register " + std::to_string(reg) + " changed; ";
    // The stack's few bytes below the return address may change; nothing else
    // outside the screen.
    for (std::size_t a = 0; a < 0xFFE0; ++a)
        if ((a < kScreen || a >= kScreen + 6144u) && m.memory[a] != before[a]) {
            d.problems += "wrote at " + std::to_string(a) + "; ";
            break;
        }
    return d;
}

TEST(GameSpriteDraw, EveryFrameAtEveryPhaseAndManyLinesMatchesTheModel) {
    const GameSprite table[] = {Character(16, 16, 4, 1), Character(24, 24, 2, 2), Character(8, 5, 1, 3),
                                Character(64, 9, 1, 4), Character(32, 64, 1, 5)};
    std::mt19937 rng(99);
    std::array<std::uint8_t, 6144> background;
    for (auto& b : background) b = std::uint8_t(rng());
    // Lines at the screen's top, inside a character row, across a row, across
    // a third, and down to the last line.
    const int lines[] = {0, 1, 5, 7, 8, 60, 63, 64, 100, 127, 130};
    gamesprites::ExportLayout layout;
    layout.shifts = 8;
    int runs = 0;
    for (const GameSprite& s : table) {
        GameSpriteList one;
        one.sprites.push_back(s);
        const std::string data = gamesprites::CodeData(one, layout).bytes;
        const int columns = s.Columns() + 1;
        std::vector<int> ys(std::begin(lines), std::end(lines));
        ys.push_back(192 - s.height);
        for (int frame = 0; frame < int(s.frames.size()); ++frame)
            for (int phase = 0; phase < 8; ++phase)
                for (std::size_t i = 0; i < ys.size(); ++i) {
                    const int y = std::min(ys[i], 192 - s.height);
                    // Columns from the left edge to the right one.
                    const int column = int((i * 7 + std::size_t(phase)) % std::size_t(33 - columns));
                    const Placed at{column * 8 + phase, y};
                    const bool interrupts = (i + std::size_t(phase)) % 2;
                    const Drawn d = Draw(z80::gsprite, 0, data, background, s, frame, at, interrupts);
                    ASSERT_TRUE(d.returned);
                    ASSERT_EQ(d.problems, "") << s.name << " frame " << frame << " at " << at.x << "," << at.y;
                    ASSERT_TRUE(d.screen == Expected(background, s, frame, at))
                        << s.name << " frame " << frame << " at " << at.x << "," << at.y;
                    // What the editor draws over the level is what the routine drew.
                    screen::Bytes scr{};
                    std::copy(background.begin(), background.end(), scr.begin());
                    gamesprites::DrawOnScreen(scr, s, frame, at.x, at.y, false);
                    ASSERT_TRUE(std::equal(d.screen.begin(), d.screen.end(), scr.begin()))
                        << s.name << " frame " << frame << " at " << at.x << "," << at.y;
                    ++runs;
                }
    }
    EXPECT_GT(runs, 500);
}

// Assembled elsewhere, INCLUDEd as the documentation says, it draws the same.
TEST(GameSpriteDraw, RunsWhereverItIsAssembled) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantorel-gsprite-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::uint16_t origin = 0x9A37;
    std::ofstream(dir / "main.asm") << "\tORG " << origin << "\n\tINCLUDE \"" VANTOREL_SOURCE_DIR
                                       "/src/z80/gsprite.asm\"\n";
    const std::string cmd = "pasmo --bin '" + (dir / "main.asm").string() + "' '" + (dir / "main.bin").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(dir / "main.bin", std::ios::binary);
    const std::vector<std::uint8_t> code{std::istreambuf_iterator<char>(f), {}};
    ASSERT_EQ(code.size(), z80::gsprite.size());

    const GameSprite s = Character(16, 16, 4, 7);
    GameSpriteList one;
    one.sprites.push_back(s);
    gamesprites::ExportLayout layout;
    layout.shifts = 8;
    const std::string data = gamesprites::CodeData(one, layout).bytes;
    std::array<std::uint8_t, 6144> background;
    background.fill(0x55);
    const Drawn d = Draw(code, origin, data, background, s, 3, {141, 57}, true);
    ASSERT_TRUE(d.returned);
    EXPECT_EQ(d.problems, "");
    EXPECT_TRUE(d.screen == Expected(background, s, 3, {141, 57}));
    std::filesystem::remove_all(dir);
}

}  // namespace
