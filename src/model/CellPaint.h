#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Ribbon.h"
#include "platform/Status.h"

class Level;

// The level seen as cells: each row is the concatenation of the cells of the
// ribbons it names (an element naming no ribbon takes no room). Painting
// changes cells; the ribbons that show them are worked out here, by one
// function every cell edit goes through.
namespace cell_paint {

// What one level cell shows: a sprite in an attribute, as a ribbon element.
using Cell = RibSprite;

// The cells [column, column + replace) of `row` become `cells` (of any
// length: replace == cells.size() overwrites, replace == 0 inserts). A
// column past the row's end first fills the gap with blank cells
// (BlankCell); a replaced stretch past the end is what is there.
struct RowEdit {
    int row = 0;
    std::size_t column = 0;
    std::size_t replace = 0;
    std::vector<Cell> cells;
};

// How the changed stretch of a row is cut into ribbons.
struct CutOptions {
    // Tile width in cells: new pieces are cut at the level columns that are
    // multiples of it, and a piece that occurs more than once becomes one
    // ribbon shown at each place.
    std::size_t tileWidth = 2;
    // The longest ribbon a run of cells that repeats nowhere is kept in.
    std::size_t longestRun = 32;
};

struct PaintReport {
    std::size_t newRibbons = 0;       // appended to the set
    std::size_t rewrittenRibbons = 0; // numbers this edit freed and used again
    std::size_t reusedRibbons = 0;    // slots filled by ribbons that already had those cells
    std::size_t elements = 0;         // row elements the changed stretches were cut into
};

// The greatest ribbon number a level row can name: 255 ends a row.
inline constexpr std::size_t kLastNameable = 254;

// The cells of `row` from `column` on, at most `count` of them; fewer when
// the row ends first.
std::vector<Cell> CellsAt(const Level& level, int row, std::size_t column, std::size_t count);
// Every cell of the row.
std::vector<Cell> RowCells(const Level& level, int row);
// What a cell with no element shows: black on black (attribute 0) over the
// first empty sprite (sprite 0 when none is empty; in attribute 0 any
// pattern is black).
Cell BlankCell(const Level& level);

// Changes the cells, all or nothing. The changed stretch of each row (the
// ribbons the edit touches, with their untouched cells) is cut into ribbons
// again: a run equal to a ribbon the level can name takes that ribbon; new
// cells get new ribbons, pieces that repeat sharing one. A ribbon shown
// anywhere else (another row, another place, a block) is never changed; one
// the edit no longer shows anywhere gets new cells in place of a new
// number. Every other element of every row stays. Refused, with nothing
// changed and the numbers in words, when the new ribbons would need numbers
// past 254, when a cell is sprite 255 (a game reads it as a ribbon's end),
// or when two edits name one row. Tells the document's notices what
// changed; the level cursor keeps its cell.
Status Paint(Level& level, const std::vector<RowEdit>& edits, const CutOptions& options = {},
             PaintReport* report = nullptr);

// Whether Paint would take the edits, without changing anything.
Status CanPaint(const Level& level, const std::vector<RowEdit>& edits, const CutOptions& options = {});

// The cutting alone, for cells about to go in between a row's elements
// (the screen import): each run's pieces are a ribbon the level has (>= 0)
// or new content k (-1 - k), equal contents once, in order of first use.
struct CutRun {
    int row = 0;
    std::size_t column = 0;  // where the run will start: the tile grid's place
    std::vector<Cell> cells;
};
struct CutPieces {
    std::vector<std::vector<Cell>> contents;
    std::vector<std::vector<std::int32_t>> pieces;
};
CutPieces CutRuns(const Level& level, const std::vector<CutRun>& runs, const CutOptions& options = {});

}  // namespace cell_paint
