#pragma once

// Where the document's pictures put things, in pixels: the model turns a
// click into a sprite, a ribbon element or a level cell by these sizes, and
// the views draw by the same ones.
namespace geometry {

// A sprite three times enlarged (24 pixels) after a background gap of two:
// one cell of the sprite sheet, of the ribbons picture and of the block
// picture, across and down.
constexpr int kGap = 2;
constexpr int kBigSprite = 24;
constexpr int kBigCell = kGap + kBigSprite;
// The cursor's yellow outline closes one big cell with the next gap.
constexpr int kOutline = kBigCell + kGap;
// The ribbons and block pictures run two cells past their longest line and
// their last band.
constexpr int kMargin = 2 * kBigCell;

// A sprite squeezed to 15 pixels with one line of background after it: one
// cell of the level picture and of the ribbons' small pictures.
constexpr int kSmallSprite = 15;
constexpr int kSmallCell = kSmallSprite + 1;

// The sprite sheet: 16 cells a line, 16 lines, the gap closing the last.
constexpr int kSheetColumns = 16;
constexpr int kSheetSize = kSheetColumns * kBigCell + kGap;

// The level picture runs this far past its widest row.
constexpr int kLevelMargin = 50;

// One Spectrum screen across, in level cells: where the level picture draws
// its screen boundaries.
constexpr int kScreenColumns = 32;
constexpr int kScreenWidth = kScreenColumns * kSmallCell;

static_assert(kBigCell == 26 && kOutline == 28 && kMargin == 52 && kSmallCell == 16 && kSheetSize == 418 &&
              kScreenWidth == 512);

}  // namespace geometry
