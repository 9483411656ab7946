/*
 * Works on rectangles of level cells: reads them out, tiles, mirrors or floods them, and describes
 * the result as row edits for Paint. The functions that build edits leave the level untouched, so
 * nothing changes until the caller passes their lists on. AddBlockOfRows is the exception: it
 * appends to the ribbon set and the block set itself, then tells both sets' notices. PaletteTiles
 * walks the rows and the ribbons to list their distinct cells.
 */
#include "model/CellTools.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/FileLimits.h"
#include "model/Level.h"

namespace cell_paint {

CellBlock ReadBlock(const Level& level, int top, std::size_t left, std::size_t width, std::size_t height) {
    CellBlock b;
    b.width = width;
    b.height = height;
    // CellsAt returns fewer cells than asked when a row ends early, so the blanks laid down here
    // are what stays in the rest of that row.
    b.cells.assign(width * height, BlankCell(level));
    for (std::size_t r = 0; r < height; ++r) {
        const std::vector<Cell> row = CellsAt(level, top + int(r), left, width);
        std::copy(row.begin(), row.end(), b.cells.begin() + std::ptrdiff_t(r * width));
    }
    return b;
}

std::vector<RowEdit> StampEdits(const CellBlock& block, int top, std::size_t left) {
    std::vector<RowEdit> edits;
    for (std::size_t r = 0; r < block.height; ++r) {
        // Block row r stays tied to level row top + r: with top -1 the block's first row is
        // dropped and its second lands on row 0.
        const int row = top + int(r);
        if (row < 0 || row >= Level::kRows || block.width == 0) continue;
        const auto from = block.cells.begin() + std::ptrdiff_t(r * block.width);
        edits.push_back({row, left, block.width, std::vector<Cell>(from, from + std::ptrdiff_t(block.width))});
    }
    return edits;
}

std::vector<RowEdit> FillEdits(const CellBlock& brush, int top, std::size_t left, std::size_t width, std::size_t height) {
    CellBlock b;
    b.width = width;
    b.height = height;
    // An empty brush must leave before the loop, whose remainders would divide by zero.
    if (brush.Empty()) return {};
    b.cells.resize(width * height);
    // A brush 2 cells wide over a width of 5 gives brush columns 0, 1, 0, 1, 0.
    for (std::size_t r = 0; r < height; ++r)
        for (std::size_t c = 0; c < width; ++c) b.At(r, c) = brush.At(r % brush.height, c % brush.width);
    return StampEdits(b, top, left);
}

std::vector<RowEdit> FloodEdits(const Level& level, int row, std::size_t column, Cell with) {
    if (row < 0 || row >= Level::kRows) return {};
    // A row's cells are read when the fill first reaches it, and filled in
    // place: a cell that is `with` no longer equals the one clicked, so it
    // is never filled twice. `lo`..`hi` is the stretch filled in the row.
    struct Line {
        bool read = false;
        std::vector<Cell> cells;
        std::size_t lo = SIZE_MAX, hi = 0;
    };
    // A fixed array keeps each Line in place, so references to one row stay good while other rows
    // are read.
    std::array<Line, Level::kRows> lines;
    const auto line = [&](int r) -> Line& {
        Line& l = lines[std::size_t(r)];
        if (!l.read) {
            l.read = true;
            l.cells = RowCells(level, r);
        }
        return l;
    };
    Line& start = line(row);
    if (column >= start.cells.size()) return {};
    const Cell from = start.cells[column];
    // Filled cells would still match, and the loop would go on seeding them without end.
    if (from == with) return {};
    // Span by span: each popped cell fills its run along the row, and the
    // rows above and below are looked at along that run, one seed for each
    // run of matching cells there.
    std::vector<std::pair<int, std::size_t>> todo{{row, column}};
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        Line& l = lines[std::size_t(r)];
        Cell* cells = l.cells.data();
        // A seed matched when it was queued, but a span filled since then may have covered it.
        if (c >= l.cells.size() || !(cells[c] == from)) continue;
        std::size_t a = c, b = c;
        while (a > 0 && cells[a - 1] == from) --a;
        while (b + 1 < l.cells.size() && cells[b + 1] == from) ++b;
        std::fill(cells + a, cells + b + 1, with);
        l.lo = std::min(l.lo, a);
        l.hi = std::max(l.hi, b + 1);
        for (int dr : {-1, 1}) {
            const int nr = r + dr;
            if (nr < 0 || nr >= Level::kRows) continue;
            const Line& next = line(nr);
            const std::size_t end = std::min(b + 1, next.cells.size());
            // The run found at k == a may begin further left, and the last one may go on past b;
            // one seed is enough, as the pop widens it both ways.
            for (std::size_t k = a; k < end; ++k)
                if (next.cells[k] == from && (k == a || !(next.cells[k - 1] == from))) todo.emplace_back(nr, k);
        }
    }
    std::vector<RowEdit> edits;
    for (int r = 0; r < Level::kRows; ++r) {
        const Line& l = lines[std::size_t(r)];
        // A row no span touched still has lo at SIZE_MAX and hi at 0.
        if (l.lo >= l.hi) continue;
        const auto first = l.cells.begin() + std::ptrdiff_t(l.lo);
        // One edit covers all the row's spans. Spans 2..4 and 8..10 give lo 2 and hi 11, so 9
        // cells are written and columns 5..7 go back with the values they had.
        edits.push_back({r, l.lo, l.hi - l.lo, std::vector<Cell>(first, first + std::ptrdiff_t(l.hi - l.lo))});
    }
    return edits;
}

