/*
 * Checks how a ribbon set changes under edits and how its two kinds of picture, the large overview
 * and one small image per ribbon, follow those changes. Most tests pair a set with a picture that
 * listens to its notices, call an editing method, then compare sizes, indices and pixels with
 * values worked out independently. Fields written directly bypass the notices, so those tests call
 * Render or ElementChanged themselves where the picture has to catch up. The last test repeats the
 * comparison over a long pseudo-random run of edits, with the large picture held as a partial
 * band.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PixelChecks.h"
#include "model/Level.h"
#include "model/RibbonSet.h"
#include "view/RibbonsPicture.h"

namespace {

// A ribbon set on its own with its pictures, which follow its changes.
struct Drawn {
    RibbonSet set;
    // The picture takes references to the set and its notices, so it has to be declared after the
    // set: members are built in declaration order and destroyed in reverse.
    RibbonsPicture pic{set, {&set.notices, &set.spriteSet.notices}};
};

// Paper colour of attribute 0x38, the one RibbonsOfSizes gives every element; its ink is black.
constexpr TColor kGrey = MakeColor(192, 192, 192);

// Ribbons of the given sizes; element j of ribbon i shows sprite 10*i + j.
std::vector<Ribbon> RibbonsOfSizes(const std::vector<int>& sizes) {
    // The sprite number is cut to a byte, so large sets wrap: ribbon 119 starts at 10 * 119 =
    // 1190, stored as 166. An entry of 0 gives a ribbon with no elements.
    std::vector<Ribbon> out;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Ribbon r;
        for (int j = 0; j < sizes[i]; ++j) r.AppendSprite(std::uint8_t(10 * i + std::size_t(j)), 0x38);
        out.push_back(r);
    }
    return out;
}

// Goes through ReplaceRibbons rather than assigning the field, so a listening picture is redrawn
// as well.
void Load(RibbonSet& set, const std::vector<int>& sizes) { set.ReplaceRibbons(RibbonsOfSizes(sizes)); }

std::vector<std::size_t> Sizes(const RibbonSet& set) {
    std::vector<std::size_t> out;
    for (const Ribbon& r : set.ribbons) out.push_back(r.Size());
    return out;
}

}  // namespace

TEST(RibbonSetRender, EmptySetIsBackgroundWithFrameOnTheEmptyRow) {
    Drawn drawn;
    RibbonsPicture& pic = drawn.pic;
    // With no ribbons, only the 52-pixel margin remains in each direction. The empty row is then
    // row 0, which puts the frame in the top left corner.
    pic.Render();
    ASSERT_EQ(pic.bitmap.Width(), 52);
    ASSERT_EQ(pic.bitmap.Height(), 52);
    EXPECT_TRUE(
        PixelsAre(pic.bitmap, [](int x, int y) { return OnOutline(x, y, 0, 0, 28, 28) ? clYellow : clBtnShadow; }));
}

TEST(RibbonSetRender, CellsAreTheSpritesThreeTimesEnlargedInTheirColours) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    Sprite& s = set.spriteSet.sprites[7];
    // One ink bit in the top left corner and one in the bottom right, so a mirrored or flipped
    // cell would fail the comparison.
    s.rows = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    std::vector<Ribbon> ribbons(2);
    ribbons[0].AppendSprite(7, 0x38);
    ribbons[1].AppendSprite(9, 0x38);
    ribbons[1].AppendSprite(7, 0x4A);  // bright red on bright blue
    set.ReplaceRibbons(ribbons);
    // Index 2 is one past the last ribbon, the empty row, so the frame stands at y = 2 * 26 = 52
    // and covers no cell of the two ribbons. The field is written directly, hence the explicit
    // Render.
    set.currentRibbon = 2;
    pic.Render();
    ASSERT_EQ(pic.bitmap.Width(), 2 * 26 + 52);
    ASSERT_EQ(pic.bitmap.Height(), 2 * 26 + 52);
    // Recomputes each pixel from the ribbons. A cell is 26 pixels wide: a 2-pixel gap, then 8
    // sprite columns of 3 pixels. For x = 31 the column is 1 and the offset 5, so sx = (5 - 2) / 3
    // = 1 and the bit tested is 0x40. The check row > 1 has to precede the look-up of the row's
    // size, or the index would run past the two ribbons.
    auto expected = [&](int x, int y) -> TColor {
        if (OnOutline(x, y, 0, 52, 28, 80)) return clYellow;
        const int col = x / 26, row = y / 26;
        if (x % 26 < 2 || y % 26 < 2 || row > 1 || col >= int(set.ribbons[std::size_t(row)].Size())) return clBtnShadow;
        const RibSprite e = set.ribbons[std::size_t(row)].sprites[std::size_t(col)];
        const int sx = (x % 26 - 2) / 3, sy = (y % 26 - 2) / 3;
        const bool ink = set.spriteSet.sprites[e.spriteIndex].rows[std::size_t(sy)] & (0x80 >> sx);
        return ink ? attribute::InkColor(e.attribute) : attribute::PaperColor(e.attribute);
    };
    EXPECT_TRUE(PixelsAre(pic.bitmap, expected));
    // Three spot checks that do not depend on the lambda: the ink corner of sprite 7 in each of
    // its two colour pairs, then the paper one sprite column to the right.
    EXPECT_EQ(At(pic.bitmap, 26 + 2, 26 + 2), MakeColor(255, 0, 0));
    EXPECT_EQ(At(pic.bitmap, 2, 2), clBlack);
    EXPECT_EQ(At(pic.bitmap, 26 + 5, 26 + 2), MakeColor(0, 0, 255));
}

TEST(RibbonSetRender, ImageSizeAndFrameFollowTheCursor) {
    // Width is the longest ribbon times 26 plus 52, height the ribbon count times 26 plus 52, and
    // the frame starts at (cursor * 26, current * 26). For sizes {5, 1} that gives 182 by 104, and
    // ribbon 1 with cursor 1 has its frame at (26, 26).
    struct Case {
        const char* name;
        std::vector<int> sizes;
        std::uint32_t current, cursor;
        int width, height, frameX, frameY;
    } cases[] = {
        {"cursor behind three", {3}, 0, 3, 130, 78, 78, 0},   {"cursor on first", {3}, 0, 0, 130, 78, 0, 0},
        {"second ribbon", {5, 1}, 1, 1, 182, 104, 26, 26},    {"empty row", {5, 1}, 2, 0, 182, 104, 0, 52},
        {"only empty ribbons", {0, 0}, 1, 0, 52, 104, 0, 26}, {"stale index past the end", {2}, 7, 0, 104, 78, 0, 182},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
        Load(set, c.sizes);
        set.currentRibbon = c.current;
        // The empty row and a stale index have no ribbon to hold a cursor; their frame is expected
        // in column 0.
        if (c.current < set.Count()) set.ribbons[c.current].cursor = c.cursor;
        pic.Render();
        EXPECT_EQ(pic.bitmap.Width(), c.width);
        EXPECT_EQ(pic.bitmap.Height(), c.height);
        // A stale index puts the frame below the picture: index 7 gives y = 182 in a picture 78
        // high, so no yellow may appear at all.
        const bool frameInside = c.frameY + 28 <= c.height;
        if (frameInside) {
            EXPECT_TRUE(OutlineIs(pic.bitmap, c.frameX, c.frameY, c.frameX + 28, c.frameY + 28, clYellow));
        }
        // The outline of a 28-pixel square has 4 * 27 = 108 pixels, as each corner is shared by
        // two sides. An exact count also rules out a second frame or stray yellow.
        EXPECT_EQ(CountColor(pic.bitmap, clYellow), frameInside ? 4 * 27 : 0);
    }
}

TEST(RibbonSetRender, RibbonImageHas15PixelCellsWithOnePixelGaps) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    // A sprite that is all ink makes its cell one solid colour, so the cell's edges can be checked
    // exactly; the diagonal sprite checks the scaling.
    set.spriteSet.sprites[4].rows = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    set.spriteSet.sprites[5].rows = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    std::vector<Ribbon> ribbons(2);
    ribbons[0].AppendSprite(4, 0x47);  // all bright white ink
    ribbons[0].AppendSprite(4, 0x02);  // all red ink
    ribbons[0].AppendSprite(5, 0x38);
    set.ReplaceRibbons(ribbons);
    // The small images are read straight after ReplaceRibbons, without a Render call, so the
    // replacement itself must have drawn them. Three elements at a pitch of 16 give the width of
    // 48.
    const TBitmap& img = *pic.ribbonBitmaps[0];
    ASSERT_EQ(img.Width(), 48);
    ASSERT_EQ(img.Height(), 16);
    EXPECT_TRUE(RectIs(img, 0, 0, 15, 15, clWhite));
    EXPECT_TRUE(RectIs(img, 16, 0, 31, 15, MakeColor(192, 0, 0)));
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(RectIs(img, 16 * j + 15, 0, 16 * j + 16, 16, clBtnShadow));
    EXPECT_TRUE(RectIs(img, 0, 15, 48, 16, clBtnShadow));
    // The diagonal sprite keeps its corners and shows only its two colours.
    EXPECT_EQ(At(img, 32, 0), clBlack);
    // Pixel 14 of the cell maps to sprite pixel 14 * 8 / 15 = 7 in both directions, the last set
    // bit of the diagonal. The other two corners fall on paper.
    EXPECT_EQ(At(img, 46, 14), clBlack);
    EXPECT_EQ(At(img, 46, 0), kGrey);
    EXPECT_EQ(At(img, 32, 14), kGrey);
    for (int y = 0; y < 15; ++y)
        for (int x = 32; x < 47; ++x) EXPECT_TRUE(At(img, x, y) == clBlack || At(img, x, y) == kGrey);
    // An empty ribbon's image is 0 wide and 16 high.
    EXPECT_EQ(pic.ribbonBitmaps[1]->Width(), 0);
    EXPECT_EQ(pic.ribbonBitmaps[1]->Height(), 16);
}

// The sprite file's attributes: each sprite's last element, ribbon by ribbon;
// 0x38 for a sprite no ribbon shows.
TEST(RibbonSetRender, SpriteFileAttributesAreThoseOfEachSpritesLastElement) {
    Level level;
    // Sprite 3 occurs three times, twice in ribbon 0 and once in ribbon 1, with a different
    // attribute each time, so the result shows which occurrence wins.
    std::vector<Ribbon> ribbons(3);
    ribbons[0].AppendSprite(3, 0x47);
    ribbons[0].AppendSprite(3, 0x38);
    ribbons[0].AppendSprite(9, 0x02);
    ribbons[1].AppendSprite(3, 0x0F);
    ribbons[2].AppendSprite(5, 0x41);
    level.ribbonSet.ReplaceRibbons(ribbons);
    const std::string file = level.SaveSpritesToBytes();
    ASSERT_EQ(file.size(), SpriteSet::kFileSize);
    // A sprite's attribute is read at offset 2048 plus its number. The cast makes the char
    // unsigned before it is compared.
    const auto attributeOf = [&](int sprite) { return std::uint8_t(file[2048 + std::size_t(sprite)]); };
    EXPECT_EQ(attributeOf(3), 0x0F);
    EXPECT_EQ(attributeOf(9), 0x02);
    EXPECT_EQ(attributeOf(5), 0x41);
    EXPECT_EQ(attributeOf(7), 0x38);
    EXPECT_EQ(attributeOf(0), 0x38);
    // A ribbon deleted takes its colours with it.
    level.ribbonSet.currentRibbon = 1;
    // Without ribbon 1, the last element showing sprite 3 is the second one of ribbon 0, whose
    // attribute is 0x38.
    ASSERT_TRUE(level.DeleteCurrentRibbon().ok());
    EXPECT_EQ(std::uint8_t(level.SaveSpritesToBytes()[2048 + 3]), 0x38);
}

TEST(RibbonSet, SelectAtMovesTheCurrentRibbonAndItsCursor) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    // SelectAt divides picture coordinates by the pitch of 26. The row is clamped to the empty row
    // and the column to the ribbon's size, so a cursor may stand just behind the last element.
    // Each ribbon keeps its own cursor while another one is current.
    Load(set, {5, 1});
    set.ribbons[0].cursor = 4;
    set.SelectAt(60, 30);  // column 2 clamped to the size 1
    EXPECT_EQ(set.currentRibbon, 1u);
    EXPECT_EQ(set.ribbons[1].cursor, 1u);
    EXPECT_EQ(set.ribbons[0].cursor, 4u);
    set.SelectAt(0, 100);  // below the ribbons: the empty row
    EXPECT_EQ(set.currentRibbon, 2u);
    EXPECT_EQ(set.ribbons[0].cursor, 4u);
    EXPECT_EQ(set.ribbons[1].cursor, 1u);
    set.SelectAt(51, 25);  // column 1 of ribbon 0
    EXPECT_EQ(set.currentRibbon, 0u);
    EXPECT_EQ(set.ribbons[0].cursor, 1u);
    // No Render call precedes this: SelectAt alone has to move the frame in the picture.
    EXPECT_TRUE(OutlineIs(pic.bitmap, 26, 0, 54, 28, clYellow));
}

TEST(RibbonSet, AddRibbonInsertsBeforeTheCurrentOne) {
    // The current index moves on with the ribbon it named, so the new ribbon ends up at
    // currentAfter - 1. A stale index is first brought back to the count: 9 with two ribbons
    // inserts at 2 and leaves 3.
    struct Case {
        const char* name;
        std::vector<int> sizes;
        std::uint32_t current;
        std::vector<std::size_t> after;
        std::uint32_t currentAfter;
    } cases[] = {
        {"empty set", {}, 0, {0}, 1},
        {"before the first", {2, 3}, 0, {0, 2, 3}, 1},
        {"before the second", {2, 3}, 1, {2, 0, 3}, 2},
        {"on the empty row", {2, 3}, 2, {2, 3, 0}, 3},
        {"stale index appends", {2, 3}, 9, {2, 3, 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
        Load(set, c.sizes);
        // Addresses serve as identities here: an image that was redrawn into a new bitmap instead
        // of moved along with its ribbon would show a different pointer.
        std::vector<const TBitmap*> images;
        for (auto& b : pic.ribbonBitmaps) images.push_back(b.get());
        set.currentRibbon = c.current;
        ASSERT_TRUE(set.AddRibbon().ok());
        EXPECT_EQ(Sizes(set), c.after);
        EXPECT_EQ(set.currentRibbon, c.currentAfter);
        ASSERT_EQ(pic.ribbonBitmaps.size(), set.ribbons.size());
        // The old images stay with their ribbons; the new one has none until
        // the level shows it.
        const std::size_t at = c.currentAfter - 1;
        EXPECT_FALSE(pic.ribbonBitmaps[at]);
        // i walks the new list and k the old one; k stands still at the inserted slot, so the
        // images on either side are matched in their former order.
        for (std::size_t i = 0, k = 0; i < pic.ribbonBitmaps.size(); ++i) {
            if (i != at) {
                EXPECT_EQ(pic.ribbonBitmaps[i].get(), images[k++]);
            }
        }
        EXPECT_EQ(pic.bitmap.Height(), int(set.Count()) * 26 + 52);
    }
}

TEST(RibbonSet, DeleteRibbonRemovesTheCurrentOne) {
    // The index stays put, so it names the following ribbon after a deletion, unless the last one
    // was removed: then it steps back to the new last, or stays 0 when none is left. Outside the
    // ribbons nothing happens and the index is kept, even a stale one.
    struct Case {
        const char* name;
        std::vector<int> sizes;
        std::uint32_t current;
        std::vector<std::size_t> after;
        std::uint32_t currentAfter;
    } cases[] = {
        {"last of three", {1, 2, 3}, 2, {1, 2}, 1},
        {"first of three", {1, 2, 3}, 0, {2, 3}, 0},
        {"the only one", {4}, 0, {}, 0},
        {"no ribbons", {}, 0, {}, 0},
        {"empty row changes nothing", {1, 2}, 2, {1, 2}, 2},
        {"stale index changes nothing", {1, 2}, 5, {1, 2}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
        Load(set, c.sizes);
        set.currentRibbon = c.current;
        // The index was set by hand, so the picture is brought up to date before it is copied;
        // otherwise a frame in the old place could look like a change made by DeleteRibbon.
        pic.Render();
        TBitmap before(pic.bitmap.Width(), pic.bitmap.Height());
        before.Canvas().Draw(0, 0, pic.bitmap);
        std::vector<const TBitmap*> images;
        for (auto& b : pic.ribbonBitmaps) images.push_back(b.get());
        set.DeleteRibbon();
        EXPECT_EQ(Sizes(set), c.after);
        EXPECT_EQ(set.currentRibbon, c.currentAfter);
        ASSERT_EQ(pic.ribbonBitmaps.size(), set.ribbons.size());
        if (c.after.size() == c.sizes.size()) {
            EXPECT_TRUE(pic.bitmap.SamePixels(before));
        } else {
            // Images before the deleted slot keep their position and later ones move down by one:
            // deleting ribbon 0 of three leaves the old images 1 and 2.
            for (std::size_t i = 0; i < pic.ribbonBitmaps.size(); ++i)
                EXPECT_EQ(pic.ribbonBitmaps[i].get(), images[i < c.current ? i : i + 1]);
        }
    }
}

TEST(RibbonSet, AddSpritePutsTheSelectedSpriteAtTheCursor) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    set.spriteSet.selected = 7;
    ASSERT_TRUE(set.AddSprite().ok());  // empty set: a ribbon is made first
    ASSERT_EQ(set.Count(), 1u);
    EXPECT_EQ(set.ribbons[0].sprites, (std::vector<RibSprite>{{7, 0x38}}));
    EXPECT_EQ(set.ribbons[0].cursor, 1u);
    EXPECT_EQ(set.currentRibbon, 0u);
    EXPECT_FALSE(pic.ribbonBitmaps[0]);  // drawn when the level shows the ribbon
    EXPECT_EQ(pic.bitmap.Width(), 78);

    // With the cursor at 0 the new sprite goes in front of the existing one and the cursor moves
    // behind it, so repeated calls build a ribbon from left to right.
    set.ribbons[0].cursor = 0;
    set.spriteSet.selected = 200;
    ASSERT_TRUE(set.AddSprite().ok());
    EXPECT_EQ(set.ribbons[0].sprites, (std::vector<RibSprite>{{200, 0x38}, {7, 0x38}}));
    EXPECT_EQ(set.ribbons[0].cursor, 1u);
}

TEST(RibbonSet, AddRibbonThenAddSpriteMakesASecondRibbon) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    ASSERT_TRUE(set.AddRibbon().ok());
    // Inserting into an empty set leaves the index on the empty row, not on the new ribbon.
    // AddSprite therefore makes a second ribbon and the first stays empty.
    EXPECT_EQ(set.currentRibbon, 1u);
    set.spriteSet.selected = 3;
    ASSERT_TRUE(set.AddSprite().ok());
    EXPECT_EQ(Sizes(set), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(set.currentRibbon, 1u);
    EXPECT_EQ(set.ribbons[1].cursor, 1u);
}

TEST(RibbonSet, DeleteSpriteRemovesAtTheCursorAndRedraws) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    Load(set, {3, 2});
    set.currentRibbon = 0;
    // Cursor 3 stands behind the last of three elements. DeleteSprite then removes that last
    // element and steps the cursor back to 2.
    set.ribbons[0].cursor = 3;
    set.DeleteSprite();
    EXPECT_EQ(Sizes(set), (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(set.ribbons[0].cursor, 2u);
    EXPECT_EQ(pic.ribbonBitmaps[0]->Width(), 32);
    EXPECT_EQ(pic.bitmap.Width(), 104);

    set.currentRibbon = 2;  // the empty row: nothing to remove
    set.DeleteSprite();
    EXPECT_EQ(Sizes(set), (std::vector<std::size_t>{2, 2}));
    set.currentRibbon = 0;
    // Emptied by hand, so the cursor is reset with it to stay within the ribbon's size.
    set.ribbons[0].sprites.clear();
    set.ribbons[0].cursor = 0;
    set.DeleteSprite();  // an empty ribbon stays as it is
    EXPECT_EQ(Sizes(set), (std::vector<std::size_t>{0, 2}));
}

TEST(RibbonSet, ReplaceRibbonsRendersEveryPictureAndKeepsTheSelection) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    Load(set, {1});
    // In the one-ribbon set index 1 is the empty row; after the replacement the same index names
    // the second ribbon. The selection is kept as a number, not as a ribbon.
    set.currentRibbon = 1;
    set.ReplaceRibbons(RibbonsOfSizes({2, 0, 4}));
    EXPECT_EQ(set.currentRibbon, 1u);
    ASSERT_EQ(pic.ribbonBitmaps.size(), 3u);
    EXPECT_EQ(pic.ribbonBitmaps[0]->Width(), 32);
    EXPECT_EQ(pic.ribbonBitmaps[2]->Width(), 64);
    EXPECT_EQ(pic.ribbonBitmaps[2]->Height(), 16);
    EXPECT_EQ(pic.bitmap.Width(), 4 * 26 + 52);
    EXPECT_EQ(pic.bitmap.Height(), 3 * 26 + 52);
    EXPECT_TRUE(OutlineIs(pic.bitmap, 0, 26, 28, 54, clYellow));
}

// A load that runs out of memory while drawing leaves the ribbons and every
// picture as they were; a reload of the same sizes draws into the pictures'
// own memory.
TEST(RibbonSet, ReplaceRibbonsIsAllOrNothingAndReusesThePictures) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    std::vector<Ribbon> old = RibbonsOfSizes({3, 1, 0});
    old[0].sprites[1].attribute = 0x4A;
    old[1].sprites[0].attribute = 0x07;
    // Sprite 10 is the one element of ribbon 1, so this pattern and the two attributes above give
    // the saved pictures content that a partial redraw would disturb.
    set.spriteSet.sprites[10].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    set.ReplaceRibbons(old);

    // Ribbons and pixels are saved by value, because pointers into the set or its pictures would
    // follow any change and prove nothing.
    const std::vector<Ribbon> ribbons = set.ribbons;
    std::vector<PixelVector> small;
    for (const auto& b : pic.ribbonBitmaps) small.push_back(b->Pixels());
    const PixelVector big = pic.bitmap.Pixels();

    // One replacement has more ribbons than the present set and one has fewer, so the rollback is
    // tried both when the picture list would grow and when it would shrink.
    for (const std::vector<int>& sizes : {std::vector<int>{2, 5, 1, 4}, std::vector<int>{3}}) {
        std::vector<Ribbon> next = RibbonsOfSizes(sizes);
        next[0].sprites[0].attribute = 0x16;
        // The second argument is a callable that throws. The exception has to reach the caller,
        // with the old ribbons and pictures still in place.
        EXPECT_THROW(set.ReplaceRibbons(next, [] { throw std::bad_alloc(); }), std::bad_alloc);
        ASSERT_EQ(set.ribbons.size(), ribbons.size());
        for (std::size_t i = 0; i < ribbons.size(); ++i) EXPECT_EQ(set.ribbons[i].sprites, ribbons[i].sprites) << i;
        ASSERT_EQ(pic.ribbonBitmaps.size(), small.size());
        for (std::size_t i = 0; i < small.size(); ++i) EXPECT_TRUE(pic.ribbonBitmaps[i]->Pixels() == small[i]) << i;
        EXPECT_TRUE(pic.bitmap.Pixels() == big);
    }

    // An unchanged buffer address shows that no new memory was taken. The sizes have to equal the
    // current ones for this, since another width needs a different amount of pixels.
    const TColor* memory = pic.ribbonBitmaps[0]->Pixels().data();
    set.ReplaceRibbons(RibbonsOfSizes({3, 1, 0}));
    EXPECT_EQ(pic.ribbonBitmaps[0]->Pixels().data(), memory);
}

TEST(RibbonSet, RefusesToGrowPastTheLargestCount) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    // Resizing the vector directly reaches the limit without any notice, so nothing is drawn for
    // all these ribbons.
    set.ribbons.resize(RibbonSet::kMaxRibbons);
    set.currentRibbon = 3;
    const Status add = set.AddRibbon();
    EXPECT_FALSE(add.ok());
    EXPECT_NE(add.message().find("65535"), std::string::npos);
    // On the empty row AddSprite would first have to make a ribbon, so it meets the same limit as
    // AddRibbon. Both refusals must leave the count and the index alone.
    set.currentRibbon = std::uint32_t(set.Count());
    const Status sprite = set.AddSprite();
    EXPECT_FALSE(sprite.ok());
    EXPECT_FALSE(sprite.message().empty());
    EXPECT_EQ(set.Count(), RibbonSet::kMaxRibbons);
    EXPECT_EQ(set.currentRibbon, set.Count());
    EXPECT_EQ(pic.bitmap.Width(), 52);  // nothing drawn since the empty set
}

// Every byte value on every sprite line, through both pictures: each column
// of a cell must show its own bit of the row, whichever way the lines are drawn.
TEST(RibbonSetRender, EveryRowValueShowsItsBitsInBothPictures) {
    Drawn drawn;
    RibbonSet& set = drawn.set;
    RibbonsPicture& pic = drawn.pic;
    std::vector<Ribbon> ribbons(1);
    for (int i = 0; i < 256; ++i) {
        for (int k = 0; k < 8; ++k) set.spriteSet.sprites[std::size_t(i)].rows[std::size_t(k)] = std::uint8_t(i + k * 37);
        ribbons[0].AppendSprite(std::uint8_t(i), std::uint8_t(i % 2 ? 0x4A : 0x38));
    }
    set.ReplaceRibbons(ribbons);
    const auto colour = [&](int element, int spriteRow, int bit) {
        const RibSprite e = set.ribbons[0].sprites[std::size_t(element)];
        const bool ink = set.spriteSet.sprites[e.spriteIndex].rows[std::size_t(spriteRow)] & (0x80 >> bit);
        return ink ? attribute::InkColor(e.attribute) : attribute::PaperColor(e.attribute);
    };
    const TBitmap& small = *pic.ribbonBitmaps[0];
    EXPECT_TRUE(PixelsAre(small, [&](int x, int y) {
        if (x % 16 == 15 || y == 15) return clBtnShadow;
        // Eight sprite pixels are spread over 15, so x * 8 / 15 gives sprite columns 0 to 6 two
        // pixels each and column 7 only pixel 14. The rows divide the same way.
        return colour(x / 16, y * 8 / 15, (x % 16) * 8 / 15);
    }));
    EXPECT_TRUE(PixelsAre(pic.bitmap, [&](int x, int y) {
        if (OnOutline(x, y, 0, 0, 28, 28)) return clYellow;
        // The frame is tested first because it lies in the gaps around the cell. The limits on x
        // and y then keep colour() from being asked for an element behind the ribbon's end.
        if (x % 26 < 2 || y % 26 < 2 || y >= 26 || x >= 256 * 26) return clBtnShadow;
        return colour(x / 26, (y - 2) / 3, (x % 26 - 2) / 3);
    }));
}

// A picture held as a band: after every edit, scroll and cursor move the
// band's lines are those of a fresh render of the whole picture, and the band
// holds the lines the window shows.
TEST(RibbonSetRender, ABandShowsTheLinesOfTheWholePicture) {
    std::vector<int> sizes(120);
    // Sizes run from 0 to 12 in mixed order, so empty ribbons occur and the longest ribbon, which
    // sets the picture's width, is not at one end.
    for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = int(i * 7 % 13);
    auto drawn = std::make_unique<Drawn>();
    RibbonSet* set = &drawn->set;
    RibbonsPicture* pic = &drawn->pic;
    pic->wholePictureBytes = 0;  // every picture is banded
    Load(*set, sizes);
    pic->UseBands(true);
    long long shown = 0;
    pic->ShowLines(0, 300);
    // ASSERT macros in here leave only the lambda, which is why the loop below asks HasFailure
    // after each call.
    const auto check = [&](int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        RibbonSet freshSet;
        // The cursors travel with the ribbons. Sprite rows need no copying, because this test
        // never changes them and both sets keep their initial ones.
        freshSet.ribbons = set->ribbons;
        freshSet.currentRibbon = set->currentRibbon;
        const RibbonsPicture fresh(freshSet);
        const TBitmap& band = pic->bitmap;
        ASSERT_EQ(band.Width(), fresh.bitmap.Width());
        const long long top = pic->BandTop();
        ASSERT_LE(top + band.Height(), fresh.bitmap.Height());
        EXPECT_LE(top, std::min<long long>(shown, fresh.bitmap.Height() - 300));
        EXPECT_GE(top + band.Height(), std::min<long long>(shown + 300, fresh.bitmap.Height()));
        // Three windows of 300 lines: this bound keeps the band from quietly growing into the
        // whole picture.
        EXPECT_LE(band.Height(), 900);
        for (int y = 0; y < band.Height(); ++y)
            ASSERT_EQ(0, std::memcmp(band.ScanLine(y), fresh.bitmap.ScanLine(int(top + y)),
                                     std::size_t(band.Width()) * sizeof(TColor)))
                << "line " << top + y;
    };
    // A fixed seed repeats the same steps on every run, so a failing step number can be
    // reproduced. Unsigned arithmetic wraps by definition, and the shift drops the low bits, which
    // repeat quickly in this kind of generator. n is a divisor and must not be 0.
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 300; ++step) {
        switch (next(7)) {
        case 0:
            shown = next(unsigned(set->Count()) * RibbonSet::kPitch);
            pic->ShowLines(shown, shown + 300);
            break;
        // The click is given in picture coordinates, so the window's first line is added to land
        // in the part being shown.
        case 1: set->SelectAt(next(400), std::uint32_t(shown + next(300))); break;
        case 2:
            set->spriteSet.selected = std::int32_t(next(256));
            ASSERT_TRUE(set->AddSprite().ok());
            break;
        case 3: set->DeleteSprite(); break;
        case 4: ASSERT_TRUE(set->AddRibbon().ok()); break;
        case 5: set->DeleteRibbon(); break;
        default:
            if (set->HasCurrentRibbon() && set->ribbons[set->currentRibbon].Size() > 0) {
                set->ribbons[set->currentRibbon].sprites[0].attribute = std::uint8_t(next(256));
                // The attribute was written directly into the ribbon, so the change has to be
                // announced here or the band would keep the old colours.
                set->ElementChanged(set->currentRibbon, 0);
            }
        }
        check(step);
        if (HasFailure()) return;
    }
}
