#pragma once

#include "codec/Screen.h"
#include "model/GameSprite.h"

namespace gamesprites {

// Draws frame `frame` of `sprite` with its top left pixel at (x, y) onto a
// Spectrum screen as the machine does: each pixel it covers becomes
// (screen AND mask) OR ink; the parts past the screen's edges are left out.
// With `clash`, every character cell its rectangle covers takes its colour,
// as on the machine, where a cell has one ink: the INK bits and BRIGHT from
// the sprite, PAPER and FLASH kept. Without, the background's colours stay.
void DrawOnScreen(screen::Bytes& scr, const GameSprite& sprite, int frame, int x, int y, bool clash = true);

}  // namespace gamesprites
