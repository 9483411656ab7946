#include "view/MapPicture.h"

#include <algorithm>
#include <bit>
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

const TColor* MapPicture::Tile(std::uint8_t sprite, std::uint8_t attribute, int zoom) {
    if (zoom != tileZoom_) {
        for (auto& t : tiles_) t.reset();
        tileZoom_ = zoom;
    }
    auto& tile = tiles_[std::size_t(sprite) << 8 | attribute];
    if (!tile) {
        const int side = 8 * zoom;
        tile = std::make_unique<TColor[]>(std::size_t(side * side));
        const auto& rows = level_.ribbonSet.spriteSet.sprites[sprite].rows;
        const TColor ink = attribute::InkColor(attribute), paper = attribute::PaperColor(attribute);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                tile[std::size_t(y * side + x)] = (rows[std::size_t(y / zoom)] & (0x80 >> (x / zoom))) ? ink : paper;
    }
    return tile.get();
}

void MapPicture::Render(TBitmap& out, long long left, int top, int width, int height, int zoom, bool grid) {
    zoom = std::clamp(zoom, 1, 4);
    Index();
    if (out.Width() != width || out.Height() != height) out.Reallocate(width, height);
    if (width <= 0 || height <= 0) return;
    const int side = 8 * zoom;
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
        const std::uint64_t firstCell = std::uint64_t(std::max<long long>(left, 0) / side);
        // The element holding the first shown cell: the last starting at or before it.
        std::size_t i = std::size_t(std::upper_bound(s.begin(), s.end() - 1, firstCell) - s.begin());
        i = i > 0 ? i - 1 : 0;
        long long endX = left;  // where the row's cells end, in level pixels
        for (; i < row.size(); ++i) {
            if (row[i] >= ribbons.size()) continue;
            const auto& cells = ribbons[row[i]].sprites;
            std::uint64_t c = std::max<std::uint64_t>(s[i], firstCell);
            bool past = false;
            for (; c < s[i] + cells.size(); ++c) {
                const long long x = (long long)c * side;
                if (x >= right) {
                    past = true;
                    break;
                }
                const RibSprite& e = cells[std::size_t(c - s[i])];
                const long long a = std::max(x, left), b = std::min(x + side, right);
                pieces.push_back({Tile(e.spriteIndex, e.attribute, zoom), int(a - left), int(a - x), int(b - a)});
            }
            endX = (long long)s[i + 1] * side;
            if (past) break;
        }
        endX = std::max(left, std::min(std::max(endX, (long long)s[row.size()] * side), right));
        const int y0 = std::max(r * side, top), y1 = std::min((r + 1) * side, top + height);
        // Whole cells are copied at a size the compiler knows, which it
        // turns into a few vector moves; the cut cells at the edges by memcpy.
        const auto lines = [&]<int kSide>() {
            for (int y = y0; y < y1; ++y) {
                TColor* line = out.ScanLine(y - top);
                const int ty = (y - r * side) * side;
                for (const Piece& p : pieces) {
                    if (p.n == kSide)
                        std::memcpy(line + p.x, p.tile + ty, kSide * sizeof(TColor));
                    else
                        std::memcpy(line + p.x, p.tile + ty + p.from, std::size_t(p.n) * sizeof(TColor));
                }
                if (endX < right) FillPixels(line + (endX - left), std::size_t(right - endX), kBackground);
            }
        };
        switch (zoom) {
            case 1: lines.template operator()<8>(); break;
            case 2: lines.template operator()<16>(); break;
            case 3: lines.template operator()<24>(); break;
            default: lines.template operator()<32>(); break;
        }
    }
    for (int y = std::max(0, Level::kRows * side - top); y < height; ++y) FillPixels(out.ScanLine(y), std::size_t(width), kBackground);
    // The grid and the screens' edges over the cells.
    const int shownRows = std::min(height, Level::kRows * side - top);
    // Line by line, so the bitmap is written in the order it lies in memory.
    const auto vertical = [&](long long everyCells, TColor colour) {
        const long long step = everyCells * side;
        const long long first = (std::max<long long>(left, 0) + step - 1) / step * step;
        for (int y = 0; y < shownRows; ++y) {
            TColor* line = out.ScanLine(y) - left;
            for (long long x = first; x < right; x += step) line[x] = colour;
        }
    };
    if (grid && zoom >= 2) {
        vertical(1, kGrid);
        for (int r = (top + side - 1) / side; r * side < top + shownRows; ++r)
            FillPixels(out.ScanLine(r * side - top), std::size_t(width), kGrid);
    }
    vertical(kScreenColumns, kScreenEdge);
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
