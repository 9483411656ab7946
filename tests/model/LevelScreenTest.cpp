#include <gtest/gtest.h>

#include <memory>

#include "model/Attribute.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/PixelChecks.h"

namespace {

// Sprite s has the rows s, s+1, ..., s+7 (mod 256): every row of every sprite
// differs from its neighbours, so a wrong line or a wrong sprite shows.
void NumberSprites(Level& level) {
    for (int s = 0; s < SpriteSet::kCount; ++s)
        for (int k = 0; k < 8; ++k)
            level.ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(k)] = std::uint8_t(s + k);
}

Ribbon MakeRibbon(std::initializer_list<RibSprite> elements) { return Ribbon{elements, 0}; }

}  // namespace

// Row y shows ribbon y, whose element i is sprite (7i + y) in attribute
// (i + 3y): each cell's bytes at their machine addresses (minus 0x4000).
TEST(LevelScreen, CellsLandAtTheirInterleavedAddresses) {
    auto level = std::make_unique<Level>();
    NumberSprites(*level);
    std::vector<Ribbon> ribbons(24);
    for (int y = 0; y < 24; ++y) {
        for (int i = 0; i < 40; ++i)
            ribbons[std::size_t(y)].sprites.push_back({std::uint8_t(7 * i + y), std::uint8_t(i + 3 * y)});
        level->rows[std::size_t(y)] = {std::uint8_t(y)};
    }
    level->ribbonSet.ReplaceRibbons(std::move(ribbons));

    struct Case {
        int x, y;
        std::size_t line0, attr;
    } cases[] = {
        {0, 0, 0x0000, 0x1800},   {1, 0, 0x0001, 0x1801},   {31, 0, 0x001F, 0x181F}, {0, 1, 0x0020, 0x1820},
        {31, 7, 0x00FF, 0x18FF},  {0, 8, 0x0800, 0x1900},   {5, 12, 0x0885, 0x1985}, {0, 16, 0x1000, 0x1A00},
        {17, 19, 0x1071, 0x1A71}, {31, 23, 0x10FF, 0x1AFF},
    };
    for (std::size_t column : {0u, 3u, 8u}) {
        const screen::Bytes scr = LevelScreen(*level, column);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "column " << column << " cell " << c.x << "," << c.y);
            const int i = c.x + int(column);
            const std::uint8_t sprite = std::uint8_t(7 * i + c.y);
            for (int k = 0; k < 8; ++k) EXPECT_EQ(scr[c.line0 + 0x100 * std::size_t(k)], std::uint8_t(sprite + k)) << k;
            EXPECT_EQ(scr[c.attr], std::uint8_t(i + 3 * c.y));
        }
    }
}

// Ribbons end to end from the view's first column; dangling indices and empty
// ribbons take no room; what is left of a short row is pixels 0, attribute 0.
TEST(LevelScreen, RowsFromTheFirstColumnOfTheView) {
    auto level = std::make_unique<Level>();
    NumberSprites(*level);
    std::vector<Ribbon> ribbons;
    ribbons.push_back(MakeRibbon({{10, 0x47}, {11, 0x38}, {12, 0x85}}));  // 0: three cells
    ribbons.push_back(MakeRibbon({}));                                    // 1: empty
    ribbons.push_back(MakeRibbon({{200, 0x01}}));                         // 2: one cell
    level->ribbonSet.ReplaceRibbons(std::move(ribbons));
    level->rows[0] = {0, 1, 9, 2, 0};  // cells: 10 11 12 | 200 | 10 11 12, then nothing
    level->rows[5] = {9, 9};           // only dangling: an empty row

    struct Case {
        std::size_t column;
        std::vector<std::pair<int, int>> row0;  // (sprite, attribute) per cell; -1 for none
    } cases[] = {
        {0, {{10, 0x47}, {11, 0x38}, {12, 0x85}, {200, 0x01}, {10, 0x47}, {11, 0x38}, {12, 0x85}, {-1, 0}}},
        {2, {{12, 0x85}, {200, 0x01}, {10, 0x47}, {11, 0x38}, {12, 0x85}, {-1, 0}}},
        {3, {{200, 0x01}, {10, 0x47}, {11, 0x38}, {12, 0x85}, {-1, 0}}},
        {6, {{12, 0x85}, {-1, 0}}},
        {7, {{-1, 0}}},
        {1000000, {{-1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column);
        const screen::Bytes scr = LevelScreen(*level, c.column);
        for (int x = 0; x < 32; ++x) {
            const auto want = std::size_t(x) < c.row0.size() ? c.row0[std::size_t(x)] : std::pair{-1, 0};
            std::uint8_t pattern[8], attr = 0xFF;
            screen::GetCell(scr, x, 0, pattern, attr);
            EXPECT_EQ(attr, want.second) << x;
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(pattern[k], want.first < 0 ? 0 : std::uint8_t(want.first + k)) << x << " line " << k;
        }
        // Every other row is empty or dangling: nothing but zeros.
        for (int y = 1; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                std::uint8_t pattern[8], attr = 0xFF;
                screen::GetCell(scr, x, y, pattern, attr);
                ASSERT_EQ(attr, 0) << x << "," << y;
                for (int k = 0; k < 8; ++k) ASSERT_EQ(pattern[k], 0) << x << "," << y;
            }
    }
}

// Ink and paper in the Spectrum palette, bright brighter, flash in its first
// phase (as if it were steady); a cell with no element is black on black.
TEST(LevelScreen, RenderShowsTheMachinePicture) {
    screen::Bytes scr{};
    const std::uint8_t half[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    screen::PutCell(scr, 0, 0, half, 0x0A);    // red ink on blue paper
    screen::PutCell(scr, 31, 23, half, 0xCE);  // flash, bright yellow ink on bright blue paper
    TBitmap b;
    RenderScreen(scr, b);
    ASSERT_EQ(b.Width(), 256);
    ASSERT_EQ(b.Height(), 192);
    EXPECT_TRUE(PixelsAre(b, [](int x, int y) {
        const int cx = x / 8, cy = y / 8;
        const bool ink = (x % 8) < 4;
        if (cx == 0 && cy == 0) return ink ? MakeColor(192, 0, 0) : MakeColor(0, 0, 192);
        if (cx == 31 && cy == 23) return ink ? MakeColor(255, 255, 0) : MakeColor(0, 0, 255);
        return MakeColor(0, 0, 0);
    }));
}
