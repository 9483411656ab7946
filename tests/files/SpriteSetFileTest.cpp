/*
 * Checks that sprites written to the binary sprite file and to assembler text keep their rows. The
 * binary is 2304 bytes: eight row bytes for each of 256 sprites, then one attribute byte per
 * sprite. The attributes come from the ribbons, so the example is saved through the level and not
 * through the set alone. The text is compared with golden files and also run through Assemble,
 * whose result must equal the row bytes. Pattern gives each sprite different rows, so a swapped or
 * shifted sprite shows.
 */
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "model/Sprite.h"

using namespace filetest;

namespace {

// Bit 7 is the leftmost pixel. The ball looks the same mirrored or upside down, so the diagonal
// below is what reveals flipped bits or a reversed row order.
constexpr std::array<std::uint8_t, 8> kBall = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
constexpr std::array<std::uint8_t, 8> kDiagonal = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

// Every row position of the file sees every byte value across the 256 sprites.
std::uint8_t Pattern(int sprite, int row) { return std::uint8_t(sprite + row * 37); }

// Colour of the top-left pixel of sprite i's image on the sheet.
TColor SheetTopLeft(const TBitmap& sheet, int i) {
    // Cells are 26 pixels wide and high, 16 to a row, and the image starts 2 pixels in: sprite 21
    // is column 5 of row 1, so the pixel read is (132, 28).
    return sheet.Canvas().Pixel(26 * (i % 16) + 2, 26 * (i / 16) + 2);
}

}  // namespace

TEST(SpriteSetFile, WritesTheWorkedExamplesByteForByte) {
    DrawnLevel level;
    SpriteSet& set = level.ribbonSet.spriteSet;
    ExpectGolden("sprite_set_new.bin", set.SaveToBytes());
    ExpectGolden("sprite_code_new.asm", set.CodeText());

    set.sprites[0].rows = kBall;
    set.sprites[2].rows = kDiagonal;
    level.ribbonSet.ribbons = {Ribbon{{{5, 0x47}}, 0}};  // the file keeps the colour a ribbon shows sprite 5 in
    ExpectGolden("sprite_set_example.bin", level.SaveSpritesToBytes());
    ExpectGolden("sprite_code_example.asm", set.CodeText());

    TempDir dir;
    const std::string path = dir.File("sprites.spr");
    WriteAll(path, std::string(3000, '\xAA'));  // a longer file is replaced whole
    ASSERT_TRUE(level.SaveSpritesToFile(path));
    EXPECT_EQ(ReadAll(path), Golden("sprite_set_example.bin"));
    ASSERT_TRUE(set.SaveCode(dir.File("sprites.asm")));
    EXPECT_EQ(ReadAll(dir.File("sprites.asm")), Golden("sprite_code_example.asm"));
}

TEST(SpriteSetFile, RoundTripRestoresEveryRowAndShowsDefaultColours) {
    Level sourceLevel;
    SpriteSet& source = sourceLevel.ribbonSet.spriteSet;
    for (int i = 0; i < 256; ++i) {
        for (int y = 0; y < 8; ++y) source.sprites[i].rows[y] = Pattern(i, y);
        // Sprite i is shown in attribute i, so the saved colours all differ, and the loaded sheet
        // must still come out in the default ones.
        sourceLevel.ribbonSet.ribbons.push_back(Ribbon{{{std::uint8_t(i), std::uint8_t(i)}}, 0});  // 0x00 .. 0xFF
    }
    TempDir dir;
    ASSERT_TRUE(sourceLevel.SaveSpritesToFile(dir.File("s")));

    DrawnLevel targetLevel;
    SpriteSet& target = targetLevel.ribbonSet.spriteSet;
    target.SelectAt(26 * 5, 26 * 1);  // sprite 21
    const Status st = target.LoadFromFile(dir.File("s"));
    ASSERT_TRUE(st) << st.message();
    // Pattern(i, 0) equals i, so sprites 0 to 127 have a clear top-left pixel and 128 to 255 a set
    // one; both colours are tested.
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        for (int y = 0; y < 8; ++y) ASSERT_EQ(target.sprites[i].rows[y], Pattern(i, y));
        // Each cell is redrawn in black on light grey.
        EXPECT_EQ(SheetTopLeft(targetLevel.pictures.sheet.Sheet(), i), (Pattern(i, 0) & 0x80) ? MakeColor(0, 0, 0) : MakeColor(192, 192, 192));
    }
    EXPECT_EQ(target.selected, 21);
}

