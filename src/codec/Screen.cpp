/*
 * Copies one cell's pattern and attribute into or out of a screen; nothing checks ranges, so
 * column must be 0..31 and row 0..23.
 */
#include "codec/Screen.h"

namespace screen {

void PutCell(Bytes& scr, int column, int row, const std::uint8_t (&pattern)[8], std::uint8_t attr) {
    for (int i = 0; i < 8; ++i) scr[PixelOffset(column, row * 8 + i)] = pattern[i];
    scr[AttributeOffset(column, row)] = attr;
}

void GetCell(const Bytes& scr, int column, int row, std::uint8_t (&pattern)[8], std::uint8_t& attr) {
    for (int i = 0; i < 8; ++i) pattern[i] = scr[PixelOffset(column, row * 8 + i)];
    attr = scr[AttributeOffset(column, row)];
}

}  // namespace screen
