#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Status.h"
#include "platform/TmxFile.h"

class Level;
struct CellGrid;
struct ObjectKinds;
struct LevelObjects;

namespace tiles {

// The level as a Tiled map (TMX, or JSON for NAME.tmj): NAME.tmx (one CSV layer of 8 x 8 tiles, 24 rows,
// as wide as the widest row) with the tileset NAME.tsx and its picture
// NAME.png beside it, the tiles of tiles::Build (tile n is Tiled's local id n)
// drawn in the Spectrum palette, each with its sprite number and attribute as
// properties. The picture and the tileset are written first, the map last;
// each file whole or not at all.
//
// With `extra`, the map also carries the level's objects as an object layer
// "objects" after the tile layer, and the tileset each tile's behaviour byte
// as its int property "behaviour" (where it is not 0); see TileMapObjects.h.
struct TmxExtra {
    const ObjectKinds* kinds = nullptr;  // with `objects`
    const LevelObjects* objects = nullptr;
    const std::map<std::uint16_t, std::uint8_t>* behaviours = nullptr;
};
Status ExportTmx(const Level& level, const std::string& tmxFile, const TmxExtra& extra = {});

// The names ExportTmx writes for a map named `tmxFile`: the map's name with
// its extension (if any) replaced by .tsx and .png, and the name the map
// and the tileset use for each other (the file name without its folder and
// extension). Refused when the map's name has no name before its extension.
// A map named NAME.tmj or NAME.json is Tiled's JSON map, its tileset
// NAME.tsj.
struct TmxFiles {
    std::string map, tileset, picture;
    std::string stem;
    bool json = false;
};
Status TmxFilesFor(const std::string& tmxFile, TmxFiles& out);
// Refuses names where two of the three would be one file (a map called
// NAME.png is its own picture; a link counts too). ExportTmx checks it.
Status CheckTmxFilesDistinct(const TmxFiles& files);

// The level without the level window's grid lines, screen boundaries and
// cursor frame: each cell its sprite's 8 x 8 pixels in its attribute's
// colours, cells past a row's end black, as the screens show them. As wide
// as the widest row (at least one cell), 192 pixels high.
Status RenderPlain(const Level& level, TBitmap& out);

// Whether a file name is a Tiled map's (ends in .tmx, .tmj or .json, any
// case), and whether it names the JSON format.
bool IsTiledMap(const std::string& fileName);
bool IsJsonMap(const std::string& fileName);

// The cells of a Tiled map of 8 x 8 tiles (see tmx::ReadMapPicture) through
// the screen import's colour rule, ready for screen_import::Import; an empty
// cell is black. `note` gets what the reader left out, or stays empty;
// `filesRead`, when given, the name of every other file the map led to
// (tilesets, pictures), as they were opened.
Status CellsFromTmx(const std::string& fileName, CellGrid& out, std::string& note,
                    std::vector<std::string>* filesRead = nullptr);
// The same for the layer and band `options` choose; `info` tells the
// map's layers and size in cells, and its note.
Status CellsFromTmx(const std::string& fileName, const tmx::ReadOptions& options, CellGrid& out,
                    tmx::MapInfo& info, std::vector<std::string>* filesRead = nullptr);
// The same for a map's text, its other files through `load` (`options`'
// strips and tiles are not used). Each distinct tile is cut once and its
// cells placed wherever it stands; the map is never drawn.
Status CellsFromMap(std::string_view text, const tmx::FileLoader& load, const tmx::ReadOptions& options,
                    CellGrid& out, tmx::MapInfo& info);

}  // namespace tiles
