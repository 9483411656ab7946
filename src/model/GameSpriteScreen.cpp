/*
 * Draws a sprite frame into a screen held in memory, first its pixels and then, if asked, the
 * colours of the cells beneath. Both passes use one rectangle clipped to the screen; when nothing
 * of it is visible, the screen stays untouched.
 */
#include "model/GameSpriteScreen.h"

#include <algorithm>

namespace gamesprites {

void DrawOnScreen(screen::Bytes& scr, const GameSprite& s, int frame, int x, int y, bool clash) {
    const int width = int(screen::kColumns) * 8, height = 192;
    // At x -4 a sprite 16 wide covers screen pixels 0 to 11, read from its own 4 to 15.
    const int left = std::max(x, 0), right = std::min(x + s.width, width);
    const int top = std::max(y, 0), bottom = std::min(y + s.height, height);
    if (left >= right || top >= bottom) return;
    for (int sy = top; sy < bottom; ++sy)
        for (int sx = left; sx < right; ++sx) {
            std::uint8_t& b = scr[screen::PixelOffset(sx / 8, sy)];
            const std::uint8_t bit = std::uint8_t(0x80 >> (sx % 8));
            const bool on = ((b & bit) && s.Clear(frame, sx - x, sy - y)) || s.Ink(frame, sx - x, sy - y);
            b = std::uint8_t(on ? b | bit : b & ~bit);
        }
    if (!clash) return;
    for (int row = top / 8; row <= (bottom - 1) / 8; ++row)
        for (int column = left / 8; column <= (right - 1) / 8; ++column) {
            std::uint8_t& a = scr[screen::AttributeOffset(column, row)];
            a = attribute::WithInkOf(a, s.Attribute());
        }
}

}  // namespace gamesprites
