#include <gtest/gtest.h>

#include <bit>

#include "model/GameSpriteCut.h"

namespace {

constexpr TColor kInk = MakeColor(255, 255, 0);
constexpr TColor kOutline = MakeColor(0, 0, 0);
constexpr TColor kClear = MakeColor(0, 0, 0, 0);
constexpr TColor kMagenta = MakeColor(255, 0, 255);

// Frame f's ink: a block whose place says which frame it is.
bool InkAt(int f, int x, int y) { return x >= 2 + f && x < 8 + f && y >= 3 && y < 9 + f; }

// A sheet of `frames` 16 × 16 frames along rows of `across`, each cell `gap`
// apart after `offset`, ink on a background that is `clear`.
void Sheet(TBitmap& sheet, int frames, int across, int offset, int gap, TColor clear, bool byColumns = false) {
    const int down = (frames + across - 1) / across;
    sheet.SetSize(offset + across * (16 + gap), offset + down * (16 + gap));
    sheet.SetTransparent(AlphaOf(clear) < 255);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) sheet.ScanLine(y)[x] = clear;
    for (int f = 0; f < frames; ++f) {
        const int col = byColumns ? f / down : f % across, row = byColumns ? f % down : f / across;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (InkAt(f, x, y)) sheet.ScanLine(offset + row * (16 + gap) + y)[offset + col * (16 + gap) + x] = kInk;
    }
}

void ExpectFrames(const GameSprite& s, int frames) {
    ASSERT_EQ(int(s.frames.size()), frames);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(s.Ink(f, x, y), InkAt(f, x, y)) << f << " " << x << "," << y;
                ASSERT_EQ(s.Clear(f, x, y), !InkAt(f, x, y)) << f << " " << x << "," << y;
            }
}

TEST(GameSpriteCut, GridsWithOffsetGapAndOrder) {
    struct Case {
        int across, offset, gap;
        bool byColumns;
        TColor clear;
        gamesprites::MaskFrom mask;
    };
    const Case cases[] = {
        {4, 0, 0, false, kClear, gamesprites::MaskFrom::kAlpha},
        {2, 3, 2, false, kClear, gamesprites::MaskFrom::kAlpha},
        {2, 1, 4, true, kMagenta, gamesprites::MaskFrom::kColour},
    };
    for (const Case& c : cases) {
        TBitmap sheet;
        Sheet(sheet, 4, c.across, c.offset, c.gap, c.clear, c.byColumns);
        gamesprites::CutGrid g;
        g.count = 4;
        g.offsetX = g.offsetY = c.offset;
        g.gapX = g.gapY = c.gap;
        g.byColumns = c.byColumns;
        g.mask = c.mask;
        g.background = kMagenta;
        GameSprite s;
        Text said;
        ASSERT_TRUE(gamesprites::CutFrames(sheet, g, "hero", s, &said).ok());
        ExpectFrames(s, 4);
        EXPECT_NE(said.Russian().find("4 кадра 16 × 16"), std::string::npos) << said.Russian();
    }
}

TEST(GameSpriteCut, MaskFramesBesideTheGraphics) {
    for (auto place : {gamesprites::MaskFrom::kRight, gamesprites::MaskFrom::kLeft, gamesprites::MaskFrom::kBelow}) {
        TBitmap sheet;
        const bool below = place == gamesprites::MaskFrom::kBelow;
        sheet.SetSize(below ? 16 : 32, below ? 32 : 16);
        const int gx = place == gamesprites::MaskFrom::kLeft ? 16 : 0;
        const int mx = place == gamesprites::MaskFrom::kRight ? 16 : 0, my = below ? 16 : 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                sheet.ScanLine(y)[gx + x] = InkAt(0, x, y) ? kInk : kOutline;
                // the mask hides one pixel more on the left than the ink covers
                sheet.ScanLine(my + y)[mx + x] = InkAt(0, x, y) || InkAt(0, x + 1, y) ? kOutline : MakeColor(255, 255, 255);
            }
        gamesprites::CutGrid g;
        g.mask = place;
        GameSprite s;
        ASSERT_TRUE(gamesprites::CutFrames(sheet, g, "m", s, nullptr).ok());
        ASSERT_EQ(s.frames.size(), 1u);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(s.Ink(0, x, y), InkAt(0, x, y));
                EXPECT_EQ(s.Clear(0, x, y), !(InkAt(0, x, y) || InkAt(0, x + 1, y))) << int(place) << x << "," << y;
            }
    }
}

