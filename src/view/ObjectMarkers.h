#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/LevelObjects.h"
#include "platform/Colors.h"

// The level's objects as the map window shows and handles them, in level
// pixels (x from the first screen's left edge, y from the top): each object
// is a marker of one cell (8 × 8 pixels) whose top left is its position,
// and an enemy's path is a line from its marker to its first point
// property. Nothing here draws; the window paints what these say.
namespace markers {

constexpr std::int32_t kSide = 8;
constexpr std::int32_t kScreenPixels = 256;

struct Pixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Pixel&) const = default;
};

// Where an object put at (x, y) stands: inside the level's bounds (the
// marker whole on the 192 lines), and with `toCells` at the top left of
// the cell under (x, y).
Pixel Place(std::int32_t x, std::int32_t y, bool toCells);

// The object whose marker covers (x, y): the last such in the list, as the
// last is drawn on top; -1 for none.
int HitTest(const LevelObjects& list, std::int32_t x, std::int32_t y);

// The objects whose marker or path reaches into the columns of pixels
// [left, left + width), in the list's order.
std::vector<std::size_t> InView(const ObjectKinds& kinds, const LevelObjects& list, std::int64_t left,
                                std::int64_t width);

// The end of the object's path: its kind's first point property, when it
// has one.
std::optional<Pixel> PathEnd(const ObjectKinds& kinds, const LevelObject& object);

// Moves the object by (dx, dy) with its points, so a path keeps its shape:
// the step is cut short where the marker would leave the level, and each
// point is kept within the level. False when nothing moved.
bool MoveBy(const ObjectKinds& kinds, LevelObject& object, std::int32_t dx, std::int32_t dy);

// Copies of `copied` (in their order) moved so that their top-left corner
// (the least x and the least y among them) comes to `to`, each kept within
// the level as MoveBy keeps it.
std::vector<LevelObject> PlacedCopies(const ObjectKinds& kinds, const std::vector<LevelObject>& copied, Pixel to);

// Per screen, whether it holds more objects than the project allows (in all
// or of one kind): what the map and its overview strip mark. Screens past
// `screens` that hold objects are counted too.
std::vector<bool> ScreensOverLimit(const ObjectKinds& kinds, const LevelObjects& list, std::size_t screens);

// A kind's colour: kinds next to each other in the project differ clearly.
TColor KindColour(std::size_t kind);

}  // namespace markers
