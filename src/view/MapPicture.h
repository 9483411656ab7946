#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Changes.h"
#include "model/Level.h"
#include "platform/Bitmap.h"

// The level as cells, for the map window: any part of it drawn at 8 pixels
// a cell times a zoom, with a grid and the screens' edges, and the whole
// level small for the overview strip. It follows the document's notices
// itself and redraws nothing until asked; what it keeps (where each row's
// elements start, each cell drawn once at zoom 1) costs what the level
// uses, and drawing a view costs what the view shows, however long the
// level is.
class MapPicture : public ChangeListener {
public:
    static constexpr int kScreenColumns = 32;

    explicit MapPicture(Level& level);
    ~MapPicture();
    MapPicture(const MapPicture&) = delete;
    MapPicture& operator=(const MapPicture&) = delete;

    void Changed(const Change& change) override;

    // Draws into `out` (made width x height) the level's pixels from
    // (left, top) at `zoom` (1..4): cells past a row's end in the
    // background, with the grid when asked and the screens' edges.
    void Render(TBitmap& out, long long left, int top, int width, int height, int zoom, bool grid);
    // The overview: one pixel a cell, every row, each cell in the colour
    // covering most of it.
    const TBitmap& Overview();

    // One tile at `zoom`, as the map draws it: for the palette.
    static void DrawTile(const Level& level, RibSprite tile, int zoom, TBitmap& out);

    // Widest row, in cells.
    std::size_t Columns();

    static constexpr TColor kBackground = 0xFF606060;
    static constexpr TColor kGrid = 0xFF808080;
    static constexpr TColor kScreenEdge = 0xFFFF4040;

private:
    void Index();
    // Render at zoom 1, where a cell's line is copied from the cell drawn once.
    void RenderUnzoomed(TBitmap& out, long long left, int top, int width, int height);
    // A cell at zoom 1, drawn once and kept until its sprite changes.
    const TColor* Tile(std::uint8_t sprite, std::uint8_t attribute);

    Level& level_;
    bool indexed_ = false;
    // Per row: the first column of each element, and the width at the end.
    std::array<std::vector<std::uint64_t>, Level::kRows> starts_;
    std::size_t columns_ = 0;
    std::vector<std::unique_ptr<TColor[]>> tiles_;  // by sprite << 8 | attribute
    bool overviewDrawn_ = false;
    TBitmap overview_;
};
