#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/CellPaint.h"
#include "model/Level.h"

// Rectangles of level cells and the edits the map window's tools make of
// them; every one goes through cell_paint::Paint.
namespace cell_paint {

// A rectangle of cells, row by row.
struct CellBlock {
    std::size_t width = 0, height = 0;
    std::vector<Cell> cells;
    const Cell& At(std::size_t row, std::size_t column) const { return cells[row * width + column]; }
    Cell& At(std::size_t row, std::size_t column) { return cells[row * width + column]; }
    bool Empty() const { return width == 0 || height == 0; }
};

// The level's cells in rows [top, top + height) and columns [left, left +
// width); a cell past its row's end reads as BlankCell.
CellBlock ReadBlock(const Level& level, int top, std::size_t left, std::size_t width, std::size_t height);

// Overwrites the cells from (top, left) with `block`, rows past the level's
// last cut off; columns past a row's end lengthen it (blank cells between).
std::vector<RowEdit> StampEdits(const CellBlock& block, int top, std::size_t left);
// Fills rows [top, top + height) and columns [left, left + width) with
// `brush` repeated, its top-left cell at (top, left).
std::vector<RowEdit> FillEdits(const CellBlock& brush, int top, std::size_t left, std::size_t width, std::size_t height);
// The 4-connected cells equal to cell (row, column) of the level, within
// the rows' cells, become `with`; none when the cell lies past its row's end.
std::vector<RowEdit> FloodEdits(const Level& level, int row, std::size_t column, Cell with);
// Every cell equal to `from` inside the rectangle (the whole level when
// `width` is 0) becomes `to`.
std::vector<RowEdit> ReplaceEdits(const Level& level, Cell from, Cell to, int top = 0, std::size_t left = 0,
                                  std::size_t width = 0, std::size_t height = Level::kRows);

// The block mirrored left to right, or top to bottom.
CellBlock Flipped(const CellBlock& block, bool vertical);
// A block of `width` x `height` blank cells.
CellBlock BlankBlock(const Level& level, std::size_t width, std::size_t height);

// A new block, current, whose rows show the block's rows: each the ribbon
// (0..254) that holds exactly those cells, or a new one at the set's end.
// Refused, with nothing changed, when new ribbons would need numbers past
// 254 or the set's file would pass its bound. `name`: Windows-1251 bytes.
Status AddBlockOfRows(Level& level, const CellBlock& cells, const std::string& name);

// Widest row, in cells.
std::size_t LevelColumns(const Level& level);

// The tiles to paint with: first those the level's rows show, in the order
// the rows first name their ribbons (row by row), then those of the ribbons
// no row names (a tileset brought in as ribbons, a block's rows), ribbon by
// ribbon; each (sprite, attribute) once. How many came from the rows goes to
// `shown`.
std::vector<Cell> PaletteTiles(const Level& level, std::size_t* shown = nullptr);

}  // namespace cell_paint
