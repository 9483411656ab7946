/*
 * Checks how an attribute byte becomes two colours, how a picture becomes eight rows of pixel
 * bits, and how the sheet of 256 sprites keeps up with changes. Most sheet tests write rows
 * straight into a sprite, call Select or SelectAt, then compare the sheet pixel by pixel with a
 * formula worked out here. Some ask for the sheet before the changes and some only after them,
 * since the result has to be the same. Geometry comes from one helper, and files to import are
 * written to a temporary directory first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DrawnLevel.h"
#include "PixelChecks.h"
#include "model/Sprite.h"
#include "view/CellRuns.h"

namespace {

// Non-bright white, the paper expected for attribute 0x38 and for cells of the sheet that hold no
// ink.
constexpr TColor kGrey = MakeColor(192, 192, 192);

// A TBitmap filled with one colour.
std::unique_ptr<TBitmap> Solid(int w, int h, TColor c) {
    // A new bitmap has a size but the wanted colour is painted in afterwards, over the canvas's
    // whole clip rectangle, so no pixel keeps its first colour.
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas().Brush.SetColor(c);
    b->Canvas().FillRect(b->Canvas().ClipRect());
    return b;
}

// Gives the half-open rectangle of sprite i's image on the sheet. Cells repeat every 26 pixels,
// sixteen to a row: a gap of 2 and then an image of 24, which is 8 sprite pixels enlarged 3 times.
// Sprite 37 is column 5, row 2, so its cell starts at (130, 52) and its image runs from (132, 54)
// up to but not including (156, 78).
TRect SheetImage(int i) {
    const int x = (i % 16) * 26, y = (i / 16) * 26;
    return TRect{x + 2, y + 2, x + 26, y + 26};
}

// Right and bottom are exclusive, matching SheetImage, so neighbouring gaps are not counted as
// image.
bool InImage(int x, int y, const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Writes a 24-bit bottom-up BMP of the given pixels.
void WriteBmp(const std::string& path, int w, int h, const std::function<TColor(int, int)>& px) {
    // BMP rows are padded to a multiple of four bytes. A width of 8 needs 24 bytes and no padding,
    // while a width of 5 needs 15 and takes 16.
    const int stride = (w * 3 + 3) & ~3;
    // The pixels follow a 14-byte file header and a 40-byte info header, hence 54.
    const int size = 54 + stride * h;
    std::string out(std::size_t(size), '\0');
    // Stores a number with its lowest byte first, as the format requires, whatever the byte order
    // of the machine.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[std::size_t(at + i)] = char((v >> (8 * i)) & 0xFF);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, std::uint32_t(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(h));
    // Planes and bits per pixel are two-byte fields. Only their low bytes are set, because the
    // string was filled with zeros.
    out[26] = 1;
    out[28] = 24;
    put32(34, std::uint32_t(stride * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor c = px(x, y);
            // The first row in the file is the bottom one. In an 8 by 8 picture, row 0 starts at
            // 54 + 7 * 24 = 222 and row 7 at 54.
            const std::size_t at = std::size_t(54 + (h - 1 - y) * stride + x * 3);
            out[at] = char(BlueOf(c));
            out[at + 1] = char(GreenOf(c));
            out[at + 2] = char(RedOf(c));
        }
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary) << out;
}

}  // namespace

// The palette: bit 0 blue, bit 1 red, bit 2 green; 192 or, bright, 255.
TEST(SpriteColours, PaletteForInkAndPaperNormalAndBright) {
    // Both tables are indexed by the three-bit colour number, so entry 5, blue plus green, is {0,
    // 192, 192} here and {0, 255, 255} when bright.
    const int normal[8][3] = {{0, 0, 0},   {0, 0, 192},   {192, 0, 0},   {192, 0, 192},
                              {0, 192, 0}, {0, 192, 192}, {192, 192, 0}, {192, 192, 192}};
    const int bright[8][3] = {{0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
                              {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255}};
    SpriteSet set;
    for (int b = 0; b < 2; ++b)
        for (int ink = 0; ink < 8; ++ink) {
            // Pairing each ink with its complement uses every colour once as ink and once as
            // paper, and the two never match, so swapped fields would show. Ink 2 with paper 5
            // gives attribute 2 + 40 = 42, or 106 when bright.
            const int paper = 7 - ink;
            SCOPED_TRACE("ink " + std::to_string(ink) + (b ? " bright" : ""));
            const SpriteCell cell = picture::CellOf(set, 0, std::uint8_t(ink | (paper << 3) | (b << 6)));
            const int* i = b ? bright[ink] : normal[ink];
            const int* p = b ? bright[paper] : normal[paper];
            EXPECT_EQ(cell.ink, MakeColor(i[0], i[1], i[2]));
            EXPECT_EQ(cell.paper, MakeColor(p[0], p[1], p[2]));
        }
}

// Spells out whole attribute bytes. 0x4A is bright (64), paper 1 (8) and ink 2, so red on blue.
// The last two cases repeat 0x38 and 0x4A with bit 7 set and expect the same colours, and 0x40
// shows that bright black is still black.
TEST(SpriteColours, NamedAttributes) {
    struct Case {
        std::uint8_t attr;
        TColor ink, paper;
    } cases[] = {
        {0x38, clBlack, kGrey},
        {0x4A, MakeColor(255, 0, 0), MakeColor(0, 0, 255)},
        {0x0A, MakeColor(192, 0, 0), MakeColor(0, 0, 192)},
        {0x40, clBlack, clBlack},
        {0xB8, clBlack, kGrey},  // flash is never drawn
        {0xCA, MakeColor(255, 0, 0), MakeColor(0, 0, 255)},
    };
    SpriteSet set;
    for (const Case& c : cases) {
        // The cast makes the trace print a number; an eight-bit value would be streamed as a
        // character.
        SCOPED_TRACE(int(c.attr));
        const SpriteCell cell = picture::CellOf(set, 0, c.attr);
        EXPECT_EQ(cell.ink, c.ink);
        EXPECT_EQ(cell.paper, c.paper);
    }
}

// Sets one pixel per row, moving right as y grows, which should draw a falling diagonal of 3 by 3
// black blocks. A mirrored bit order or a flipped row order would make it rise instead.
TEST(SpriteColours, Bit7IsTheLeftmostPixelAndRowZeroTheTop) {
    DrawnSprites set;
    for (int y = 0; y < 8; ++y) set.sprites[0].rows[std::size_t(y)] = std::uint8_t(0x80 >> y);
    set.Select(0);
    const TRect r = SheetImage(0);
    EXPECT_TRUE(PixelsAre(set.Sheet(), [&](int x, int y) {
        // Returning the sheet's own pixel makes the comparison pass outside the image, so only
        // these 24 by 24 pixels are judged.
        if (!InImage(x, y, r)) return At(set.Sheet(), x, y);  // checked elsewhere
        return (x - r.Left) / 3 == (y - r.Top) / 3 ? clBlack : kGrey;
    }));
}

TEST(Sprite, NewSpriteIsEmpty) {
    Sprite s;
    EXPECT_TRUE(s.IsEmpty());
    // The very last pixel of the last row: an emptiness check that stopped before row 7 would miss
    // it.
    s.rows[7] = 0x01;
    EXPECT_FALSE(s.IsEmpty());
}

// Grey is the plain average of the three channels, rounded down, and only values below 127 become
// ink. The last case tells this apart from a weighted grey: (255 + 0 + 126) / 3 is 127, so paper,
// while the usual luma weights give a value near 90.
TEST(SpritePicture, ThresholdAtGrey127) {
    struct Case {
        TColor c;
        bool ink;
    } cases[] = {
        {MakeColor(126, 127, 127), true},   // grey 126
        {MakeColor(127, 127, 127), false},  // grey 127
        {MakeColor(0, 0, 0), true},        {MakeColor(255, 255, 255), false},
        {MakeColor(255, 0, 125), true},  // 380 / 3 = 126
        {MakeColor(255, 0, 126), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColorText(c.c));
        Sprite s;
        ASSERT_TRUE(s.LoadFromPicture(*Solid(8, 8, c.c)));
        for (std::uint8_t r : s.rows) EXPECT_EQ(r, c.ink ? 0xFF : 0x00);
    }
}

TEST(SpritePicture, EachPixelBecomesInkOrPaper) {
    Sprite s;
    auto pic = Solid(8, 8, clWhite);
    pic->Canvas().SetPixel(0, 0, MakeColor(10, 200, 30));  // grey 80: ink
    ASSERT_TRUE(s.LoadFromPicture(*pic));
    // The pixel at the left edge lands in bit 7 of its row, and the white ones leave their bits at
    // zero.
    EXPECT_EQ(s.rows, (std::array<std::uint8_t, 8>{0x80, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SpritePicture, StretchesWithoutKeepingTheAspectRatio) {
    // 4 x 2: every source pixel becomes 2 x 4 target pixels.
    auto small = Solid(4, 2, clWhite);
    small->Canvas().SetPixel(0, 0, clBlack);
    small->Canvas().SetPixel(3, 1, clBlack);
    Sprite s;
    ASSERT_TRUE(s.LoadFromPicture(*small));
    // The black source pixel (0, 0) covers columns 0 and 1 of rows 0 to 3, giving 0xC0. Pixel (3,
    // 1) covers columns 6 and 7 of rows 4 to 7, giving 0x03.
    const std::array<std::uint8_t, 8> want{0xC0, 0xC0, 0xC0, 0xC0, 0x03, 0x03, 0x03, 0x03};
    EXPECT_EQ(s.rows, want);

    // 16 x 16 down to 8 x 8: whole rows and columns are dropped, never averaged.
    auto big = Solid(16, 16, clWhite);
    big->Canvas().Brush.SetColor(clBlack);
    // A full 2 by 2 block maps to one target pixel, so the result does not depend on which row or
    // column of the pair is kept.
    big->Canvas().FillRect(TRect{0, 0, 2, 2});
    Sprite t;
    ASSERT_TRUE(t.LoadFromPicture(*big));
    EXPECT_EQ(t.rows[0], 0x80);
    for (int y = 1; y < 8; ++y) EXPECT_EQ(t.rows[std::size_t(y)], 0);
}

TEST(SpritePicture, TransparentPartsKeepTheSpritesPixels) {
    Sprite s;
    s.rows = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
    // Clear everywhere except an opaque white top-left pixel and an opaque
    // black bottom-right one.
    auto pic = Solid(8, 8, MakeColor(0, 0, 0, 0));
    pic->SetTransparent(true);
    pic->Canvas().SetPixel(0, 0, clWhite);
    pic->Canvas().SetPixel(7, 7, clBlack);
    ASSERT_TRUE(s.LoadFromPicture(*pic));
    // Row 0 loses its top-left bit to the white pixel and row 7 gains its last bit from the black
    // one. The clear pixels are black in their colour channels, so ignoring alpha would have
    // turned rows 4 to 6 into 0xFF.
    const std::array<std::uint8_t, 8> want{0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(s.rows, want);
}

TEST(SpritePicture, EmptyPictureChangesNothing) {
    Sprite s;
    // A nonzero row lets the final comparison notice a sprite that was cleared before the picture
    // was refused.
    s.rows[3] = 0x5A;
    const auto before = s.rows;
    TBitmap empty;
    const Status st = s.LoadFromPicture(empty);
    EXPECT_FALSE(st.ok());
    EXPECT_FALSE(st.message().empty());
    EXPECT_EQ(s.rows, before);
}

// The side of 418 is 16 cells of 26 pixels plus a closing border of 2. Sprite 0 counts as selected
// from the start, yet no blue is expected until a selection is made.
TEST(SpriteSet, NewSheetHasGreyCellsOnWhiteAndNoOutline) {
    DrawnSprites set;
    EXPECT_EQ(set.selected, 0);
    ASSERT_EQ(set.Sheet().Width(), 418);
    ASSERT_EQ(set.Sheet().Height(), 418);
    EXPECT_TRUE(PixelsAre(set.Sheet(), [](int x, int y) {
        const bool image = x % 26 >= 2 && y % 26 >= 2 && x < 416 && y < 416;
        return image ? kGrey : clWhite;
    }));
    for (const Sprite& s : set.sprites) EXPECT_TRUE(s.IsEmpty());
}

TEST(SpriteSet, SheetCellIsTheSpriteThreeTimesEnlarged) {
    DrawnSprites set;
    (void)set.Sheet();  // drawn from the start: the changes below draw into it
    // Sprite 37 sits at column 5, row 2, so exchanging column and row would draw into another cell
    // and fail here.
    Sprite& s = set.sprites[37];
    s.rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    set.Select(37);
    const TRect r = SheetImage(37);
    EXPECT_TRUE(PixelsAre(set.Sheet(), [&](int x, int y) {
        if (!InImage(x, y, r)) return At(set.Sheet(), x, y);  // checked elsewhere
        const int sx = (x - r.Left) / 3, sy = (y - r.Top) / 3;
        return (s.rows[std::size_t(sy)] & (0x80 >> sx)) ? clBlack : kGrey;
    }));
    // Select alone is expected to leave the gap above the image white; the blue outline is looked
    // for only in tests that call SelectAt.
    EXPECT_TRUE(RectIs(set.Sheet(), r.Left - 2, r.Top - 2, r.Right, r.Top, clWhite));
}

// Points count from 0 to 415 each way, and the index is column plus 16 times row: (26, 26) is 1 +
// 16 = 17. The border at 416 and points beyond it change nothing. Negative points need their own
// check, because -1 / 26 is 0 in C++ and would pick column 0.
TEST(SpriteSet, SelectAtPicksTheCellUnderThePoint) {
    struct Case {
        int x, y, selected;
    } cases[] = {
        {415, 0, 15},  {416, 0, 3},     {0, 416, 3}, {25, 25, 0}, {26, 26, 17},
        {0, 415, 240}, {415, 415, 255}, {-1, 0, 3},  {0, -30, 3}, {1000000, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        DrawnSprites set;
        // Starting from sprite 3 rather than the default 0 tells an ignored point from one that
        // wrongly selected sprite 0.
        set.SelectAt(3 * 26, 0);  // sprite 3
        set.SelectAt(c.x, c.y);
        EXPECT_EQ(set.selected, c.selected);
    }
}

// Outlines are 28 by 28 and cells only 26 apart, so the box of cell 0 ends in column 27 while that
// of cell 1 starts in column 26. Removing the old outline must therefore not cut into the new one.
TEST(SpriteSet, OutlineMovesWithTheSelection) {
    DrawnSprites set;
    (void)set.Sheet();  // drawn from the start: the changes below draw into it
    set.SelectAt(0, 0);
    set.SelectAt(30, 3);  // cell 1
    EXPECT_EQ(set.selected, 1);
    EXPECT_TRUE(OutlineIs(set.Sheet(), 26, 0, 54, 28, clBlue));
    EXPECT_TRUE(RectIs(set.Sheet(), 0, 0, 1, 28, clWhite));    // old left edge
    EXPECT_TRUE(RectIs(set.Sheet(), 0, 0, 26, 1, clWhite));    // old top edge
    EXPECT_TRUE(RectIs(set.Sheet(), 0, 27, 26, 28, clWhite));  // old bottom edge
    EXPECT_TRUE(RectIs(set.Sheet(), 2, 2, 26, 26, kGrey));     // old image intact
    EXPECT_TRUE(RectIs(set.Sheet(), 28, 2, 52, 26, kGrey));    // new image intact
    // A one-pixel frame 28 on a side has 4 * 27 = 108 pixels. The count also covers the old right
    // edge in column 27, which has no check of its own above.
    EXPECT_EQ(CountColor(set.Sheet(), clBlue), 4 * 27);
}

TEST(SpriteSet, SheetDependsOnlyOnTheLastSelection) {
    // Neighbours share outline columns; moving back and forth must not leave
    // stray blue or white pixels. A sheet drawn from the start and changed
    // move by move equals one first asked for after the moves.
    const std::vector<std::vector<std::pair<int, int>>> roads = {
        {{26, 0}, {0, 0}}, {{0, 26}, {0, 0}}, {{26, 26}, {0, 0}}, {{0, 0}, {0, 0}}, {{400, 400}, {0, 0}},
    };
    // The reference selects the origin once. Every road also ends there, coming from the right,
    // from below, from the diagonal neighbour, from the same cell and from sprite 255.
    DrawnSprites direct;
    direct.SelectAt(0, 0);
    for (const auto& road : roads) {
        for (const bool drawnFirst : {true, false}) {
            SCOPED_TRACE(drawnFirst ? "drawn from the start" : "asked for last");
            DrawnSprites set;
            if (drawnFirst) (void)set.Sheet();
            for (auto [x, y] : road) set.SelectAt(x, y);
            EXPECT_TRUE(set.Sheet().SamePixels(direct.Sheet()));
        }
    }
}

TEST(SpriteSet, SheetAskedForLateShowsEveryEarlierChange) {
    // Rows loaded, a sprite imported and selected, a set loaded: whether the
    // sheet existed during the changes or not, it ends the same.
    std::string file(SpriteSet::kFileSize, '\0');
    // Fills as many bytes as 256 sprites of eight rows take. The factor is odd, so 256 successive
    // bytes are all different and neighbouring sprites cannot look alike.
    for (std::size_t i = 0; i < 2048; ++i) file[i] = char(i * 37 + 11);
    auto changes = [&](SpriteSet& set) {
        set.SelectAt(26 * 5, 26 * 2);
        set.sprites[3].rows = {0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F};
        set.Select(3);
        // A failed ASSERT leaves only this lambda, not the test, so the comparison at the end
        // would still run.
        ASSERT_TRUE(set.LoadFromBytes(file).ok());
        // Written after the load, which would otherwise be free to replace it; Select then passes
        // the new row on to the sheet.
        set.sprites[200].rows[7] = 0xAA;
        set.Select(200);
        set.SelectAt(26 * 15, 26 * 15);
    };
    DrawnSprites drawnAlong, late;
    (void)drawnAlong.Sheet();
    changes(drawnAlong);
    changes(late);
    EXPECT_TRUE(late.Sheet().SamePixels(drawnAlong.Sheet()));
}

TEST(SpriteSet, LoadSpriteImportsIntoTheSelectedSpriteAndRedrawsItsCell) {
    const std::string path = ::testing::TempDir() + "vantorel_sprite_import.bmp";
    WriteBmp(path, 8, 8, [](int x, int y) { return x == y ? clBlack : clWhite; });
    DrawnSprites set;
    (void)set.Sheet();  // drawn from the start: the changes below draw into it
    set.SelectAt(26 * 2, 26);  // sprite 18
    const Status st = set.LoadSprite(path);
    // Removed before the ASSERT, which would leave the test on failure and keep the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(set.selected, 18);
    const std::array<std::uint8_t, 8> diag{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    EXPECT_EQ(set.sprites[18].rows, diag);
    const TRect r = SheetImage(18);
    EXPECT_EQ(At(set.Sheet(), r.Left, r.Top), clBlack);
    EXPECT_EQ(At(set.Sheet(), r.Right - 1, r.Top), kGrey);
    // Redrawing the cell after the import must not wipe the outline SelectAt put around it.
    EXPECT_TRUE(OutlineIs(set.Sheet(), r.Left - 2, r.Top - 2, r.Left + 26, r.Top + 26, clBlue));
}

TEST(SpriteSet, FailedLoadSpriteChangesNothing) {
    DrawnSprites set;
    set.SelectAt(26, 0);
    set.sprites[1].rows[2] = 0x3C;
    set.Select(1);
    // Drawing the sheet onto a second bitmap keeps the pixels of this moment, so later changes by
    // the set cannot alter what it is compared with.
    TBitmap before(418, 418);
    before.Canvas().Draw(0, 0, set.Sheet());
    // One path does not exist and the other is a directory, so the load has to fail both when
    // there is nothing there and when what is there is no picture file.
    for (const std::string& name : {std::string("/nonexistent/vantorel/missing.bmp"), ::testing::TempDir()}) {
        SCOPED_TRACE(name);
        const Status st = set.LoadSprite(name);
        EXPECT_FALSE(st.ok());
        EXPECT_FALSE(st.message().empty());
        EXPECT_EQ(set.sprites[1].rows[2], 0x3C);
        EXPECT_EQ(set.selected, 1);
        EXPECT_TRUE(set.Sheet().SamePixels(before));
    }
}
