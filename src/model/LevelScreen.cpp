/*
 * Composes a Spectrum screen from a 32-cell window of the level, finds the cursor's level column,
 * and paints a screen into a bitmap. LevelScreen and RenderScreen meet only in screen::Bytes, so
 * painting needs no level.
 */
#include "model/LevelScreen.h"

#include <algorithm>

#include "model/Attribute.h"
#include "model/Level.h"

screen::Bytes LevelScreen(const Level& level, std::size_t column) {
    // Starts zeroed; cells right of a short row are never written and stay blank.
    screen::Bytes scr{};
    const auto& ribbons = level.ribbonSet.ribbons;
    const auto& sprites = level.ribbonSet.spriteSet.sprites;
    for (int y = 0; y < Level::kRows; ++y) {
        std::size_t start = 0;  // level cell of the current ribbon's first element
        int x = 0;              // screen column being filled
        for (std::uint8_t e : level.rows[std::size_t(y)]) {
            if (x == screen::kColumns) break;
            // Skipped without moving `start`, so later ribbons close up.
            if (e >= ribbons.size()) continue;
            const auto& elements = ribbons[e].sprites;
            // With ribbons 5 and 4 cells wide and column 7, the first covers 0–4 and draws
            // nothing; the second covers 5–8, and its elements 2 and 3 land in screen columns 0
            // and 1.
            const std::size_t end = start + elements.size();
            // Skip whole ribbons left of the view without touching their elements.
            for (std::size_t cell = std::max(start, column); cell < end && x < screen::kColumns; ++cell, ++x) {
                const RibSprite& el = elements[cell - start];
                const auto& rows = sprites[el.spriteIndex].rows;
                const std::uint8_t pattern[8] = {rows[0], rows[1], rows[2], rows[3],
                                                 rows[4], rows[5], rows[6], rows[7]};
                screen::PutCell(scr, x, y, pattern, el.attribute);
            }
            start = end;
        }
    }
    return scr;
}

std::size_t CursorColumn(const Level& level) {
    // Compared while unsigned, before the cast to int could make a huge row negative.
    if (level.cursorRow >= std::uint32_t(Level::kRows)) return 0;
    return std::size_t(level.ColumnOfSlot(int(level.cursorRow), level.cursorPos));
}

void RenderScreen(const screen::Bytes& scr, TBitmap& out) {
    out.SetSize(screen::kColumns * 8, screen::kLines);
    for (int row = 0; row < screen::kRows; ++row) {
        for (int column = 0; column < screen::kColumns; ++column) {
            std::uint8_t pattern[8];
            std::uint8_t attr = 0;
            screen::GetCell(scr, column, row, pattern, attr);
            const TColor ink = attribute::InkColor(attr);
            const TColor paper = attribute::PaperColor(attr);
            for (int line = 0; line < 8; ++line) {
                TColor* px = out.ScanLine(row * 8 + line) + column * 8;
                // The high bit is the leftmost pixel: 0x81 inks pixels 0 and 7.
                for (int bit = 0; bit < 8; ++bit) px[bit] = (pattern[line] & (0x80 >> bit)) ? ink : paper;
            }
        }
    }
}