TEST(SpriteSetFile, AnyLengthIsASpriteSet) {
    std::string full;
    for (int i = 0; i < 2304; ++i) full.push_back(char(i * 13 + 5));
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t rowBytes;  // how many row bytes come from the file; the rest are 0
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"10 bytes", full.substr(0, 10), 10},
        {"2047 bytes", full.substr(0, 2047), 2047},
        {"rows and part of the attributes", full.substr(0, 2100), 2048},
        {"3000 bytes", full + std::string(696, '\xFF'), 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnLevel level;
        SpriteSet& set = level.ribbonSet.spriteSet;
        // A filler the load must overwrite: in the 10-byte case sprite 1 gets bytes 8 and 9 as its
        // first two rows, and its other rows must turn to 0, not stay 0x5A.
        for (auto& s : set.sprites) s.rows.fill(0x5A);
        ASSERT_TRUE(set.LoadFromBytes(c.bytes, OddFile::kAccept).ok());
        for (std::size_t k = 0; k < 2048; ++k) {
            const std::uint8_t want = k < c.rowBytes ? std::uint8_t(c.bytes[k]) : 0;
            ASSERT_EQ(set.sprites[k / 8].rows[k % 8], want) << "row byte " << k;
        }
        // Nothing past the first 2304 bytes counts: saving gives the file's first part back.
        if (c.bytes.size() >= 2048) {
            EXPECT_EQ(set.SaveToBytes().substr(0, 2048), c.bytes.substr(0, 2048));
        }
    }
}

TEST(SpriteSetFile, LoadThatCannotOpenChangesNothing) {
    TempDir dir;
    DrawnLevel level;
    FillSampleDocument(level);
    const DocState before = Snapshot(level);
    for (const std::string& path : {dir.File("missing"), dir.path()}) {
        const Status st = level.ribbonSet.spriteSet.LoadFromFile(path);
        EXPECT_FALSE(st);
        EXPECT_FALSE(st.message().empty());
        EXPECT_EQ(Diff(before, Snapshot(level)), "");
    }
}

TEST(SpriteCode, WritesSpritesUpToTheLastNonEmptyOne) {
    struct Case {
        const char* what;
        int nonEmpty;      // the one sprite with pixels, -1 for none
        std::size_t lines;
    };
    const Case cases[] = {{"all empty", -1, 1}, {"only sprite 0", 0, 1}, {"only sprite 255", 255, 256}, {"sprite 17", 17, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnLevel level;
        SpriteSet& set = level.ribbonSet.spriteSet;
        if (c.nonEmpty >= 0) set.sprites[std::size_t(c.nonEmpty)].rows = {0xFF, 0, 0, 0, 0, 0, 0, 1};
        const std::string text = set.CodeText();
        std::size_t lines = 0, pos = 0;
        // Each pass takes the text up to the next CR LF; the line count doubles as the sprite
        // number expected in that line's closing comment.
        for (std::size_t next; (next = text.find("\r\n", pos)) != std::string::npos; pos = next + 2) {
            const std::string line = text.substr(pos, next - pos);
            const std::string comment = "\t;" + std::to_string(lines);
            ASSERT_EQ(line.rfind(comment), line.size() - comment.size()) << line;
            ++lines;
        }
        EXPECT_EQ(pos, text.size()) << "text must end with CR LF";
        EXPECT_EQ(lines, c.lines);
        if (c.nonEmpty > 0) {
            EXPECT_NE(text.find("\tDEFB\t255,0,0,0,0,0,0,1\t;" + std::to_string(c.nonEmpty) + "\r\n"), std::string::npos);
        }
    }
}

TEST(SpriteCode, AssemblesToTheSpriteRows) {
    DrawnLevel level;
    SpriteSet& set = level.ribbonSet.spriteSet;
    for (int i = 0; i < 256; ++i)
        for (int y = 0; y < 8; ++y) set.sprites[i].rows[y] = Pattern(i, y);
    const std::string rows = set.SaveToBytes().substr(0, 2048);
    // Sprite 255 has pixels, so no sprites are dropped from the end and the text covers all 2048
    // bytes.
    EXPECT_EQ(Assemble(set.CodeText()), rows);

    Level sparse;
    sparse.ribbonSet.spriteSet.sprites[2].rows = kDiagonal;
    // Sprites 0 and 1 are empty but come before sprite 2, so they are written as 16 zero bytes;
    // nothing follows sprite 2.
    EXPECT_EQ(Assemble(sparse.ribbonSet.spriteSet.CodeText()), std::string(16, '\0') + "\x01\x02\x04\x08\x10\x20\x40\x80");
}
