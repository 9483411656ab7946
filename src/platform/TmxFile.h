#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

// Tiled's map (TMX) and tileset (TSX) files, as plain data. Only what a map of
// one tile layer over one tileset needs is kept.
namespace tmx {

// The flags in the top bits of a layer's tile number.
inline constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kFlipVertical = 0x40000000u;
inline constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
inline constexpr std::uint32_t kRotateHex = 0x10000000u;
inline constexpr std::uint32_t kFlagBits = 0xF0000000u;

struct Property {
    std::string name;
    int value = 0;
};

// A tileset of tiles cut from one image, left to right, top to bottom.
struct TilesetOut {
    std::string name;
    int tileWidth = 8, tileHeight = 8;
    int tileCount = 0;
    int columns = 0;
    std::string image;  // file name relative to the tileset
    int imageWidth = 0, imageHeight = 0;
    std::vector<std::vector<Property>> properties;  // per tile id; may be shorter
};

struct MapOut {
    int width = 0, height = 0;
    int tileWidth = 8, tileHeight = 8;
    std::string tilesetSource;  // the external tileset, relative to the map
    std::uint32_t firstGid = 1;
    std::string layerName;
    std::vector<std::uint32_t> gids;  // width x height, row by row
};

// The files' XML (UTF-8).
std::string WriteTileset(const TilesetOut& tileset);
std::string WriteMap(const MapOut& map);

}  // namespace tmx
