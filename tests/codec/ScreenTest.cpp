/*
 * Checks the mapping from cells and pixel lines to byte offsets in a ZX Spectrum screen, then
 * writes one cell and reads it back through that layout.
 */
#include <gtest/gtest.h>

#include "codec/Screen.h"

// The machine's own addresses (minus 0x4000) for a few pixel lines and cells.
TEST(ScreenLayout, InterleavedAddresses) {
    struct Case {
        int column, line;
        std::size_t offset;
    } cases[] = {
        {0, 0, 0x0000},  {0, 1, 0x0100},   {0, 7, 0x0700},   {0, 8, 0x0020},   {31, 8, 0x003F},
        {0, 63, 0x07E0}, {0, 64, 0x0800},  {5, 100, 0x0C85}, {0, 128, 0x1000}, {31, 191, 0x17FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen::PixelOffset(c.column, c.line), c.offset) << c.column << "," << c.line;
    EXPECT_EQ(screen::AttributeOffset(0, 0), 6144u);
    EXPECT_EQ(screen::AttributeOffset(31, 23), 6911u);
}

TEST(ScreenLayout, CellsRoundTripAndTouchOnlyTheirBytes) {
    screen::Bytes scr{};
    const std::uint8_t pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    screen::PutCell(scr, 7, 13, pattern, 0x47);
    std::uint8_t back[8];
    std::uint8_t attr = 0;
    screen::GetCell(scr, 7, 13, back, attr);
    EXPECT_EQ(attr, 0x47);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(back[i], pattern[i]);
    int nonZero = 0;
    for (auto b : scr) nonZero += b != 0;
    // Eight pattern bytes and one attribute, none of them zero.
    EXPECT_EQ(nonZero, 9);
}
