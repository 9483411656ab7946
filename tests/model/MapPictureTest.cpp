#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/Attribute.h"
#include "model/CellPaint.h"
#include "model/Level.h"
#include "view/MapPicture.h"

namespace {

// What one pixel of the map shows, worked out alone: the cell's sprite bit
// in its ink or paper, the background past a row's end and below the
// level, the grid's lines at each cell's left and top (zoom 2 and more),
// and the screens' edges over everything in the level's rows.
TColor Expected(const Level& level, long long x, long long y, int zoom, bool grid) {
    const int side = 8 * zoom;
    if (y >= Level::kRows * side) return MapPicture::kBackground;
    if (x % (32LL * side) == 0) return MapPicture::kScreenEdge;
    if (grid && zoom >= 2 && (x % side == 0 || y % side == 0)) return MapPicture::kGrid;
    const std::vector<cell_paint::Cell> cells = cell_paint::CellsAt(level, int(y / side), std::size_t(x / side), 1);
    if (cells.empty()) return MapPicture::kBackground;
    const auto& rows = level.ribbonSet.spriteSet.sprites[cells[0].spriteIndex].rows;
    const bool ink = rows[std::size_t(y % side / zoom)] & (0x80 >> (x % side / zoom));
    return ink ? attribute::InkColor(cells[0].attribute) : attribute::PaperColor(cells[0].attribute);
}

// Rows of different lengths (one empty, one naming no ribbon), ribbons of
// different widths, sprites of random patterns in random colours.
void MixedLevel(Level& level) {
    std::mt19937 rng(7);
    for (int i = 0; i < 40; ++i)
        for (auto& b : level.ribbonSet.spriteSet.sprites[std::size_t(i)].rows) b = std::uint8_t(rng());
    std::vector<Ribbon> ribbons(6);
    for (std::size_t r = 0; r < ribbons.size(); ++r)
        for (std::size_t k = 0; k <= r * 3; ++k) ribbons[r].sprites.push_back({std::uint8_t(rng() % 40), std::uint8_t(rng())});
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    for (int r = 0; r < Level::kRows; ++r) {
        auto& row = level.rows[std::size_t(r)];
        for (int k = 0; k < 4 + (r * 7) % 30; ++k) row.push_back(std::uint8_t(rng() % 6));
    }
    level.rows[3].clear();
    level.rows[4].push_back(200);
}

// Every pixel, at each zoom, with and without the grid, for views that
// start inside a cell and end inside one, start inside a screen edge's
// cell, and reach past the level's rows and past the longest row.
TEST(MapPicture, EveryPixelIsTheCellsAtEachZoom) {
    Level level;
    MixedLevel(level);
    MapPicture picture(level);
    struct View {
        long long left;
        int top, width, height;
    };
    for (int zoom = 1; zoom <= 4; ++zoom)
        for (bool grid : {false, true})
            for (const View& v : {View{0, 0, 300, 200}, View{3LL * zoom + 1, 5, 123, 61},
                                  View{32LL * 8 * zoom - 2, 8 * zoom * 20 + 3, 517, 8 * zoom * 5},
                                  View{(long long)picture.Columns() * 8 * zoom - 40, 1, 90, 8 * zoom * 24 + 9}}) {
                SCOPED_TRACE("zoom " + std::to_string(zoom) + (grid ? " grid" : "") + " at " + std::to_string(v.left) +
                             "," + std::to_string(v.top));
                TBitmap out;
                picture.Render(out, v.left, v.top, v.width, v.height, zoom, grid);
                ASSERT_EQ(out.Width(), v.width);
                ASSERT_EQ(out.Height(), v.height);
                for (int y = 0; y < v.height; ++y)
                    for (int x = 0; x < v.width; ++x)
                        ASSERT_EQ(out.ScanLine(y)[x], Expected(level, v.left + x, v.top + y, zoom, grid))
                            << "pixel " << x << "," << y;
            }
}

// A sprite's new rows show at the next drawing, at every zoom.
TEST(MapPicture, FollowsASpritesRows) {
    Level level;
    MixedLevel(level);
    MapPicture picture(level);
    TBitmap out;
    const cell_paint::Cell first = cell_paint::CellsAt(level, 0, 0, 1)[0];
    for (int zoom : {1, 3}) picture.Render(out, 0, 0, 64, 64, zoom, false);
    level.ribbonSet.spriteSet.sprites[first.spriteIndex].rows.fill(0xFF);
    level.ribbonSet.spriteSet.Select(first.spriteIndex);
    for (int zoom : {1, 3}) {
        picture.Render(out, 0, 0, 64, 64, zoom, false);
        EXPECT_EQ(out.ScanLine(2)[2], attribute::InkColor(first.attribute)) << "zoom " << zoom;
    }
}

}  // namespace
