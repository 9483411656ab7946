#include "model/CellPaint.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <functional>

#include "model/FileLimits.h"
#include "model/Level.h"
#include "model/RussianNumbers.h"

namespace cell_paint {

namespace {

constexpr int kEndSprite = 255;

// A run of cells as map key: two bytes a cell, as they lie in memory.
std::string_view Bytes(const Cell* cells, std::size_t n) {
    return {reinterpret_cast<const char*>(cells), n * sizeof(Cell)};
}

// Runs of cells to numbers, in one open-addressed array: the cutting looks
// up a few runs for every stretch, and a table that allocates a node for
// each would cost more than the look-ups. The runs are views of cells that
// outlive the table.
class RunTable {
public:
    explicit RunTable(std::size_t expected = 0) {
        if (expected > 0) Grow(expected);
    }
    // The number kept for `key`, and whether it was put in now (with `value`).
    std::pair<std::size_t*, bool> Insert(std::string_view key, std::size_t value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow(size_ + 1);
        const std::size_t h = std::hash<std::string_view>{}(key);
        Slot* slot = Probe(key, h);
        if (slot->used) return {&slot->value, false};
        *slot = Slot{key, h, value, true};
        ++size_;
        return {&slot->value, true};
    }
    const std::size_t* Find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const Slot* slot = const_cast<RunTable*>(this)->Probe(key, std::hash<std::string_view>{}(key));
        return slot->used ? &slot->value : nullptr;
    }
    std::size_t Size() const { return size_; }

private:
    struct Slot {
        std::string_view key;
        std::size_t hash = 0;
        std::size_t value = 0;
        bool used = false;
    };
    Slot* Probe(std::string_view key, std::size_t h) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.used || (slot.hash == h && slot.key == key)) return &slot;
        }
    }
    void Grow(std::size_t wanted) {
        std::size_t n = 16;
        while (n < wanted * 2) n *= 2;
        if (n <= slots_.size()) return;
        std::vector<Slot> old(n);
        old.swap(slots_);
        const std::size_t mask = n - 1;
        for (const Slot& s : old)
            if (s.used) {
                std::size_t i = s.hash & mask;
                while (slots_[i].used) i = (i + 1) & mask;
                slots_[i] = s;
            }
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

std::uint16_t CellKey(const Cell& c) { return std::uint16_t(c.spriteIndex << 8 | c.attribute); }

// One piece of a re-cut stretch: cells [from, to) of it, shown by a ribbon
// the level has (`ribbon`), or by new content number `content`.
struct Piece {
    std::size_t from = 0, to = 0;
    int ribbon = -1;
    std::size_t content = 0;
};

// A row's changed stretch: elements [firstSlot, endSlot) of the row give way
// to the pieces, which show `cells` (starting at level column `column`).
struct Stretch {
    int row = 0;
    std::size_t firstSlot = 0, endSlot = 0;
    std::size_t column = 0;
    std::vector<Cell> cells;
    std::vector<Piece> pieces;
    // A stretch cut like an earlier one of the same edit shows that one's
    // pieces: Pieces() reads them.
    const std::vector<Piece>* sameAs = nullptr;
    const std::vector<Piece>& Pieces() const { return sameAs ? *sameAs : pieces; }
};

struct Plan {
    std::vector<Stretch> stretches;
    std::vector<std::vector<Cell>> contents;  // the new ribbons' cells
    std::vector<std::size_t> numbers;         // the ribbon each content goes to
    std::vector<std::size_t> appendedNumbers; // the contents' numbers past the set's end
    std::vector<std::size_t> fillers;         // empty ribbons past the end, for numbers already named
    std::size_t appended = 0;                 // ribbons put after the set's end
    PaintReport report;
};

// Each element's width in cells, for every byte a row element can be (0
// for one naming no ribbon): a row is walked with one look-up an element.
using Widths = std::array<std::uint32_t, 256>;

Widths WidthsOf(const Level& level) {
    Widths w{};
    const auto& ribbons = level.ribbonSet.ribbons;
    for (std::size_t e = 0; e < w.size() && e < ribbons.size(); ++e) w[e] = std::uint32_t(ribbons[e].Size());
    return w;
}

// The ribbons a row may name, by their first cell.
class RibbonIndex {
public:
    explicit RibbonIndex(const Level& level) : ribbons_(level.ribbonSet.ribbons) {
        const std::size_t n = std::min(ribbons_.size(), kLastNameable + 1);
        for (std::size_t r = 0; r < n; ++r)
            if (!ribbons_[r].sprites.empty()) byFirst_.emplace_back(CellKey(ribbons_[r].sprites[0]), std::uint8_t(r));
        std::sort(byFirst_.begin(), byFirst_.end());
    }
    // Calls found(ribbon, length) for each ribbon whose cells start cells[0..n).
    template <class Found>
    void Matches(const Cell* cells, std::size_t n, Found found) const {
        const std::uint16_t key = CellKey(cells[0]);
        auto it = std::lower_bound(byFirst_.begin(), byFirst_.end(), std::pair<std::uint16_t, std::uint8_t>(key, 0));
        for (; it != byFirst_.end() && it->first == key; ++it) {
            const auto& s = ribbons_[it->second].sprites;
            if (s.size() <= n && std::memcmp(s.data(), cells, s.size() * sizeof(Cell)) == 0) found(it->second, s.size());
        }
    }
    // The ribbon holding exactly these cells, or -1.
    int Exact(const Cell* cells, std::size_t n) const {
        int exact = -1;
        Matches(cells, n, [&](int r, std::size_t len) {
            if (len == n && exact < 0) exact = r;
        });
        return exact;
    }

private:
    const std::vector<Ribbon>& ribbons_;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> byFirst_;
};

// Finds the elements an edit touches in one walk that ends where the edit
// does, and the stretch's cells from theirs.
Status Locate(const Level& level, const Widths& widths, const RowEdit& edit, Stretch& out) {
    const auto& row = level.rows[std::size_t(edit.row)];
    const auto& ribbons = level.ribbonSet.ribbons;
    const std::size_t c0 = edit.column;
    std::size_t first = row.size(), last = row.size(), at = row.size();
    std::size_t firstStart = 0, lastStart = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    // The replaced cells end at c0 + replace, or at the row's end when that
    // comes first; the walk learns the row's end only when it gets there.
    const std::size_t wantedEnd = c0 + std::min(edit.replace, std::numeric_limits<std::size_t>::max() - c0);
    // Far from the edit, eight elements at a time that all end before it:
    // a long row costs a look-up an element and no branch.
    const std::uint8_t* elements = row.data();
    while (i + 8 <= row.size()) {
        std::size_t sum = 0;
        for (int k = 0; k < 8; ++k) sum += widths[elements[i + std::size_t(k)]];
        if (start + sum >= c0) break;
        start += sum;
        i += 8;
    }
    for (; i < row.size(); ++i) {
        const std::size_t w = widths[row[i]];
        if (w == 0) continue;
        if (start >= wantedEnd && (start > c0 || edit.replace > 0 || first != row.size())) break;
        if (start < wantedEnd && start + w > c0) {
            if (first == row.size()) {
                first = i;
                firstStart = start;
            }
            last = i + 1;
            lastStart = start;
        } else if (at == row.size() && start >= c0) {
            at = i;
        }
        start += w;
    }
    // Past the loop's end `start` is the row's width.
    const bool reachedEnd = i == row.size();
    const std::size_t width = reachedEnd ? start : std::numeric_limits<std::size_t>::max();
    std::size_t c = c0, pad = 0;
    if (reachedEnd && c > width) {
        pad = c - width;
        c = width;
    }
    const std::size_t e = pad ? width : std::min(width, wantedEnd);
    out.row = edit.row;
    out.cells.clear();
    if (first == row.size()) {
        out.firstSlot = out.endSlot = at;
        out.column = c;
    } else {
        out.firstSlot = first;
        out.endSlot = last;
        out.column = firstStart;
        const auto& head = ribbons[row[first]].sprites;
        out.cells.assign(head.begin(), head.begin() + std::ptrdiff_t(c - firstStart));
    }
    out.cells.reserve(out.cells.size() + pad + edit.cells.size() + 64);
    if (pad) out.cells.insert(out.cells.end(), pad, BlankCell(level));
    out.cells.insert(out.cells.end(), edit.cells.begin(), edit.cells.end());
    if (first != row.size()) {
        const auto& tail = ribbons[row[last - 1]].sprites;
        if (e < lastStart + tail.size())
            out.cells.insert(out.cells.end(), tail.begin() + std::ptrdiff_t(std::max(e, lastStart) - lastStart), tail.end());
    }
    return Status::Ok();
}

// The pieces of a stretch on the tile grid: their first positions.
std::vector<std::size_t> GridStarts(const Stretch& s, std::size_t tile) {
    std::vector<std::size_t> starts;
    const std::size_t n = s.cells.size();
    std::size_t p = 0;
    while (p < n) {
        starts.push_back(p);
        p = std::min(n, ((s.column + p) / tile + 1) * tile - s.column);
    }
    return starts;
}

// Cuts one stretch: fewest new ribbons first (a piece that repeats costs its
// share of one), then fewest elements. Pieces are a ribbon the level has at
// any position, a repeating tile piece, or a run of tile pieces that repeat
// nowhere, up to options.longestRun cells.
// What a new piece costs a cutting (a piece that repeats, its share of
// it): more than the elements of any stretch of ribbons the level has.
constexpr std::int64_t kNewPieceCost = std::int64_t(1) << 24;

// Buffers a cutting works in, kept from one stretch to the next so that
// cutting many short stretches does not allocate for each.
struct CutScratch {
    std::vector<std::int64_t> cost;
    std::vector<Piece> how;
    std::vector<char> onGrid;
    std::vector<std::size_t> repeat;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> matches;  // (ribbon, length), by position
    std::vector<std::uint32_t> firstMatch;
};

void Cut(Stretch& s, const RibbonIndex& index, const RunTable& occurrences,
         const CutOptions& options, bool runsCrossRepeats, CutScratch& scratch) {
    const std::size_t n = s.cells.size();
    s.pieces.clear();
    if (n == 0) return;
    const std::size_t tile = std::max<std::size_t>(options.tileWidth, 1);
    constexpr std::int64_t kNew = kNewPieceCost;
    constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max() / 4;
    auto& cost = scratch.cost;
    auto& how = scratch.how;
    cost.assign(n + 1, kFar);
    how.assign(n + 1, Piece{});
    cost[0] = 0;
    const auto next = [&](std::size_t p) { return std::min(n, ((s.column + p) / tile + 1) * tile - s.column); };
    // Per position: whether a tile piece starts there, how often it occurs
    // (0 elsewhere), and the ribbons of the level that start there.
    auto& onGrid = scratch.onGrid;
    auto& repeat = scratch.repeat;
    onGrid.assign(n + 1, 0);
    repeat.assign(n + 1, 0);
    for (std::size_t p = 0; p < n; p = next(p)) {
        onGrid[p] = true;
        const std::size_t* seen = occurrences.Find(Bytes(s.cells.data() + p, next(p) - p));
        repeat[p] = seen ? *seen : 0;
    }
    onGrid[n] = true;
    auto& matches = scratch.matches;
    auto& firstMatch = scratch.firstMatch;
    matches.clear();
    firstMatch.assign(n + 2, 0);
    for (std::size_t p = 0; p < n; ++p) {
        firstMatch[p] = std::uint32_t(matches.size());
        index.Matches(s.cells.data() + p, n - p,
                      [&](int r, std::size_t len) { matches.emplace_back(std::uint32_t(r), std::uint32_t(len)); });
    }
    firstMatch[n] = firstMatch[n + 1] = std::uint32_t(matches.size());
    const auto matchStarts = [&](std::size_t p) { return firstMatch[p] != firstMatch[p + 1]; };
    const auto relax = [&](std::size_t from, std::size_t to, std::int64_t add, int ribbon) {
        if (cost[from] + add < cost[to]) {
            cost[to] = cost[from] + add;
            how[to] = Piece{from, to, ribbon, 0};
        }
    };
    for (std::size_t p = 0; p < n; ++p) {
        if (cost[p] >= kFar) continue;
        for (std::uint32_t m = firstMatch[p]; m < firstMatch[p + 1]; ++m)
            relax(p, p + matches[m].second, 1, int(matches[m].first));
        if (!runsCrossRepeats && onGrid[p] && repeat[p] >= 2) {
            relax(p, next(p), kNew / std::int64_t(repeat[p]) + 1, -1);
            continue;
        }
        // A run: from here up to a tile piece that repeats, ending on the
        // grid or where a ribbon of the level starts.
        const std::size_t limit = std::min(n, p + std::max(options.longestRun, next(p) - p));
        for (std::size_t q = p + 1; q <= limit; ++q) {
            if (onGrid[q] || matchStarts(q)) relax(p, q, kNew + 1, -1);
            if (!runsCrossRepeats && q < n && onGrid[q] && repeat[q] >= 2) break;
        }
    }
    for (std::size_t at = n; at > 0; at = how[at].from) s.pieces.push_back(how[at]);
    std::reverse(s.pieces.begin(), s.pieces.end());
}

// Whether ribbon r is shown outside the stretches: by a block, or by an
// element of a row outside its stretch.
bool ShownElsewhere(const Level& level, std::uint8_t r, const std::vector<const Stretch*>& byRow) {
    for (const Block& b : level.blockSet.blocks)
        if (std::find(b.ribbons.begin(), b.ribbons.end(), r) != b.ribbons.end()) return true;
    for (int row = 0; row < Level::kRows; ++row) {
        const auto& e = level.rows[std::size_t(row)];
        const std::uint8_t* p = e.data();
        const std::uint8_t* end = p + e.size();
        const Stretch* s = byRow[std::size_t(row)];
        const auto inside = [&](const std::uint8_t* at) {
            const auto i = std::size_t(at - e.data());
            return s && i >= s->firstSlot && i < s->endSlot;
        };
        while (p < end) {
            const void* hit = std::memchr(p, r, std::size_t(end - p));
            if (!hit) break;
            const auto* at = static_cast<const std::uint8_t*>(hit);
            if (!inside(at)) return true;
            p = e.data() + s->endSlot;  // the rest of the stretch is the edit's
        }
    }
    return false;
}

// Whether a row element or a block entry names ribbon n.
bool NamedAnywhere(const Level& level, std::uint8_t n) {
    for (const auto& row : level.rows)
        if (!row.empty() && std::memchr(row.data(), n, row.size())) return true;
    for (const Block& b : level.blockSet.blocks)
        if (std::find(b.ribbons.begin(), b.ribbons.end(), n) != b.ribbons.end()) return true;
    return false;
}

// Cuts every stretch, the pieces that repeat counted over all of them; new
// contents are numbered in order of first use, equal ones once.
void CutStretches(const Level& level, std::vector<Stretch>& stretches, const CutOptions& options,
                  std::vector<std::vector<Cell>>& contents, PaintReport& report) {
    const std::size_t tile = std::max<std::size_t>(options.tileWidth, 1);
    // A cutting depends on a stretch's cells and its place on the tile grid
    // alone: equal stretches (a filled area's rows, a floor repeated) are cut
    // once, and count as many times as they occur. `shapes` holds the first
    // stretch of each kind, `weight` how many there are, `shapeOf` which
    // kind each stretch is.
    std::vector<std::size_t> shapes, weight, shapeOf(stretches.size());
    {
        // By cells; kinds with the same cells at other places on the grid
        // are chained behind the first.
        RunTable byCells(stretches.size() > 1 ? stretches.size() : 0);
        std::vector<std::size_t> sameCells;
        if (stretches.size() == 1) {
            // One row's edit, as a pencil's: nothing to look up.
            shapes.push_back(0);
            weight.push_back(1);
            shapeOf[0] = 0;
        }
        for (std::size_t k = 0; k < stretches.size() && stretches.size() > 1; ++k) {
            const Stretch& s = stretches[k];
            auto [head, added] = byCells.Insert(Bytes(s.cells.data(), s.cells.size()), shapes.size());
            std::size_t d = *head;
            if (!added)
                while (d != SIZE_MAX && stretches[shapes[d]].column % tile != s.column % tile) d = sameCells[d];
            if (d == SIZE_MAX || added) {
                if (!added) {
                    // A new kind at the chain's head.
                    sameCells.push_back(*head);
                    *head = shapes.size();
                } else {
                    sameCells.push_back(SIZE_MAX);
                }
                d = shapes.size();
                shapes.push_back(k);
                weight.push_back(0);
            }
            shapeOf[k] = d;
            ++weight[d];
        }
    }
    std::vector<std::vector<std::size_t>> starts(shapes.size());
    for (std::size_t d = 0; d < shapes.size(); ++d) starts[d] = GridStarts(stretches[shapes[d]], tile);
    const auto pieceEnd = [&](std::size_t d, std::size_t k) {
        return k + 1 < starts[d].size() ? starts[d][k + 1] : stretches[shapes[d]].cells.size();
    };
    // How often each tile piece occurs among all the stretches: a piece
    // seen twice becomes a ribbon of its own, shown at each place.
    RunTable occurrences;
    std::size_t mostOften = 1, longest = 0;
    for (std::size_t d = 0; d < shapes.size(); ++d) {
        const Stretch& s = stretches[shapes[d]];
        longest = std::max(longest, s.cells.size());
        for (std::size_t k = 0; k < starts[d].size(); ++k) {
            std::size_t& seen =
                *occurrences.Insert(Bytes(s.cells.data() + starts[d][k], pieceEnd(d, k) - starts[d][k]), 0).first;
            seen += weight[d];
            mostOften = std::max(mostOften, seen);
        }
    }
    const RibbonIndex index(level);
    CutScratch scratch;
    // Two cuttings, and the one with fewer new ribbons (then fewer elements)
    // is kept: repeating tile pieces as ribbons of their own and runs between
    // them, which keeps a level built of tiles to a ribbon per distinct
    // piece, and runs alone, which keeps a picture whose pieces repeat only
    // here and there to a ribbon per row.
    const auto count = [&](const std::vector<std::vector<Piece>>& cut, std::size_t& elements) {
        RunTable distinct;
        elements = 0;
        for (std::size_t d = 0; d < cut.size(); ++d) {
            const Stretch& s = stretches[shapes[d]];
            elements += cut[d].size() * weight[d];
            for (const Piece& p : cut[d])
                if (p.ribbon < 0) distinct.Insert(Bytes(s.cells.data() + p.from, p.to - p.from), 0);
        }
        return distinct.Size();
    };
    std::vector<std::vector<Piece>> tiled(shapes.size()), crossing;
    for (std::size_t d = 0; d < shapes.size(); ++d) {
        Cut(stretches[shapes[d]], index, occurrences, options, false, scratch);
        tiled[d] = std::move(stretches[shapes[d]].pieces);
    }
    std::size_t tileElements = 0, crossingElements = 0;
    const std::size_t tileNew = count(tiled, tileElements);
    // Ribbons the level has for every piece: nothing to weigh. One new
    // ribbon: the runs could only do better with none, and a stretch the
    // level's ribbons cover costs fewer elements than the cheapest new
    // piece, so the tile cutting would have found that cover too.
    std::size_t crossingNew = 0;
    const bool coverWins = kNewPieceCost / std::int64_t(mostOften) + 1 > std::int64_t(longest);
    if (tileNew > 1 || (tileNew == 1 && !coverWins)) {
        crossing.resize(shapes.size());
        for (std::size_t d = 0; d < shapes.size(); ++d) {
            Cut(stretches[shapes[d]], index, occurrences, options, true, scratch);
            crossing[d] = std::move(stretches[shapes[d]].pieces);
        }
        crossingNew = count(crossing, crossingElements);
    } else if (tileNew == 1) {
        crossingNew = tileNew;  // not fewer: the tile cutting stays
    }
    // Cells in tile pieces that repeat: a stretch made almost wholly of
    // them is built of tiles, and its pieces' ribbons serve the next edits
    // too (a second room of the same tiles needs none), where a run serves
    // its row alone. Such stretches keep the tile cutting unless it costs
    // more than a few times the runs' ribbons now.
    std::size_t repeated = 0, cells = 0;
    for (std::size_t d = 0; d < shapes.size(); ++d) {
        const Stretch& s = stretches[shapes[d]];
        cells += s.cells.size() * weight[d];
        for (std::size_t k = 0; k < starts[d].size(); ++k) {
            const std::size_t to = pieceEnd(d, k);
            if (*occurrences.Find(Bytes(s.cells.data() + starts[d][k], to - starts[d][k])) >= 2)
                repeated += (to - starts[d][k]) * weight[d];
        }
    }
    const bool builtOfTiles = repeated * 10 >= cells * 9 && tileNew <= 3 * crossingNew;
    const bool takeCrossing = tileNew > 0 && crossingNew < tileNew && !builtOfTiles;
    for (std::size_t d = 0; d < shapes.size(); ++d)
        stretches[shapes[d]].pieces = std::move(takeCrossing ? crossing[d] : tiled[d]);
    // In stretch order: a stretch like an earlier one takes its pieces, whose
    // contents are numbered already.
    RunTable contentOf;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        Stretch& s = stretches[k];
        const std::size_t first = shapes[shapeOf[k]];
        if (first != k) {
            s.sameAs = &stretches[first].pieces;
            for (const Piece& p : *s.sameAs) {
                ++report.elements;
                if (p.ribbon >= 0) ++report.reusedRibbons;
            }
            continue;
        }
        for (Piece& p : s.pieces) {
            ++report.elements;
            if (p.ribbon >= 0) {
                ++report.reusedRibbons;
                continue;
            }
            const std::string_view key = Bytes(s.cells.data() + p.from, p.to - p.from);
            auto [number, added] = contentOf.Insert(key, contents.size());
            if (added) contents.emplace_back(s.cells.begin() + std::ptrdiff_t(p.from), s.cells.begin() + std::ptrdiff_t(p.to));
            p.content = *number;
        }
    }
}

