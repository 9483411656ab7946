#include <gtest/gtest.h>

#include <memory>

#include "model/Attribute.h"
#include "model/GameSpriteFrames.h"
#include "model/Level.h"
#include "view/GameSpriteOverlay.h"
#include "view/MapPicture.h"

namespace {

// Every cell of every row is sprite 1, 0xAA on each line, black ink on
// white paper; the map shows it at zoom 2 with its grid.
struct Checkered {
    std::unique_ptr<Level> level = std::make_unique<Level>();
    Checkered() {
        level->ribbonSet.spriteSet.sprites[1].rows.fill(0xAA);
        std::vector<Ribbon> ribbons(1);
        for (int i = 0; i < 40; ++i) ribbons[0].sprites.push_back({1, 0x38});
        for (auto& row : level->rows) row = {0};
        level->ribbonSet.ReplaceRibbons(std::move(ribbons));
    }
};

// 8 × 8 in red: ink in the top left 4 × 4, the mask hiding the top left 6 × 6.
GameSprite Block() {
    GameSprite s = GameSprite::Blank("b", 8, 8, 1);
    s.ink = 2;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            gamesprites::SetBit(s.frames[0], 1, x, y, true, false);
            if (x < 4 && y < 4) gamesprites::SetBit(s.frames[0], 1, x, y, false, true);
        }
    return s;
}

TEST(GameSpriteOverlay, DrawsAsTheSpectrumWithAndWithoutTheClash) {
    Checkered c;
    MapPicture picture(*c.level);
    constexpr int kZoom = 2;
    constexpr long long kLeft = 270 * kZoom;
    TBitmap before;
    picture.Render(before, kLeft, 0, 200, 384, kZoom, true);
    const GameSprite sprite = Block();
    const TColor red = attribute::InkColor(0x38 | 2), black = attribute::InkColor(0x38), white = attribute::PaperColor(0x38);
    // At level pixel (283, 13): the second screen, across two columns and two rows.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "colours kept" : "clash");
        TBitmap view;
        picture.Render(view, kLeft, 0, 200, 384, kZoom, true);
        DrawSpriteOverMap(*c.level, sprite, SpriteOverLevel{0, 0, 283, 13, keep}, view, kLeft, 0, kZoom, true);
        const auto at = [&](long long lx, int ly) { return view.ScanLine(ly * kZoom + 1)[lx * kZoom + 1 - kLeft]; };
        const TColor ink = keep ? black : red;
        EXPECT_EQ(at(283, 13), ink);             // the sprite's ink
        EXPECT_EQ(at(288, 18), white);           // hidden by the mask, no ink: paper
        EXPECT_EQ(at(289, 18), white);           // the same, on a background ink pixel
        EXPECT_EQ(at(290, 20), ink);             // the mask shows the background's ink
        EXPECT_EQ(at(291, 20), white);           // ... and its paper
        EXPECT_EQ(at(280, 8), ink);              // a covered cell outside the sprite takes its ink
        EXPECT_EQ(at(300, 8), before.ScanLine(8 * kZoom + 1)[300 * kZoom + 1 - kLeft]);  // an uncovered cell
        EXPECT_EQ(at(280, 30), before.ScanLine(30 * kZoom + 1)[280 * kZoom + 1 - kLeft]);
        // The grid between the cells stays.
        EXPECT_EQ(view.ScanLine(20 * kZoom)[288 * kZoom - kLeft], MapPicture::kGrid);
        EXPECT_EQ(view.ScanLine(16 * kZoom)[285 * kZoom + 1 - kLeft], MapPicture::kGrid);
    }
}

TEST(GameSpriteOverlay, PartlyShownOrOffTheLevelDrawsOnlyWhatIsInTheView) {
    Checkered c;
    MapPicture picture(*c.level);
    TBitmap before;
    picture.Render(before, 0, 0, 64, 100, 1, false);
    const GameSprite sprite = Block();
    TBitmap view;
    picture.Render(view, 0, 0, 64, 100, 1, false);
    // Its right half past the view's right edge, the bottom lines past the screen.
    DrawSpriteOverMap(*c.level, sprite, SpriteOverLevel{0, 0, 60, 188, false}, view, 0, 0, 1, false);
    EXPECT_EQ(view.ScanLine(50)[10], before.ScanLine(50)[10]);
    picture.Render(view, 0, 0, 64, 100, 1, false);
    DrawSpriteOverMap(*c.level, sprite, SpriteOverLevel{0, 0, 60, 90, false}, view, 0, 0, 1, false);
    EXPECT_EQ(view.ScanLine(90)[60], attribute::InkColor(0x38 | 2));
    // A frame the sprite does not have draws nothing.
    TBitmap untouched;
    picture.Render(untouched, 0, 0, 64, 100, 1, false);
    DrawSpriteOverMap(*c.level, sprite, SpriteOverLevel{0, 3, 8, 8, false}, untouched, 0, 0, 1, false);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(untouched.ScanLine(y)[x], before.ScanLine(y)[x]);
}

}  // namespace
