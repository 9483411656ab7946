#pragma once

#include <cstddef>

#include "model/Sprite.h"

namespace picture {

// Line `row` (0..7 of the sprite) of `n` whole cells side by side from `out`:
// each big cell is two background columns, then 24 columns of the sprite
// three times enlarged (SpriteSet::kPitch in all).
void BigCellRun(TColor* out, const SpriteCell* cells, std::size_t n, std::size_t row, TColor bg);

// Each small cell is 15 columns of the sprite, then one background column.
void SmallCellRun(TColor* out, const SpriteCell* cells, std::size_t n, std::size_t row, TColor bg);

}  // namespace picture