Status MakePlan(const Level& level, const std::vector<RowEdit>& edits, const CutOptions& options, Plan& plan) {
    std::array<bool, Level::kRows> seen{};
    for (const RowEdit& e : edits) {
        if (e.row < 0 || e.row >= Level::kRows)
            return Status::Fail(Text(VT_TEXT("CellPaint", "Правка не выполнена: в уровне нет строки %1"), e.row));
        if (seen[std::size_t(e.row)])
            return Status::Fail(Text(VT_TEXT("CellPaint", "Правка не выполнена: строка %1 названа в ней дважды"), e.row));
        seen[std::size_t(e.row)] = true;
        for (const Cell& c : e.cells)
            if (c.spriteIndex == kEndSprite)
                return Status::Fail(VT_TEXT("CellPaint", "Правка не выполнена: спрайт 255 в ленту не ставится, игра "
                                                         "примет его за конец ленты"));
    }
    plan.stretches.resize(edits.size());
    const Widths widths = WidthsOf(level);
    for (std::size_t k = 0; k < edits.size(); ++k)
        if (Status st = Locate(level, widths, edits[k], plan.stretches[k]); !st) return st;

    CutStretches(level, plan.stretches, options, plan.contents, plan.report);

    // Numbers for the new ribbons: first those the edit stops showing
    // anywhere, then the ones past the set's end up to 254.
    std::vector<const Stretch*> byRow(Level::kRows, nullptr);
    for (const Stretch& s : plan.stretches) byRow[std::size_t(s.row)] = &s;
    std::array<bool, 256> keep{};
    for (const Stretch& s : plan.stretches)
        for (const Piece& p : s.Pieces())
            if (p.ribbon >= 0) keep[std::size_t(p.ribbon)] = true;
    std::array<bool, 256> looked{};
    std::vector<std::size_t> freed;
    const std::size_t count = level.ribbonSet.Count();
    if (!plan.contents.empty()) {
        for (const Stretch& s : plan.stretches)
            for (std::size_t i = s.firstSlot; i < s.endSlot; ++i) {
                const std::uint8_t r = level.rows[std::size_t(s.row)][i];
                if (looked[r] || r >= count || r > kLastNameable) continue;
                looked[r] = true;
                if (!keep[r] && !ShownElsewhere(level, r, byRow)) freed.push_back(r);
            }
        std::sort(freed.begin(), freed.end());
    }
    // A number past the set's end that a row or a block already names (an
    // element naming no ribbon, which shows nothing) gets an empty ribbon,
    // so that it still shows nothing: no cell outside the edit changes.
    std::size_t wanted = plan.contents.size() > freed.size() ? plan.contents.size() - freed.size() : 0;
    for (std::size_t n = count; wanted > 0 && n <= kLastNameable; ++n) {
        if (NamedAnywhere(level, std::uint8_t(n))) {
            plan.fillers.push_back(n);
            continue;
        }
        plan.appendedNumbers.push_back(n);
        --wanted;
    }
    if (wanted > 0) {
        const std::size_t left = plan.contents.size() - wanted;
        return Status::Fail(Text(VT_TEXT("CellPaint", "Правка не выполнена: ей нужно %1 новых, а номеров для них осталось "
                                                      "%2 (строка уровня называет ленты 0–254, в наборе их %3). Уберите "
                                                      "неиспользуемые ленты или рисуйте плитками, которые уже есть в уровне"),
                                 Text::Count(plan.contents.size(), nouns::kRibbons), left, count));
    }
    std::size_t next = 0;
    for (std::size_t k = 0; k < plan.contents.size(); ++k)
        plan.numbers.push_back(k < freed.size() ? freed[k] : plan.appendedNumbers[next++]);
    plan.appended = plan.appendedNumbers.size() + plan.fillers.size();
    plan.report.newRibbons = plan.appendedNumbers.size();
    plan.report.rewrittenRibbons = plan.contents.size() - plan.appendedNumbers.size();
    // Both files must still take the document back.
    std::int64_t setGrowth = std::int64_t(plan.fillers.size() * filelimits::RibbonBytes(0));
    for (std::size_t k = 0; k < plan.contents.size(); ++k)
        setGrowth += plan.numbers[k] < count
                         ? 4 * (std::int64_t(plan.contents[k].size()) -
                                std::int64_t(level.ribbonSet.ribbons[plan.numbers[k]].Size()))
                         : std::int64_t(filelimits::RibbonBytes(plan.contents[k].size()));
    std::int64_t levelGrowth = 0;
    for (const Stretch& st : plan.stretches)
        levelGrowth += std::int64_t(filelimits::kLevelElementBytes) *
                       (std::int64_t(st.Pieces().size()) - std::int64_t(st.endSlot - st.firstSlot));
    if (setGrowth > 0)
        if (Status st = filelimits::CheckSetGrowth(level.ribbonSet, level.blockSet, std::uint64_t(setGrowth),
                                                   VT_TEXT("CellPaint", "Правка не выполнена"));
            !st)
            return st;
    if (levelGrowth > 0)
        if (Status st = filelimits::CheckLevelGrowth(level, std::uint64_t(levelGrowth),
                                                     VT_TEXT("CellPaint", "Правка не выполнена"));
            !st)
            return st;
    return Status::Ok();
}

}  // namespace

