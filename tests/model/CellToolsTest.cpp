#include <gtest/gtest.h>

#include <vector>

#include "model/CellTools.h"
#include "model/Level.h"

namespace {

using cell_paint::Cell;

Cell C(int sprite, int attr = 0x38) { return Cell{std::uint8_t(sprite), std::uint8_t(attr)}; }

// The palette puts the tiles the rows show first, in the order the rows
// name their ribbons, and keeps every other ribbon's tiles after them.
TEST(CellTools, PaletteListsTheLevelsTilesFirstAndEveryOtherAfter) {
    Level level;
    std::vector<Ribbon> ribbons(4);
    ribbons[0].sprites = {C(1), C(2, 0x45)};  // no row names it
    ribbons[1].sprites = {C(3), C(1)};
    ribbons[2].sprites = {C(4)};
    ribbons[3].sprites = {C(3), C(5)};        // a block's, say
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.rows[0] = {2, 1};
    level.rows[1] = {1, 2};
    level.rows[5] = {200};  // names no ribbon
    std::size_t shown = 0;
    EXPECT_EQ(cell_paint::PaletteTiles(level, &shown), (std::vector<Cell>{C(4), C(3), C(1), C(2, 0x45), C(5)}));
    EXPECT_EQ(shown, 3u);

    // An empty level: every ribbon's tiles, none shown.
    for (auto& row : level.rows) row.clear();
    EXPECT_EQ(cell_paint::PaletteTiles(level, &shown), (std::vector<Cell>{C(1), C(2, 0x45), C(3), C(4), C(5)}));
    EXPECT_EQ(shown, 0u);
}

}  // namespace
