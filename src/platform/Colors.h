#pragma once

#include <cstdint>

// A colour as 0xAARRGGBB. Every picture of the document is opaque (alpha 0xFF);
// only loaded pictures carry transparency.
using TColor = std::uint32_t;

constexpr TColor MakeColor(int r, int g, int b, int a = 255) {
    return (TColor(a & 0xFF) << 24) | (TColor(r & 0xFF) << 16) | (TColor(g & 0xFF) << 8) | TColor(b & 0xFF);
}
constexpr int RedOf(TColor c) { return int((c >> 16) & 0xFF); }
constexpr int GreenOf(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return int(c & 0xFF); }
constexpr int AlphaOf(TColor c) { return int((c >> 24) & 0xFF); }

// Fixed values rather than the desktop theme's, so that every picture is the
// same on every machine.
constexpr TColor clBtnShadow = MakeColor(160, 160, 160);
constexpr TColor clBtnFace = MakeColor(240, 240, 240);
constexpr TColor clBlack = MakeColor(0, 0, 0);
constexpr TColor clWhite = MakeColor(255, 255, 255);
constexpr TColor clYellow = MakeColor(255, 255, 0);
constexpr TColor clBlue = MakeColor(0, 0, 255);