std::vector<Cell> CellsAt(const Level& level, int row, std::size_t column, std::size_t count) {
    std::vector<Cell> out;
    if (row < 0 || row >= Level::kRows || count == 0) return out;
    const auto& ribbons = level.ribbonSet.ribbons;
    const auto& elements = level.rows[std::size_t(row)];
    // Room for a few cells an element before the first copy, so that a row
    // of short ribbons is copied without growing the buffer again and again.
    out.reserve(std::min(count, elements.size() * 4));
    std::size_t at = 0;
    for (std::uint8_t e : elements) {
        if (e >= ribbons.size()) continue;
        const auto& s = ribbons[e].sprites;
        const std::size_t end = at + s.size();
        if (end > column) {
            const std::size_t from = column > at ? column - at : 0;
            const std::size_t take = std::min(s.size() - from, count - out.size());
            out.insert(out.end(), s.begin() + std::ptrdiff_t(from), s.begin() + std::ptrdiff_t(from + take));
            if (out.size() == count) break;
        }
        at = end;
    }
    return out;
}

std::vector<Cell> RowCells(const Level& level, int row) {
    return CellsAt(level, row, 0, std::numeric_limits<std::size_t>::max());
}

Cell BlankCell(const Level& level) {
    const SpriteSet& set = level.ribbonSet.spriteSet;
    for (int i = 0; i < kEndSprite; ++i)
        if (set.sprites[std::size_t(i)].IsEmpty()) return Cell{std::uint8_t(i), 0};
    return Cell{0, 0};
}

