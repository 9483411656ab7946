#pragma once

#include <cstddef>

#include <array>
#include <cstdint>

#include "model/Attribute.h"
#include "model/PictureGeometry.h"
#include "model/Sprite.h"
#include "platform/Bitmap.h"

// A sprite in one attribute, ready to be drawn at the two sizes the pictures
// use, as StretchDraw would draw it: each of its eight rows three times
// enlarged (24 pixels, cells of 26) and squeezed to 15 pixels (cells of 16).
// Lines are worked out from the row bits as they are written: a cell costs
// no more than the pixels it writes, and no cache of drawn cells can go stale.
struct SpriteCell {
    static constexpr int kBig = geometry::kBigSprite;
    static constexpr int kSmall = geometry::kSmallSprite;

    // Source row of big line y (0..23) and of small line y (0..14).
    static constexpr int BigRow(int y) { return y / 3; }
    static constexpr int SmallRow(int y) { return y * 8 / 15; }

    std::array<std::uint8_t, 8> rows{};  // bit 7 is the leftmost pixel; set = ink
    TColor ink = 0;
    TColor paper = 0;
};

namespace picture {

// Sprite `index` of `sprites` in the colours of `attr`.
inline SpriteCell CellOf(const SpriteSet& sprites, std::uint8_t index, std::uint8_t attr) {
    return SpriteCell{sprites.sprites[index].rows, attribute::InkColor(attr), attribute::PaperColor(attr)};
}

// Line `row` (0..7 of the sprite) of `n` whole cells side by side from `out`:
// each big cell is two background columns, then 24 columns of the sprite
// three times enlarged (geometry::kBigCell in all).
void BigCellRun(TColor* out, const SpriteCell* cells, std::size_t n, std::size_t row, TColor bg);

// Each small cell is 15 columns of the sprite, then one background column.
void SmallCellRun(TColor* out, const SpriteCell* cells, std::size_t n, std::size_t row, TColor bg);

}  // namespace picture
