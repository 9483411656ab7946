/*
 * Exercises a set of blocks, a block being a list of ribbon indices, together with the picture
 * drawn of the current block. Tests put blocks into the fixture directly, make an edit through the
 * set, then check both the entries and the pixels of the bitmap, which follows the edit through
 * the notices it was given. Direct changes to the data do not redraw by themselves, so a test that
 * compares pictures first selects a block. The current block, row and ribbon are plain indices
 * that may lie past the end, and much of what is checked here is what the edits do then. Edits
 * that would produce an unusable entry return a failed Status and must leave data and picture as
 * they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PixelChecks.h"
#include "model/Block.h"
#include "model/RibbonSet.h"
#include "view/BlockPicture.h"

namespace {

using Entries = std::vector<std::uint16_t>;

// A block set over a ribbon set whose ribbon i has sizes[i] elements.
struct Blocks {
    RibbonSet ribbons;
    BlockSet set;
    // Declared last because its initializer takes references to the two members above, and so that
    // it is destroyed before them.
    BlockPicture picture{set, ribbons, {&set.notices, &ribbons.notices, &ribbons.spriteSet.notices}};

    explicit Blocks(const std::vector<int>& sizes = {3, 5, 0, 1}) {
        std::vector<Ribbon> rs;
        for (int n : sizes) {
            Ribbon r;
            // Element j shows sprite j, so an element drawn in the wrong place can be told apart
            // once the sprites differ.
            for (int j = 0; j < n; ++j) r.AppendSprite(std::uint8_t(j), 0x38);
            rs.push_back(r);
        }
        ribbons.ReplaceRibbons(rs);
        // This points into the same object: a copied Blocks would have its set still looking at
        // the original's ribbons.
        set.ribbonSet = &ribbons;
    }
    // Appends behind the set's back: currentBlock is untouched and no redraw is asked for. The
    // returned reference is good only until the next call, since push_back may move the blocks.
    Block& Named(const std::string& name, Entries entries = {}) {
        set.blocks.push_back(Block{std::move(entries), name, 0});
        return set.blocks.back();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Block& b : set.blocks) out.push_back(b.name);
        return out;
    }
    // Copies the pixels, because the picture's own bitmap is redrawn in place and a reference to
    // it would always equal itself.
    std::unique_ptr<TBitmap> Snapshot() const {
        auto copy = std::make_unique<TBitmap>(picture.bitmap.Width(), picture.bitmap.Height());
        copy->Canvas().Draw(0, 0, picture.bitmap);
        return copy;
    }
};

}  // namespace

TEST(BlockSet, AddBlockToANewSetRendersAnEmptyPicture) {
    Blocks b;
    b.set.AddBlock();
    ASSERT_EQ(b.set.blocks.size(), 1u);
    EXPECT_EQ(b.set.blocks[0], Block{});
    EXPECT_EQ(b.set.currentBlock, 0u);
    ASSERT_EQ(b.picture.bitmap.Width(), 52);
    ASSERT_EQ(b.picture.bitmap.Height(), 52);
    EXPECT_TRUE(RectIs(b.picture.bitmap, 0, 0, 52, 52, clBtnShadow));
}

// Adding inserts at min(currentBlock, count) and deleting removes min(currentBlock, count - 1).
// The index itself stays put: with three blocks and currentBlock 9, the new block lands at 3 and
// currentBlock is still 9.
TEST(BlockSet, AddAndDeleteBlockAtTheCurrentIndex) {
    struct Case {
        const char* name;
        bool add;
        std::uint32_t current;
        std::vector<std::string> after;
    } cases[] = {
        {"add in the middle", true, 1, {"A", "", "B", "C"}},
        {"add at the end", true, 3, {"A", "B", "C", ""}},
        {"add past the end appends", true, 9, {"A", "B", "C", ""}},
        {"delete in the middle", false, 1, {"A", "C"}},
        {"delete the last", false, 2, {"A", "B"}},
        {"delete past the end takes the last", false, 7, {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks b;
        b.Named("A", {0});
        b.Named("B", {1});
        b.Named("C", {2});
        b.set.currentBlock = c.current;
        if (c.add)
            b.set.AddBlock();
        else
            b.set.DeleteBlock();
        EXPECT_EQ(b.Names(), c.after);
        EXPECT_EQ(b.set.currentBlock, c.current);
    }
}

// A picture of a block that no longer exists would show the user what the
// document does not hold.
TEST(BlockSet, DeletingTheOnlyBlockEmptiesThePicture) {
    Blocks b;
    b.Named("A", {0, 1});
    // Gives the picture a size first; otherwise the zero size checked below would prove nothing.
    b.set.SelectBlock(0);
    b.set.DeleteBlock();
    EXPECT_TRUE(b.set.blocks.empty());
    EXPECT_EQ(b.picture.bitmap.Width(), 0);
    EXPECT_EQ(b.picture.bitmap.Height(), 0);
    b.set.DeleteBlock();  // nothing left: nothing happens
    EXPECT_EQ(b.picture.bitmap.Width(), 0);
}

TEST(BlockSet, WithoutACurrentBlockNothingIsEditedOrDrawn) {
    Blocks b;
    b.Named("A", {0});
    b.Named("B", {1});
    b.set.currentBlock = 1;
    b.set.DeleteBlock();  // currentBlock 1 now names no block
    ASSERT_FALSE(b.set.HasCurrentBlock());
    const auto before = b.Snapshot();
    // Names a real ribbon, so the missing block is the only reason for AddRibbon to do nothing.
    // That counts as success, not as a refusal.
    b.ribbons.currentRibbon = 0;
    EXPECT_TRUE(b.set.AddRibbon().ok());
    b.set.SelectRowAt(0);
    b.set.DeleteRibbon();
    b.picture.Render();
    EXPECT_EQ(b.set.blocks[0].ribbons, Entries{0});
    EXPECT_EQ(b.set.blocks[0].currentRow, 0u);
    EXPECT_TRUE(b.picture.bitmap.SamePixels(*before));
    b.set.SelectBlock(5);  // clamps to the number of blocks
    EXPECT_EQ(b.set.currentBlock, 1u);
    b.set.SelectBlock(0);
    EXPECT_EQ(b.set.currentBlock, 0u);
    EXPECT_EQ(b.picture.bitmap.Height(), 26 + 52);
}

TEST(BlockSet, PictureSizeAndCells) {
    Blocks b;  // ribbon sizes 3, 5, 0, 1
    b.ribbons.spriteSet.sprites[1].rows = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    b.ribbons.ribbons[0].sprites[1].attribute = 0x4A;
    b.Named("A", {0, 1, 2});
    b.set.SelectBlock(0);
    // The widest ribbon listed has 5 elements and there are 3 entries: 5 * 26 + 52 = 182 and 3 *
    // 26 + 52 = 130.
    ASSERT_EQ(b.picture.bitmap.Width(), 182);
    ASSERT_EQ(b.picture.bitmap.Height(), 130);
    const Block& blk = b.set.blocks[0];
    auto expected = [&](int x, int y) -> TColor {
        // Tested before the cells because the frame runs through the 2-pixel gaps and would
        // otherwise be expected in the background colour.
        if (OnOutline(x, y, 0, 0, 3 * 26 + 2, 28)) return clYellow;  // frame round row 0
        const int col = x / 26, row = y / 26;
        if (x % 26 < 2 || y % 26 < 2 || row >= int(blk.ribbons.size())) return clBtnShadow;
        const Ribbon& r = b.ribbons.ribbons[blk.ribbons[std::size_t(row)]];
        if (col >= int(r.Size())) return clBtnShadow;
        const RibSprite e = r.sprites[std::size_t(col)];
        // A cell is 26 pixels: a 2-pixel gap, then 8 sprite pixels drawn 3 wide. For x = 31, 31 %
        // 26 = 5 and (5 - 2) / 3 = 1, the second sprite pixel, whose bit is 0x80 >> 1.
        const int sx = (x % 26 - 2) / 3, sy = (y % 26 - 2) / 3;
        const bool ink = b.ribbons.spriteSet.sprites[e.spriteIndex].rows[std::size_t(sy)] & (0x80 >> sx);
        return ink ? attribute::InkColor(e.attribute) : attribute::PaperColor(e.attribute);
    };
    EXPECT_TRUE(PixelsAre(b.picture.bitmap, expected));
    // The function above takes its colours from attribute, so one literal colour guards against an
    // error there. Pixel (28, 2) is the first of row 0, column 1, which is ink in sprite 1.
    EXPECT_EQ(At(b.picture.bitmap, 28, 2), MakeColor(255, 0, 0));
}

TEST(BlockSet, FrameFollowsTheCurrentRow) {
    // The row is y / 26, held to the number of entries. The frame is 26 pixels per element plus 2
    // wide; at the append position it is one cell wide, 28.
    struct Case {
        const char* name;
        Entries entries;
        std::uint32_t y;
        std::uint32_t row;
        int frameRight;  // exclusive
    } cases[] = {
        {"y 51 is row 1", {0, 1, 3}, 51, 1, 5 * 26 + 2},
        {"y 52 is row 2", {0, 1, 3}, 52, 2, 26 + 2},
        {"y 0", {0, 1, 3}, 0, 0, 3 * 26 + 2},
        {"below the rows: append position", {0, 1}, 500, 2, 28},
        {"empty ribbon: 2-pixel frame", {2, 0}, 10, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks b;
        b.Named("A", c.entries);
        b.set.SelectRowAt(c.y);
        EXPECT_EQ(b.set.blocks[0].currentRow, c.row);
        const int top = int(c.row) * 26;
        EXPECT_TRUE(OutlineIs(b.picture.bitmap, 0, top, c.frameRight, top + 28, clYellow));
        // A one-pixel outline w wide and 28 high has 2 * (w + 26) pixels, corners counted once:
        // 212 for w = 80. An exact count also shows that no earlier frame was left behind.
        EXPECT_EQ(CountColor(b.picture.bitmap, clYellow), c.frameRight == 2 ? 2 * 28 : 2 * (c.frameRight + 26));
    }
}

TEST(BlockSet, EmptyBlockHasNoFrame) {
    Blocks b;
    b.Named("A");
    // 40 / 26 is 1, but with no entries the row is held to 0. Unlike the append position of a
    // filled block, this one gets no frame.
    b.set.SelectRowAt(40);
    EXPECT_EQ(b.set.blocks[0].currentRow, 0u);
    EXPECT_EQ(CountColor(b.picture.bitmap, clYellow), 0);
}

TEST(BlockSet, AddRibbonInsertsTheCurrentRibbonAtTheCurrentRow) {
    Blocks b;
    b.Named("A", {0});
    b.set.blocks[0].currentRow = 1;  // append position
    b.ribbons.currentRibbon = 1;
    EXPECT_TRUE(b.set.AddRibbon().ok());
    b.ribbons.currentRibbon = 3;
    EXPECT_TRUE(b.set.AddRibbon().ok());
    EXPECT_EQ(b.set.blocks[0].ribbons, (Entries{0, 3, 1}));  // the second goes above the first
    EXPECT_EQ(b.set.blocks[0].currentRow, 1u);
    b.set.blocks[0].currentRow = 40;  // beyond the entries: appends
    EXPECT_TRUE(b.set.AddRibbon().ok());
    EXPECT_EQ(b.set.blocks[0].ribbons, (Entries{0, 3, 1, 3}));
}

TEST(BlockSet, AddRibbonWithoutACurrentRibbonChangesNothing) {
    // The valid indices are 0 to 3, so 4 is the first that names no ribbon.
    for (std::uint32_t current : {4u, 5u, 1000u}) {
        Blocks b;  // four ribbons
        b.Named("A", {0});
        b.set.SelectBlock(0);
        const auto before = b.Snapshot();
        b.ribbons.currentRibbon = current;
        EXPECT_TRUE(b.set.AddRibbon().ok());
        EXPECT_EQ(b.set.blocks[0].ribbons, Entries{0});
        EXPECT_TRUE(b.picture.bitmap.SamePixels(*before));
    }
    // With no ribbons at all, even index 0 names none.
    Blocks empty(std::vector<int>{});
    empty.Named("A");
    EXPECT_TRUE(empty.set.AddRibbon().ok());
    EXPECT_TRUE(empty.set.blocks[0].ribbons.empty());
}

TEST(BlockSet, DeleteRibbonRemovesTheEntryAtTheCurrentRow) {
    // A row at or past the end deletes nothing, unlike DeleteBlock, which falls back to the last
    // block. The row does not move, so deleting the last entry leaves it on the append position.
    struct Case {
        const char* name;
        Entries entries;
        std::uint32_t row;
        Entries after;
    } cases[] = {
        {"middle", {0, 1, 3}, 1, {0, 3}}, {"last", {0, 1, 3}, 2, {0, 1}}, {"append position", {0, 1, 3}, 3, {0, 1, 3}},
        {"beyond", {0, 1}, 9, {0, 1}},    {"empty block", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks b;
        b.Named("A", c.entries);
        b.set.blocks[0].currentRow = c.row;
        b.set.DeleteRibbon();
        EXPECT_EQ(b.set.blocks[0].ribbons, c.after);
        EXPECT_EQ(b.set.blocks[0].currentRow, c.row);
    }
    Blocks b;
    b.Named("A", {0, 1, 3});
    b.set.blocks[0].currentRow = 2;
    b.set.DeleteRibbon();
    EXPECT_EQ(b.picture.bitmap.Height(), 2 * 26 + 52);  // rendered; frame now on the append position
    EXPECT_TRUE(OutlineIs(b.picture.bitmap, 0, 52, 28, 80, clYellow));
}

TEST(BlockSet, RenumbersEntriesAfterRibbonsAreInsertedOrDeleted) {
    // Inserting at k raises entries of k or more by one; deleting k drops the entries equal to k
    // and lowers the greater ones. So deleting 0 turns {0, 0, 4, 0} into {3}. A negative index
    // changes nothing.
    struct Case {
        const char* name;
        bool insert;
        std::int32_t index;
        Entries before, after;
    } cases[] = {
        {"insert at 2", true, 2, {0, 2, 5}, {0, 3, 6}},
        {"insert at 0", true, 0, {0, 0, 1}, {1, 1, 2}},
        {"insert past all", true, 9, {0, 2, 5}, {0, 2, 5}},
        {"insert at a negative index", true, -1, {0, 2}, {0, 2}},
        {"delete 2", false, 2, {1, 2, 3, 2}, {1, 2}},
        {"delete 0", false, 0, {0, 0, 4, 0}, {3}},
        {"delete unused", false, 7, {1, 2}, {1, 2}},
        {"delete a negative index", false, -1, {0, 1}, {0, 1}},
        {"insert next to 65534", true, 3, {65534, 3}, {65535, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks b;
        b.Named("A", c.before).currentRow = 3;
        b.Named("B", c.before);
        if (c.insert)
            EXPECT_TRUE(b.set.RibbonInserted(c.index).ok());
        else
            b.set.RibbonDeleted(c.index);
        EXPECT_EQ(b.set.blocks[0].ribbons, c.after);
        EXPECT_EQ(b.set.blocks[1].ribbons, c.after);
        EXPECT_EQ(b.set.blocks[0].currentRow, 3u);  // rows are never pulled back
    }
}

TEST(BlockSet, InsertionThatWouldPushAnEntryPast65535IsRefusedWhole) {
    Blocks b;
    // Entry 4 could move to 5 without harm, so finding it unchanged shows that the other block's
    // refusal stops the edit for both.
    b.Named("A", {0, 4});
    b.Named("\xC1\xEB\xEE\xEA", {1, 65535});  // "Блок" in Windows-1251
    b.set.SelectBlock(0);
    const auto before = b.Snapshot();
    const Status st = b.set.RibbonInserted(2);
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find("65535"), std::string::npos);
    // The name is stored as Windows-1251 bytes, but the message must hold it converted, or this
    // literal would not be found.
    EXPECT_NE(st.message().find("Блок"), std::string::npos);
    EXPECT_EQ(b.set.blocks[0].ribbons, (Entries{0, 4}));
    EXPECT_EQ(b.set.blocks[1].ribbons, (Entries{1, 65535}));
    EXPECT_TRUE(b.picture.bitmap.SamePixels(*before));
    EXPECT_FALSE(b.set.CanInsertRibbon(65535).ok());
    EXPECT_TRUE(b.set.CanInsertRibbon(65536).ok());  // nothing at or above it
}

// The set file ends a block's entries with 256: no edit may make that entry.
TEST(BlockSet, EditsThatWouldMakeEntry256AreRefusedWhole) {
    // Three ways lead to 256: an insertion raises 255, a deletion lowers 257, or ribbon 256 is
    // added itself. Deleting 257 removes that entry instead of lowering it, and 258 only drops to
    // 257, so both are allowed.
    struct Case {
        const char* name;
        Entries entries;
        std::function<Status(Blocks&)> edit;
        const char* reason;  // a word of the message; nullptr when allowed
    } cases[] = {
        {"insert before 255", {3, 255}, [](Blocks& b) { return b.set.CanInsertRibbon(255); }, "255"},
        {"insert at 0 below 255", {255}, [](Blocks& b) { return b.set.RibbonInserted(0); }, "256"},
        {"insert above 255", {255}, [](Blocks& b) { return b.set.CanInsertRibbon(256); }, nullptr},
        {"delete 0 under 257", {257, 1}, [](Blocks& b) { return b.set.CanDeleteRibbon(0); }, "257"},
        {"delete 256 under 257", {257}, [](Blocks& b) { return b.set.CanDeleteRibbon(256); }, "257"},
        {"delete 257 itself", {257}, [](Blocks& b) { return b.set.CanDeleteRibbon(257); }, nullptr},
        {"delete under 258", {258}, [](Blocks& b) { return b.set.CanDeleteRibbon(0); }, nullptr},
        {"add ribbon 256",
         {1},
         [](Blocks& b) {
             // Ribbon 256 has to exist: an index that names no ribbon would make AddRibbon succeed
             // without doing anything.
             b.ribbons.ribbons.resize(300);
             b.ribbons.currentRibbon = 256;
             return b.set.AddRibbon();
         },
         "256"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks b;
        b.Named("A", c.entries);
        b.set.SelectBlock(0);
        const auto before = b.Snapshot();
        const Status st = c.edit(b);
        if (!c.reason) {
            EXPECT_TRUE(st.ok()) << st.message();
            continue;
        }
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.message().find(c.reason), std::string::npos) << st.message();
        EXPECT_EQ(b.set.blocks[0].ribbons, c.entries);
        EXPECT_TRUE(b.picture.bitmap.SamePixels(*before));
    }
}

TEST(BlockSet, DanglingEntryIsAnEmptyRow) {
    Blocks b({2});
    b.Named("A", {0, 9});  // 9 names no ribbon, as after loading a smaller set
    b.set.SelectRowAt(30);
    ASSERT_EQ(b.picture.bitmap.Width(), 2 * 26 + 52);
    ASSERT_EQ(b.picture.bitmap.Height(), 2 * 26 + 52);
    // Row 1 covers y 26 to 51. The area starts at x 2 to leave out the frame, which is 2 pixels
    // wide as for an empty ribbon, not 28 as at the append position.
    EXPECT_TRUE(RectIs(b.picture.bitmap, 2, 28, 104, 52, clBtnShadow));
    EXPECT_TRUE(OutlineIs(b.picture.bitmap, 0, 26, 2, 54, clYellow));
}
