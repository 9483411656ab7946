/*
 * Checks the level document and its pictures: cursor and slot rules, ribbon and block edits,
 * renumbering, loads, and what Render puts on the bitmap. A level has 24 rows, each a list of
 * ribbon numbers held in one byte, and a ribbon takes as many 16-pixel cells as it has sprites.
 * The picture is therefore 384 pixels high, and as wide as its widest row plus 50. Tests that
 * write rows directly call Render before looking at pixels, while the edit methods bring the
 * picture up to date themselves. The later tests compare pictures kept through many edits or loads
 * with pictures drawn afresh from the same document.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DrawnLevel.h"
#include "PixelChecks.h"
#include "model/Level.h"

namespace {

using Row = std::vector<std::uint8_t>;

// A level over ribbons of the given sizes. Ribbon i is drawn in its own
// paper colour so that pictures tell ribbons apart.
std::unique_ptr<DrawnLevel> MakeLevel(const std::vector<int>& sizes) {
    // A size of 0 gives a ribbon that exists but has no cells, which is different from a number
    // that names no ribbon.
    auto level = std::make_unique<DrawnLevel>();
    std::vector<Ribbon> rs;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Ribbon r;
        // The value i % 7 + 1 runs from 1 to 7 and lands in bits 3 to 5, so ribbon 0 gets 0x48 and
        // ribbon 6 gets 0x78. Ribbon 7 gets 0x48 again: colours tell ribbons apart only if their
        // numbers differ by something other than a multiple of seven.
        for (int j = 0; j < sizes[i]; ++j) r.AppendSprite(0, std::uint8_t(0x40 | ((i % 7 + 1) << 3)));
        rs.push_back(r);
    }
    level->ribbonSet.ReplaceRibbons(rs);
    return level;
}

// Ribbons 0..9 with widths 0..9 cells, handy for writing rows by width.
const std::vector<int> kWidths = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Takes a snapshot. A level's bitmap is a live object that later edits draw into, so a test that
// wants the earlier pixels must hold its own copy.
std::unique_ptr<TBitmap> Copy(const TBitmap& b) {
    auto c = std::make_unique<TBitmap>(b.Width(), b.Height());
    c->Canvas().Draw(0, 0, b);
    return c;
}

}  // namespace

// With no elements the width is just the 50 extra pixels. The one thing drawn is the cursor, whose
// end slot in row 0 is the cell from 0 to 16 both ways.
TEST(LevelRender, EmptyLevel) {
    DrawnLevel level;
    level.pictures.level.Render();
    ASSERT_EQ(level.pictures.level.bitmap.Width(), 50);
    ASSERT_EQ(level.pictures.level.bitmap.Height(), 384);
    EXPECT_TRUE(
        PixelsAre(level.pictures.level.bitmap, [](int x, int y) { return OnOutline(x, y, 0, 0, 16, 16) ? clYellow : clBtnShadow; }));
}

// A guide line stands at every multiple of 512 that lies inside the picture. 28 cells give 28 * 16
// + 50 = 498 columns and no line, while 29 cells give 514, which just takes in column 512. The 50
// extra pixels count: 94 cells end at 1504, yet the picture reaches 1554 and shows the line at
// 1536.
TEST(LevelRender, WidthAndScreenGuideLines) {
    struct Case {
        int cells;
        int width;
        std::vector<int> lines;
    } cases[] = {
        {28, 498, {}}, {29, 514, {512}}, {32, 562, {512}}, {64, 1074, {512, 1024}}, {94, 1554, {512, 1024, 1536}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        auto level = MakeLevel({c.cells, 3});
        // Ribbon 0 covers the columns of the lines here in the longer cases, so the full-height
        // check below also proves that lines are drawn over ribbons.
        level->rows[4] = {0};
        level->rows[9] = {1, 1};  // a narrower row
        level->cursorRow = 23;    // keep the cursor away from the lines
        level->pictures.level.Render();
        ASSERT_EQ(level->pictures.level.bitmap.Width(), c.width);
        ASSERT_EQ(level->pictures.level.bitmap.Height(), 384);
        int found = 0;
        for (int x = 0; x < c.width; ++x) {
            // Row 0 is empty and the cursor is elsewhere, so black in the top line of pixels can
            // only come from a guide line.
            if (At(level->pictures.level.bitmap, x, 0) != clBlack) continue;  // lines run from top to bottom
            EXPECT_TRUE(RectIs(level->pictures.level.bitmap, x, 0, x + 1, 384, clBlack)) << "x " << x;
            EXPECT_EQ(x, c.lines[std::size_t(found)]);
            ++found;
        }
        // The loop checks the position of lines it meets; this count catches lines that are
        // missing.
        EXPECT_EQ(found, int(c.lines.size()));
    }
}

// Row 0 is the widest with 3 + 1 + 2 = 6 cells and sets the width of 146. Row 5 takes 2 + 0 + 0 +
// 2 = 4 cells, since ribbon 3 is empty and 7 does not exist, so its last element starts at cell 2.
TEST(LevelRender, RowsShowTheRibbonPicturesSideBySide) {
    auto level = MakeLevel({3, 1, 2, 0});
    level->rows[0] = {0, 1, 2};
    level->rows[5] = {2, 7, 3, 2};  // 7 names no ribbon: drawn as nothing, takes no room
    level->rows[23] = {1};
    level->cursorRow = 5;
    level->cursorPos = 3;  // the last ribbon 2 at cell 2
    level->pictures.level.Render();
    ASSERT_EQ(level->pictures.level.bitmap.Width(), 6 * 16 + 50);
    auto expected = [&](int x, int y) -> TColor {
        // The outline is tested first because it lies on top of the ribbon it surrounds: cells 2
        // and 3 of row 5 are x 32 to 63 and y 80 to 95.
        if (OnOutline(x, y, 32, 80, 64, 96)) return clYellow;
        std::size_t cell = 0;
        for (std::uint8_t e : level->rows[std::size_t(y / 16)]) {
            // The test e < 4 must come before the lookup, as element 7 has no entry in the ribbon
            // list. A width of 0 also keeps the picture lookup below from being reached.
            const std::size_t w = e < 4 ? level->ribbonSet.ribbons[e].Size() : 0;
            if (std::size_t(x / 16) >= cell && std::size_t(x / 16) < cell + w)
                return At(*level->pictures.ribbons.ribbonBitmaps[e], x - int(cell) * 16, y % 16);
            // Running sum of cells, so each element starts where the one before it ended.
            cell += w;
        }
        return clBtnShadow;
    };
    EXPECT_TRUE(PixelsAre(level->pictures.level.bitmap, expected));
    // Each ribbon's picture has its own colour, so the order is visible.
    EXPECT_NE(At(level->pictures.level.bitmap, 0, 0), At(level->pictures.level.bitmap, 48, 0));
    // The last column of a cell shows the background even inside a ribbon, so neighbouring cells
    // stay visibly apart.
    EXPECT_EQ(At(level->pictures.level.bitmap, 15, 0), clBtnShadow);  // gap column of the small picture
}

// The outline spans the whole element, not one cell, and the end slot counts as one cell wide. An
// element without width gets no outline at all, although the cursor is on it.
TEST(LevelRender, CursorOutline) {
    struct Case {
        const char* name;
        Row row;
        std::uint32_t pos;
        int x1, x2;  // outline columns [x1, x2); x1 == x2 for none
    } cases[] = {
        {"on a three-cell ribbon", {3, 1}, 0, 0, 48},
        {"on the second ribbon", {3, 1}, 1, 48, 64},
        {"end slot", {3, 1}, 2, 64, 80},
        {"beyond the end is the end slot", {3, 1}, 9, 64, 80},
        {"empty row", {}, 0, 0, 16},
        {"ribbon without sprites", {3, 0, 1}, 1, 48, 48},
        {"dangling element", {3, 200, 1}, 1, 48, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = MakeLevel(kWidths);
        level->rows[7] = c.row;
        level->cursorRow = 7;
        level->cursorPos = c.pos;
        level->pictures.level.Render();
        if (c.x1 < c.x2) {
            EXPECT_TRUE(OutlineIs(level->pictures.level.bitmap, c.x1, 112, c.x2, 128, clYellow));
        }
        // A one-pixel frame of width w and height 16 has 2 * w + 2 * 16 - 4 = 2 * w + 28 pixels,
        // for example 124 for w = 48. Counting over the whole picture shows that no second outline
        // or stray yellow exists.
        const long outline = c.x1 < c.x2 ? 2 * (c.x2 - c.x1) + 28 : 0;
        EXPECT_EQ(CountColor(level->pictures.level.bitmap, clYellow), outline);
    }
}

TEST(Level, SelectAtFindsTheSlotUnderThePoint) {
    // Row 5 holds ribbons 7 (3 cells), 4 (1 cell) and 9 (2 cells); the cell
    // right behind the last ribbon (x 96-111) still selects it.
    auto level = MakeLevel({0, 0, 0, 0, 1, 0, 0, 3, 0, 2});
    // Ribbon 7 fills cells 0 to 2, ribbon 4 cell 3 and ribbon 9 cells 4 and 5. Cell 6 still
    // belongs to slot 2, and from cell 7 on the end slot 3 is selected.
    level->rows[5] = {7, 4, 9};
    struct Case {
        std::uint32_t x, y;
        std::uint32_t row, pos;
    } cases[] = {
        {0, 80, 5, 0},   {47, 95, 5, 0},  {48, 80, 5, 1},          {63, 80, 5, 1},  {64, 80, 5, 2},
        {96, 80, 5, 2},  {111, 80, 5, 2}, {112, 80, 5, 3},         {127, 80, 5, 3}, {100000, 80, 5, 3},
        {0, 383, 23, 0}, {500, 0, 0, 0},  {4000000000u, 90, 5, 3},
    };
    // The point 4000000000 does not fit a signed 32-bit integer, so the column must be worked out
    // in unsigned or wider arithmetic to end at slot 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // No case expects row 2, so a call that left the cursor alone would be noticed.
        level->cursorRow = 2;
        level->cursorPos = 1;
        level->SelectAt(c.x, c.y);
        EXPECT_EQ(level->cursorRow, c.row);
        EXPECT_EQ(level->cursorPos, c.pos);
        // The one slot rule the tooltip and the arrow keys read as well.
        EXPECT_EQ(level->SlotAtColumn(int(c.row), c.x / Level::kCell), c.pos);
    }
    // Each slot starts where its element is drawn, and a point there selects it.
    const std::uint64_t starts[] = {0, 3, 4, 6, 6};
    // Slot 3 is the end slot at column 6, and slot 4, beyond the end, is held to the same column.
    for (std::size_t slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(level->ColumnOfSlot(5, slot), starts[slot]) << slot;
        // The round trip holds for real elements only. The end slot starts at column 6, but a
        // point there still selects the last ribbon, so going back from 6 gives slot 2 and not 3.
        if (slot < 3) {
            EXPECT_EQ(level->SlotAtColumn(5, starts[slot]), slot);
        }
    }
    EXPECT_EQ(level->SlotAtColumn(5, 6), 2u);  // right behind: still the last ribbon
    EXPECT_EQ(level->SlotAtColumn(5, 7), 3u);
    EXPECT_EQ(level->SlotAtColumn(6, 0), 0u);  // an empty row has only its end slot
    // Row 24 is one past the last row; asking for it gives column 0 rather than reading outside
    // the rows.
    EXPECT_EQ(level->ColumnOfSlot(24, 0), 0u);
    // Below the last row nothing changes.
    level->cursorRow = 2;
    level->cursorPos = 1;
    // 384 / 16 = 24 names no row, so both parts of the cursor must keep the values set just above.
    level->SelectAt(0, 384);
    EXPECT_EQ(level->cursorRow, 2u);
    EXPECT_EQ(level->cursorPos, 1u);
}

TEST(Level, SelectAtWithEmptyAndDanglingRibbons) {
    auto level = MakeLevel(kWidths);
    level->rows[0] = {2, 0, 0, 3};  // two empty ribbons share cell 2 with ribbon 3
    // Column 40 lies in cell 2, where slots 1, 2 and 3 all start. Only slot 3 has cells there, so
    // an element without width can't be picked in front of a visible one.
    level->SelectAt(40, 0);
    EXPECT_EQ(level->cursorPos, 3u);  // the later one wins
    level->rows[1] = {2, 250, 3};     // a dangling element takes no room either
    level->SelectAt(40, 16);
    EXPECT_EQ(level->cursorPos, 2u);
    // Cell 1 is the second cell of ribbon 2, well before the shared start, so the elements without
    // width have no say.
    level->SelectAt(16, 16);
    EXPECT_EQ(level->cursorPos, 0u);
}

// Each insertion puts the ribbon in front of the cursor's element and then moves the cursor one
// slot on, so repeated calls lay ribbons down from left to right: 4 and then 2 give {4, 2}, not
// {2, 4}.
TEST(Level, AddRibbonInsertsTheCurrentRibbonAtTheCursor) {
    auto level = MakeLevel(kWidths);
    level->SelectAt(0, 16 * 3);
    level->ribbonSet.currentRibbon = 4;
    level->AddRibbon();
    level->ribbonSet.currentRibbon = 2;
    level->AddRibbon();
    EXPECT_EQ(level->rows[3], (Row{4, 2}));
    EXPECT_EQ(level->cursorPos, 2u);
    level->cursorPos = 0;
    level->ribbonSet.currentRibbon = 9;
    level->AddRibbon();
    EXPECT_EQ(level->rows[3], (Row{9, 4, 2}));
    EXPECT_EQ(level->cursorPos, 1u);
    // Slot 50 is first held to the row's length of 3. The cursor then ends at 4, the new end slot,
    // and not at 51.
    level->cursorPos = 50;  // beyond the end: appends
    level->AddRibbon();
    EXPECT_EQ(level->rows[3], (Row{9, 4, 2, 9}));
    EXPECT_EQ(level->cursorPos, 4u);
    EXPECT_EQ(level->pictures.level.bitmap.Width(), (9 + 4 + 2 + 9) * 16 + 50);
}

// A row element is one byte, so ribbon 256 would be stored as 0 and silently name another ribbon.
// 256 and 299 exist in the set but can't be named by a row; 300 and 301 don't exist.
TEST(Level, AddRibbonWithoutARibbonItCanNameChangesNothing) {
    auto level = MakeLevel(std::vector<int>(300, 1));
    for (std::uint32_t current : {256u, 299u, 300u, 301u}) {
        SCOPED_TRACE(current);
        level->ribbonSet.currentRibbon = current;
        level->AddRibbon();
        EXPECT_TRUE(level->rows[0].empty());
        EXPECT_EQ(level->cursorPos, 0u);
        EXPECT_EQ(level->pictures.level.bitmap.Width(), 50);  // as drawn for the empty rows
    }
    // 255 is the largest number a row can hold and must still be accepted.
    level->ribbonSet.currentRibbon = 255;
    level->AddRibbon();
    EXPECT_EQ(level->rows[0], Row{255});
}

// Deleting removes the element under the cursor, or the last one if the cursor stands behind the
// row. The cursor keeps its slot but is held to the new length: from slot 1 of {1, 2, 3} it stays
// at 1, now on ribbon 3, and from slot 8 it drops to 2.
TEST(Level, DeleteRibbonAtTheCursor) {
    struct Case {
        const char* name;
        Row row;
        std::uint32_t pos;
        Row after;
        std::uint32_t posAfter;
    } cases[] = {
        {"middle", {1, 2, 3}, 1, {1, 3}, 1},
        {"end slot takes the last", {1, 2, 3}, 3, {1, 2}, 2},
        {"beyond the end takes the last", {1, 2, 3}, 8, {1, 2}, 2},
        {"last ribbon", {1, 2, 3}, 2, {1, 2}, 2},
        {"empty row", {}, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = MakeLevel(kWidths);
        level->rows[6] = c.row;
        level->cursorRow = 6;
        level->cursorPos = c.pos;
        level->DeleteRibbon();
        EXPECT_EQ(level->rows[6], c.after);
        EXPECT_EQ(level->cursorPos, c.posAfter);
    }
}

// The probe column is one cell to the right of where the cursor's slot starts, here cell 1. Each
// row looks up its own slot at that column: row 2 finds ribbon 7 and inserts before it, row 3
// finds ribbon 6 at slot 1, and the empty row 4 has just its end slot. The cursor moves on one
// slot and stays in its row.
TEST(Level, AddBlockStampsOneRibbonPerRowAtTheProbeColumn) {
    // Ribbon widths: 7 -> 3, 4 -> 1, 9 -> 2, 5 -> 1, 6 -> 4.
    auto level = MakeLevel({0, 0, 0, 0, 1, 1, 4, 3, 0, 2, 0, 5, 5, 5});
    level->rows[2] = {7, 4, 9};
    level->rows[3] = {5, 6};
    level->blockSet.blocks.push_back(Block{{11, 12, 13}, "b", 0});
    level->cursorRow = 2;
    level->cursorPos = 0;
    level->AddBlock();
    EXPECT_EQ(level->rows[2], (Row{11, 7, 4, 9}));
    EXPECT_EQ(level->rows[3], (Row{5, 12, 6}));
    EXPECT_EQ(level->rows[4], (Row{13}));
    EXPECT_EQ(level->cursorRow, 2u);
    EXPECT_EQ(level->cursorPos, 1u);
    EXPECT_GT(level->pictures.level.bitmap.Width(), 0);
}

// Since the probe lies one cell past the start, a one-cell ribbon under the cursor is skipped and
// the stamp goes behind it. Under a wider ribbon the same cursor would stamp in front.
TEST(Level, AddBlockBehindAOneCellRibbon) {
    auto level = MakeLevel(kWidths);
    level->rows[0] = {1, 3};
    level->rows[1] = {1, 3};
    level->blockSet.blocks.push_back(Block{{5, 6}, "", 0});
    level->AddBlock();  // probe cell 1 is ribbon 3's first cell
    EXPECT_EQ(level->rows[0], (Row{1, 5, 3}));
    EXPECT_EQ(level->rows[1], (Row{1, 6, 3}));
}

TEST(Level, AddBlockDropsRibbonsBelowTheLastRow) {
    auto level = MakeLevel(kWidths);
    level->blockSet.blocks.push_back(Block{{1, 2, 3, 4, 5}, "", 0});
    // Two rows are left for five ribbons: the first two go to rows 22 and 23, and the other three
    // have no row to go to.
    level->cursorRow = 22;
    level->AddBlock();
    EXPECT_EQ(level->rows[22], Row{1});
    EXPECT_EQ(level->rows[23], Row{2});
    // The ribbons that did not fit must not come round again at the top.
    for (int r = 0; r < 22; ++r) EXPECT_TRUE(level->rows[std::size_t(r)].empty());
}

// A current block without ribbons still counts as a block, so the cursor moves although no row
// changes. Having no current block at all is another case and leaves the cursor alone.
TEST(Level, AddBlockOfNoRibbonsStillAdvancesTheCursor) {
    auto level = MakeLevel(kWidths);
    level->rows[0] = {2, 3};
    level->cursorPos = 2;  // end slot
    level->blockSet.blocks.push_back(Block{});
    level->AddBlock();
    EXPECT_EQ(level->rows[0], (Row{2, 3}));
    EXPECT_EQ(level->cursorPos, 3u);  // beyond the end: drawn as the end slot
    // The elements take 2 + 3 = 5 cells, so the end slot starts at x = 80 even though the cursor
    // is at 3 in a row of two. Its frame has 4 * 15 = 60 pixels.
    EXPECT_TRUE(OutlineIs(level->pictures.level.bitmap, 80, 0, 96, 16, clYellow));
    EXPECT_EQ(CountColor(level->pictures.level.bitmap, clYellow), 4 * 15);
}

// Block entries are wider than row elements and may hold 256 or more. A skipped entry still uses
// up its row: 256 and 299 fall on rows 1 and 2, and 255 lands on row 3 instead of moving up.
TEST(Level, AddBlockSkipsEntriesALevelRowCannotName) {
    auto level = MakeLevel(std::vector<int>(300, 1));
    level->blockSet.blocks.push_back(Block{{4, 256, 299, 255}, "", 0});
    level->rows[1] = {8};
    level->AddBlock();
    EXPECT_EQ(level->rows[0], Row{4});
    EXPECT_EQ(level->rows[1], Row{8});
    EXPECT_TRUE(level->rows[2].empty());
    EXPECT_EQ(level->rows[3], Row{255});
}

TEST(Level, AddBlockWithoutACurrentBlockChangesNothing) {
    auto level = MakeLevel(kWidths);
    level->blockSet.blocks.push_back(Block{{1}, "", 0});
    // One block exists, with index 0, so index 1 names none.
    level->blockSet.currentBlock = 1;
    level->AddBlock();
    EXPECT_TRUE(level->rows[0].empty());
    EXPECT_EQ(level->cursorPos, 0u);
    EXPECT_EQ(level->pictures.level.bitmap.Width(), 50);  // as drawn for the empty rows
}

// Deleting ribbon n drops every element equal to n and lowers the larger ones by one, so deleting
// 2 turns {1, 2, 3, 2, 0} into {1, 2, 0}. Inserting at n raises elements from n upwards by one.
// Indexes that no element reaches, negative ones included, leave the rows as they are.
TEST(Level, RenumbersRowsAfterRibbonsAreInsertedOrDeleted) {
    struct Case {
        const char* name;
        bool insert;
        std::int32_t index;
        Row before, after;
    } cases[] = {
        {"delete 2", false, 2, {1, 2, 3, 2, 0}, {1, 2, 0}},
        {"delete 0", false, 0, {0, 5, 0}, {4}},
        {"delete unused", false, 9, {1, 2}, {1, 2}},
        {"delete 255", false, 255, {255, 254}, {254}},
        {"delete past 255", false, 300, {255, 254}, {255, 254}},
        {"delete negative", false, -1, {0, 1}, {0, 1}},
        {"insert 2", true, 2, {1, 2, 3}, {1, 3, 4}},
        {"insert 0", true, 0, {0, 254}, {1, 255}},
        {"insert above 255 leaves 255", true, 256, {255, 3}, {255, 3}},
        {"insert negative", true, -5, {0, 1}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnLevel level;
        // The first and the last row get the same content, so a loop that stops short of either
        // end is noticed.
        level.rows[0] = c.before;
        level.rows[23] = c.before;
        // The slot may end up beyond a shortened row, as with {4} after deleting 0, where slot 2
        // lies behind the single element. Other methods treat such a slot as the end slot.
        level.cursorPos = 2;
        if (c.insert)
            EXPECT_TRUE(level.RibbonInserted(c.index).ok());
        else
            level.RibbonDeleted(c.index);
        EXPECT_EQ(level.rows[0], c.after);
        EXPECT_EQ(level.rows[23], c.after);
        EXPECT_EQ(level.cursorPos, 2u);  // the cursor is not adjusted
        EXPECT_EQ(level.pictures.level.bitmap.Height(), 384);
    }
}

// An insertion at 100 would raise 200 to 201, which fits, but 255 to 256, which does not fit a
// byte. All rows must be checked before the first one is changed; otherwise row 0 would already be
// renumbered when row 10 is found to fail.
TEST(Level, InsertionThatWouldWrapAnElementIsRefusedWhole) {
    auto level = MakeLevel(std::vector<int>(260, 1));
    level->rows[0] = {3, 200};
    level->rows[10] = {255};
    level->pictures.level.Render();
    const auto before = Copy(level->pictures.level.bitmap);
    const Status st = level->RibbonInserted(100);
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.message(),
              "Лента не добавлена: уровень ссылается на ленту 255, а номер ленты в уровне не может быть больше 255");
    EXPECT_EQ(level->rows[0], (Row{3, 200}));
    EXPECT_EQ(level->rows[10], Row{255});
    EXPECT_TRUE(level->pictures.level.bitmap.SamePixels(*before));
}

// An insertion is refused if it would push a row element past 255 or a block entry past 65535, or
// if the set is already full. Only numbers at or above the index move, so a row naming 255 blocks
// an insertion at 255 but not one at 256. 254 and 65534 still have room for one step.
TEST(Level, CanInsertRibbonSaysWhy) {
    struct Case {
        const char* name;
        Row row;
        std::vector<std::uint16_t> entries;
        std::size_t ribbons;
        std::uint32_t index;
        const char* reason;  // a word of the message; nullptr when allowed
    } cases[] = {
        {"plain", {1, 2}, {1, 2}, 3, 1, nullptr},
        {"level names 255", {255}, {}, 256, 0, "уровень"},
        {"level names 255, inserted at 255", {255}, {}, 256, 255, "уровень"},
        {"level names 255, inserted above it", {255}, {}, 256, 256, nullptr},
        {"block names 65535", {}, {65535}, 3, 2, "65535"},
        {"block names 65535, inserted above it", {}, {65535}, 3, 65536, nullptr},
        {"level names 254", {254}, {65534}, 3, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnLevel level;
        level.rows[4] = c.row;
        level.blockSet.blocks.push_back(Block{c.entries, "", 0});
        level.ribbonSet.ribbons.resize(c.ribbons);
        const Status st = level.CanInsertRibbon(c.index);
        if (!c.reason) {
            EXPECT_TRUE(st.ok()) << st.message();
        } else {
            EXPECT_FALSE(st.ok());
            // The message must contain the word that belongs to this case, so a refusal for the
            // wrong reason fails as well.
            EXPECT_NE(st.message().find(c.reason), std::string::npos) << st.message();
        }
    }
    // Neither rows nor blocks name anything here, so the refusal can come only from the number of
    // ribbons.
    Level full;
    full.ribbonSet.ribbons.resize(RibbonSet::kMaxRibbons);
    const Status st = full.CanInsertRibbon(0);
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find("65535"), std::string::npos);
}

TEST(Level, DanglingElementsTakeNoRoom) {
    auto level = MakeLevel({2, 3});
    level->rows[0] = {0, 40, 1};
    level->rows[1] = {90, 90, 90};
    level->pictures.level.Render();
    EXPECT_EQ(level->pictures.level.bitmap.Width(), 5 * 16 + 50);
    // Elements 40 and 90 name no ribbon and count as 0 cells, so row 0 is 2 + 0 + 3 = 5 wide and
    // row 1 is 0 wide despite its three elements.
    EXPECT_EQ(level->RowWidth(0), 5u);
    EXPECT_EQ(level->RowWidth(1), 0u);
    EXPECT_EQ(level->ElementWidth(40), 0u);
    // Stamping a block probes past the dangling elements as if absent.
    level->blockSet.blocks.push_back(Block{{1, 0}, "", 0});
    level->cursorPos = 2;  // ribbon 1 at cell 2
    // In row 1 the elements have no cells, so column 3 lies behind them all and the new element
    // goes after the third.
    level->AddBlock();
    EXPECT_EQ(level->rows[0], (Row{0, 40, 1, 1}));  // probe cell 3 lies in ribbon 1
    EXPECT_EQ(level->rows[1], (Row{90, 90, 90, 0}));
}

// Drawing never changes the document: the same edits and loads without
// pictures give the same document and the same files, and pictures made
// afterwards draw what the other document's pictures, kept all along, show.
TEST(Level, WithoutPicturesTheDocumentIsTheSame) {
    auto shown = MakeLevel(kWidths);
    // A plain Level has no pictures attached. It gets its ribbons by loading the bytes saved from
    // the other document, so both start from the same set.
    auto hidden = std::make_unique<Level>();
    std::string set;
    ASSERT_TRUE(shown->SaveSetToBytes(set).ok());
    ASSERT_TRUE(hidden->LoadSetFromBytes(set).ok());
    // Both pointers must have the type Level* for the braces to form one list, hence the cast of
    // the derived one.
    for (Level* l : {static_cast<Level*>(shown.get()), hidden.get()}) {
        l->ribbonSet.spriteSet.sprites[0].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
        // The sprite rows are written directly, so the level has to be told; otherwise the
        // pictures kept by the first document would go on showing the old sprite.
        l->SpriteChanged(0);
        l->SelectAt(0, 16 * 3);
        l->ribbonSet.currentRibbon = 4;
        l->AddRibbon();
        l->AddRibbon();
        l->ribbonSet.ribbons[4].sprites[1].attribute = 0x16;
        l->ElementChanged(4, 1);
        l->ribbonSet.currentRibbon = 2;
        // The new ribbon goes in below 4, so the two elements naming 4 in row 3 become 5. The
        // edits after it thus work on a renumbered level.
        ASSERT_TRUE(l->InsertRibbon().ok());
        ASSERT_TRUE(l->AddSprite().ok());
        // Column 40 is cell 2, inside the first of the two wide ribbons, so the deletion takes
        // slot 0 and leaves one element.
        l->SelectAt(40, 16 * 3);
        l->DeleteRibbon();
    }
    EXPECT_EQ(DocumentDifference(hidden->Data(), shown->Data()), "");
    EXPECT_EQ(hidden->SaveSpritesToBytes(), shown->SaveSpritesToBytes());
    EXPECT_EQ(hidden->SaveToBytes(), shown->SaveToBytes());
    const DocumentPictures drawn(*hidden);
    EXPECT_TRUE(drawn.level.bitmap.SamePixels(shown->pictures.level.bitmap));
    EXPECT_TRUE(drawn.ribbons.bitmap.SamePixels(shown->pictures.ribbons.bitmap));
    EXPECT_TRUE(drawn.block.bitmap.SamePixels(shown->pictures.block.bitmap));
}

// A ribbon's small picture is drawn when the level first shows the ribbon,
// and kept up to date from then on; ribbons from 256 on, which no level row
// can name, never have one. Insertions and deletions that move ribbons across
// that edge leave the pictures as a fresh render would draw them.
TEST(Level, SmallPicturesAreDrawnForTheRibbonsTheLevelShows) {
    std::vector<int> sizes(300);
    // Widths go 1, 2, 3 in turn, so neighbouring ribbons differ in size and a picture left one
    // place off after a renumbering can't pass for the right one.
    for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = int(1 + i % 3);
    auto level = MakeLevel(sizes);
    level->rows[0] = {254, 255, 3};
    level->pictures.level.Render();
    const auto sameAsFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        // A new document with the same data draws just what its rows need and serves as the
        // standard for the kept pictures.
        auto fresh = std::make_unique<DrawnLevel>(level->Data());
        const auto& kept = level->pictures.ribbons.ribbonBitmaps;
        ASSERT_EQ(kept.size(), level->ribbonSet.Count());
        std::vector<bool> shown(kept.size());
        for (const auto& row : level->rows)
            for (std::uint8_t e : row) shown[e] = true;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const TBitmap* want = fresh->pictures.ribbons.ribbonBitmaps[i].get();
            // The fresh level has pictures for exactly the ribbons its rows name. The kept level
            // may have more, as a ribbon once shown keeps its picture after leaving the rows.
            ASSERT_EQ(want != nullptr, bool(shown[i])) << "ribbon " << i;
            if (shown[i]) {
                ASSERT_TRUE(kept[i]) << "ribbon " << i;
            }
            if (i >= RibbonSet::kPastedRibbons) {
                ASSERT_FALSE(kept[i]) << "ribbon " << i;
            }
            if (!kept[i]) continue;
            // The kept picture belongs to a ribbon no longer shown, so the fresh side has to draw
            // it now. It must be up to date all the same, since the ribbon may be shown again.
            if (!want) {
                fresh->pictures.ribbons.RenderRibbon(i);
                want = fresh->pictures.ribbons.ribbonBitmaps[i].get();
            }
            EXPECT_TRUE(kept[i]->SamePixels(*want)) << "ribbon " << i;
        }
        EXPECT_TRUE(level->pictures.level.bitmap.SamePixels(fresh->pictures.level.bitmap));
    };
    sameAsFresh("loaded");
    level->ribbonSet.currentRibbon = 10;
    // The rows' 254 and 255 become 253 and 254. The ribbon now numbered 255 had no picture while
    // it was 256, so naming it in row 1 makes the level draw one for the first time.
    ASSERT_TRUE(level->DeleteCurrentRibbon().ok());  // ribbon 256 becomes 255
    level->rows[1] = {255};
    level->pictures.level.Render();
    sameAsFresh("after a deletion");
    // A row naming 255 would refuse the insertion: the level shows 254 only.
    level->rows[0] = {254, 3};
    level->rows[1] = {254};
    level->pictures.level.Render();
    level->ribbonSet.currentRibbon = 20;
    // The elements 254 become 255 and the old 255 moves out of reach of the rows, so any picture
    // it has must go.
    ASSERT_TRUE(level->InsertRibbon().ok());  // ribbon 255 becomes 256
    sameAsFresh("after an insertion");
}

// A level picture held as a band of columns: after every edit, scroll and
// cursor move the band's columns are those of a fresh render of the whole
// picture, and the band holds the columns the window shows.
TEST(LevelRender, ABandShowsTheColumnsOfTheWholePicture) {
    std::vector<int> sizes(40);
    for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = int(1 + i * 5 % 9);
    auto level = MakeLevel(sizes);
    for (int r = 0; r < Level::kRows; ++r)
        for (int k = 0; k < 30 + r; ++k) level->rows[std::size_t(r)].push_back(std::uint8_t((r * 7 + k * 3) % 40));
    level->blockSet.blocks = {Block{{1, 2, 3}, "b", 0}};
    level->blockSet.currentBlock = 0;
    level->pictures.level.wholePictureBytes = 0;  // every picture is banded
    level->pictures.level.UseBands(true);
    long long shown = 0;
    level->pictures.level.ShowColumns(0, 500);
    // Failed ASSERT lines in here leave just the lambda, so the caller has to look for failures
    // itself.
    const auto check = [&](int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        auto fresh = std::make_unique<DrawnLevel>(level->Data());
        const TBitmap& band = level->pictures.level.bitmap;
        const TBitmap& whole = fresh->pictures.level.bitmap;
        ASSERT_EQ(band.Height(), whole.Height());
        const long long left = level->pictures.level.BandLeft();
        // The band starts on a cell border, so no cell is cut at its left edge.
        ASSERT_EQ(left % Level::kCell, 0);
        ASSERT_LE(left + band.Width(), whole.Width());
        // Near the right end the window can't start later than 500 columns before the end, so the
        // bound is the smaller of the two. This presumes a picture of at least 500 columns.
        EXPECT_LE(left, std::min<long long>(shown, whole.Width() - 500));
        EXPECT_GE(left + band.Width(), std::min<long long>(shown + 500, whole.Width()));
        // The band may hold up to three windows of 500 columns and one cell more; a larger one
        // would lose the saving in memory that bands are for.
        EXPECT_LE(band.Width(), 1500 + Level::kCell);
        for (int y = 0; y < band.Height(); ++y)
            ASSERT_EQ(0, std::memcmp(band.ScanLine(y), whole.ScanLine(y) + left, std::size_t(band.Width()) * sizeof(TColor)))
                << "line " << y;
    };
    unsigned seed = 11;
    // A small generator with a fixed seed, so that a run can be repeated and the step in the
    // failure text leads back to the same edits. The shift drops the lowest bits, which repeat
    // after very few steps in such a generator.
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 300; ++step) {
        int w, h;
        // Asked anew at each step, because the edits change the width and the picks below must lie
        // inside the current picture.
        level->pictures.level.PictureSize(w, h);
        switch (next(9)) {
        case 0:
            shown = next(unsigned(w));
            level->pictures.level.ShowColumns(shown, shown + 500);
            break;
        case 1: level->SelectAt(std::uint32_t(shown + next(500)), next(unsigned(h))); break;
        case 2:
            level->ribbonSet.currentRibbon = next(40);
            level->AddRibbon();
            break;
        case 3: level->DeleteRibbon(); break;
        case 4:
            if (level->CanAddBlock().ok()) level->AddBlock();
            break;
        case 5: {
            const std::size_t r = next(unsigned(level->ribbonSet.Count()));
            // DeleteSprite can have emptied the ribbon, and then it has no element 0 to change.
            // The break leaves the switch, and the check still runs.
            if (level->ribbonSet.ribbons[r].Size() == 0) break;
            level->ribbonSet.ribbons[r].sprites[0].attribute = std::uint8_t(next(256));
            level->ElementChanged(r, 0);
            break;
        }
        case 6: {
            const auto sprite = std::uint8_t(next(256));
            // Flipping bits with a nonzero mask changes the row whatever it held, so the step is
            // never an edit without effect.
            level->ribbonSet.spriteSet.sprites[sprite].rows[next(8)] ^= 0x5A;
            level->SpriteChanged(sprite);
            break;
        }
        case 7:
            level->ribbonSet.currentRibbon = next(40);
            level->ribbonSet.spriteSet.selected = std::int32_t(next(256));
            ASSERT_TRUE(level->AddSprite().ok());
            break;
        default:
            level->ribbonSet.currentRibbon = next(40);
            level->DeleteSprite();
        }
        check(step);
        // Stops at the first bad step, since later ones would repeat the same difference.
        if (HasFailure()) return;
    }
}

// A load draws the ribbons picture on two threads, in shares both take, and
// the block and the level beside it. Loaded again and again (each load
// hands out the shares anew), in a whole picture and in a band that starts
// between two ribbons, with the cursor inside it, every picture is what one
// thread draws.
TEST(Level, ALoadDrawnOnTwoThreadsIsWhatOneThreadDraws) {
    DrawnLevel source;
    std::vector<Ribbon> ribbons(61);
    // Lengths run from 1 to 23 sprites in mixed order, so the work differs from ribbon to ribbon
    // and the shares don't come out alike.
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (std::size_t j = 0; j < 1 + (i * 7) % 23; ++j)
            ribbons[i].AppendSprite(std::uint8_t(i + j * 3), std::uint8_t(0x40 | ((i + j) % 64)));
    source.ribbonSet.ReplaceRibbons(ribbons);
    // The sprites get different rows, so drawing the wrong sprite would show in the pixels.
    for (int s = 0; s < SpriteSet::kCount; ++s)
        for (int y = 0; y < 8; ++y)
            source.ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(y)] = std::uint8_t(s * 5 + y * 29);
    source.blockSet.blocks = {Block{{3, 40, 7, 60, 0}, "a", 0}, Block{{12, 13, 59, 2, 33, 34, 35}, "b", 0}};
    std::string set;
    ASSERT_TRUE(source.SaveSetToBytes(set).ok());
    const std::string sprites = source.SaveSpritesToBytes();

    for (const bool banded : {false, true}) {
        SCOPED_TRACE(banded ? "in a band" : "whole");
        DrawnLevel two, one;
        // Must be set before the loads, as they are what draws the pictures under comparison.
        one.pictures.secondThread = false;
        for (DrawnLevel* l : {&two, &one}) {
            l->rows[0] = {1, 2, 3, 4, 5};
            l->rows[9] = {60, 0, 59};
            l->blockSet.currentBlock = 1;
            if (banded) {
                l->pictures.ribbons.wholePictureBytes = 0;
                l->pictures.ribbons.UseBands(true);
            }
        }
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE("load " + std::to_string(round));
            for (DrawnLevel* l : {&two, &one}) {
                l->ribbonSet.currentRibbon = std::uint32_t(round * 5);
                // The first visible line moves by 97 each round, from 13 to 1080, so the band is
                // placed at a different point of the picture for each load.
                if (banded) l->pictures.ribbons.ShowLines(round * 97 + 13, round * 97 + 13 + 200);
                ASSERT_TRUE(l->LoadSetFromBytes(set).ok());
                // Every third round also replaces the sprites right after the set, so a second
                // redraw follows the load closely.
                if (round % 3 == 2) {
                    ASSERT_TRUE(l->ribbonSet.spriteSet.LoadFromBytes(sprites).ok());
                }
            }
            // Equal pixels mean the same picture only if both bands start at the same line.
            EXPECT_EQ(two.pictures.ribbons.BandTop(), one.pictures.ribbons.BandTop());
            EXPECT_TRUE(two.pictures.ribbons.bitmap.SamePixels(one.pictures.ribbons.bitmap));
            EXPECT_TRUE(two.pictures.block.bitmap.SamePixels(one.pictures.block.bitmap));
            EXPECT_TRUE(two.pictures.level.bitmap.SamePixels(one.pictures.level.bitmap));
        }
        // And one thread draws what a document drawn afresh shows.
        const DocumentPictures fresh(one);
        // In the banded pass the fresh picture is whole and the kept one is a part of it, so the
        // two can't be compared directly.
        if (!banded) {
            EXPECT_TRUE(fresh.ribbons.bitmap.SamePixels(one.pictures.ribbons.bitmap));
        }
        EXPECT_TRUE(fresh.block.bitmap.SamePixels(one.pictures.block.bitmap));
        EXPECT_TRUE(fresh.level.bitmap.SamePixels(one.pictures.level.bitmap));
    }
}
