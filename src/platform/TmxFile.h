#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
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

// A custom property as Tiled writes it: its type ("int", "bool", "string",
// "float", "color", "file", "object", "class"; "string" when the file names
// none) and its value as text ("true"/"false" for a bool).
struct TypedProperty {
    std::string name;
    std::string type = "string";
    std::string value;

    bool operator==(const TypedProperty&) const = default;
};

// An object of an object layer. Its kind is Tiled's `type` (Tiled up to 1.8
// and from 1.10) or `class` (Tiled 1.9); the writer writes `type`, which
// every version reads.
struct MapObject {
    long long id = 0;
    std::string layer;  // the object layer's name
    std::string name;
    std::string kind;
    // Pixels: the object's top left, in the writer the map's pixels; read
    // back, the pixels of the band drawn (see MapInfo).
    double x = 0, y = 0;
    double width = 0, height = 0;
    bool point = false;  // a point object
    std::vector<TypedProperty> properties;
    // A polyline's points relative to (x, y), as Tiled writes them.
    std::vector<std::pair<double, double>> polyline;

    bool operator==(const MapObject&) const = default;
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
    // Further properties per tile id, written after the integer ones.
    std::vector<std::vector<TypedProperty>> typed;
    bool json = false;  // Tiled's JSON tileset (.tsj) in place of TSX
};

struct MapOut {
    int width = 0, height = 0;
    int tileWidth = 8, tileHeight = 8;
    std::string tilesetSource;  // the external tileset, relative to the map
    std::uint32_t firstGid = 1;
    std::string layerName;
    std::vector<std::uint32_t> gids;  // width x height, row by row
    // An object layer after the tile layer, when there are objects.
    std::string objectLayerName = "objects";
    std::vector<MapObject> objects;
    bool json = false;  // Tiled's JSON map (.tmj) in place of TMX
};

// The files' XML, or their JSON where they ask for it (UTF-8).
std::string WriteTileset(const TilesetOut& tileset);
std::string WriteMap(const MapOut& map);

}  // namespace tmx

