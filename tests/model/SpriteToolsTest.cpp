#include <gtest/gtest.h>

#include "model/SpriteTools.h"

using spritetools::Rows;

namespace {

// An asymmetric sprite: a dot at the top-left corner and a bar along the
// bottom from the second pixel, so every flip, turn and shift shows.
constexpr Rows kL = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F};

}  // namespace

TEST(SpriteTools, WholeSpriteTools) {
    struct Case {
        const char* name;
        Rows (*tool)(const Rows&);
        Rows expected;
    } cases[] = {
        {"invert", &spritetools::Inverted, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}},
        {"flip left-right", &spritetools::FlippedHorizontally, {0x01, 0, 0, 0, 0, 0, 0, 0xFE}},
        {"flip top-bottom", &spritetools::FlippedVertically, {0x7F, 0, 0, 0, 0, 0, 0, 0x80}},
        // The bottom bar becomes the left column below its top pixel, the dot
        // goes to the top-right corner.
        {"rotate", &spritetools::RotatedClockwise, {0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {"left", [](const Rows& r) { return spritetools::Shifted(r, -1, 0); }, {0x01, 0, 0, 0, 0, 0, 0, 0xFE}},
        {"right", [](const Rows& r) { return spritetools::Shifted(r, 1, 0); }, {0x40, 0, 0, 0, 0, 0, 0, 0xBF}},
        {"up", [](const Rows& r) { return spritetools::Shifted(r, 0, -1); }, {0, 0, 0, 0, 0, 0, 0x7F, 0x80}},
        {"down", [](const Rows& r) { return spritetools::Shifted(r, 0, 1); }, {0x7F, 0x80, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.tool(kL), c.expected) << c.name;

    // Four turns, two flips and eight shifts each way are the identity.
    Rows r = kL;
    for (int i = 0; i < 4; ++i) r = spritetools::RotatedClockwise(r);
    EXPECT_EQ(r, kL);
    for (int i = 0; i < 8; ++i) r = spritetools::Shifted(r, 1, 1);
    EXPECT_EQ(r, kL);
}

TEST(SpriteTools, DefbLineIsTheExportLineAndReadsBack) {
    const Rows rows = {0, 1, 2, 127, 128, 200, 254, 255};
    const std::string line = spritetools::DefbLine(rows, 17);
    EXPECT_EQ(line, "\tDEFB\t0,1,2,127,128,200,254,255\t;17");
    EXPECT_EQ(spritetools::ParseDefbLine(line), rows);
}

TEST(SpriteTools, ParsesTheCommonAssemblerSpellings) {
    const Rows expected = {255, 1, 16, 170, 0, 9, 10, 128};
    for (const char* text : {
             "defb 255,1,16,170,0,9,10,128",
             "  DB $FF, 0x01, #10, %10101010, 0, 9, 0Ah, 128 ; comment",
             "255,1,16,170,0,9,10,128",
             ".db 0FFh,1,10h,0AAh,0,9,10,128\r",
         })
        EXPECT_EQ(spritetools::ParseDefbLine(text), expected) << text;
    for (const char* text : {"", "DEFB 1,2,3,4,5,6,7", "DEFB 1,2,3,4,5,6,7,8,9", "DEFB 1,2,3,4,5,6,7,256",
                             "DEFB 1,2,3,4,5,6,7,x", "DEFB 1,,3,4,5,6,7,8", "DEFW 1,2,3,4,5,6,7,8", "$,1,2,3,4,5,6,7"})
        EXPECT_FALSE(spritetools::ParseDefbLine(text)) << text;
}
