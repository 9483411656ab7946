// DocumentChanges: what undo and redo tell after setting the document to
// another value. Whatever it finds, the pictures must end as a fresh drawing
// of the value; and where the values differ only in a few cells, it names
// those cells rather than every picture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DrawnLevel.h"

namespace {

// Six ribbons of five elements each, and level rows that only name ribbons r % 6, 2 and (r + 3) %
// 6, so no row points past the ribbons there are. Adding a value here that equals one an edit
// below writes would turn that edit into no change at all.
DocumentData Base() {
    DocumentData d;
    auto& sprites = d.spriteRows.Write();
    for (std::size_t s = 0; s < sprites.size(); ++s)
        for (std::size_t y = 0; y < 8; ++y) sprites[s][y] = std::uint8_t(s * 7 + y * 13);
    auto& ribbons = d.ribbons.Write();
    ribbons.resize(6);
    // The two bytes of an element reach at most 29 and 49, at ribbon 5, element 4. The cases that
    // write 0x47, 200 or, at that last element, 0x00 therefore really change something.
    for (std::size_t r = 0; r < ribbons.size(); ++r)
        for (std::size_t e = 0; e < 5; ++e) ribbons[r].AppendSprite(std::uint8_t(r * 5 + e), std::uint8_t(r * 9 + e));
    d.currentRibbon = 2;
    d.blocks = std::vector<Block>{Block{{1, 2, 3}, "a", 0}, Block{{4}, "b", 0}};
    auto& rows = d.rows.Write();
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = {std::uint8_t(r % 6), 2, std::uint8_t((r + 3) % 6)};
    d.cursorRow = 3;
    d.cursorPos = 1;
    return d;
}

::testing::AssertionResult SamePictures(const DrawnLevel& got, const DrawnLevel& want) {
    const struct {
        const char* name;
        const TBitmap& a;
        const TBitmap& b;
    } pictures[] = {
        {"level", got.pictures.level.bitmap, want.pictures.level.bitmap},
        {"ribbons", got.pictures.ribbons.bitmap, want.pictures.ribbons.bitmap},
        {"block", got.pictures.block.bitmap, want.pictures.block.bitmap},
        {"sheet", got.pictures.sheet.Sheet(), want.pictures.sheet.Sheet()},
    };
    for (const auto& p : pictures)
        if (!p.a.SamePixels(p.b)) return ::testing::AssertionFailure() << "the " << p.name << " picture differs";
    // Single ribbon pictures are compared only where both sides hold one; a null on either side is
    // skipped and does not count as a difference. The index comes from want, so got needs at least
    // as many entries.
    for (std::size_t i = 0; i < want.ribbonSet.ribbons.size(); ++i) {
        const TBitmap* a = got.pictures.ribbons.ribbonBitmaps[i].get();
        const TBitmap* b = want.pictures.ribbons.ribbonBitmaps[i].get();
        if (a && b && !a->SamePixels(*b)) return ::testing::AssertionFailure() << "ribbon picture " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Changes every element's colour and the rows of the first `sprites` sprites.
void ManyCells(DocumentData& d, std::size_t sprites) {
    // XOR with a nonzero value changes a byte whatever it held, so each of the 30 elements is sure
    // to count as one cell.
    for (Ribbon& r : d.ribbons.Write())
        for (RibSprite& e : r.sprites) e.attribute ^= 0x07;
    // One line changes in each sprite, and a sprite counts as one cell: 30 colours and 34 sprites
    // make 64, and 35 sprites make 65.
    for (std::size_t s = 0; s < sprites; ++s) d.spriteRows.Write()[s][0] ^= 0x80;
}

enum class Told { kNothing, kCells, kLevel, kAll };

// Boils a change list down to one word for the table below. A replacement counts as such only when
// it stands alone; next to a cell change it fails the loop's test and gives kAll.
Told Kind(const std::vector<Change>& changes) {
    if (changes.empty()) return Told::kNothing;
    if (changes.size() == 1 && changes[0].what == Change::What::kReplaced)
        return changes[0].parts == part::kLevel ? Told::kLevel : Told::kAll;
    for (const Change& c : changes)
        if (c.what != Change::What::kSpriteRows && c.what != Change::What::kElementColour) return Told::kAll;
    return Told::kCells;
}

}  // namespace

TEST(DocumentChanges, TellWhatDiffersAndLeaveThePicturesAsAFreshDrawing) {
    const struct {
        const char* name;
        std::function<void(DocumentData&)> edit;
        Told told;
        // Read only where told is kCells; the other cases leave it at 0.
        std::size_t cells = 0;
    } cases[] = {
        {"nothing", [](DocumentData&) {}, Told::kNothing},
        {"one element's colour", [](DocumentData& d) { d.ribbons.Write()[2].sprites[1].attribute = 0x47; },
         Told::kCells, 1},
        {"two sprites and a colour",
         [](DocumentData& d) {
             d.spriteRows.Write()[3][0] ^= 0xFF;
             d.spriteRows.Write()[12][7] ^= 0x01;
             d.ribbons.Write()[5].sprites[4].attribute = 0x00;
         },
         Told::kCells, 3},
        // Every element's colour (30) and sprites up to the bound of 64 cells, then one more.
        {"64 cells", [](DocumentData& d) { ManyCells(d, 34); }, Told::kCells, 64},
        {"65 cells", [](DocumentData& d) { ManyCells(d, 35); }, Told::kAll},
        {"an element's sprite", [](DocumentData& d) { d.ribbons.Write()[1].sprites[0].spriteIndex = 200; }, Told::kAll},
        {"a colour and the level cursor",
         [](DocumentData& d) {
             // Alone the colour would be kCells and the cursor kLevel. Neither answer covers both,
             // so together they must give kAll.
             d.ribbons.Write()[0].sprites[0].attribute = 0x11;
             d.cursorPos = 0;
         },
         Told::kAll},
        {"a level row", [](DocumentData& d) { d.rows.Write()[7].push_back(5); }, Told::kLevel},
        {"the level cursor alone", [](DocumentData& d) { d.cursorRow = 20; }, Told::kLevel},
        {"the current ribbon", [](DocumentData& d) { d.currentRibbon = 4; }, Told::kAll},
        {"a block's rows", [](DocumentData& d) { d.blocks.Write()[0].ribbons.push_back(5); }, Told::kAll},
        {"a ribbon more", [](DocumentData& d) { d.ribbons.Write().emplace_back(); }, Told::kAll},
        {"the sheet's selection", [](DocumentData& d) { d.selectedSprite = 9; }, Told::kAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = std::make_unique<DrawnLevel>(Base());
        // Taken from the drawn document itself, so the list is worked out from the very value its
        // pictures show.
        const DocumentData from = doc->Data();
        DocumentData to = from;
        c.edit(to);
        const std::vector<Change> changes = DocumentChanges(from, to);
        EXPECT_EQ(Kind(changes), c.told);
        if (c.told == Told::kCells) {
            EXPECT_EQ(changes.size(), c.cells);
        }
        // Restore gets the list along with the value, so a list that names too little would leave
        // an old picture behind, which the comparison with a fresh drawing below then shows.
        doc->Restore(to, changes);
        EXPECT_TRUE(doc->Data() == to) << DocumentDifference(doc->Data(), to);
        const DrawnLevel fresh(to);
        EXPECT_TRUE(SamePictures(*doc, fresh));
    }
}

// Steps share the parts an edit left alone, so the values compare by
// pointer there; a part written through one value leaves the other alone.
TEST(DocumentChanges, ValuesShareUntilWritten) {
    const DocumentData a = Base();
    DocumentData b = a;
    EXPECT_TRUE(b.ribbons.SameObject(a.ribbons));
    // Write gives b its own ribbons before the change; the rows, never written, are still the same
    // object in both.
    b.ribbons.Write()[0].sprites[0].attribute ^= 1;
    EXPECT_FALSE(b.ribbons.SameObject(a.ribbons));
    EXPECT_TRUE(b.rows.SameObject(a.rows));
    EXPECT_NE((*a.ribbons)[0].sprites[0].attribute, (*b.ribbons)[0].sprites[0].attribute);
    EXPECT_FALSE(a == b);
}
