#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole-sprite tools of the sprite editor, on the eight pattern rows (bit 7
// is the leftmost pixel, a set bit is ink).
namespace spritetools {

using Rows = std::array<std::uint8_t, 8>;

bool Pixel(const Rows& r, int x, int y);
Rows WithPixel(Rows r, int x, int y, bool ink);

Rows Inverted(const Rows& r);
Rows FlippedHorizontally(const Rows& r);  // left and right swap
Rows FlippedVertically(const Rows& r);    // top and bottom swap
Rows RotatedClockwise(const Rows& r);     // by 90 degrees
// By one pixel (dx, dy each -1, 0 or 1); what leaves one edge comes back
// at the opposite one.
Rows Shifted(const Rows& r, int dx, int dy);

// The sprite's line of the sprite export, without its line end:
// "\tDEFB\t1,2,3,4,5,6,7,8\t;17".
std::string DefbLine(const Rows& r, int index);
// Eight numbers 0..255 after DEFB, DB or DEFM-free data directives of the
// common assemblers (decimal, $FF, 0xFF, #FF, 0FFh, %10101010), separated by
// commas; a ';' comment ends the line. Also takes the eight numbers alone.
// Anything else gives nothing.
std::optional<Rows> ParseDefbLine(std::string_view text);

}  // namespace spritetools
