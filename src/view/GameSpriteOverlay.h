#pragma once

#include "model/GameSprite.h"
#include "platform/Bitmap.h"

class Level;

// A game sprite shown over the map at a level pixel: what the Spectrum shows
// when the game draws that frame there over the level's cells.
struct SpriteOverLevel {
    int sprite = 0;  // in the document's list
    int frame = 0;
    long long x = 0;  // level pixels from the level's left edge
    int y = 0;        // pixel lines from the top, 0..191
    bool keepColours = false;  // the background's colours stay: no attribute clash
};

// Draws `frame` of `sprite` at level pixel (x, y) into `view`, a part of the
// map drawn at `zoom` from level pixel (left, top) times the zoom (as
// MapPicture::Render draws it): every cell the sprite covers is drawn anew
// from the screen the level makes there with the sprite put on it by
// gamesprites::DrawOnScreen, the rule the tests hold against our Z80
// routine. The grid and the screens' edges stay as the map drew them.
void DrawSpriteOverMap(const Level& level, const GameSprite& sprite, const SpriteOverLevel& at, TBitmap& view,
                       long long left, int top, int zoom, bool grid);
