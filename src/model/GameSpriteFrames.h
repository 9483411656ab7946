#pragma once

#include <string>

#include "model/GameSprite.h"
#include "platform/Status.h"

// What the game-sprite window does to a frame or to a sprite's frames, as
// values: each takes the sprite as it is and gives the new frame or sprite,
// so the window makes one document edit of the result. Every operation on
// a frame treats its pixels and its mask alike.
namespace gamesprites {

// One pixel of one plane (the pixels, or with `mask` the mask), set or clear.
void SetBit(GameSpriteFrame& frame, int columns, int x, int y, bool mask, bool on);

// Left and right swapped (a character walking the other way).
GameSpriteFrame Mirrored(const GameSprite& sprite, int frame);
// Top and bottom swapped.
GameSpriteFrame Flipped(const GameSprite& sprite, int frame);
// Turned 90° clockwise; only a square frame can turn (CanRotate), any
// other comes back as it is.
bool CanRotate(const GameSprite& sprite);
GameSpriteFrame Rotated(const GameSprite& sprite, int frame);
// Moved by one pixel (dx, dy each -1, 0 or 1); what leaves one edge comes
// back at the other, as in the sprite editor, so nothing is lost.
GameSpriteFrame Rolled(const GameSprite& sprite, int frame, int dx, int dy);

// The sprite at a new size, pixels kept from the top left; what is new has
// no ink and shows the background. The size must pass Check.
GameSprite Resized(const GameSprite& sprite, int width, int height);

// Frame operations on the strip. Each refuses with words what the sprite
// cannot hold (a 65th frame, deleting the last one) and leaves it as it was.
// A copy of frame `frame` right after it.
Status DuplicateFrame(GameSprite& sprite, int frame);
// An empty frame (no ink, background everywhere) after `frame`.
Status InsertBlankFrame(GameSprite& sprite, int frame);
Status DeleteFrame(GameSprite& sprite, int frame);
// Frame `frame` swapped with its neighbour `by` (-1 left, 1 right) away;
// false at the strip's ends.
bool MoveFrame(GameSprite& sprite, int frame, int by);

// A name for a new sprite that none of the list has: "sprite", "sprite2"…
std::string FreeName(const GameSpriteList& list, const std::string& stem);

}  // namespace gamesprites
