#include "view/MapPicture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "model/Attribute.h"

MapPicture::MapPicture(Level& level) : level_(level), tiles_(65536) { level_.notices.Listen(this); }

MapPicture::~MapPicture() { level_.notices.Leave(this); }

void MapPicture::Changed(const Change& change) {
    using What = Change::What;
    switch (change.what) {
        case What::kRibbonCursor:
        case What::kSpriteSelected:
        case What::kBlockShown:
        case What::kBlockCursor:
        case What::kBlockRows:
        case What::kLevelCursor:
            return;
        case What::kSpriteRows:
            for (int a = 0; a < 256; ++a) tiles_[change.index << 8 | std::size_t(a)].reset();
            overviewDrawn_ = false;
            return;
        case What::kReplaced:
            if (change.parts & part::kSprites)
                for (auto& t : tiles_) t.reset();
            [[fallthrough]];
        default:
            indexed_ = false;
            overviewDrawn_ = false;
    }
}

void MapPicture::Index() {
    if (indexed_) return;
    columns_ = 0;
    for (int r = 0; r < Level::kRows; ++r) {
        const auto& row = level_.rows[std::size_t(r)];
        auto& s = starts_[std::size_t(r)];
        s.resize(row.size() + 1);
        std::uint64_t at = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            s[i] = at;
            at += level_.ElementWidth(row[i]);
        }
        s[row.size()] = at;
        columns_ = std::max<std::size_t>(columns_, at);
    }
    indexed_ = true;
}

std::size_t MapPicture::Columns() {
    Index();
    return columns_;
}

namespace {

// Four pixels, written by one store.
using Quad = std::uint32_t __attribute__((vector_size(16)));

Quad Four(TColor c) { return Quad{c, c, c, c}; }

// For each zoom, which of a cell line's pixels are ink: for each four bits
// of the sprite's row (leftmost pixel in the highest bit) the 4 * zoom
// pixels they become, four at a time.
template <int kZoom>
struct InkMasks {
    std::array<std::array<Quad, kZoom>, 16> masks;
    InkMasks() {
        for (unsigned nibble = 0; nibble < 16; ++nibble)
            for (int k = 0; k < kZoom; ++k)
                for (int lane = 0; lane < 4; ++lane) {
                    const int source = (4 * k + lane) / kZoom;
                    masks[nibble][std::size_t(k)][lane] = (nibble & (8u >> source)) ? ~0u : 0u;
                }
    }
};

template <int kZoom>
const InkMasks<kZoom>& MasksFor() {
    static const InkMasks<kZoom> m;
    return m;
}

// Four pixels stored at any pixel's address.
using QuadAt = std::uint32_t __attribute__((vector_size(16), aligned(4), may_alias));

// One line of a cell, 8 * kZoom pixels, from the sprite's row: each pixel
// the paper, or the ink where the row's bit is set (paper ^ (ink ^ paper)).
template <int kZoom>
inline void CellLine(TColor* out, std::uint8_t bits, const Quad& paper, const Quad& inkXorPaper,
                     const InkMasks<kZoom>& m) {
    const auto& high = m.masks[bits >> 4];
    const auto& low = m.masks[bits & 15];
    QuadAt* to = reinterpret_cast<QuadAt*>(out);
    for (int k = 0; k < kZoom; ++k) to[k] = paper ^ (high[std::size_t(k)] & inkXorPaper);
    for (int k = 0; k < kZoom; ++k) to[kZoom + k] = paper ^ (low[std::size_t(k)] & inkXorPaper);
}

// Calls `take(cell, x, a, b)` for every cell of a level row that shows
// between the level pixels `left` and `right`, in order, cells `side` pixels
// wide: `x` is where the cell starts, [a, b) the part of it shown. `starts`
// holds where each of the row's elements starts, in cells, and one more
// entry for the row's end. Gives where the row's cells end, in level pixels,
// kept within [left, right].
template <class Row, class Starts, class Take>
long long ForShownCells(const Row& row, const Starts& starts, const std::vector<Ribbon>& ribbons, long long left,
                        long long right, int side, Take&& take) {
    const std::uint64_t firstCell = std::uint64_t(std::max<long long>(left, 0) / side);
    // The element holding the first shown cell: the last starting at or before it.
    std::size_t i = std::size_t(std::upper_bound(starts.begin(), starts.end() - 1, firstCell) - starts.begin());
    i = i > 0 ? i - 1 : 0;
    long long endX = left;
    for (; i < row.size(); ++i) {
        if (row[i] >= ribbons.size()) continue;
        const auto& cells = ribbons[row[i]].sprites;
        for (std::uint64_t c = std::max<std::uint64_t>(starts[i], firstCell); c < starts[i] + cells.size(); ++c) {
            const long long x = (long long)c * side;
            if (x >= right) return std::max(left, std::min(std::max(endX, (long long)starts[row.size()] * side), right));
            take(cells[std::size_t(c - starts[i])], x, std::max(x, left), std::min(x + side, right));
        }
        endX = (long long)starts[i + 1] * side;
    }
    return std::max(left, std::min(std::max(endX, (long long)starts[row.size()] * side), right));
}

}  // namespace

