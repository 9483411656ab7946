#include "model/CellTools.h"

#include <algorithm>

#include "model/FileLimits.h"
#include "model/Level.h"

namespace cell_paint {

CellBlock ReadBlock(const Level& level, int top, std::size_t left, std::size_t width, std::size_t height) {
    CellBlock b;
    b.width = width;
    b.height = height;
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
    if (brush.Empty()) return {};
    b.cells.resize(width * height);
    for (std::size_t r = 0; r < height; ++r)
        for (std::size_t c = 0; c < width; ++c) b.At(r, c) = brush.At(r % brush.height, c % brush.width);
    return StampEdits(b, top, left);
}

std::vector<RowEdit> FloodEdits(const Level& level, int row, std::size_t column, Cell with) {
    if (row < 0 || row >= Level::kRows) return {};
    std::array<std::vector<Cell>, Level::kRows> cells;
    for (int r = 0; r < Level::kRows; ++r) cells[std::size_t(r)] = RowCells(level, r);
    if (column >= cells[std::size_t(row)].size()) return {};
    const Cell from = cells[std::size_t(row)][column];
    if (from == with) return {};
    std::array<std::vector<bool>, Level::kRows> in;
    for (int r = 0; r < Level::kRows; ++r) in[std::size_t(r)].assign(cells[std::size_t(r)].size(), false);
    // Span by span: each popped cell fills its run along the row, and the
    // rows above and below are looked at along that run.
    std::vector<std::pair<int, std::size_t>> todo{{row, column}};
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        auto& line = cells[std::size_t(r)];
        auto& mark = in[std::size_t(r)];
        if (c >= line.size() || mark[c] || !(line[c] == from)) continue;
        std::size_t a = c, b = c;
        while (a > 0 && !mark[a - 1] && line[a - 1] == from) --a;
        while (b + 1 < line.size() && !mark[b + 1] && line[b + 1] == from) ++b;
        for (std::size_t k = a; k <= b; ++k) mark[k] = true;
        for (int dr : {-1, 1}) {
            const int nr = r + dr;
            if (nr < 0 || nr >= Level::kRows) continue;
            const auto& next = cells[std::size_t(nr)];
            for (std::size_t k = a; k <= b && k < next.size(); ++k)
                if (!in[std::size_t(nr)][k] && next[k] == from && (k == a || !(next[k - 1] == from))) todo.emplace_back(nr, k);
        }
    }
    std::vector<RowEdit> edits;
    for (int r = 0; r < Level::kRows; ++r) {
        const auto& mark = in[std::size_t(r)];
        const auto first = std::find(mark.begin(), mark.end(), true);
        if (first == mark.end()) continue;
        const auto last = std::find(mark.rbegin(), mark.rend(), true).base();
        const std::size_t a = std::size_t(first - mark.begin()), b = std::size_t(last - mark.begin());
        RowEdit e{r, a, b - a, {}};
        for (std::size_t k = a; k < b; ++k) e.cells.push_back(mark[k] ? with : cells[std::size_t(r)][k]);
        edits.push_back(std::move(e));
    }
    return edits;
}

std::vector<RowEdit> ReplaceEdits(const Level& level, Cell from, Cell to, int top, std::size_t left, std::size_t width,
                                  std::size_t height) {
    std::vector<RowEdit> edits;
    if (from == to) return edits;
    for (int r = std::max(top, 0); r < Level::kRows && r < top + int(height); ++r) {
        std::vector<Cell> cells = width ? CellsAt(level, r, left, width) : RowCells(level, r);
        const std::size_t start = width ? left : 0;
        const auto first = std::find(cells.begin(), cells.end(), from);
        if (first == cells.end()) continue;
        const auto last = std::find(cells.rbegin(), cells.rend(), from).base();
        RowEdit e{r, start + std::size_t(first - cells.begin()), std::size_t(last - first), {first, last}};
        std::replace(e.cells.begin(), e.cells.end(), from, to);
        edits.push_back(std::move(e));
    }
    return edits;
}

CellBlock Flipped(const CellBlock& block, bool vertical) {
    CellBlock out = block;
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
        for (std::size_t i = 0; i < ribbons.size() && i <= kLastNameable && found == SIZE_MAX; ++i)
            if (SameElements(ribbons[i].sprites, row)) found = i;
        for (std::size_t k = 0; k < added.size() && found == SIZE_MAX; ++k)
            if (added[k] == row) found = ribbons.size() + k;
        if (found == SIZE_MAX) {
            found = ribbons.size() + added.size();
            added.push_back(row);
            bytes += filelimits::RibbonBytes(row.size());
        }
        entries.push_back(std::uint16_t(found));
    }
    if (!added.empty() && ribbons.size() + added.size() - 1 > kLastNameable)
        return Status::Fail(Text(VT_TEXT("CellTools", "Блок не создан: его строкам нужно новых лент: %1, а номера лент, "
                                                      "которые называет уровень, кончаются на 254 (в наборе %2)"),
                                 added.size(), ribbons.size()));
    if (Status st = filelimits::CheckSetGrowth(rs, level.blockSet, bytes, VT_TEXT("CellTools", "Блок не создан")); !st)
        return st;
    const std::size_t first = ribbons.size();
    rs.ribbons.reserve(first + added.size());
    level.blockSet.blocks.reserve(level.blockSet.blocks.size() + 1);
    for (auto& row : added) rs.ribbons.push_back(Ribbon{std::move(row), 0});
    level.blockSet.blocks.push_back(Block{std::move(entries), name, 0});
    level.blockSet.currentBlock = std::uint32_t(level.blockSet.blocks.size() - 1);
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
