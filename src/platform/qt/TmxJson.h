#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"
#include "platform/TmxFile.h"

// Tiled's JSON map (.tmj) and tileset (.tsj) formats. A JSON file read is
// turned into the TMX or TSX file Tiled would have saved for it, element for
// element, and the TMX reader reads that: one reader of what a map means,
// its checks and refusals the same for both formats. Only the shape is
// checked here (an object where the format has one, numbers where it has
// numbers), with words naming the place.
namespace tmx {

// Whether bytes are JSON rather than XML: the first character that is not
// white space is '{'.
bool LooksLikeJson(std::string_view bytes);

Status JsonMapToXml(std::string_view json, std::string& xml);
Status JsonTilesetToXml(std::string_view json, std::string& xml);

std::string WriteTilesetJson(const TilesetOut& tileset);
std::string WriteMapJson(const MapOut& map);

}  // namespace tmx