namespace tmx {

// The largest map read: as many cells as a level holds (24 rows of a ribbon's
// 65535 elements), no side longer than that. Larger maps are refused from
// their declared size, before anything is allocated for them, and never
// written (tiles::ExportTmx).
inline constexpr long long kMaxSide = 65535;
inline constexpr long long kMaxCells = 24LL * kMaxSide;
// The largest map or tileset file read.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;
// The most objects read from all object layers, properties of one object or
// tile, points of one polyline.
inline constexpr std::size_t kMaxObjects = 65536;
inline constexpr std::size_t kMaxProperties = 256;
inline constexpr std::size_t kMaxPolylinePoints = 4096;

// Reads a file a map names (a tileset, a picture) by its name as the map
// gives it, relative to the map's folder; fails with words.
using FileLoader = std::function<Status(const std::string& name, std::string& bytes)>;

// Which part of a map is drawn.
struct TileBand;

struct ReadOptions {
    // One tile layer by its name, or by its number among the tile layers
    // (counted from 0 in the file's order, groups included); empty: the
    // first visible one.
    std::string layer;
    // Every visible tile layer, a cell taking the topmost non-empty tile.
    bool flatten = false;
    // The band of 8-pixel cell rows drawn: from `firstRow`, `rows` of them
    // (cells past the map's bottom empty); rows < 0: down to the bottom.
    long long firstRow = 0;
    long long rows = -1;
    // The caller takes the objects (MapInfo::objects): the note does not
    // count the object layers as left out.
    bool takeObjects = false;
    // When given, the band is drawn `stripCells` cell columns at a time
    // (the last strip narrower), left to right, into one picture the reader
    // uses again, and handed here with its first cell column; a failure
    // stops the read with it. The output picture is then left as it was,
    // and the whole band is never held.
    std::function<Status(const TBitmap& strip, long long firstColumn)> strips;
    int stripCells = 512;
    // When given (and `strips` is not), the band is not drawn: its tiles
    // are handed here once every tile is checked, each drawn only on
    // request. The output picture is then left as it was.
    std::function<Status(const TileBand& band)> tiles;
};

// The band of a map as tiles: the drawn layers' topmost non-empty tile of
// each place, flip bits kept (0: empty, drawn as transparent black).
struct TileBand {
    long long width = 0, height = 0;  // the map in tiles
    int tileWidth = 8, tileHeight = 8;
    long long firstRow = 0, rows = 0;  // the band in cell rows, possibly past the bottom
    const std::vector<std::uint32_t>* gids = nullptr;  // width x height, row by row
    // The tile one gid (flip bits included) places, as Tiled draws it, into
    // `to`, resized to the tile's size; 0 gives transparent black.
    std::function<void(std::uint32_t raw, TBitmap& to)> draw;
};

// What the reader found besides the picture.
struct MapInfo {
    std::vector<std::string> tileLayers;  // names, in the file's order
    std::string layer;                    // the layer drawn ("" when flattened)
    long long cellColumns = 0, cellRows = 0;  // the whole map in 8 x 8 cells
    // The map's top-left tile in Tiled's tile coordinates: 0, 0, or for an
    // infinite map the corner of the rectangle its chunks cover (Tiled's
    // own renderer draws from the corner of the 16 x 16 tile blocks that
    // hold a tile, which may lie further out).
    long long originX = 0, originY = 0;
    int tileWidth = 8, tileHeight = 8;
    int objectLayers = 0, imageLayers = 0;
    // The objects of every object layer, in the file's order, their
    // positions in the pixels of the band drawn: (0, 0) is the top left of
    // its first cell row (of an infinite map, of the chunks' rectangle). A
    // tile object's bottom left is made its top left. Objects made from a
    // template file are not read; `templateObjects` counts them.
    std::vector<MapObject> objects;
    int templateObjects = 0;
    // The tiles whose properties name a sprite and an attribute and give a
    // "behaviour": sprite << 8 | attribute and the property's value, in the
    // tilesets' order.
    std::vector<std::pair<std::int32_t, std::string>> behaviours;
    Text note;  // what was left out or chosen, in words; empty when nothing
    // For a map of 8 x 8 tiles whose tilesets name sprites and attributes
    // (properties "sprite" and "attribute", as our export writes them): per
    // cell of the band drawn, row by row, sprite << 8 | attribute, or -1 for
    // a cell whose tile names none (or is flipped), kNoSprite for an empty
    // cell or a tile that names an attribute and no sprite (the empty cell
    // past a row's end). Empty when no tile names any.
    std::vector<std::int32_t> cellPairs;
    static constexpr std::int32_t kNoSprite = -2;
};

// Reads a map in Tiled's TMX or JSON format (.tmj; its tilesets TSX or
// .tsj, each told by its content) and the same rules hold for both: a JSON
// file is read as the TMX file Tiled would have saved for it.
// Reads an orthogonal map whose tiles are multiples of 8 pixels a side and
// draws the chosen tile layer (or the visible ones over each other): each
// tile its picture (flipped as its flags say), an empty cell transparent.
// Layer data in CSV, base64, base64 with zlib or gzip, or as tile elements;
// an infinite map's chunks in any of them, the map being the rectangle its
// chunks cover. Tilesets embedded or external, cut from one picture or one
// picture per tile, their tiles the map's size. Object and image layers are
// left out and `info.note` says so. Refused with words that say what to do:
// entity declarations in the document type, non-orthogonal maps, tiles not
// a multiple of 8, zstd and unknown compressions, a layer that inflates to
// another size than it declares, unknown tiles, a layer not in the map.
Status ReadMap(std::string_view xml, const FileLoader& load, const ReadOptions& options, TBitmap& out,
               MapInfo& info);
// The same for a map file, its tilesets and pictures found beside it.
Status ReadMapFile(const std::string& fileName, const ReadOptions& options, TBitmap& out, MapInfo& info);

// The whole map, its first visible layer; `note` as MapInfo's.
inline Status ReadMapPicture(std::string_view xml, const FileLoader& load, TBitmap& out, std::string& note) {
    MapInfo info;
    Status st = ReadMap(xml, load, ReadOptions{}, out, info);
    if (st) note = info.note.Russian();
    return st;
}
inline Status ReadMapPictureFile(const std::string& fileName, TBitmap& out, std::string& note) {
    MapInfo info;
    Status st = ReadMapFile(fileName, ReadOptions{}, out, info);
    if (st) note = info.note.Russian();
    return st;
}

}  // namespace tmx
