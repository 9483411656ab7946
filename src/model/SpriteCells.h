#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Ribbon.h"
#include "platform/Bitmap.h"

// A picture larger than a sprite, cut into 8 × 8 sprites instead of squeezed
// into one.
namespace spritecells {

using Rows = std::array<std::uint8_t, 8>;

// The picture's whole 8 × 8 cells, along rows from the top left; a part
// cell at the right or bottom edge is left out. A pixel is ink where it is
// opaque (alpha 128 and up) and darker than grey 127, as a sprite loaded
// from a picture has it; transparent pixels are paper.
std::vector<Rows> Cells(const TBitmap& picture);

// Up to `count` sprites from `first` on (first..255) that no ribbon shows,
// in order: where cells can go without changing what the level shows.
std::vector<int> FreeSprites(const std::vector<Ribbon>& ribbons, int first, std::size_t count);

}  // namespace spritecells
