#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "model/CellPaint.h"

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

// The flood against a plain one, cell by cell over an array of the rows, on
// random rows of different lengths made of three tiles: the edits change
// exactly the 4-connected cells equal to the clicked one, and nothing else.
TEST(CellTools, FloodChangesTheConnectedEqualCellsAndNoOther) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Level level;
        std::vector<Ribbon> ribbons(3);
        for (int k = 0; k < 3; ++k) ribbons[std::size_t(k)].sprites = {C(k + 1)};
        level.ribbonSet.ReplaceRibbons(std::move(ribbons));
        std::vector<std::vector<Cell>> grid(Level::kRows);
        for (int r = 0; r < Level::kRows; ++r) {
            const int n = int(rng() % 40);
            for (int k = 0; k < n; ++k) {
                const int t = rng() % 5 < 3 ? 0 : int(rng() % 3);  // mostly tile 0: large regions
                level.rows[std::size_t(r)].push_back(std::uint8_t(t));
                grid[std::size_t(r)].push_back(C(t + 1));
            }
        }
        const int row = int(rng() % Level::kRows);
        const std::size_t column = rng() % 40;
        const Cell with = C(9);
        // The plain flood.
        std::vector<std::vector<Cell>> want = grid;
        if (column < want[std::size_t(row)].size()) {
            const Cell from = want[std::size_t(row)][column];
            std::deque<std::pair<int, std::size_t>> todo{{row, column}};
            while (!todo.empty()) {
                const auto [r, c] = todo.front();
                todo.pop_front();
                if (r < 0 || r >= Level::kRows || c >= want[std::size_t(r)].size() || !(want[std::size_t(r)][c] == from))
                    continue;
                want[std::size_t(r)][c] = with;
                todo.push_back({r - 1, c});
                todo.push_back({r + 1, c});
                todo.push_back({r, c + 1});
                if (c > 0) todo.push_back({r, c - 1});
            }
        }
        std::vector<std::vector<Cell>> got = grid;
        for (const cell_paint::RowEdit& e : cell_paint::FloodEdits(level, row, column, with)) {
            ASSERT_EQ(e.replace, e.cells.size());
            ASSERT_LE(e.column + e.cells.size(), got[std::size_t(e.row)].size());
            std::copy(e.cells.begin(), e.cells.end(), got[std::size_t(e.row)].begin() + std::ptrdiff_t(e.column));
        }
        ASSERT_EQ(got, want);
    }
}

}  // namespace
