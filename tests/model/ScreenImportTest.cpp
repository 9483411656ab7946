/*
 * Google Test cases for bringing a picture or a raw screen dump into a level. Input passes through
 * two stages: CellsFromData, CellsFromPicture or CellsFromFile turn bytes or pixels into a
 * CellGrid, and Import then writes that grid into a Level as sprites, ribbons or level rows and
 * fills an ImportReport. Results are checked by drawing the level again with LevelScreen, by
 * comparing exact sprite, ribbon and row numbers, and by searching the Russian messages for
 * fragments. Refusals are checked by comparing a snapshot taken before the call with one taken
 * after it. Tests build their own levels, so they do not depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "DrawnLevel.h"
#include "codec/Screen.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/ScreenImport.h"

namespace fs = std::filesystem;
using namespace screen_import;

namespace {

using Rows = std::array<std::uint8_t, 8>;

// What the screen looks like (flash in its first phase), as 0xAARRGGBB pixels.
std::vector<TColor> ScreenPicture(const screen::Bytes& scr) {
    // The pixels are copied out because the bitmap dies with this function. Callers later hand
    // them to Png as 256 × 192, row after row.
    TBitmap b;
    RenderScreen(scr, b);
    return std::vector<TColor>(b.Pixels().begin(), b.Pixels().end());
}

// Encodes row-major pixels, so the pixel at (x, y) is at index y * width + x. PNG is lossless, so
// the colours read back are exactly the ones given.
std::string Png(const std::vector<TColor>& pixels, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, pixels[std::size_t(y * width + x)]);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT is used because the ASSERT macros return without a value and cannot compile in a
    // function that returns a string. After a failed save the test is marked failed and the
    // function still returns.
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes.toStdString();
}

// The iterator constructor keeps zero bytes. Building from a C string would stop at the first
// blank byte of the screen.
std::string ScreenText(const screen::Bytes& scr) { return std::string(scr.begin(), scr.end()); }

// A level with 40 random sprites in ribbons of 1..12 random elements (any
// attribute, flash included), each row long enough to fill a screen from
// `column`.
std::unique_ptr<Level> RandomLevel(unsigned seed, std::size_t& column) {
    // The standard fixes the number sequence of mt19937, so a seed named in a failure message
    // rebuilds the same level. Adding, removing or reordering a draw below changes everything
    // generated after it.
    std::mt19937 rng(seed);
    auto level = std::make_unique<Level>();
    auto& set = level->ribbonSet.spriteSet;
    for (int i = 0; i < 40; ++i)
        for (std::uint8_t& r : set.sprites[std::size_t(i)].rows) r = std::uint8_t(rng());
    std::vector<Ribbon> ribbons(30);
    for (Ribbon& r : ribbons) {
        // At least one element per ribbon means each one has width, so the row-filling loop below
        // makes progress on every pass and ends.
        const int n = 1 + int(rng() % 12);
        // Braced initialisers are evaluated left to right, so the sprite index is drawn before the
        // attribute. The index stays below 40 and so names one of the sprites filled above.
        for (int j = 0; j < n; ++j) r.sprites.push_back({std::uint8_t(rng() % 40), std::uint8_t(rng())});
    }
    level->ribbonSet.ribbons = std::move(ribbons);
    // The start column is 0 to 23. With 23, a row must reach 23 + 32 = 55 cells, and since the
    // last ribbon may add 12 to a width of 54, rows can be up to 66 cells wide.
    column = rng() % 24;
    for (int row = 0; row < Level::kRows; ++row)
        while (level->RowWidth(row) < column + screen::kColumns)
            level->rows[std::size_t(row)].push_back(std::uint8_t(rng() % 30));
    return level;
}

// Value copy of the parts of a document that an import could alter. The defaulted comparison
// covers the members listed here, so a new kind of document data must be added to this struct
// before the refusal tests can notice changes in it.
struct DocState {
    std::vector<Rows> sprites;
    std::vector<Ribbon> ribbons;
    std::array<std::vector<std::uint8_t>, Level::kRows> rows;
    // Pixels of the drawn sprite sheet, kept beside the sprite data so that a redraw without a
    // data change is noticed too.
    std::vector<TColor> sheet;
    friend bool operator==(const DocState&, const DocState&) = default;
};

// Everything is copied by value, so later edits to the level do not reach a snapshot already
// taken.
DocState Snapshot(const DrawnLevel& level) {
    DocState s;
    for (const Sprite& sp : level.ribbonSet.spriteSet.sprites) s.sprites.push_back(sp.rows);
    s.ribbons = level.ribbonSet.ribbons;
    s.rows = level.rows;
    s.sheet.assign(level.pictures.sheet.Sheet().Pixels().begin(), level.pictures.sheet.Sheet().Pixels().end());
    return s;
}

// A grid of cells given by hand.
CellGrid Grid(int columns, int rows, std::vector<ImportCell> cells) {
    // Callers pass columns × rows cells, for example 48 for a 2 × 24 grid. The other members keep
    // their defaults, since no reader has run on this grid.
    CellGrid g;
    g.columns = columns;
    g.rows = rows;
    g.cells = std::move(cells);
    return g;
}

Rows Inverse(Rows r) {
    // The operator ~ works on int, so the result is cut back to eight bits: 0xF0 becomes 0x0F.
    for (std::uint8_t& b : r) b = std::uint8_t(~b);
    return r;
}

// Plain colours light a channel with 192 and bright ones with 255. Black has no lit channel and is
// the same in both sets, so a black pixel says nothing about the brightness of its cell.
constexpr TColor kBlack = MakeColor(0, 0, 0);
constexpr TColor kBlue = MakeColor(0, 0, 192);
constexpr TColor kRed = MakeColor(192, 0, 0);
constexpr TColor kMagenta = MakeColor(192, 0, 192);
constexpr TColor kGreen = MakeColor(0, 192, 0);
constexpr TColor kWhite = MakeColor(192, 192, 192);
constexpr TColor kBrightRed = MakeColor(255, 0, 0);
constexpr TColor kBrightYellow = MakeColor(255, 255, 0);
constexpr TColor kBrightCyan = MakeColor(0, 255, 255);

// An 8x8 picture: `colour(x, y)` for every pixel.
template <class F>
void DrawCell(TBitmap& b, int cellX, int cellY, F colour) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) b.ScanLine(cellY * 8 + y)[cellX * 8 + x] = colour(x, y);
}

// Scratch directory that lives as long as the object. The destructor also runs when an ASSERT
// leaves the test early, so no files stay behind.
struct TempDir {
    // The process id keeps test processes running at the same time apart. Two objects in one
    // process would share the path, and the first to be destroyed would delete the files of the
    // other.
    fs::path path = fs::temp_directory_path() / ("vantorel-import-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path p = path / name;
        // Binary mode stops newline translation from changing screen bytes. The temporary stream
        // is closed at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

// Builds a +3DOS header that matches dataSize. The fields are written first and the checksum last,
// because the sum covers them.
std::string Plus3Header(std::size_t dataSize) {
    std::string h(kPlus3HeaderSize, '\0');
    // The length is given explicitly: eight letters and the 0x1A byte replace nine bytes, so the
    // header keeps its size.
    h.replace(0, 9, "PLUS3DOS\x1A", 9);
    h[9] = 1;
    const std::size_t total = dataSize + kPlus3HeaderSize;
    // The file length includes the header and is stored low byte first. For a screen it is 6912 +
    // 128 = 7040 = 0x1B80, giving the bytes 0x80, 0x1B, 0, 0.
    for (int i = 0; i < 4; ++i) h[std::size_t(11 + i)] = char((total >> (8 * i)) & 0xFF);
    h[15] = 3;  // CODE
    // The data length has no header in it and takes two bytes, low first: 6912 = 0x1B00 is stored
    // as 0x00, 0x1B.
    h[16] = char(dataSize & 0xFF);
    h[17] = char(dataSize >> 8);
    h[18] = 0x00;
    h[19] = 0x40;  // loads at 16384
    unsigned sum = 0;
    // Adds every byte but the last, which holds the sum modulo 256. A field changed after this
    // loop would make the header invalid.
    for (std::size_t i = 0; i < kPlus3HeaderSize - 1; ++i) sum += std::uint8_t(h[i]);
    h[kPlus3HeaderSize - 1] = char(sum & 0xFF);
    return h;
}

// ---------------------------------------------------------------------------

TEST(ScreenImport, ScreenOfARandomLevelComesBackByteForByte) {
    // Fixed seeds keep the run repeatable. Each one takes a screen through two routes, raw bytes
    // and a PNG, into separate empty levels.
    for (unsigned seed : {1u, 2u, 3u, 77u, 2024u}) {
        SCOPED_TRACE(seed);
        std::size_t column = 0;
        const auto source = RandomLevel(seed, column);
        const screen::Bytes scr = LevelScreen(*source, column);

        CellGrid grid;
        ASSERT_TRUE(CellsFromData(ScreenText(scr), true, grid).ok());
        EXPECT_TRUE(grid.fromScreen);
        auto imported = std::make_unique<Level>();
        ImportReport report;
        const Status s = Import(*imported, grid, {ImportOutput::kLevel, false, std::nullopt}, report);
        ASSERT_TRUE(s.ok()) << s.message();
        // One ribbon per screen row. Equal rows would share a ribbon, so this count also relies on
        // the 24 random rows all being different.
        EXPECT_EQ(imported->ribbonSet.Count(), 24u);
        // An empty level takes the picture at column 0. Raw screen data carries attributes, so
        // flash and the choice of ink and paper must survive, and the comparison is made on bytes.
        EXPECT_TRUE(LevelScreen(*imported, 0) == scr);
        EXPECT_EQ(report.invertedCells, 0u);

        // The same screen drawn as a PNG (inverse sharing on) shows the same picture.
        const std::vector<TColor> picture = ScreenPicture(scr);
        // This grid is read from colours alone. A picture does not show flash or which of two
        // colours was ink, so further down pictures are compared and not bytes.
        CellGrid drawn;
        const Status read = CellsFromData(Png(picture, 256, 192), false, drawn);
        ASSERT_TRUE(read.ok()) << read.message();
        EXPECT_FALSE(drawn.fromScreen);
        EXPECT_EQ(drawn.clashCount, 0u);
        auto fromPng = std::make_unique<Level>();
        ASSERT_TRUE(Import(*fromPng, drawn, {ImportOutput::kLevel, true, std::nullopt}, report).ok());
        EXPECT_TRUE(ScreenPicture(LevelScreen(*fromPng, 0)) == picture);
        // Inverse sharing never needs more sprites than the screen had patterns.
        EXPECT_LE(report.newSprites, 41u);
    }
}

// Feeds single cells to CellsFromPicture and checks how two colours are chosen and which becomes
// ink. In an attribute, bits 0-2 are ink, 3-5 paper and 6 bright; a set pattern bit is an ink
// pixel, with bit 7 leftmost. So 0x0F is white ink on blue paper, with no pixel set.
TEST(ScreenImport, ColourRule) {
    struct Case {
        const char* name;
        std::function<TColor(int, int)> colour;
        std::uint8_t attribute;
        Rows rows;
        bool clash;
    };
    const Rows none{};
    // Bits of the pixels with x < 4. Cases that paint this half in the paper colour expect the
    // inverse, 0x0F in every row.
    const Rows left{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    const Rows corner{0xC0, 0x80, 0, 0, 0, 0, 0, 0};  // three pixels
    // Some expected values traced. Green and magenta cover 32 pixels each, so darker magenta (3)
    // is ink on green (4): 4 * 8 + 3 = 0x23. For the third colour, white has 32 pixels, blue 31
    // and bright yellow 1; yellow falls to white, clearing one ink bit in row 0, 0x0F to 0x0E.
    // With bright red on 61 pixels against 3 of blue the cell is bright: 0x40 + 2 * 8 + 1 = 0x51.
    // Channel value 90 is nearer to 0 than to 192, so that dark blue becomes black.
    const Case cases[] = {
        {"plain blue alone: white ink", [](int, int) { return kBlue; }, 0x0F, none, false},
        {"bright cyan alone: black ink", [](int, int) { return kBrightCyan; }, 0x68, none, false},
        {"black alone is not bright", [](int, int) { return kBlack; }, 0x07, none, false},
        {"the fewer pixels are ink",
         [](int x, int y) { return (y == 0 && x < 2) || (y == 1 && x == 0) ? kRed : kWhite; }, 0x3A, corner, false},
        {"a tie makes the darker colour ink", [](int x, int) { return x < 4 ? kGreen : kMagenta; }, 0x23,
         Inverse(left), false},
        {"black with bright makes a bright cell", [](int x, int) { return x < 4 ? kBrightYellow : kBlack; }, 0x70,
         Inverse(left), false},
        {"near colours snap to the palette",
         [](int x, int) { return x < 4 ? MakeColor(128, 128, 128) : MakeColor(20, 10, 30); }, 0x38, Inverse(left),
         false},
        {"near bright red and near black",
         [](int x, int) { return x < 4 ? MakeColor(250, 5, 0) : MakeColor(0, 0, 90); }, 0x50, Inverse(left), false},
        {"see-through counts as black", [](int x, int) { return x < 4 ? kWhite : MakeColor(255, 255, 255, 0); }, 0x38,
         Inverse(left), false},
        {"a third colour goes to the nearer of the two",
         [](int x, int y) { return x < 4 ? kWhite : (y == 0 && x == 7 ? kBrightYellow : kBlue); }, 0x39,
         Rows{0x0E, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}, true},
        {"plain with bright: the larger decides",
         [](int x, int y) { return (y == 0 && x < 2) || (y == 1 && x == 0) ? kBlue : kBrightRed; }, 0x51, corner, true},
        {"plain and bright of one colour become one",
         [](int x, int) { return x < 2 ? kRed : kBrightRed; }, 0x57, none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bitmap of 8 × 8 pixels is exactly one cell, so the grid must hold one entry and its
        // clash count is 0 or 1.
        TBitmap b(8, 8);
        DrawCell(b, 0, 0, c.colour);
        CellGrid g;
        ASSERT_TRUE(CellsFromPicture(b, g).ok());
        ASSERT_EQ(g.cells.size(), 1u);
        EXPECT_EQ(int(g.cells[0].attribute), int(c.attribute));
        EXPECT_EQ(g.cells[0].rows, c.rows);
        EXPECT_EQ(g.clashCount, c.clash ? 1u : 0u);
    }
}

TEST(ScreenImport, ClashesAreCountedAndTheFirstListedByRowThenColumn) {
    TBitmap b(5 * 8, 3 * 8);
    // Three colours in one cell, 24, 24 and 16 pixels, cannot be held by one ink and one paper, so
    // the cell counts as a clash.
    auto three = [](int x, int) { return x < 3 ? kRed : x < 6 ? kGreen : kWhite; };
    auto two = [](int x, int) { return x < 3 ? kRed : kWhite; };
    int expected = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const bool clash = !(row == 0 && column < 2);  // 13 clashes
            if (clash) ++expected;
            if (clash)
                DrawCell(b, column, row, three);
            else
                DrawCell(b, column, row, two);
        }
    CellGrid g;
    ASSERT_TRUE(CellsFromPicture(b, g).ok());
    // The count covers all 13 clashes, while the list is checked separately against its fixed
    // length.
    EXPECT_EQ(g.clashCount, std::size_t(expected));
    ASSERT_EQ(g.firstClashes.size(), CellGrid::kClashesListed);
    EXPECT_EQ(g.firstClashes[0].row, 0);
    EXPECT_EQ(g.firstClashes[0].column, 2);
    // Cells (0, 2), (0, 3) and (0, 4) use up row 0, so the fourth clash listed is at row 1, column
    // 0. Listing by column first would put another cell here.
    EXPECT_EQ(g.firstClashes[3].row, 1);
    EXPECT_EQ(g.firstClashes[3].column, 0);

    Level level;
    ImportReport report;
    // Import carries the clash data from the grid into the report, so the text can be made without
    // the grid. Column 2 is shown there as pixel 16.
    ASSERT_TRUE(Import(level, g, {ImportOutput::kSprites, true, std::nullopt}, report).ok());
    const std::string text = ReportText(report).Russian();
    EXPECT_NE(text.find("Конфликт атрибутов в 13 знакоместах"), std::string::npos) << text;
    EXPECT_NE(text.find("Первые (строка, столбец знакоместа): 0, 2 (точки с 16, 0); 0, 3"), std::string::npos) << text;
}

TEST(ScreenImport, RepeatsShareSpritesAndInversesShareWhenAsked) {
    const Rows x{0x18, 0x3C, 0x7E, 0xFF, 0x18, 0x18, 0x18, 0x00};
    const Rows y{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    const Rows z{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    // x, x, ~x, y (already sprite 5), ~y, z, 0 (the empty pattern).
    const CellGrid grid = Grid(7, 1,
                               {{x, 0x0A}, {x, 0x0A}, {Inverse(x), 0x51}, {y, 0x38}, {Inverse(y), 0x38}, {z, 0x07},
                                {Rows{}, 0x38}});
    // Expected outcome with inverse sharing on and off. When a cell uses the inverse of its
    // pattern, ink and paper change places and bright stays: 0x51 (bright, paper 2, ink 1) becomes
    // 0x4A (bright, paper 1, ink 2), and 0x38 becomes 0x07. Without sharing, ~x and ~y need
    // sprites of their own, so four new ones are made instead of two.
    struct Case {
        bool share;
        std::size_t newSprites;
        std::size_t inverted;
        std::vector<RibSprite> ribbon;
    };
    // Sprite 0 is empty and named by a ribbon (not free, but the empty
    // pattern reuses it as the lowest empty sprite), 5 holds y; new patterns
    // take the free 1, 2, 3, 4.
    const Case cases[] = {
        {true, 2, 2, {{1, 0x0A}, {1, 0x0A}, {1, 0x4A}, {5, 0x38}, {5, 0x07}, {2, 0x07}, {0, 0x38}}},
        {false, 4, 0, {{1, 0x0A}, {1, 0x0A}, {2, 0x51}, {5, 0x38}, {3, 0x38}, {4, 0x07}, {0, 0x38}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Level level;
        level.ribbonSet.ribbons = {Ribbon{{{0, 0x38}}, 0}};
        level.ribbonSet.spriteSet.sprites[5].rows = y;
        ImportReport report;
        const Status s = Import(level, grid, {ImportOutput::kRibbons, c.share, std::nullopt}, report);
        ASSERT_TRUE(s.ok()) << s.message();
        EXPECT_EQ(report.newSprites, c.newSprites);
        // Counts sprites and not cells: with sharing, y and its inverse both use sprite 5, which
        // is counted once.
        EXPECT_EQ(report.reusedSprites, 2u);  // 5 and the empty 0
        EXPECT_EQ(report.invertedCells, c.inverted);
        // Of the 255 usable sprites two were already taken, so 251 remain with sharing and 249
        // without.
        EXPECT_EQ(report.freeSpritesLeft, 255u - 2 - c.newSprites);  // 255 is never handed out
        ASSERT_EQ(level.ribbonSet.Count(), 2u);
        EXPECT_EQ(level.ribbonSet.ribbons[1].sprites, c.ribbon);
        EXPECT_EQ(level.ribbonSet.spriteSet.sprites[1].rows, x);
        // Ribbon output adds to the ribbon set and leaves the level rows alone.
        for (const auto& row : level.rows) EXPECT_TRUE(row.empty());
    }
}

// Runs the same grid of 24 equal rows through the three kinds of output, to show how far each one
// reaches into the level.
TEST(ScreenImport, WhatItMakes) {
    const std::vector<ImportCell> cells(2 * 24, ImportCell{Rows{1, 2, 3, 4, 5, 6, 7, 8}, 0x16});
    const CellGrid grid = Grid(2, 24, cells);
    for (ImportOutput output : {ImportOutput::kSprites, ImportOutput::kRibbons, ImportOutput::kLevel}) {
        SCOPED_TRACE(int(output));
        Level level;
        // Three ribbons without elements: they move the first new ribbon number to 3 and, naming
        // no sprite, leave sprite 0 free.
        level.ribbonSet.ribbons.resize(3);
        level.rows[4] = {2, 1};
        ImportReport report;
        ASSERT_TRUE(Import(level, grid, {output, true, std::nullopt}, report).ok());
        EXPECT_EQ(report.newSprites, 1u);
        EXPECT_EQ(level.ribbonSet.spriteSet.sprites[0].rows, cells[0].rows);
        // Into the ribbons a ribbon a row; into the level the 24 equal rows
        // share one.
        EXPECT_EQ(level.ribbonSet.Count(), output == ImportOutput::kSprites ? 3u : output == ImportOutput::kRibbons ? 27u : 4u);
        if (output == ImportOutput::kLevel) {
            EXPECT_EQ(level.rows[0], std::vector<std::uint8_t>{3});
            // Ribbons 2 and 1 have no cells, so row 4 is as wide as the empty rows. No filler is
            // needed and ribbon 3 follows directly.
            EXPECT_EQ(level.rows[4], (std::vector<std::uint8_t>{2, 1, 3}));
            EXPECT_EQ(level.rows[23], std::vector<std::uint8_t>{3});
        } else {
            EXPECT_TRUE(level.rows[0].empty());
        }
    }
}

TEST(ScreenImport, RefusalsChangeNothing) {
    const Rows a{1, 0, 0, 0, 0, 0, 0, 0};
    std::vector<ImportCell> distinct;
    for (int i = 0; i < 5; ++i) distinct.push_back({Rows{std::uint8_t(i + 1), 0, 0, 0, 0, 0, 0, 0}, 0x38});
    // One pattern, a colour a row: 24 rows that share no ribbon.
    std::vector<ImportCell> rowsApart;
    // Ribbons compare attributes as well as sprites, so a different attribute per row prevents
    // sharing while a single sprite is enough for the pattern.
    for (int i = 0; i < 24; ++i) rowsApart.push_back({a, std::uint8_t(i)});
    // Each case crosses one limit. Starting from 240 ribbons, 24 more end at 263; from 232 they
    // end at 255, one past the last allowed 254. Ribbon output makes one per row even for equal
    // rows, so 65530 + 6 = 65536 exceeds 65535.
    struct Case {
        const char* name;
        CellGrid grid;
        ImportOutput output;
        int ribbons;  // ribbons already in the set
        const char* says[2];
    };
    const Case cases[] = {
        {"sprites run out", Grid(5, 1, distinct), ImportOutput::kSprites, 1, {"нужно 5 новых", "свободных только 2"}},
        // 255 is empty and in no ribbon, yet a ribbon cannot hold it.
        {"sprite 255 is not handed out", Grid(3, 1, {distinct.begin(), distinct.begin() + 3}), ImportOutput::kRibbons, 1,
         {"нужно 3 новых", "спрайт 255 не выдаётся"}},
        {"level needs a screen's height", Grid(1, 23, std::vector<ImportCell>(23, {a, 0x38})), ImportOutput::kLevel, 1,
         {"в этой 23 (184 точки)", "в ленты"}},
        {"level numbers stop at 254", Grid(1, 24, rowsApart), ImportOutput::kLevel, 240,
         {"номера 240–263", "не больше 254"}},
        {"ribbon 255 is not a level entry", Grid(1, 24, rowsApart), ImportOutput::kLevel,
         232, {"номера 232–255", "255 — метка конца"}},
        {"the set file counts ribbons in 16 bits", Grid(1, 6, std::vector<ImportCell>(6, {a, 0x38})),
         ImportOutput::kRibbons, 65530, {"6 лент к 65530", "65535"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnLevel level;
        auto& sprites = level.ribbonSet.spriteSet.sprites;
        // Four empty sprites: 7, 9, 200, 255; 9 is named by a ribbon.
        for (int i = 0; i < SpriteSet::kCount; ++i)
            if (i != 7 && i != 9 && i != 200 && i != 255) sprites[std::size_t(i)].rows = {0xFF, std::uint8_t(i)};
        level.ribbonSet.ribbons.resize(std::size_t(c.ribbons));
        if (c.ribbons > 0) level.ribbonSet.ribbons[0].sprites = {{9, 0x38}};
        // Checks the setup before the refusal. FreeSprites lists 255 although Import will not hand
        // it out, which is why the messages speak of two free sprites.
        EXPECT_EQ(FreeSprites(level), (std::vector<int>{7, 200, 255}));
        // Taken after the setup and directly before Import, so any difference later comes from the
        // refused call.
        const DocState before = Snapshot(level);
        ImportReport report;
        const Status s = Import(level, c.grid, {c.output, true, std::nullopt}, report);
        ASSERT_FALSE(s.ok());
        for (const char* part : c.says) EXPECT_NE(s.message().find(part), std::string::npos) << s.message();
        EXPECT_TRUE(Snapshot(level) == before);
    }
}

// The games read 255 as the end of a ribbon and of a level row: right up to
// it the import goes through, and never hands out 255 itself.
TEST(ScreenImport, TheEndMarkIsNeverHandedOut) {
    std::vector<ImportCell> cells;
    // The second byte 0x80 keeps the pattern for i = 0 from being empty, which gives 255 different
    // patterns that each need a new sprite.
    for (int i = 0; i < 255; ++i) cells.push_back({Rows{std::uint8_t(i), 0x80, 0, 0, 0, 0, 0, 0}, 0x38});
    {
        SCOPED_TRACE("255 new patterns fill sprites 0-254");
        Level level;
        ImportReport report;
        ASSERT_TRUE(Import(level, Grid(255, 1, cells), {ImportOutput::kRibbons, false, std::nullopt}, report).ok());
        EXPECT_EQ(report.freeSpritesLeft, 0u);
        EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[255].IsEmpty());
        for (const RibSprite& e : level.ribbonSet.ribbons[0].sprites) EXPECT_NE(e.spriteIndex, 255);
    }
    {
        SCOPED_TRACE("one more is refused with the numbers");
        Level level;
        // Extends the list of the previous block to 256 cells. The second byte 0x81 makes this
        // pattern differ from all the earlier ones.
        cells.push_back({Rows{0, 0x81}, 0x38});
        ImportReport report;
        const Status s = Import(level, Grid(256, 1, cells), {ImportOutput::kSprites, false, std::nullopt}, report);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find("нужно 256 новых, а свободных только 255"), std::string::npos) << s.message();
        // The refusal comes before the first sprite is written, even though 255 of the 256
        // patterns would have fitted.
        EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[0].IsEmpty());
    }
    {
        SCOPED_TRACE("a pattern only sprite 255 holds gets a sprite of its own");
        Level level;
        // The pattern exists already, but a ribbon cannot name 255, so it must be written again
        // into the lowest free sprite, 0.
        level.ribbonSet.spriteSet.sprites[255].rows = {1, 2, 3};
        ImportReport report;
        ASSERT_TRUE(Import(level, Grid(1, 1, {{Rows{1, 2, 3}, 0x38}}), {ImportOutput::kRibbons, true, std::nullopt}, report).ok());
        EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].spriteIndex, 0);
        EXPECT_EQ(level.ribbonSet.spriteSet.sprites[0].rows, (Rows{1, 2, 3}));
    }
    {
        SCOPED_TRACE("231 ribbons: the level's new entries end at 254");
        Level level;
        std::vector<ImportCell> apart;  // rows that share no ribbon
        for (int i = 0; i < 24; ++i) apart.push_back({Rows{7}, std::uint8_t(i)});
        // The new ribbons take the numbers 231 to 254, so the last row gets the highest number a
        // level row may hold.
        level.ribbonSet.ribbons.resize(231);
        ImportReport report;
        ASSERT_TRUE(
            Import(level, Grid(1, 24, apart), {ImportOutput::kLevel, true, std::nullopt}, report)
                .ok());
        EXPECT_EQ(level.rows[23], std::vector<std::uint8_t>{254});
    }
}

TEST(ScreenImport, BadInputsAreRefusedWithTheirReason) {
    TempDir dir;
    std::string scr(screen::kSize, '\0');
    // Bytes that vary with their position, so data read from a shifted offset would give different
    // cells.
    for (std::size_t i = 0; i < scr.size(); ++i) scr[i] = char(i * 7);
    const std::string plus3 = Plus3Header(screen::kSize) + scr;
    std::string badSum = plus3;
    // Raises the stored checksum by one and leaves the rest of the header intact, so the sum is
    // the single thing that does not match.
    badSum[127] = char(badSum[127] + 1);
    // 250 × 190 leaves 2 and 6 pixels over when divided by 8. The whole cells are 31 × 23, or 248
    // × 184 pixels, as the message must say.
    TBitmap odd(250, 190);
    TBitmap tiny(7, 16);
    struct Case {
        const char* name;
        // The readers capture the locals above by reference and run later, in the loop, while
        // those are still alive.
        std::function<Status(CellGrid&)> read;
        const char* says[2];
    };
    const Case cases[] = {
        {"a size in part cells", [&](CellGrid& g) { return CellsFromPicture(odd, g); },
         {"250 × 190 точек", "поместилось бы 248 × 184 точки (31 × 23 знакоместа)"}},
        {"no whole cell", [&](CellGrid& g) { return CellsFromPicture(tiny, g); }, {"7 × 16", "нет ни одного"}},
        {"a screen one byte short", [&](CellGrid& g) { return CellsFromFile(dir.Write("short.SCR", scr.substr(1)), g); },
         {"short.SCR", "а в нём 6911 байт"}},
        {"7040 bytes without a +3DOS header",
         [&](CellGrid& g) { return CellsFromFile(dir.Write("long.scr", scr + std::string(128, 'x')), g); },
         {"7040 байт", "не заголовок +3DOS"}},
        {"a damaged +3DOS header", [&](CellGrid& g) { return CellsFromFile(dir.Write("sum.scr", badSum), g); },
         {"+3DOS", "контрольная сумма"}},
        {"a picture that does not read", [&](CellGrid& g) { return CellsFromFile(dir.Write("bad.png", "\x89PNG nonsense"), g); },
         {"bad.png", "Файл рисунка"}},
        {"a missing file", [&](CellGrid& g) { return CellsFromFile((dir.path / "none.png").string(), g); },
         {"none.png", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid g;
        // A marker value: a reader that fails must not have begun to fill the caller's grid.
        g.columns = 99;
        const Status s = c.read(g);
        ASSERT_FALSE(s.ok());
        for (const char* part : c.says) EXPECT_NE(s.message().find(part), std::string::npos) << s.message();
        EXPECT_EQ(g.columns, 99);  // untouched
    }

    // The +3DOS header is skipped; a screen under another name is still found.
    for (const auto& [name, bytes] : {std::pair{"plus3.scr", plus3}, std::pair{"screen.bin", plus3}, std::pair{"raw", scr}}) {
        SCOPED_TRACE(name);
        CellGrid g;
        const Status s = CellsFromFile(dir.Write(name, bytes), g);
        ASSERT_TRUE(s.ok()) << s.message();
        // The expected cell comes from the bare screen bytes, so the files with a header and the
        // one without must give the same result.
        screen::Bytes expected{};
        std::copy(scr.begin(), scr.end(), reinterpret_cast<char*>(expected.data()));
        std::uint8_t pattern[8];
        std::uint8_t attr = 0;
        // GetCell takes column then row, while At takes row then column. The bottom right cell is
        // used because its attribute is the last byte of the screen, at offset 6911 with the value
        // 249, so a header skipped by a wrong length would show here.
        screen::GetCell(expected, 31, 23, pattern, attr);
        EXPECT_EQ(g.At(23, 31).attribute, attr);
        EXPECT_TRUE(std::equal(std::begin(pattern), std::end(pattern), g.At(23, 31).rows.begin()));
    }
}

}  // namespace

namespace {

// A screen of distinct-looking cells: pattern and attribute from the cell's place.
screen::Bytes PatternedScreen() {
    screen::Bytes scr{};
    for (int i = 0; i < 768; ++i) {
        // The first byte is 1 to 7, so no cell is empty. The remainders by 7 and 13 give 7 * 13 =
        // 91 different patterns, well within the 255 sprites an import can use.
        const std::uint8_t rows[8] = {std::uint8_t(i % 7 + 1), 0x81, 0, 0, 0, 0, 0, std::uint8_t(i % 13)};
        // The attribute wraps at 256 and so repeats every eight rows, but the patterns do not
        // repeat at that distance, which keeps all 24 rows different.
        screen::PutCell(scr, i % 32, i / 32, rows, std::uint8_t(i * 13 + 1));
    }
    return scr;
}

// Ribbons 0 (3 cells) and 1 (5 cells) of sprite 1, and ribbon 2: five blank
// cells of the empty sprite 9. Rows as given.
std::unique_ptr<DrawnLevel> UnevenLevel(const std::array<std::vector<std::uint8_t>, Level::kRows>& rows) {
    // Sprite 9 is never filled, so ribbon 2 is blank with attribute 0, the form that a landing may
    // reuse as filler. Each call builds an independent level, so tests can keep one as the state
    // before an import.
    auto level = std::make_unique<DrawnLevel>();
    auto& rs = level->ribbonSet;
    rs.spriteSet.sprites[1].rows = {0x3C, 0x42};
    rs.ribbons.resize(3);
    rs.ribbons[0].sprites.assign(3, {1, 0x38});
    rs.ribbons[1].sprites.assign(5, {1, 0x07});
    rs.ribbons[2].sprites.assign(5, {9, 0});
    level->rows = rows;
    return level;
}

// Cells of two screens agree in columns [from, to).
void ExpectSameColumns(const screen::Bytes& a, const screen::Bytes& b, int from, int to) {
    // The column range is half open: 0, 8 compares columns 0 to 7. EXPECT lets the loop go on, so
    // every differing cell is reported with its place.
    for (int row = 0; row < screen::kRows; ++row)
        for (int column = from; column < to; ++column) {
            std::uint8_t pa[8], pb[8], aa = 0, ab = 0;
            screen::GetCell(a, column, row, pa, aa);
            screen::GetCell(b, column, row, pb, ab);
            EXPECT_TRUE(std::equal(pa, pa + 8, pb) && aa == ab) << "row " << row << ", column " << column;
        }
}

}  // namespace

// Lands a picture without a chosen column, in rows of different widths. Shorter rows are filled
// with blank ribbons up to column 8, and the picture's ribbon follows in every row.
TEST(ScreenImport, ThePictureLandsWholeAtTheEndOfTheLongestRow) {
    std::array<std::vector<std::uint8_t>, Level::kRows> rows{};
    rows[0] = {1};     // 5 cells: 3 short
    rows[1] = {0};     // 3: 5 short, the blank ribbon 2 already fits
    rows[2] = {1, 0};  // 8: the longest
    rows[3] = {0};     // 3: the same blank again
    rows[4] = {0, 200};  // a dangling number takes no room: 3
    const auto level = UnevenLevel(rows);
    const auto before = UnevenLevel(rows);
    const screen::Bytes scr = PatternedScreen();
    CellGrid grid;
    ASSERT_TRUE(CellsFromData(ScreenText(scr), true, grid).ok());

    // Row 2 is 5 + 3 = 8 cells wide. The other 23 rows are shorter, which is the number the
    // landing text and the report repeat.
    EXPECT_EQ(LongestRow(*level), 8u);
    EXPECT_EQ(LandingText(*level, std::nullopt, 32).Russian(),
              "В уровне: знакоместа 8–39, в конце самой длинной строки; 23 строки короче дополнит пустая лента");
    ImportReport report;
    const Status s = Import(*level, grid, {ImportOutput::kLevel, false, std::nullopt}, report);
    ASSERT_TRUE(s.ok()) << s.message();

    // The picture's ribbons are 3..26, the new blanks 27 (3 cells) and 28 (8).
    EXPECT_EQ(level->rows[0], (std::vector<std::uint8_t>{1, 27, 3}));
    EXPECT_EQ(level->rows[1], (std::vector<std::uint8_t>{0, 2, 4}));
    EXPECT_EQ(level->rows[2], (std::vector<std::uint8_t>{1, 0, 5}));
    EXPECT_EQ(level->rows[3], (std::vector<std::uint8_t>{0, 2, 6}));
    EXPECT_EQ(level->rows[4], (std::vector<std::uint8_t>{0, 200, 2, 7}));
    // Rows 5 to 23 were empty and need 8 blank cells each, so they share the one new ribbon 28.
    // Row 23 then gets the last picture ribbon, 3 + 23 = 26.
    EXPECT_EQ(level->rows[23], (std::vector<std::uint8_t>{28, 26}));
    ASSERT_EQ(level->ribbonSet.Count(), 29u);
    // Blank cells: an empty sprite in attribute 0, as the screen writer draws no element.
    EXPECT_EQ(level->ribbonSet.ribbons[27].sprites, std::vector<RibSprite>(3, RibSprite{0, 0}));
    EXPECT_EQ(level->ribbonSet.ribbons[28].sprites, std::vector<RibSprite>(8, RibSprite{0, 0}));
    // The new blanks name sprite 0, so it must stay empty; the picture's patterns have to go into
    // other sprites.
    EXPECT_TRUE(level->ribbonSet.spriteSet.sprites[0].IsEmpty());
    EXPECT_EQ(report.landingColumn, 8u);
    EXPECT_EQ(report.paddedRows, 23u);
    EXPECT_EQ(report.blankRibbonsAdded, 2u);
    EXPECT_EQ(report.blankRibbonsReused, 1u);

    // Whole on one screen, and what stood before it looks as it did.
    EXPECT_TRUE(LevelScreen(*level, 8) == scr);
    // The part before the landing must look unchanged although filler was added there.
    ExpectSameColumns(LevelScreen(*level, 0), LevelScreen(*before, 0), 0, 8);
    const std::string text = ReportText(report).Russian();
    EXPECT_NE(text.find("со знакоместа 8: каждая строка продолжена своей лентой, на 32 знакоместа."), std::string::npos)
        << text;
    EXPECT_NE(text.find("Короче самой длинной были 23 строки"), std::string::npos) << text;
}

// Inserts at a column where every row has a ribbon boundary. The elements after it stay in order
// and move right by the 32 columns of the picture.
TEST(ScreenImport, AtTheCursorColumnTheRestMovesRight) {
    std::array<std::vector<std::uint8_t>, Level::kRows> rows{};
    for (auto& r : rows) r = {0};
    rows[5] = {0, 1, 0};
    rows[9] = {0, 2};
    const auto level = UnevenLevel(rows);
    const auto before = UnevenLevel(rows);
    level->cursorRow = 5;
    // The cursor position counts row elements, not cells. One element, ribbon 0, lies before it,
    // which gives column 3; with two before it the column is 3 + 5 = 8.
    level->cursorPos = 1;
    ASSERT_EQ(CursorLanding(*level), std::optional<std::size_t>(3));
    EXPECT_EQ(LandingText(*level, 3, 32).Russian(), "В уровне: знакоместа 3–34 каждой строки, у курсора; дальше всё сдвинется вправо");
    level->cursorPos = 2;  // column 8: most rows end at 3
    EXPECT_EQ(CursorLanding(*level), std::nullopt);

    const screen::Bytes scr = PatternedScreen();
    CellGrid grid;
    ASSERT_TRUE(CellsFromData(ScreenText(scr), true, grid).ok());
    ImportReport report;
    ImportOptions options{ImportOutput::kLevel, false, std::nullopt};
    options.column = 3;
    ASSERT_TRUE(Import(*level, grid, options, report).ok());
    EXPECT_EQ(level->rows[0], (std::vector<std::uint8_t>{0, 3}));
    // The picture's ribbons begin at 3, so row 5 receives 3 + 5 = 8 between its first element and
    // the rest, and row 9 receives 12.
    EXPECT_EQ(level->rows[5], (std::vector<std::uint8_t>{0, 8, 1, 0}));
    EXPECT_EQ(level->rows[9], (std::vector<std::uint8_t>{0, 12, 2}));
    EXPECT_EQ(level->ribbonSet.Count(), 27u);  // no blanks
    EXPECT_TRUE(report.landedInside);
    EXPECT_TRUE(LevelScreen(*level, 3) == scr);
    // What was visible from column 3 must now be seen from 3 + 32 = 35.
    EXPECT_TRUE(LevelScreen(*level, 35) == LevelScreen(*before, 3));
    ExpectSameColumns(LevelScreen(*level, 0), LevelScreen(*before, 0), 0, 3);
}

TEST(ScreenImport, LandingRefusalsChangeNothing) {
    std::vector<ImportCell> apart;  // rows that share no ribbon
    for (int i = 0; i < 24; ++i) apart.push_back({Rows{1, 2}, std::uint8_t(i)});
    const CellGrid grid = Grid(1, 24, apart);
    std::array<std::vector<std::uint8_t>, Level::kRows> rows{};
    for (auto& r : rows) r = {1};
    // Row 7 is 3 cells wide and the others 5, so column 5 is a boundary in them but lies past the
    // end of row 7. Landing at the end needs a filler of 2 cells for this row alone.
    rows[7] = {0};
    struct Case {
        const char* name;
        std::size_t ribbons;  // empty ribbons added to the set first
        std::optional<std::size_t> column;
        const char* says;
    };
    const Case cases[] = {
        {"a column inside a ribbon", 0, 4, "в строке 0 там середина ленты"},
        {"a column past a short row", 0, 5, "в строке 7 всего 3 знакоместа"},
        // 3 + 228 ribbons: the picture alone would end at 254, its blank at 255.
        {"the blank counts towards 254", 228, std::nullopt, "номера 231–255 (вместе с пустыми для коротких строк: 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto level = UnevenLevel(rows);
        // With 228 added the set holds 231 ribbons. The picture takes 231 to 254 and the filler
        // for row 7 would be 255, so the filler alone causes the refusal.
        for (std::size_t i = 0; i < c.ribbons; ++i) {
            level->ribbonSet.ribbons.emplace_back();
        }
        level->ribbonSet.ribbons[2].sprites.resize(4);  // no blank of the width 2 to reuse
        const DocState state = Snapshot(*level);
        ImportReport report;
        ImportOptions options{ImportOutput::kLevel, true, std::nullopt};
        options.column = c.column;
        const Status s = Import(*level, grid, options, report);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
        EXPECT_TRUE(Snapshot(*level) == state);
    }
}

// The level's rows are cut into ribbons the level already has where it can:
// a screen imported again adds none, and two screens imported by turns ten
// times add only their distinct rows (plus what their first landing made).
TEST(ScreenImport, RepeatedScreensAddNoRibbons) {
    const screen::Bytes first = PatternedScreen();
    screen::Bytes second = first;
    // Steps of 64 cells touch the first attribute of every second row, 12 in all. XOR with 0x47
    // flips bright and the three ink bits, so the attribute always changes.
    for (int i = 0; i < 768; i += 64) second[screen::kBitmapBytes + std::size_t(i)] ^= 0x47;  // 12 rows differ
    CellGrid a, b;
    ASSERT_TRUE(CellsFromData(ScreenText(first), true, a).ok());
    ASSERT_TRUE(CellsFromData(ScreenText(second), true, b).ok());
    DrawnLevel level;
    ImportReport report;
    ASSERT_TRUE(Import(level, a, {ImportOutput::kLevel, false, std::nullopt}, report).ok());
    EXPECT_EQ(level.ribbonSet.Count(), 24u);
    ASSERT_TRUE(Import(level, a, {ImportOutput::kLevel, false, std::nullopt}, report).ok());
    EXPECT_EQ(level.ribbonSet.Count(), 24u);
    // The second import of the same screen finds a ribbon for each row, so only the level rows
    // grow.
    EXPECT_EQ(report.ribbonsAdded, 0u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        // Even turns add the second screen and odd turns the first.
        const Status s = Import(level, k % 2 ? a : b, {ImportOutput::kLevel, false, std::nullopt}, report);
        ASSERT_TRUE(s.ok()) << s.message();
    }
    // 24 ribbons from the first screen plus 12 for the changed rows; the other 12 rows of the
    // second screen reuse ribbons of the first.
    EXPECT_EQ(level.ribbonSet.Count(), 36u);
    // Screens 0 and 1 come from the two imports before the loop, so the turn k of the loop stands
    // at screen k + 2. Even screens from 2 on therefore show the second picture.
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(LevelScreen(level, std::size_t(k) * 32) == (k < 2 || k % 2 ? first : second)) << k;
}

// A row element or block entry naming no ribbon shows nothing, and goes on
// showing nothing after an import: the number it names gets an empty ribbon.
TEST(ScreenImport, NumbersNamedByNothingStayEmpty) {
    std::vector<ImportCell> apart;
    for (int i = 0; i < 24; ++i) apart.push_back({Rows{1, 2}, std::uint8_t(i)});
    DrawnLevel level;
    level.ribbonSet.ribbons.resize(2);
    level.rows[3] = {3};  // names no ribbon
    // A block entry can name a missing ribbon just as a row can; here number 5 is named from a
    // block and 3 from a row.
    level.blockSet.blocks = {Block{{5}, "b", 0}};
    ImportReport report;
    ASSERT_TRUE(Import(level, Grid(1, 24, apart), {ImportOutput::kLevel, true, std::nullopt}, report).ok());
    // Two old ribbons, 24 for the picture and two empty ones at 3 and 5. The picture takes 2, 4
    // and 6 to 27, stepping over the numbers already named.
    ASSERT_EQ(level.ribbonSet.Count(), 2u + 24 + 2);
    EXPECT_TRUE(level.ribbonSet.ribbons[3].sprites.empty());
    EXPECT_TRUE(level.ribbonSet.ribbons[5].sprites.empty());
    // The picture is one cell wide, so a width of 1 in row 3 as well shows that its old element
    // still takes no room.
    for (int r = 0; r < Level::kRows; ++r) EXPECT_EQ(level.RowWidth(r), 1u) << r;
}
