#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Level;
class RibbonSet;
class SpriteSet;

// The numbers of the assembler exports as the bytes a game assembles from
// them, line after line: what a program on the machine reads. They are the
// bytes of each part's CodeData(), which alone lays them out.
namespace exportbytes {

// Eight row bytes per sprite, from sprite 0 to the last non-empty one.
std::vector<std::uint8_t> Sprites(const SpriteSet& set);

// Ribbons 0..count-1 (count no more than the set holds): each one's
// (sprite, attribute) pairs and the end marker 255. `starts` receives where
// each of those ribbons begins in the bytes returned.
std::vector<std::uint8_t> Ribbons(const RibbonSet& set, std::size_t count,
                                  std::vector<std::size_t>* starts = nullptr);

// The 24 level rows: each one's (ribbon, run length) pairs and the end
// marker 255. `pairs` receives each row's number of pairs, which the marker
// alone cannot give when a row names ribbon 255; `starts` receives where each
// row begins in the bytes returned.
std::vector<std::uint8_t> LevelRows(const Level& level, std::array<std::size_t, 24>* pairs = nullptr,
                                    std::array<std::size_t, 24>* starts = nullptr);

}  // namespace exportbytes