TEST(GameSpriteCut, RefusalsLeaveTheSpriteAlone) {
    TBitmap sheet;
    Sheet(sheet, 4, 4, 0, 0, kClear);
    GameSprite s = GameSprite::Blank("keep", 8, 8, 1);
    const GameSprite before = s;
    gamesprites::CutGrid tooMany;
    tooMany.count = 5;
    gamesprites::CutGrid tooWide;
    tooWide.frameWidth = 72;
    gamesprites::CutGrid offset;
    offset.offsetX = 60;
    for (const auto& g : {tooMany, tooWide, offset}) {
        const Status st = gamesprites::CutFrames(sheet, g, "x", s, nullptr);
        EXPECT_FALSE(st.ok());
        EXPECT_FALSE(st.message().empty());
        EXPECT_EQ(s, before);
    }
    // A width that is no multiple of 8 is widened with background.
    gamesprites::CutGrid narrow;
    narrow.frameWidth = 12;
    narrow.count = 1;
    ASSERT_TRUE(gamesprites::CutFrames(sheet, narrow, "n", s, nullptr).ok());
    EXPECT_EQ(s.width, 16);
    EXPECT_TRUE(s.Clear(0, 13, 5));
    EXPECT_FALSE(s.Ink(0, 13, 5));
}

// The outline: outside and away from the ink the background shows; the ring
// around the ink and a hole closed by it are hidden.
TEST(GameSpriteCut, AutoMaskIsTheOutline) {
    GameSprite s = GameSprite::Blank("ring", 16, 12, 1);
    auto ink = [&](int x, int y) { s.frames[0].pixels[std::size_t(y * 2 + x / 8)] |= std::uint8_t(0x80 >> (x % 8)); };
    // a closed square ring from (3,2) to (10,9) with a hole inside, and a dot at the corner
    for (int i = 3; i <= 10; ++i) ink(i, 2), ink(i, 9);
    for (int i = 2; i <= 9; ++i) ink(3, i), ink(10, i);
    ink(15, 11);
    const auto mask = gamesprites::AutoMask(s, 0);
    s.frames[0].mask = mask;
    const struct {
        int x, y;
        bool shows;
    } points[] = {{0, 0, true},   {2, 1, false}, {1, 1, true},   {6, 5, false}, {11, 10, false},
                  {12, 10, true}, {14, 10, false}, {13, 11, true}, {14, 0, true}};
    for (auto p : points) EXPECT_EQ(s.Clear(0, p.x, p.y), p.shows) << p.x << "," << p.y;

    // Cut with the outline mask, a frame gets the same.
    TBitmap sheet;
    sheet.SetSize(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) sheet.ScanLine(y)[x] = s.Ink(0, x, y) ? kInk : kOutline;
    gamesprites::CutGrid g;
    g.frameHeight = 12;
    g.mask = gamesprites::MaskFrom::kOutline;
    GameSprite cut;
    ASSERT_TRUE(gamesprites::CutFrames(sheet, g, "ring", cut, nullptr).ok());
    EXPECT_EQ(cut.frames[0].mask, mask);
    EXPECT_EQ(cut.frames[0].pixels, s.frames[0].pixels);
}

}  // namespace

#include "model/GameSpriteScreen.h"

namespace {

// Over the level: the cells the sprite's rectangle covers take its ink and
// bright and keep their paper and flash; off the screen nothing is drawn.
TEST(GameSpriteScreen, AttributeClashAndTheScreensEdges) {
    GameSprite s = GameSprite::Blank("s", 16, 16, 1);
    s.ink = 2;
    s.bright = true;
    for (auto& b : s.frames[0].pixels) b = 0xFF;
    for (auto& b : s.frames[0].mask) b = 0x00;
    screen::Bytes scr{};
    for (std::size_t i = screen::kBitmapBytes; i < screen::kSize; ++i) scr[i] = 0x8F;  // flash, paper 1, ink 7
    gamesprites::DrawOnScreen(scr, s, 0, 250, 188, true);  // only 6 × 4 pixels on the screen
    std::size_t inked = 0;
    for (std::size_t i = 0; i < screen::kBitmapBytes; ++i) inked += std::size_t(std::popcount(scr[i]));
    EXPECT_EQ(inked, 24u);
    EXPECT_EQ(scr[screen::AttributeOffset(31, 23)], 0x8F - 7 + 2 + 0x40);
    EXPECT_EQ(scr[screen::AttributeOffset(30, 23)], 0x8F);
    screen::Bytes kept{};
    gamesprites::DrawOnScreen(kept, s, 0, 3, 5, false);
    for (std::size_t i = screen::kBitmapBytes; i < screen::kSize; ++i) ASSERT_EQ(kept[i], 0);
    gamesprites::DrawOnScreen(kept, s, 0, 3, 5, true);
    // 16 × 16 at (3, 5): columns 0–2, rows 0–2.
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col)
            EXPECT_EQ(kept[screen::AttributeOffset(col, row)], row <= 2 && col <= 2 ? 0x42 : 0) << col << "," << row;
    // A bright cell under a sprite that is not bright loses its bright.
    static_assert(attribute::WithInkOf(0xFF, 0x03) == 0xBB);
    static_assert(attribute::WithInkOf(0x00, 0x47) == 0x47);
    screen::Bytes untouched{};
    gamesprites::DrawOnScreen(untouched, s, 0, 256, 0, true);
    gamesprites::DrawOnScreen(untouched, s, 0, -16, 0, true);
    EXPECT_EQ(untouched, screen::Bytes{});
}

}  // namespace
