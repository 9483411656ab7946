/*
 * Checks that purging removes unused ribbons and blanks unused sprites without altering what the
 * rows and blocks display. One test snapshots the resolved cells, purges, and compares both the
 * renumbered indices and a second snapshot. The other forces a refusal and expects the document to
 * stay exactly as it was.
 */
#include <gtest/gtest.h>

#include "model/CellPaint.h"
#include "model/Level.h"
#include "model/Purge.h"

namespace {

std::vector<std::vector<RibSprite>> Shown(const Level& level) {
    std::vector<std::vector<RibSprite>> out;
    for (int r = 0; r < Level::kRows; ++r) out.push_back(cell_paint::RowCells(level, r));
    // An entry past the last ribbon yields an empty list, so a dangling entry compares equal even
    // after its number shifts.
    for (const Block& b : level.blockSet.blocks)
        for (std::uint16_t e : b.ribbons)
            out.push_back(e < level.ribbonSet.Count() ? level.ribbonSet.ribbons[e].sprites : std::vector<RibSprite>{});
    return out;
}

}  // namespace

TEST(Purge, DeletesWhatNothingShowsAndEverythingLooksTheSame) {
    Level level;
    DocumentData d;
    for (int s : {1, 2, 3, 4, 9}) d.spriteRows.Write()[std::size_t(s)][0] = std::uint8_t(s);
    auto& ribbons = d.ribbons.Write();
    // Ribbon 5 stays empty and nothing names it, so it counts as unused along with 1 and 4.
    ribbons.resize(7);
    ribbons[0].sprites = {{1, 0x38}};
    ribbons[1].sprites = {{2, 0x38}};  // unused: sprite 2 goes too
    ribbons[2].sprites = {{3, 0x38}, {1, 0x07}};
    ribbons[3].sprites = {{4, 0x38}};  // shown by a block only
    ribbons[4].sprites = {{2, 0x38}};  // unused
    ribbons[6].sprites = {{1, 0x45}};
    d.rows.Write()[0] = {0, 2, 6, 9};  // 9 names no ribbon, and still none afterwards
    d.rows.Write()[5] = {2, 2};
    d.blocks = std::vector<Block>{Block{{3, 0, 6}, "b", 0}, Block{{12}, "c", 0}};
    d.currentRibbon = 6;
    level.SetData(d);
    const auto before = Shown(level);

    const UnusedParts unused = FindUnused(level);
    EXPECT_EQ(unused.ribbons, (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(unused.sprites, (std::vector<int>{2, 9}));
    UnusedParts done;
    ASSERT_TRUE(PurgeUnused(level, &done));
    EXPECT_EQ(done.ribbons, unused.ribbons);
    EXPECT_EQ(level.ribbonSet.Count(), 4u);
    // Each index drops by the number of deleted ribbons below it: 6 loses three (1, 4, 5) and
    // becomes 3, while 9 becomes 6, still past the four left.
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{0, 1, 3, 6}));
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{2, 0, 3}));
    EXPECT_EQ(level.blockSet.blocks[1].ribbons, (std::vector<std::uint16_t>{9}));
    EXPECT_EQ(level.ribbonSet.currentRibbon, 3u);
    EXPECT_EQ(Shown(level), before);
    // Sprites are blanked in place, not renumbered, so sprite 4 keeps its index.
    EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[2].IsEmpty());
    EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[9].IsEmpty());
    EXPECT_FALSE(level.ribbonSet.spriteSet.sprites[4].IsEmpty());
    EXPECT_TRUE(FindUnused(level).Empty());
    // Nothing left to remove: nothing changes.
    const DocumentData after = level.Data();
    ASSERT_TRUE(PurgeUnused(level));
    EXPECT_EQ(DocumentDifference(level.Data(), after), "");
}

TEST(Purge, RefusedWhenABlockEntryWouldBecome256) {
    Level level;
    DocumentData d;
    d.ribbons.Write().resize(2);
    d.blocks = std::vector<Block>{Block{{257}, "b", 0}};  // names no ribbon; one delete below it makes it 256
    // Row 0 uses ribbon 1, leaving ribbon 0 as the only one to delete, which would shift 257 down
    // to 256.
    d.rows.Write()[0] = {1};
    level.SetData(d);
    const DocumentData before = level.Data();
    const Status st = PurgeUnused(level);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("256"), std::string::npos);
    EXPECT_EQ(DocumentDifference(level.Data(), before), "");
}
