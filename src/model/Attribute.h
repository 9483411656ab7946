#pragma once

#include <cstdint>

#include "platform/Colors.h"

// The Spectrum attribute byte: bits 0-2 ink, 3-5 paper, 6 bright, 7 flash.
// No drawing looks at flash.
namespace attribute {

constexpr std::uint8_t kDefault = 0x38;  // black ink on white paper

// Colour index bits: 0 blue, 1 red, 2 green; a set bit is 192, or 255 when bright.
constexpr TColor PaletteColor(int index, bool bright) {
    const int i = bright ? 255 : 192;
    return MakeColor((index & 2) ? i : 0, (index & 4) ? i : 0, (index & 1) ? i : 0);
}
constexpr TColor InkColor(std::uint8_t a) { return PaletteColor(a & 7, (a & 0x40) != 0); }
constexpr TColor PaperColor(std::uint8_t a) { return PaletteColor((a >> 3) & 7, (a & 0x40) != 0); }

}  // namespace attribute
