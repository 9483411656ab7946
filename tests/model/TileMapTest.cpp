/*
 * Checks how a level made of ribbons is turned into numbered tiles, and how those are written out
 * as screens, blocks and tilesets. Most tests fill a small level, call Build once and pass the
 * resulting map to the section writers, comparing bytes with values worked out by hand. Tile 0
 * stands for an empty cell throughout, and it also pads screens past the end of the level. The
 * last test closes the circle by redrawing screens from tiles and comparing them with the level's
 * own.
 */
#include <gtest/gtest.h>

#include "codec/Zx0.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/TileMap.h"

namespace {

// Sprites 1..3 with distinct rows; ribbon 0 = (1,A)(2,A), ribbon 1 = (1,B),
// ribbon 2 empty.
constexpr std::uint8_t kA = 0x47, kB = 0x0A;

// Fills a level whose results can be worked out by hand. Sprites 1 to 3 have rows of 17, 34 and
// 51, so a single byte tells which sprite it came from. Ribbon 0 is two cells wide and ribbon 1
// one cell, which makes rows 0 and 3 both four cells long.
void SmallLevel(Level& level) {
    auto& sprites = level.ribbonSet.spriteSet.sprites;
    for (int s = 1; s <= 3; ++s) sprites[std::size_t(s)].rows.fill(std::uint8_t(s * 17));
    std::vector<Ribbon> ribbons(3);
    ribbons[0].AppendSprite(1, kA);
    ribbons[0].AppendSprite(2, kA);
    ribbons[1].AppendSprite(1, kB);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    // Row 0: ribbon 1, a dangling 9, the empty ribbon 2, ribbon 0, ribbon 1.
    level.rows[0] = {1, 9, 2, 0, 1};
    level.rows[3] = {0, 0};
}

// Converts to unsigned bytes, so values above 127 compare properly even where char is signed.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Row 0 reads ribbon 1, skips 9 and 2, then reads ribbons 0 and 1. That yields (1,B), (1,A),
// (2,A), (1,B), numbered 1, 2, 3, 1. Row 3 repeats ribbon 0 and adds no new tiles. The same sprite
// with another attribute is a tile of its own.
TEST(TileMap, TilesAreDistinctPairsInOrderOfFirstAppearance) {
    Level level;
    SmallLevel(level);
    const tiles::TileMap map = tiles::Build(level);
    ASSERT_EQ(map.tiles.size(), 4u);  // empty, (1,B), (1,A), (2,A)
    EXPECT_EQ(map.tiles[0].sprite, -1);
    EXPECT_EQ(map.tiles[0].attribute, 0);
    EXPECT_EQ(map.tiles[1].sprite, 1);
    EXPECT_EQ(map.tiles[1].attribute, kB);
    EXPECT_EQ(map.tiles[2].sprite, 1);
    EXPECT_EQ(map.tiles[2].attribute, kA);
    EXPECT_EQ(map.tiles[3].sprite, 2);
    EXPECT_EQ(map.tiles[3].rows[5], 34);
    ASSERT_EQ(map.width, 4u);  // dangling and empty ribbons take no room
    const std::uint32_t row0[] = {1, 2, 3, 1}, row3[] = {2, 3, 2, 3};
    for (std::size_t x = 0; x < 4; ++x) {
        EXPECT_EQ(map.At(x, 0), row0[x]);
        EXPECT_EQ(map.At(x, 3), row3[x]);
        EXPECT_EQ(map.At(x, 1), 0u);
    }
}

// Four columns cut into screens of three need two, the second filled up with tile 0. In row order
// a cell sits at y * 3 + x, so row 3 starts at byte 9.
TEST(TileMap, ScreensInRowsOrColumnsAndNarrowScreens) {
    Level level;
    SmallLevel(level);
    const tiles::TileMap map = tiles::Build(level);
    tiles::MapOptions o;
    o.screenWidth = 3;
    ASSERT_EQ(tiles::ScreenCount(map, 3), 2u);
    std::vector<tiles::Section> s;
    ASSERT_TRUE(tiles::MapSections(map, o, s));
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(s[0].data.lineEnds.size(), 2u);
    EXPECT_EQ(s[0].data.bytes.size(), 2u * 3 * 24);
    // Screen 1 holds column 3 and then tile 0 as padding.
    const std::vector<std::uint8_t> screen1 = Bytes(s[0].data.bytes.substr(72));
    EXPECT_EQ(screen1[0], 1);
    EXPECT_EQ(screen1[1], 0);
    EXPECT_EQ(screen1[9], 3);  // row 3, column 3
    EXPECT_EQ(screen1, tiles::ScreenBytes(map, 1, o));
    // In column order a cell sits at x * 24 + y, so byte 3 is row 3 of the first column and byte
    // 24 starts the second column.
    o.order = tiles::MapOrder::kColumns;
    const auto cols = tiles::ScreenBytes(map, 0, o);
    ASSERT_EQ(cols.size(), 72u);
    EXPECT_EQ(cols[0], 1);   // (0,0)
    EXPECT_EQ(cols[3], 2);   // (0,3)
    EXPECT_EQ(cols[24], 2);  // (1,0)
    // An empty level is one screen of tile 0.
    Level empty;
    // With default options a screen is 32 by 24 cells, 768 bytes, and a map without any width
    // still gives one.
    EXPECT_EQ(tiles::ScreenBytes(tiles::Build(empty), 0, {}), std::vector<std::uint8_t>(768, 0));
}

TEST(TileMap, WordsPastTwoHundredFiftySixTilesOrARefusalWithTheCount) {
    Level level;
    std::vector<Ribbon> ribbons(1);
    // Makes 300 different pairs: sprite 0 with 256 attributes, then sprite 1 with 44. Sprite 0
    // with attribute 0 is not the empty tile, so the total is 301.
    for (int a = 0; a < 300; ++a) ribbons[0].AppendSprite(std::uint8_t(a / 256), std::uint8_t(a % 256));
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.rows[0] = {0};
    const tiles::TileMap map = tiles::Build(level);
    ASSERT_EQ(map.tiles.size(), 301u);
    const auto screen9 = tiles::ScreenBytes(map, 9, {});  // cells 288..319 of row 0
    ASSERT_EQ(screen9.size(), 2u * 768);
    // Above 256 tiles each cell takes two bytes, low byte first. Cell x holds tile x + 1, so the
    // screen begins at 289, and its cell 11, the level's last, holds 300.
    EXPECT_EQ(screen9[0] | screen9[1] << 8, 289);
    EXPECT_EQ(screen9[22] | screen9[23] << 8, 300);
    EXPECT_EQ(screen9[24] | screen9[25] << 8, 0);  // past the level
    tiles::MapOptions o;
    // Asking for single bytes cannot work with 301 tiles, so the call has to refuse and name the
    // count.
    o.bytesOnly = true;
    std::vector<tiles::Section> s;
    const Status st = tiles::MapSections(map, o, s);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("301"), std::string::npos) << st.message();
    // Tile numbers in the block table are words too.
    o = {};
    o.metatiles = true;
    ASSERT_TRUE(tiles::MapSections(map, o, s));
    // Four tile numbers of two bytes each make a block of 8 bytes.
    EXPECT_EQ(s.back().data.lineEnds.front(), 8u);
}

