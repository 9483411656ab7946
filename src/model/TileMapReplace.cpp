/*
 * Rewrites a level's rows from an imported cell grid while touching as little as it can.
 * ReplaceLevel resolves each map cell to a sprite and attribute, taking the pair the tile names
 * when a ribbon shows it and otherwise asking SpriteFinder for a sprite. It then compares the row
 * with the level's own and records one edit for the stretch that differs. The edits are painted in
 * one call after the last row is resolved. SpriteFinder writes patterns into the level as it goes,
 * so a later failure must pass through TakeBack.
 */
#include "model/TileMapReplace.h"

#include <algorithm>
#include <array>

#include "model/CellPaint.h"
#include "model/Level.h"
#include "model/Parts.h"
#include "model/RussianNumbers.h"
#include "model/ScreenImport.h"
#include "platform/TmxFile.h"

namespace tiles {

namespace {

bool SameCell(const cell_paint::Cell& a, const cell_paint::Cell& b) {
    return a.spriteIndex == b.spriteIndex && a.attribute == b.attribute;
}

// Hands out sprites for the map's patterns: one the set has, else a free
// one (never 255), remembering what it gave so the caller can take it back.
class SpriteFinder {
public:
    explicit SpriteFinder(Level& level) : sprites_(level.ribbonSet.spriteSet.sprites) {
        free_ = screen_import::FreeSprites(level);
        std::erase(free_, 255);
    }

    // New patterns are written into the set at once, so the search finds them for the next cell
    // that needs the same one, and a repeated pattern costs one sprite. The size of given_ doubles
    // as the position in free_: with two given, the third free sprite is next.
    Status For(const std::array<std::uint8_t, 8>& rows, std::uint8_t& out) {
        for (std::size_t n = 0; n < 255; ++n)
            if (sprites_[n].rows == rows) return out = std::uint8_t(n), Status::Ok();
        if (given_.size() == free_.size())
            return Status::Fail(Text(VT_TEXT("TileMapReplace", "Для новых узоров карты не хватает свободных спрайтов "
                                                               "(свободных было %1): освободите спрайты («Убрать "
                                                               "неиспользуемое»)"),
                                     free_.size()));
        const int n = free_[given_.size()];
        given_.push_back({n, sprites_[std::size_t(n)].rows});
        sprites_[std::size_t(n)].rows = rows;
        out = std::uint8_t(n);
        return Status::Ok();
    }

    std::size_t Given() const { return given_.size(); }

    // Every sprite handed out gets its old pattern back.
    void TakeBack() {
        for (auto it = given_.rbegin(); it != given_.rend(); ++it) sprites_[std::size_t(it->first)].rows = it->second;
        given_.clear();
    }

private:
    std::array<Sprite, SpriteSet::kCount>& sprites_;
    std::vector<int> free_;
    std::vector<std::pair<int, std::array<std::uint8_t, 8>>> given_;
};

}  // namespace

Status ReplaceLevel(Level& level, const CellGrid& grid, const std::vector<std::int32_t>& pairs,
                    ReplaceReport& report) {
    if (grid.rows != Level::kRows)
        return Status::Fail(Text(VT_TEXT("TileMapReplace", "Карта высотой %1, а в уровне их 24: выберите полосу "
                                                           "в 24 строки знакомест"),
                                 Text::Count(unsigned(std::max(grid.rows, 0)), nouns::kRows)));
    // The pairs the document can show: a tile naming one of them is that pair.
    std::vector<bool> known(65536, false);
    for (const Ribbon& ribbon : level.ribbonSet.ribbons)
        for (const RibSprite& el : ribbon.sprites) known[std::size_t(el.spriteIndex) << 8 | el.attribute] = true;

    SpriteFinder finder(level);
    ReplaceReport made;
    std::vector<cell_paint::RowEdit> edits;
    Status st = Status::Ok();
    for (int r = 0; r < grid.rows && st; ++r) {
        const std::size_t first = std::size_t(r) * std::size_t(grid.columns);
        // pairs may be shorter than the grid or empty; a cell past its end gets -1, which names no
        // pair, so the cell goes by its pattern.
        const auto pairAt = [&](int c) { return first + std::size_t(c) < pairs.size() ? pairs[first + std::size_t(c)] : -1; };
        // The row ends after its last cell that is not the empty tile.
        int end = grid.columns;
        while (end > 0 && pairAt(end - 1) == tmx::MapInfo::kNoSprite) --end;
        std::vector<cell_paint::Cell> cells;
        cells.reserve(std::size_t(end));
        for (int c = 0; c < end && st; ++c) {
            const std::int32_t pair = pairAt(c);
            cell_paint::Cell cell;
            if (pair >= 0 && known[std::size_t(pair)]) {
                // The pair 0x0547 is sprite 5 with attribute 0x47.
                cell.spriteIndex = std::uint8_t(pair >> 8);
                cell.attribute = std::uint8_t(pair & 0xFF);
            } else {
                const ImportCell& from = grid.At(r, c);
                st = finder.For(from.rows, cell.spriteIndex);
                cell.attribute = from.attribute;
            }
            cells.push_back(cell);
        }
        if (!st) break;
        const std::vector<cell_paint::Cell> old = cell_paint::RowCells(level, r);
        // Cells are compared by place, and a cell that only the longer row has counts as changed.
        for (std::size_t i = 0; i < std::max(old.size(), cells.size()); ++i)
            if (i >= old.size() || i >= cells.size() || !SameCell(old[i], cells[i])) ++made.changedCells;
        // Only the stretch between the equal head and the equal tail is painted.
        std::size_t head = 0;
        while (head < old.size() && head < cells.size() && SameCell(old[head], cells[head])) ++head;
        if (head == old.size() && head == cells.size()) continue;
        // The tail may not reach back into the head, or the same cells would be counted twice.
        // From A B B C to A B C, head is 2 and tail is 1, so the edit at cell 2 removes one cell
        // and inserts none.
        std::size_t tail = 0;
        while (tail < old.size() - head && tail < cells.size() - head &&
               SameCell(old[old.size() - 1 - tail], cells[cells.size() - 1 - tail]))
            ++tail;
        edits.push_back({r, head, old.size() - head - tail,
                         std::vector<cell_paint::Cell>(cells.begin() + std::ptrdiff_t(head),
                                                       cells.end() - std::ptrdiff_t(tail))});
    }
    cell_paint::PaintReport painted;
    // Nothing is painted until the rows are resolved, so up to here only sprite patterns have
    // changed, and those are what TakeBack restores. A map equal to the level gives no edits and
    // still succeeds.
    if (st && !edits.empty()) st = cell_paint::Paint(level, edits, {}, &painted);
    if (!st) {
        finder.TakeBack();
        return st;
    }
    made.newSprites = finder.Given();
    made.newRibbons = painted.newRibbons;
    // The patterns were written straight into the sprite array, so the level is told here, and
    // only once the change is to stay.
    if (made.newSprites > 0) level.Replaced(part::kSprites);
    report = made;
    return Status::Ok();
}

Text ReplaceReportText(const ReplaceReport& report) {
    return Text(VT_TEXT("TileMapReplace", "Карта стала уровнем: изменено клеток %1, новых спрайтов %2, новых лент %3."),
                report.changedCells, report.newSprites, report.newRibbons);
}

}  // namespace tiles
