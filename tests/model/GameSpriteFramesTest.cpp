/*
 * Checks what the frame operations do to a game sprite's pixels and masks, and where the edits of
 * its strip of frames stop. Turns, mirrors and rolls return a new frame and leave their sprite
 * alone, so the tests put each result back into a sprite before going on. Strip edits work on the
 * sprite in place and answer with something that tests as true or false. Round trips use random
 * bytes and compare whole sprites, while the direction of a move is checked with single pixels set
 * by hand.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/GameSpriteCut.h"
#include "model/GameSpriteFrames.h"

namespace {

using namespace gamesprites;

// A sprite of the size with one frame of random pixels and mask, so every
// operation below has something to lose if it loses anything.
GameSprite Random(int w, int h, unsigned seed) {
    // The generator's sequence is fixed for a given seed, so a failure comes back the same on the
    // next run.
    GameSprite s = GameSprite::Blank("r", w, h, 1);
    std::mt19937 rng(seed);
    for (auto& b : s.frames[0].pixels) b = std::uint8_t(rng());
    for (auto& b : s.frames[0].mask) b = std::uint8_t(rng());
    return s;
}

// Takes the sprite by value, so the caller's stays as it was. Only frame 0 is replaced; the frame
// must fit the sprite's size.
GameSprite With(GameSprite s, GameSpriteFrame f) {
    s.frames[0] = std::move(f);
    return s;
}

TEST(GameSpriteFrames, TurnsComeBackAndKeepTheSize) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{8, 1}, Size{8, 8}, Size{16, 16}, Size{24, 13}, Size{64, 64}, Size{40, 7}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        const GameSprite s = Random(size.w, size.h, unsigned(size.w * 100 + size.h));
        EXPECT_EQ(With(s, Mirrored(With(s, Mirrored(s, 0)), 0)), s);
        EXPECT_EQ(With(s, Flipped(With(s, Flipped(s, 0)), 0)), s);
        // Without this a mirror that did nothing would pass the round trip above.
        EXPECT_NE(Mirrored(s, 0), s.frames[0]);
        // Four quarter turns, and a roll one way then the other.
        GameSprite turned = s;
        // Where CanRotate says no, Rotated hands back the frame unchanged, so four turns end at
        // the start there too.
        for (int i = 0; i < 4; ++i) turned = With(turned, Rotated(turned, 0));
        EXPECT_EQ(turned, s);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const GameSprite rolled = With(s, Rolled(s, 0, dx, dy));
            EXPECT_EQ(rolled.frames[0].pixels.size(), s.FrameBytes());
            // Rolling back only restores the sprite if the pixels pushed off one edge came in at
            // the other.
            EXPECT_EQ(With(s, Rolled(rolled, 0, -dx, -dy)), s);
        }
        // A mirror is the pixel across, in both planes.
        const GameSprite m = With(s, Mirrored(s, 0));
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                ASSERT_EQ(m.Ink(0, x, y), s.Ink(0, s.width - 1 - x, y));
                ASSERT_EQ(m.Clear(0, x, y), s.Clear(0, s.width - 1 - x, y));
            }
        if (!CanRotate(s)) {
            EXPECT_EQ(Rotated(s, 0), s.frames[0]);
        }
    }
}

TEST(GameSpriteFrames, RotationAndRollMovePixelsWhereExpected) {
    GameSprite s = GameSprite::Blank("p", 8, 8, 1);
    SetBit(s.frames[0], 1, 1, 0, false, true);  // ink at (1, 0)
    // The last two arguments pick the plane and the bit's value: true, false clears a mask bit,
    // which hides the background there.
    SetBit(s.frames[0], 1, 7, 7, true, false);  // mask hides (7, 7)
    const GameSprite r = With(s, Rotated(s, 0));
    // Clockwise: the top line goes to the right column.
    EXPECT_TRUE(r.Ink(0, 7, 1));
    // A clockwise turn takes (x, y) to (7 - y, x), so the ink at (1, 0) lands on (7, 1) and the
    // hidden pixel at (7, 7) on (0, 7).
    EXPECT_FALSE(r.Clear(0, 0, 7));
    const GameSprite left = With(s, Rolled(s, 0, -1, 0));
    EXPECT_TRUE(left.Ink(0, 0, 0));
    const GameSprite wrapped = With(s, Rolled(s, 0, 1, 1));
    EXPECT_FALSE(wrapped.Clear(0, 0, 0));  // off the bottom right, back at the top left
}

TEST(GameSpriteFrames, StripEditsAndTheirLimits) {
    GameSprite s = Random(16, 16, 7);
    ASSERT_TRUE(DuplicateFrame(s, 0));
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[1], s.frames[0]);
    ASSERT_TRUE(InsertBlankFrame(s, 0));
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frames[1].pixels, std::vector<std::uint8_t>(32, 0));
    EXPECT_EQ(s.frames[1].mask, std::vector<std::uint8_t>(32, 0xFF));
    // The strip is copy, blank, copy; moving frame 1 by one puts the blank last, at index 2.
    EXPECT_TRUE(MoveFrame(s, 1, 1));
    EXPECT_EQ(s.frames[2].mask, std::vector<std::uint8_t>(32, 0xFF));
    EXPECT_FALSE(MoveFrame(s, 2, 1));
    EXPECT_FALSE(MoveFrame(s, 0, -1));
    // The blank goes first, then the duplicate, from the end down so that the remaining indexes
    // stay valid.
    ASSERT_TRUE(DeleteFrame(s, 2));
    ASSERT_TRUE(DeleteFrame(s, 1));
    const GameSprite one = s;
    const Status last = DeleteFrame(s, 0);
    EXPECT_FALSE(last);
    EXPECT_NE(last.message().find("один кадр"), std::string::npos) << last.message();
    EXPECT_EQ(s, one);
    EXPECT_FALSE(DeleteFrame(s, 5));

    GameSprite full = GameSprite::Blank("full", 8, 8, GameSprite::kMaxFrames);
    const GameSprite before = full;
    EXPECT_FALSE(DuplicateFrame(full, 3));
    EXPECT_FALSE(InsertBlankFrame(full, 3));
    EXPECT_EQ(full, before);
}

TEST(GameSpriteFrames, ResizeKeepsTheTopLeftAndShowsTheBackgroundInTheNew) {
    const GameSprite s = Random(16, 16, 3);
    const GameSprite big = Resized(s, 24, 20);
    ASSERT_TRUE(Check(big));
    EXPECT_EQ(big.name, s.name);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool old = x < 16 && y < 16;
            ASSERT_EQ(big.Ink(0, x, y), old && s.Ink(0, x, y));
            ASSERT_EQ(big.Clear(0, x, y), !old || s.Clear(0, x, y));
        }
    // Shrinking drops just the added column and lines, so the first sprite comes back whole.
    EXPECT_EQ(Resized(big, 16, 16), s);
}

TEST(GameSpriteFrames, AutoMaskOfAFrameEditedHere) {
    // A ring: its hole is inside the shape and stays hidden; outside, one
    // pixel around the ink is hidden too.
    GameSprite s = GameSprite::Blank("ring", 16, 16, 1);
    for (int y = 4; y <= 10; ++y)
        for (int x = 4; x <= 10; ++x)
            if (x == 4 || x == 10 || y == 4 || y == 10) SetBit(s.frames[0], 2, x, y, false, true);
    s.frames[0].mask = AutoMask(s, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The ring spans 4 to 10; one pixel more on each side makes 3 to 11, and the hole lies
            // within it.
            const bool hidden = x >= 3 && x <= 11 && y >= 3 && y <= 11;
            ASSERT_EQ(s.Clear(0, x, y), !hidden) << x << "," << y;
        }
}

TEST(GameSpriteFrames, FreeNames) {
    GameSpriteList list;
    EXPECT_EQ(FreeName(list, "hero"), "hero");
    list.sprites.push_back(GameSprite::Blank("hero", 8, 8));
    list.sprites.push_back(GameSprite::Blank("hero2", 8, 8));
    // The plain name and hero2 are both taken, so the count goes on to 3.
    EXPECT_EQ(FreeName(list, "hero"), "hero3");
}

}  // namespace