// Blocks are 2 by 2 tiles, stored top row first, and equal ones share a number. The extra cell in
// row 1 makes the first block 1, 2, 1, 0. Rows 2 and 3 give 0, 0, 2, 3 twice, which takes number 3
// only once.
TEST(TileMap, MetatilesNumberDistinctBlocksWithTheEmptyBlockFirst) {
    Level level;
    SmallLevel(level);
    level.rows[1] = {1};
    const tiles::TileMap map = tiles::Build(level);
    tiles::MapOptions o;
    o.metatiles = true;
    o.screenWidth = 4;
    std::vector<tiles::Section> s;
    ASSERT_TRUE(tiles::MapSections(map, o, s));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].suffix, "blocks");
    // Blocks: empty; (1,2 / 1,0); (3,1 / 0,0); (0,0 / 2,3).
    const std::vector<std::uint8_t> table = Bytes(s[1].data.bytes);
    EXPECT_EQ(table, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 2, 1, 0, 3, 1, 0, 0, 0, 0, 2, 3}));
    const std::vector<std::uint8_t> screen = Bytes(s[0].data.bytes);
    // Four cells across make two blocks, and 24 rows make twelve, so byte 2 begins the second row
    // of blocks.
    ASSERT_EQ(screen.size(), 2u * 12);
    EXPECT_EQ(screen[0], 1);
    EXPECT_EQ(screen[1], 2);
    EXPECT_EQ(screen[2], 3);
    EXPECT_EQ(screen[4], 0);
    // An odd width cannot be divided into blocks of two and is refused.
    o.screenWidth = 5;
    EXPECT_FALSE(tiles::MapSections(map, o, s));
}

