#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Status.h"

class Level;
struct CellGrid;

namespace tiles {

// What a map made of the level.
struct ReplaceReport {
    std::size_t changedCells = 0;
    std::size_t newSprites = 0;
    std::size_t newRibbons = 0;
};

// The map's cells (24 rows, as tiles::CellsFromTmx reads them) become the
// level in place. A cell whose tile names a (sprite, attribute) pair the
// ribbons show (`pairs`, tmx::MapInfo::cellPairs; may be empty) is exactly
// that pair; any other cell takes the sprite with its pattern (an equal one
// in the set, or a free one) in its own colours. A row ends after its last
// cell that is not the empty tile. Each row's changed stretch goes through
// the map window's cutting (cell_paint::Paint), so every other element of
// every row and every ribbon stays. All or nothing: a refusal (too few free
// sprites, ribbon numbers past 254, a file past its bound) says why and
// leaves the document as it was.
Status ReplaceLevel(Level& level, const CellGrid& grid, const std::vector<std::int32_t>& pairs,
                    ReplaceReport& report);

// "Карта стала уровнем: …", the report in words.
Text ReplaceReportText(const ReplaceReport& report);

}  // namespace tiles