const TColor* MapPicture::Tile(std::uint8_t sprite, std::uint8_t attribute) {
    auto& tile = tiles_[std::size_t(sprite) << 8 | attribute];
    if (!tile) {
        tile = std::make_unique<TColor[]>(64);
        const auto& rows = level_.ribbonSet.spriteSet.sprites[sprite].rows;
        const TColor ink = attribute::InkColor(attribute), paper = attribute::PaperColor(attribute);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) tile[std::size_t(y * 8 + x)] = (rows[std::size_t(y)] & (0x80 >> x)) ? ink : paper;
    }
    return tile.get();
}

void MapPicture::RenderUnzoomed(TBitmap& out, long long left, int top, int width, int height) {
    // No grid at zoom 1: the cells' own edges are all there is to see.
    constexpr int side = 8;
    const long long right = left + width;
    const auto& ribbons = level_.ribbonSet.ribbons;
    struct Piece {
        const TColor* tile;
        int x, from, n;  // bitmap column, tile column, pixels
    };
    std::vector<Piece> pieces;
    for (int r = std::max(0, top / side); r < Level::kRows && r * side < top + height; ++r) {
        const auto& row = level_.rows[std::size_t(r)];
        const auto& s = starts_[std::size_t(r)];
        pieces.clear();
        const long long endX = ForShownCells(row, s, ribbons, left, right, side, [&](const RibSprite& e, long long x, long long a, long long b) {
            pieces.push_back({Tile(e.spriteIndex, e.attribute), int(a - left), int(a - x), int(b - a)});
        });
        const int y0 = std::max(r * side, top), y1 = std::min((r + 1) * side, top + height);
        // Whole cells are copied at a size the compiler knows, which it
        // turns into two vector moves; the cut cells at the edges by memcpy.
        for (int y = y0; y < y1; ++y) {
            TColor* line = out.ScanLine(y - top);
            const int ty = (y - r * side) * side;
            for (const Piece& p : pieces) {
                if (p.n == side)
                    std::memcpy(line + p.x, p.tile + ty, side * sizeof(TColor));
                else
                    std::memcpy(line + p.x, p.tile + ty + p.from, std::size_t(p.n) * sizeof(TColor));
            }
            if (endX < right) FillPixels(line + (endX - left), std::size_t(right - endX), kBackground);
        }
    }
    for (int y = std::max(0, Level::kRows * side - top); y < height; ++y) FillPixels(out.ScanLine(y), std::size_t(width), kBackground);
    // The screens' edges over the cells, line by line, so the bitmap is
    // written in the order it lies in memory.
    const int shownRows = std::min(height, Level::kRows * side - top);
    const long long step = (long long)kScreenColumns * side;
    const long long first = (std::max<long long>(left, 0) + step - 1) / step * step;
    for (int y = 0; y < shownRows; ++y) {
        TColor* line = out.ScanLine(y) - left;
        for (long long x = first; x < right; x += step) line[x] = kScreenEdge;
    }
    out.AddDamageAll();
}

