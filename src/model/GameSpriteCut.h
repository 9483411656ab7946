#pragma once

#include <string>

#include "model/GameSprite.h"
#include "platform/Bitmap.h"
#include "platform/Status.h"
#include "platform/Text.h"

// Game sprites made from pictures: a sprite sheet cut into frames by a grid,
// and the mask a character's outline gives.
namespace gamesprites {

// Where each frame's mask comes from.
enum class MaskFrom {
    kAlpha,       // transparent pixels (alpha below 128) show the background
    kColour,      // pixels of `background` show the background
    kRight,       // a mask frame right of each frame, kLeft left of it, kBelow
    kLeft,        // below it: its light pixels (grey 128 and up) show the
    kBelow,       // background, its dark ones hide it
    kOutline,     // none in the picture: AutoMask of each frame
};

struct CutGrid {
    int frameWidth = 16;   // pixels in the picture; the sprite is as wide rounded up to 8
    int frameHeight = 16;
    int count = 0;         // frames to cut; 0: every whole frame the picture holds
    bool byColumns = false;  // the frames' order: along rows (false) or down columns
    int offsetX = 0, offsetY = 0;  // the first frame's top left corner
    int gapX = 0, gapY = 0;        // pixels between neighbouring cells
    MaskFrom mask = MaskFrom::kAlpha;
    TColor background = MakeColor(0, 0, 0);  // for kColour (alpha ignored)
    // Which of the shown pixels are ink: the light ones (grey 128 and up, as
    // a character drawn in colour on black), or with darkIsInk the dark ones.
    bool darkIsInk = false;
};

// Cuts `picture` into the frames of one sprite named `name`. Refuses with
// words a grid that gives no frame, more than 64, or frames past 64 × 64;
// `out` is then untouched. `said` tells what was made.
Status CutFrames(const TBitmap& picture, const CutGrid& grid, const std::string& name, GameSprite& out, Text* said);

// The outline mask of a frame: the background shows everywhere outside the
// shape (what the frame's edges reach without crossing ink) except one pixel
// around the ink; inside the shape and on that ring it is hidden.
std::vector<std::uint8_t> AutoMask(const GameSprite& sprite, int frame);

}  // namespace gamesprites
