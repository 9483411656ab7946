#pragma once

#include <cstddef>

#include "codec/Screen.h"
#include "platform/Bitmap.h"

class Level;

// The Spectrum screen that shows 32 cells of the level from cell `column`:
// level row y is character row y, each row's ribbons lie end to end and each
// element is its sprite's 8x8 pixels with the element's own attribute. A
// cell with no element (the row ends first) has pixels 0 and attribute 0.
// Dangling indices and empty ribbons take no room, as in the level picture.
screen::Bytes LevelScreen(const Level& level, std::size_t column);

// The level column of the cursor: the first cell of the ribbon it is on, or
// the row's width when it stands behind the last one.
std::size_t CursorColumn(const Level& level);

// The screen as the machine shows it, into `out` (resized): 256 x 192, the Spectrum palette with
// bright, flashing cells in their first phase (ink as ink).
void RenderScreen(const screen::Bytes& scr, TBitmap& out);