// The first section holds one two-byte offset per screen, low byte first, and the second holds the
// compressed screens one after another. Each must unpack from its own offset to the same bytes
// ScreenBytes gives, with and without blocks.
TEST(TileMap, EachScreenCompressedAloneBehindATableOfOffsets) {
    Level level;
    SmallLevel(level);
    level.rows[5].assign(30, 0);  // 60 cells: two screens
    const tiles::TileMap map = tiles::Build(level);
    for (bool meta : {false, true}) {
        tiles::MapOptions o;
        o.zx0 = true;
        o.metatiles = meta;
        std::vector<tiles::Section> s;
        ASSERT_TRUE(tiles::MapSections(map, o, s));
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(s[1].suffix, "data");
        const std::string& offsets = s[0].data.bytes;
        const std::string& data = s[1].data.bytes;
        ASSERT_EQ(offsets.size(), 4u);
        for (std::size_t n = 0; n < 2; ++n) {
            const std::size_t at = std::uint8_t(offsets[2 * n]) | std::uint8_t(offsets[2 * n + 1]) << 8;
            EXPECT_EQ(at, n == 0 ? 0 : s[1].data.lineEnds[0]);
            // The span reaches to the end of all the data, so unpacking screen 0 has to stop at
            // its own end and not run on into screen 1.
            std::vector<std::uint8_t> out;
            ASSERT_TRUE(zx0::Decompress(
                std::span(reinterpret_cast<const std::uint8_t*>(data.data()) + at, data.size() - at), out));
            EXPECT_EQ(out, tiles::ScreenBytes(map, n, o));
        }
    }
}

// Interleaved, a tile takes nine bytes, eight rows and then its attribute, so tile 1 starts at
// byte 9 and has its attribute at byte 17. As two tables, the 32 row bytes come first and the four
// attributes follow in a section of their own.
TEST(TileMap, TilesetInterleavedOrAsTwoTables) {
    Level level;
    SmallLevel(level);
    const tiles::TileMap map = tiles::Build(level);
    const auto inter = tiles::TilesetSections(map, tiles::TilesLayout::kInterleaved);
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_EQ(inter[0].data.bytes.size(), 36u);
    EXPECT_EQ(std::uint8_t(inter[0].data.bytes[9 + 8]), kB);
    EXPECT_EQ(std::uint8_t(inter[0].data.bytes[9 + 0]), 17);
    const auto tables = tiles::TilesetSections(map, tiles::TilesLayout::kTables);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].data.bytes.size(), 32u);
    EXPECT_EQ(Bytes(tables[1].data.bytes), (std::vector<std::uint8_t>{0, kB, kA, kA}));
    // Labels: the main part under the label, the others with their suffix.
    ExportStyle style;
    style.syntax = ExportSyntax::kPasmo;
    style.label = "lvl";
    std::string text;
    ASSERT_TRUE(tiles::FormatSections(tables, style, "tiles", text));
    EXPECT_NE(text.find("lvl:"), std::string::npos);
    EXPECT_NE(text.find("lvl_attr:"), std::string::npos);
    EXPECT_NE(text.find("lvl_attr_0:"), std::string::npos);
    style.syntax = ExportSyntax::kBin;
    style.label.clear();
    ASSERT_TRUE(tiles::FormatSections(tables, style, "tiles", text));
    // Binary output is the bare bytes of both sections in order. The same string is used again, so
    // the earlier text must have been replaced and not added to.
    EXPECT_EQ(text, tables[0].data.bytes + tables[1].data.bytes);
}

// The tile map redrawn screen by screen is the screen the level shows there.
TEST(TileMap, ScreensRedrawnFromTheTilesetAreTheLevelsScreens) {
    Level level;
    SmallLevel(level);
    // Twenty ribbons of two cells make the level 40 columns wide, so a second screen is needed and
    // a ribbon of row 7 lies past the first.
    level.rows[7].assign(20, 0);
    level.rows[20] = {1, 1, 0};
    const tiles::TileMap map = tiles::Build(level);
    for (std::size_t n = 0; n < tiles::ScreenCount(map, 32); ++n) {
        const auto numbers = tiles::ScreenBytes(map, n, {});
        screen::Bytes scr{};
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                // The level has fewer than 256 tiles, so a cell is one byte and y * 32 + x indexes
                // it directly.
                const tiles::Tile& t = map.tiles[numbers[std::size_t(y * 32 + x)]];
                std::uint8_t rows[8];
                std::copy(t.rows.begin(), t.rows.end(), rows);
                screen::PutCell(scr, x, y, rows, t.attribute);
            }
        // Screen n starts at column 32 * n, so the level is drawn from there for comparison.
        EXPECT_EQ(scr, LevelScreen(level, 32 * n)) << "screen " << n;
    }
}

}  // namespace