std::vector<RowEdit> ReplaceEdits(const Level& level, Cell from, Cell to, int top, std::size_t left, std::size_t width,
                                  std::size_t height) {
    std::vector<RowEdit> edits;
    if (from == to) return edits;
    // `top` and `height` bound the rows even when `width` is 0.
    for (int r = std::max(top, 0); r < Level::kRows && r < top + int(height); ++r) {
        std::vector<Cell> cells = width ? CellsAt(level, r, left, width) : RowCells(level, r);
        const std::size_t start = width ? left : 0;
        const auto first = std::find(cells.begin(), cells.end(), from);
        if (first == cells.end()) continue;
        // base() of the reverse find is one past the last match. For cells A B A B with `from` A,
        // first is at 0 and last at 3: the edit carries three cells, and the B between goes back
        // unchanged.
        const auto last = std::find(cells.rbegin(), cells.rend(), from).base();
        RowEdit e{r, start + std::size_t(first - cells.begin()), std::size_t(last - first), {first, last}};
        std::replace(e.cells.begin(), e.cells.end(), from, to);
        edits.push_back(std::move(e));
    }
    return edits;
}

CellBlock Flipped(const CellBlock& block, bool vertical) {
    CellBlock out = block;
    // Reads come from `block` and writes go to the copy, so no cell is lost before it is read; at
    // width 3, column 0 takes column 2.
    for (std::size_t r = 0; r < block.height; ++r)
        for (std::size_t c = 0; c < block.width; ++c)
            out.At(r, c) = vertical ? block.At(block.height - 1 - r, c) : block.At(r, block.width - 1 - c);
    return out;
}

CellBlock BlankBlock(const Level& level, std::size_t width, std::size_t height) {
    CellBlock b;
    b.width = width;
    b.height = height;
    b.cells.assign(width * height, BlankCell(level));
    return b;
}

