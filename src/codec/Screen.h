#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Spectrum screen as the machine keeps it (and as .scr files hold it):
// 6144 bitmap bytes in the interleaved line order, then 768 attribute bytes,
// one per 8x8 cell, row by row.
namespace screen {

inline constexpr int kColumns = 32;  // cells across
inline constexpr int kRows = 24;     // cells down
inline constexpr int kLines = 192;   // pixel lines
inline constexpr std::size_t kBitmapBytes = 6144;
inline constexpr std::size_t kAttributeBytes = 768;
inline constexpr std::size_t kSize = kBitmapBytes + kAttributeBytes;  // 6912

using Bytes = std::array<std::uint8_t, kSize>;

// Offset of the byte holding pixel line `line` (0..191) of cell column
// `column` (0..31): the address bits are 010 T1 T0 L2 L1 L0 R2 R1 R0 C4..C0,
// third (T), line within the cell (L), cell row within the third (R), column.
constexpr std::size_t PixelOffset(int column, int line) {
    return (std::size_t(line & 0xC0) << 5) | (std::size_t(line & 0x07) << 8) |
           (std::size_t(line & 0x38) << 2) | std::size_t(column);
}
constexpr std::size_t AttributeOffset(int column, int row) {
    return kBitmapBytes + std::size_t(row) * kColumns + std::size_t(column);
}

// One cell's eight pattern bytes (top line first, bit 7 leftmost) and its
// attribute, written into or read from a screen.
void PutCell(Bytes& scr, int column, int row, const std::uint8_t (&pattern)[8], std::uint8_t attr);
void GetCell(const Bytes& scr, int column, int row, std::uint8_t (&pattern)[8], std::uint8_t& attr);

}  // namespace screen