void MapPicture::Render(TBitmap& out, long long left, int top, int width, int height, int zoom, bool grid) {
    zoom = std::clamp(zoom, 1, 4);
    Index();
    if (out.Width() != width || out.Height() != height) out.Reallocate(width, height);
    if (width <= 0 || height <= 0) return;
    if (zoom == 1) return RenderUnzoomed(out, left, top, width, height);
    const int side = 8 * zoom;
    const long long right = left + width;
    const auto& ribbons = level_.ribbonSet.ribbons;
    const auto& sprites = level_.ribbonSet.spriteSet.sprites;
    const bool cellGrid = grid;
    // The grid's and the screens' edges' columns, over the cells and over
    // the background after a row's end.
    const auto firstOf = [&](long long step) { return (std::max<long long>(left, 0) + step - 1) / step * step; };
    const long long screenStep = (long long)kScreenColumns * side, firstScreen = firstOf(screenStep);
    const long long firstCellEdge = firstOf(side);
    const auto edges = [&](TColor* line) {
        if (cellGrid)
            for (long long x = firstCellEdge; x < right; x += side) line[x - left] = kGrid;
        for (long long x = firstScreen; x < right; x += screenStep) line[x - left] = kScreenEdge;
    };
    // A cell's top line under the grid: the grid's colour but for the
    // screens' edges.
    std::vector<TColor> gridLine;
    if (cellGrid) {
        gridLine.assign(std::size_t(width), kGrid);
        for (long long x = firstScreen; x < right; x += screenStep) gridLine[std::size_t(x - left)] = kScreenEdge;
    }
    // Each line of sprite pixels is made once in `line`, which stays in the
    // processor's nearest cache, and copied to the `zoom` bitmap
    // lines it covers: the bitmap is only written, line after line, as a
    // memset writes it.
    std::vector<TColor> line(static_cast<std::size_t>(width), kBackground);
    // The cells a line shows: their sprites and colours.
    struct Piece {
        const std::uint8_t* rows;
        TColor paper, inkXorPaper;
        int x, from, n;  // line column, cell's first pixel shown, pixels
    };
    std::vector<Piece> pieces;
    for (int r = std::max(0, top / side); r < Level::kRows && r * side < top + height; ++r) {
        const auto& row = level_.rows[std::size_t(r)];
        const auto& s = starts_[std::size_t(r)];
        pieces.clear();
        const long long endX = ForShownCells(row, s, ribbons, left, right, side, [&](const RibSprite& e, long long x, long long a, long long b) {
            const TColor ink = attribute::InkColor(e.attribute), paper = attribute::PaperColor(e.attribute);
            pieces.push_back({sprites[e.spriteIndex].rows.data(), paper, ink ^ paper, int(a - left), int(a - x), int(b - a)});
        });
        const auto lines = [&]<int kZoom>() {
            const InkMasks<kZoom>& masks = MasksFor<kZoom>();
            constexpr int kSide = 8 * kZoom;
            TColor cut[kSide];
            for (int sy = 0; sy < 8; ++sy) {
                const int y0 = std::max(r * kSide + sy * kZoom, top);
                const int y1 = std::min(r * kSide + (sy + 1) * kZoom, top + height);
                if (y0 >= y1) continue;
                TColor* to = line.data();
                for (const Piece& p : pieces) {
                    if (p.n == kSide) {
                        CellLine<kZoom>(to + p.x, p.rows[sy], Four(p.paper), Four(p.inkXorPaper), masks);
                    } else {
                        CellLine<kZoom>(cut, p.rows[sy], Four(p.paper), Four(p.inkXorPaper), masks);
                        std::memcpy(to + p.x, cut + p.from, std::size_t(p.n) * sizeof(TColor));
                    }
                }
                if (endX < right) FillPixels(to + (endX - left), std::size_t(right - endX), kBackground);
                edges(to);
                for (int y = y0; y < y1; ++y) {
                    const bool gridded = cellGrid && y == r * kSide;
                    std::memcpy(out.ScanLine(y - top), gridded ? gridLine.data() : to, std::size_t(width) * sizeof(TColor));
                }
            }
        };
        switch (zoom) {
            case 2: lines.template operator()<2>(); break;
            case 3: lines.template operator()<3>(); break;
            default: lines.template operator()<4>(); break;
        }
    }
    for (int y = std::max(0, Level::kRows * side - top); y < height; ++y) FillPixels(out.ScanLine(y), std::size_t(width), kBackground);
    out.AddDamageAll();
}

const TBitmap& MapPicture::Overview() {
    if (overviewDrawn_) return overview_;
    Index();
    const int w = int(std::max<std::size_t>(columns_, 1));
    overview_.Reallocate(w, Level::kRows);
    const auto& ribbons = level_.ribbonSet.ribbons;
    const auto& sprites = level_.ribbonSet.spriteSet.sprites;
    for (int r = 0; r < Level::kRows; ++r) {
        TColor* line = overview_.ScanLine(r);
        int x = 0;
        for (std::uint8_t e : level_.rows[std::size_t(r)]) {
            if (e >= ribbons.size()) continue;
            for (const RibSprite& c : ribbons[e].sprites) {
                int ink = 0;
                for (std::uint8_t b : sprites[c.spriteIndex].rows) ink += std::popcount(b);
                line[x++] = ink > 32 ? attribute::InkColor(c.attribute) : attribute::PaperColor(c.attribute);
            }
        }
        if (x < w) FillPixels(line + x, std::size_t(w - x), kBackground);
    }
    overviewDrawn_ = true;
    return overview_;
}

void MapPicture::DrawTile(const Level& level, RibSprite tile, int zoom, TBitmap& out) {
    const int side = 8 * zoom;
    out.Reallocate(side, side);
    const auto& rows = level.ribbonSet.spriteSet.sprites[tile.spriteIndex].rows;
    const TColor ink = attribute::InkColor(tile.attribute), paper = attribute::PaperColor(tile.attribute);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) out.ScanLine(y)[x] = (rows[std::size_t(y / zoom)] & (0x80 >> (x / zoom))) ? ink : paper;
}
