#pragma once

#include <cstdint>

#include "platform/Colors.h"

// The Spectrum attribute byte: bits 0-2 ink, 3-5 paper, 6 bright, 7 flash.
// No drawing looks at flash.
namespace attribute {

constexpr std::uint8_t kDefault = 0x38;  // black ink on white paper

// The fields of an attribute, and an attribute with one field replaced
// (`v` is 0 to 7 for ink and paper, 0 or 1 for bright and flash).
constexpr int Ink(std::uint8_t a) { return a & 7; }
constexpr int Paper(std::uint8_t a) { return (a >> 3) & 7; }
constexpr bool Bright(std::uint8_t a) { return (a & 0x40) != 0; }
constexpr bool Flash(std::uint8_t a) { return (a & 0x80) != 0; }
constexpr std::uint8_t WithInk(std::uint8_t a, int v) { return std::uint8_t((a & 0xF8) | (v & 7)); }
constexpr std::uint8_t WithPaper(std::uint8_t a, int v) { return std::uint8_t((a & 0xC7) | ((v & 7) << 3)); }
constexpr std::uint8_t WithBright(std::uint8_t a, int v) { return std::uint8_t((a & 0xBF) | ((v & 1) << 6)); }
constexpr std::uint8_t WithFlash(std::uint8_t a, int v) { return std::uint8_t((a & 0x7F) | ((v & 1) << 7)); }
// Ink and paper, bright or not, without flash.
constexpr std::uint8_t Make(int ink, int paper, bool bright) {
    return WithBright(WithPaper(WithInk(0, ink), paper), bright ? 1 : 0);
}
// The ink and bright of `over` laid on `a`, whose paper and flash stay: what
// a one-colour sprite drawn into a cell makes of its attribute.
constexpr std::uint8_t WithInkOf(std::uint8_t a, std::uint8_t over) {
    return WithBright(WithInk(a, Ink(over)), Bright(over) ? 1 : 0);
}
// Ink and paper exchanged; bright and flash kept.
constexpr std::uint8_t Inverse(std::uint8_t a) { return WithPaper(WithInk(a, Paper(a)), Ink(a)); }

// Colour index bits: 0 blue, 1 red, 2 green; a set bit is 192, or 255 when bright.
constexpr TColor PaletteColor(int index, bool bright) {
    const int i = bright ? 255 : 192;
    return MakeColor((index & 2) ? i : 0, (index & 4) ? i : 0, (index & 1) ? i : 0);
}
constexpr TColor InkColor(std::uint8_t a) { return PaletteColor(Ink(a), Bright(a)); }
constexpr TColor PaperColor(std::uint8_t a) { return PaletteColor(Paper(a), Bright(a)); }

}  // namespace attribute
