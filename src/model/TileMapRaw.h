#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Status.h"

struct CellGrid;

// The raw maps of engine tool chains: a flat file of tile numbers, row by
// row, one byte per tile (or a 16-bit little-endian word), the map's width
// given by the user; and a tileset picture whose tiles (squares of a side
// that is a multiple of 8) are numbered left to right, top to bottom from 0.
namespace tiles {

struct RawShape {
    long long width = 0;  // tiles across
    int bytes = 1;        // per tile: 1 or 2
    int tileSize = 8;     // pixels, a multiple of 8 up to 64
};

// "WIDTH" or "WIDTH,BYTES" (BYTES 1 or 2): refused with words otherwise.
Status ParseRawShape(std::string_view text, RawShape& out);

// What the map is besides its picture.
struct RawInfo {
    long long tilesWide = 0, tilesHigh = 0;
    long long cellColumns = 0, cellRows = 0;
    long long tilesetTiles = 0;
};

// Draws the band of 8-pixel cell rows [firstRow, firstRow + rows) of the map
// (rows < 0: down to the bottom; cells below the map empty and black): each
// tile its tileset picture. Refused with words, `out` untouched: a file that
// is no whole number of rows of `width` tiles, a map larger than any level,
// a tile number the tileset lacks (naming the tile's place), a tileset
// picture that holds no whole tile, a band past the bottom.
Status DrawRawMap(std::string_view data, const RawShape& shape, const TBitmap& tileset, long long firstRow,
                  long long rows, TBitmap& out, RawInfo& info);

// The same from files, cut into cells for the screen import; `firstRow`
// and `rows` as above.
Status CellsFromRaw(const std::string& mapFile, const std::string& tilesetFile, const RawShape& shape,
                    long long firstRow, long long rows, CellGrid& out, RawInfo& info);

}  // namespace tiles