Status CanPaint(const Level& level, const std::vector<RowEdit>& edits, const CutOptions& options) {
    try {
        Plan plan;
        return MakePlan(level, edits, options, plan);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("CellPaint", "Правка не выполнена: не хватает памяти"));
    }
}

Status Paint(Level& level, const std::vector<RowEdit>& edits, const CutOptions& options, PaintReport* report) {
    try {
        Plan plan;
        if (Status st = MakePlan(level, edits, options, plan); !st) return st;
        // Everything that allocates comes before the first change.
        RibbonSet& rs = level.ribbonSet;
        std::vector<std::pair<int, std::vector<std::uint8_t>>> rows;
        rows.reserve(plan.stretches.size());
        for (const Stretch& s : plan.stretches) {
            const auto& old = level.rows[std::size_t(s.row)];
            std::vector<std::uint8_t> row;
            row.reserve(old.size() - (s.endSlot - s.firstSlot) + s.Pieces().size());
            row.assign(old.begin(), old.begin() + std::ptrdiff_t(s.firstSlot));
            for (const Piece& p : s.Pieces())
                row.push_back(std::uint8_t(p.ribbon >= 0 ? std::size_t(p.ribbon) : plan.numbers[p.content]));
            row.insert(row.end(), old.begin() + std::ptrdiff_t(s.endSlot), old.end());
            rows.emplace_back(s.row, std::move(row));
        }
        rs.ribbons.reserve(rs.ribbons.size() + plan.appended);
        bool cursorRowEdited = false;
        for (const Stretch& s : plan.stretches) cursorRowEdited |= std::uint32_t(s.row) == level.cursorRow;
        const std::size_t cursorColumn = cursorRowEdited ? level.ColumnOfSlot(int(level.cursorRow), level.cursorPos) : 0;
        const bool endWasCurrent = !rs.HasCurrentRibbon();
        const std::size_t oldCount = rs.Count();

        const auto swapIn = [&] {
            for (std::size_t k = 0; k < plan.contents.size(); ++k)
                if (plan.numbers[k] < oldCount) rs.ribbons[plan.numbers[k]].sprites.swap(plan.contents[k]);
            for (auto& [row, elements] : rows) level.rows[std::size_t(row)].swap(elements);
        };
        swapIn();
        // Past the end, in number order: the new ribbons and the empty ones.
        rs.ribbons.resize(oldCount + plan.appended);
        for (std::size_t k = 0; k < plan.contents.size(); ++k)
            if (plan.numbers[k] >= oldCount) rs.ribbons[plan.numbers[k]].sprites = std::move(plan.contents[k]);
        for (Ribbon& r : rs.ribbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
        if (endWasCurrent) rs.currentRibbon = std::uint32_t(rs.Count());
        const std::uint32_t oldCursorPos = level.cursorPos;
        for (const Stretch& s : plan.stretches)
            if (std::uint32_t(s.row) == level.cursorRow)
                level.cursorPos = std::uint32_t(level.SlotAtColumn(s.row, cursorColumn));
        try {
            for (std::size_t n = oldCount; n < rs.Count(); ++n) rs.notices.Tell(Change::Of(Change::What::kRibbonInserted, n));
            for (std::size_t n : plan.numbers) rs.notices.Tell(Change::Of(Change::What::kRibbonCells, n, 0));
            Change change = Change::Of(Change::What::kLevelRows);
            for (const Stretch& s : plan.stretches) change.rows.emplace_back(s.row, s.firstSlot);
            level.notices.Tell(change);
        } catch (const std::bad_alloc&) {
            rs.ribbons.resize(oldCount);
            swapIn();
            level.cursorPos = oldCursorPos;
            if (endWasCurrent) rs.currentRibbon = std::uint32_t(oldCount);
            try {
                level.Replaced(part::kSet | part::kLevel);
            } catch (const std::bad_alloc&) {
                // The document is as it was; its pictures follow at the next drawing.
            }
            throw;
        }
        if (report) *report = plan.report;
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("CellPaint", "Правка не выполнена: не хватает памяти. Документ не изменён"));
    }
    return Status::Ok();
}

CutPieces CutRuns(const Level& level, const std::vector<CutRun>& runs, const CutOptions& options) {
    std::vector<Stretch> stretches(runs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) {
        stretches[k].row = runs[k].row;
        stretches[k].column = runs[k].column;
        stretches[k].cells = runs[k].cells;
    }
    CutPieces out;
    PaintReport report;
    CutStretches(level, stretches, options, out.contents, report);
    for (const Stretch& s : stretches) {
        std::vector<std::int32_t> pieces;
        for (const Piece& p : s.Pieces()) pieces.push_back(p.ribbon >= 0 ? p.ribbon : -1 - std::int32_t(p.content));
        out.pieces.push_back(std::move(pieces));
    }
    return out;
}

}  // namespace cell_paint
