#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Status.h"

struct CellGrid;

// The raw maps of engine tool chains: a flat file of tile numbers, one byte
// per tile (or a 16-bit little-endian word), the map's width given by the
// user; row by row, or screens of W x H tiles one after another (each row by
// row), the screens laid out left to right, then down; and a tileset picture
// whose tiles (squares of a side that is a multiple of 8) are numbered left
// to right, top to bottom from 0.
namespace tiles {

struct RawShape {
    long long width = 0;  // tiles across
    int bytes = 1;        // per tile: 1 or 2
    int tileSize = 8;     // pixels, a multiple of 8 up to 64
    // The file holds screens of screenWide x screenHigh tiles; 0: row by row.
    long long screenWide = 0, screenHigh = 0;
};

// "WxH" (or "W×H"), each side 1 to 255 tiles, into shape's screen size.
Status ParseRawScreen(std::string_view text, RawShape& out);

// The file's tile numbers put row by row across the whole map (the screens'
// layout undone), or row by row made screens (`toScreens`): `data` and `out`
// hold `bytes`-sized numbers. Refused with words, `out` untouched: a width
// that is no whole number of screens, a size that is no whole number of rows
// of screens. Row by row shapes copy `data` as it is.
Status ReorderRawMap(std::string_view data, const RawShape& shape, bool toScreens, std::string& out);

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
// is no whole number of rows of `width` tiles (or of rows of screens), a map larger than any level,
// a tile number the tileset lacks (naming the tile's place), a tileset
// picture that holds no whole tile, a band past the bottom.
Status DrawRawMap(std::string_view data, const RawShape& shape, const TBitmap& tileset, long long firstRow,
                  long long rows, TBitmap& out, RawInfo& info);

// The same from files, cut into cells for the screen import; `firstRow`
// and `rows` as above.
Status CellsFromRaw(const std::string& mapFile, const std::string& tilesetFile, const RawShape& shape,
                    long long firstRow, long long rows, CellGrid& out, RawInfo& info);

}  // namespace tiles
