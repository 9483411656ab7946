#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ExportStyle.h"
#include "platform/Status.h"

class Level;

// The level as most Spectrum engines read it: a tileset of the distinct
// cells it shows and, per screen, a map of tile numbers.
namespace tiles {

// A distinct (sprite, attribute) pair the level shows. Tile 0 is the empty
// cell the screen writer draws where a row has ended: pixels 0, attribute 0,
// and no sprite.
struct Tile {
    int sprite = -1;  // -1: the empty cell
    std::uint8_t attribute = 0;
    std::array<std::uint8_t, 8> rows{};
};

struct TileMap {
    std::vector<Tile> tiles;           // tile 0 first, then in order of first appearance
    std::size_t width = 0;             // cells across: the widest row
    std::vector<std::uint32_t> cells;  // width x 24, row by row: tile numbers

    std::uint32_t At(std::size_t x, std::size_t y) const { return x < width ? cells[y * width + x] : 0; }
};

// The level's cells laid out as the screen shows them (ribbons end to end,
// dangling indices and empty ribbons taking no room); tiles numbered row by
// row from the left edge.
TileMap Build(const Level& level);

enum class TilesLayout { kInterleaved, kTables };
enum class MapOrder { kRows, kColumns };

struct MapOptions {
    int screenWidth = 32;  // cells per screen, 1..32 (even with metatiles)
    MapOrder order = MapOrder::kRows;
    bool bytesOnly = false;  // refuse instead of falling back to words
    bool metatiles = false;  // 2 x 2 blocks of tiles
    bool zx0 = false;        // each screen compressed on its own
};

// Screens the map takes: the level's width in screens, the last one filled
// out with tile 0; at least one.
std::size_t ScreenCount(const TileMap& map, int screenWidth);

// One part of an export: its name after the label ("" for the main one,
// "attr", "blocks", "data") and its bytes in lines.
struct Section {
    std::string suffix;
    ExportData data;
};

// The tileset: interleaved, one line of 8 pixel rows and the attribute per
// tile; or as tables, the pixel rows a line per tile, then the attributes.
std::vector<Section> TilesetSections(const TileMap& map, TilesLayout layout);

// The map: per screen one line of numbers (bytes, or little-endian words when
// more than 256 numbers are needed). With metatiles, the per-screen numbers
// name 2 x 2 blocks and a table of the blocks (top left, top right, bottom
// left, bottom right) follows. With zx0, an offset table (a word per screen,
// counted from the first screen's stream) comes first and each screen's
// stream is a line. Refused with the count when bytes are demanded and do
// not suffice, when tiles or blocks need numbers past 65535, or when a
// screen cannot be compressed or the compressed map passes 64 KB.
Status MapSections(const TileMap& map, const MapOptions& options, std::vector<Section>& out);

// The whole level as one flat map, the shape of the engines' raw maps (and
// of vantorel-cli import --raw WIDTH): as many tiles across as the widest
// row, 24 rows, row by row, a line per row; bytes, or little-endian words
// when more than 256 numbers are needed (refused with the count when bytes
// are demanded). `wide` tells which.
Status RawMapSections(const TileMap& map, bool bytesOnly, std::vector<Section>& out, bool* wide = nullptr);

// The sections in the export's form one after another: each section's label
// is the style's label (or `baseName`) with "_suffix" after it.
Status FormatSections(const std::vector<Section>& sections, const ExportStyle& style, const std::string& baseName,
                      std::string& out);

// The uncompressed map of one screen as a program decompresses it: numbers
// in the order asked, bytes or words.
std::vector<std::uint8_t> ScreenBytes(const TileMap& map, std::size_t screen, const MapOptions& options);

// What `stats` reports about the tile layouts.
struct Figures {
    std::size_t tiles = 0;
    std::size_t screens = 0;
    std::size_t tilesetBytes = 0;  // 9 per tile, either layout
    std::size_t mapBytes = 0;      // all screens, 32 cells wide, rows
    std::size_t metatiles = 0;
    std::size_t metatileBytes = 0;  // block map and block table
    std::size_t mapZx0Bytes = 0;    // offset table and streams
    // Why export map refuses a layout (its bytes are then 0); empty when it fits.
    Text mapRefused, metatileRefused, mapZx0Refused;
};
Figures ComputeFigures(const Level& level);

}  // namespace tiles