// Plans everything in `entries` and `added` first and touches the level only after both refusals
// are past.
Status AddBlockOfRows(Level& level, const CellBlock& cells, const std::string& name) {
    RibbonSet& rs = level.ribbonSet;
    const auto& ribbons = rs.ribbons;
    std::vector<std::uint16_t> entries;
    std::vector<std::vector<Cell>> added;
    std::uint64_t bytes = filelimits::BlockBytes(cells.height, name.size());
    for (std::size_t r = 0; r < cells.height; ++r) {
        const std::vector<Cell> row(cells.cells.begin() + std::ptrdiff_t(r * cells.width),
                                    cells.cells.begin() + std::ptrdiff_t((r + 1) * cells.width));
        std::size_t found = SIZE_MAX;
        // Ribbons past 254 are passed over even when their cells match, since a level row could
        // not name them.
        for (std::size_t i = 0; i < ribbons.size() && i <= kLastNameable && found == SIZE_MAX; ++i)
            if (SameElements(ribbons[i].sprites, row)) found = i;
        // A row repeated inside the block shares its new ribbon. With 10 ribbons in the set and
        // rows X, Y, X that none of them holds, the entries are 10, 11, 10 and two ribbons are
        // added.
        for (std::size_t k = 0; k < added.size() && found == SIZE_MAX; ++k)
            if (added[k] == row) found = ribbons.size() + k;
        if (found == SIZE_MAX) {
            found = ribbons.size() + added.size();
            added.push_back(row);
            bytes += filelimits::RibbonBytes(row.size());
        }
        entries.push_back(std::uint16_t(found));
    }
    // The highest new number is what counts: with 250 ribbons, 5 new ones end at 254 and pass,
    // while 6 are refused. A block made wholly of existing ribbons skips the test.
    if (!added.empty() && ribbons.size() + added.size() - 1 > kLastNameable)
        return Status::Fail(Text(VT_TEXT("CellTools", "Блок не создан: его строкам нужно новых лент: %1, а номера лент, "
                                                      "которые называет уровень, кончаются на 254 (в наборе %2)"),
                                 added.size(), ribbons.size()));
    if (Status st = filelimits::CheckSetGrowth(rs, level.blockSet, bytes, VT_TEXT("CellTools", "Блок не создан")); !st)
        return st;
    const std::size_t first = ribbons.size();
    // Both vectors get their room before either changes, so an allocation that fails here leaves
    // their contents as they were.
    rs.ribbons.reserve(first + added.size());
    level.blockSet.blocks.reserve(level.blockSet.blocks.size() + 1);
    for (auto& row : added) rs.ribbons.push_back(Ribbon{std::move(row), 0});
    level.blockSet.blocks.push_back(Block{std::move(entries), name, 0});
    level.blockSet.currentBlock = std::uint32_t(level.blockSet.blocks.size() - 1);
    // Notices go out only once the ribbons, the block and the current block are in place, so a
    // listener that reads the level sees the finished state.
    for (std::size_t i = first; i < rs.Count(); ++i) {
        rs.notices.Tell(Change::Of(Change::What::kRibbonInserted, i));
        rs.notices.Tell(Change::Of(Change::What::kRibbonCells, i, 0));
    }
    level.blockSet.notices.Tell(Change::Of(Change::What::kBlockShown));
    return Status::Ok();
}

std::size_t LevelColumns(const Level& level) {
    std::size_t widest = 0;
    for (int r = 0; r < Level::kRows; ++r) widest = std::max(widest, level.RowWidth(r));
    return widest;
}

}  // namespace cell_paint

namespace cell_paint {

std::vector<Cell> PaletteTiles(const Level& level, std::size_t* shown) {
    const auto& ribbons = level.ribbonSet.ribbons;
    std::array<bool, 256> named{};
    std::vector<std::size_t> order;
    for (const auto& row : level.rows)
        for (std::uint8_t e : row)
            if (!named[e]) {
                named[e] = true;
                // A number the set has no ribbon for is marked but adds no tiles.
                if (e < ribbons.size()) order.push_back(e);
            }
    const std::size_t fromRows = order.size();
    // Row elements are bytes, so ribbons from 256 on cannot be named; the first test also keeps
    // the index inside `named`.
    for (std::size_t r = 0; r < ribbons.size(); ++r)
        if (r >= named.size() || !named[r]) order.push_back(r);
    std::vector<Cell> tiles;
    std::vector<bool> seen(65536, false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == fromRows && shown) *shown = tiles.size();
        for (const Cell& c : ribbons[order[k]].sprites) {
            // Sprite above, attribute in the low byte: sprite 3 in attribute 7 is key 775.
            const std::size_t key = std::size_t(c.spriteIndex) << 8 | c.attribute;
            if (!seen[key]) {
                seen[key] = true;
                tiles.push_back(c);
            }
        }
    }
    // With no ribbon left over, the loop never reaches k == fromRows, so the count is stored here.
    if (fromRows == order.size() && shown) *shown = tiles.size();
    return tiles;
}

}  // namespace cell_paint
