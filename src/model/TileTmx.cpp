/*
 * Carries levels to and from Tiled maps and draws a level as a plain picture. On the way out,
 * ExportTmx builds the tile list, draws the tileset sheet, fills the tileset and map descriptions
 * in the same tile order, and writes three files whose names TmxFilesFor derives from the map's.
 * On the way in, CellsFromTmx reads the file and supplies a loader for what the map names,
 * CellsFromMap runs the map reader, and CellsFromBand cuts each distinct tile once and places
 * copies of its cells. The grid and map info reach the caller only on success.
 */
#include "model/TileTmx.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <unordered_map>

#include "model/Attribute.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/RussianNumbers.h"
#include "model/ScreenImport.h"
#include "model/TileMap.h"
#include "model/TileMapObjects.h"
#include "platform/FileIO.h"
#include "platform/PngFile.h"
#include "platform/SameFile.h"
#include "platform/TmxFile.h"
#include "platform/Utf8.h"

namespace tiles {

namespace {

constexpr int kColumns = 16;  // tiles per row of the tileset picture

// The high bit of a row byte is the leftmost pixel: 0x81 paints the two edge pixels in ink and the
// six between in paper.
void DrawTile(TBitmap& b, int left, int top, const Tile& t) {
    const TColor ink = attribute::InkColor(t.attribute), paper = attribute::PaperColor(t.attribute);
    for (int y = 0; y < 8; ++y) {
        TColor* line = b.ScanLine(top + y) + left;
        for (int x = 0; x < 8; ++x) line[x] = (t.rows[std::size_t(y)] & (0x80 >> x)) ? ink : paper;
    }
}

}  // namespace

Status TmxFilesFor(const std::string& tmxFile, TmxFiles& out) {
    // Any extension of the map's name goes; a dot in a folder's name is no extension.
    const std::size_t slash = tmxFile.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = tmxFile.rfind('.');
    // A dot before the name belongs to a folder, and one that begins the name is part of it.
    // "maps.v2/one" keeps all its text as the base, "maps.v2/one.tmx" gives the stem "one", and
    // ".tmx" stays a name with no extension.
    if (dot == std::string::npos || dot <= nameStart) dot = tmxFile.size();
    const std::string base = tmxFile.substr(0, dot);
    const bool json = IsJsonMap(tmxFile);
    TmxFiles files{tmxFile, base + (json ? ".tsj" : ".tsx"), base + ".png", tmxFile.substr(nameStart, dot - nameStart),
                   json};
    if (files.stem.empty()) return Status::Fail(Text(VT_TEXT("TileTmx", "У файла карты «%1» нет имени"), tmxFile));
    // The map names its tileset, and the tileset its picture, by this name
    // inside XML, which holds only valid UTF-8 and no control characters:
    // any other name would point at a file that is not there.
    if (!ValidUtf8(files.stem))
        return Status::Fail(Text(VT_TEXT("TileTmx", "Имя карты «%1» не в UTF-8: карта Tiled не может назвать свой набор "
                                                    "тайлов таким именем; возьмите другое"),
                                 tmxFile));
    // The cast matters where char is signed: the bytes of a Cyrillic letter would be negative
    // there and count as below 0x20.
    if (std::ranges::any_of(files.stem, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return Status::Fail(Text(VT_TEXT("TileTmx", "В имени карты «%1» есть управляющий символ: карта Tiled не может "
                                                    "назвать свой набор тайлов таким именем; возьмите другое"),
                                 tmxFile));
    out = std::move(files);
    return Status::Ok();
}

Status CheckTmxFilesDistinct(const TmxFiles& files) {
    const std::pair<const std::string*, Text> named[] = {{&files.map, VT_TEXT("TileTmx", "карта")},
                                                          {&files.tileset, VT_TEXT("TileTmx", "набор тайлов")},
                                                          {&files.picture, VT_TEXT("TileTmx", "картинка набора тайлов")}};
    // Each of the three names is compared with those after it. A map called one.png, for instance,
    // would share its name with the picture derived from it.
    for (std::size_t i = 0; i < std::size(named); ++i)
        for (std::size_t j = i + 1; j < std::size(named); ++j)
            if (SameFile(*named[i].first, *named[j].first))
                return Status::Fail(Text(VT_TEXT("TileTmx", "Карта Tiled «%1» не записана: %2 «%3» и %4 «%5» — "
                                                            "один и тот же файл, и одна запись затёрла бы другую. "
                                                            "Дайте карте имя с расширением .tmx"),
                                         files.map, named[i].second, *named[i].first, named[j].second,
                                         *named[j].first));
    return Status::Ok();
}

Status ExportTmx(const Level& level, const std::string& tmxFile, const TmxExtra& extra) {
    TileMap map = Build(level);
    // The tileset holds every tile the document can show, so that Tiled can
    // paint with all of them: the level's tiles first, numbered as the tile
    // exports number them, then the other (sprite, attribute) pairs of the
    // ribbons (the blocks are made of ribbons) in the order they first appear.
    {
        const auto& sprites = level.ribbonSet.spriteSet.sprites;
        std::vector<bool> seen(65536, false);
        for (const Tile& t : map.tiles)
            if (t.sprite >= 0) seen[std::size_t(t.sprite) << 8 | t.attribute] = true;
        for (const Ribbon& ribbon : level.ribbonSet.ribbons)
            for (const RibSprite& el : ribbon.sprites) {
                const std::size_t pair = std::size_t(el.spriteIndex) << 8 | el.attribute;
                if (seen[pair]) continue;
                seen[pair] = true;
                Tile t;
                t.sprite = el.spriteIndex;
                t.attribute = el.attribute;
                t.rows = sprites[el.spriteIndex].rows;
                map.tiles.push_back(t);
            }
    }
    // A map no reader of ours takes back is not written.
    if (map.width > std::size_t(tmx::kMaxSide) ||
        (long long)(std::max<std::size_t>(map.width, 1)) * Level::kRows > tmx::kMaxCells)
        return Status::Fail(Text(VT_TEXT("TileTmx", "Карта Tiled «%1» не записана: уровень шириной %2, а карту шире "
                                                    "%3 знакомест «Импорт карты Tiled…» и vantorel-cli import не "
                                                    "прочитают"),
                                 tmxFile, Text::Count(map.width, nouns::kCells), std::to_string(tmx::kMaxSide)));
    TmxFiles names;
    if (Status st = TmxFilesFor(tmxFile, names); !st) return st;
    if (Status st = CheckTmxFilesDistinct(names); !st) return st;
    const std::string &stem = names.stem, &tsxFile = names.tileset, &pngFile = names.picture;

    const int count = int(map.tiles.size());
    // Rows round up: 35 tiles make 16 columns and (35 + 15) / 16 = 3 rows, while 5 tiles make one
    // row of 5 columns.
    const int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
    TBitmap sheet;
    sheet.SetSize(columns * 8, rows * 8);
    for (int i = 0; i < count; ++i) DrawTile(sheet, (i % kColumns) * 8, (i / kColumns) * 8, map.tiles[std::size_t(i)]);
    std::string png;
    if (Status st = EncodePng(sheet, 1, png); !st) return st;

    tmx::TilesetOut tileset;
    tileset.name = stem;
    tileset.json = names.json;
    tileset.tileCount = count;
    tileset.columns = columns;
    tileset.image = stem + ".png";
    tileset.imageWidth = sheet.Width();
    tileset.imageHeight = sheet.Height();
    // One entry for each tile, in the order drawn on the sheet, since the position in these lists
    // is what ties a property to its tile.
    tileset.properties.resize(map.tiles.size());
    for (std::size_t i = 0; i < map.tiles.size(); ++i) {
        if (map.tiles[i].sprite >= 0) tileset.properties[i].push_back({"sprite", map.tiles[i].sprite});
        tileset.properties[i].push_back({"attribute", map.tiles[i].attribute});
    }
    if (extra.behaviours) {
        tileset.typed.resize(map.tiles.size());
        for (std::size_t i = 0; i < map.tiles.size(); ++i)
            tileset.typed[i] = BehaviourProperty(*extra.behaviours, map.tiles[i].sprite, map.tiles[i].attribute);
    }

    tmx::MapOut out;
    // A level with no cells still becomes a map one tile wide.
    out.width = int(std::max<std::size_t>(map.width, 1));
    out.height = Level::kRows;
    out.json = names.json;
    out.tilesetSource = stem + (names.json ? ".tsj" : ".tsx");
    out.layerName = "level";
    out.gids.reserve(std::size_t(out.width) * Level::kRows);
    // Cells go row by row, left to right. Tile numbers start from 0 in the list, while gid 0 means
    // an empty cell in Tiled, hence the offset.
    for (std::size_t y = 0; y < std::size_t(Level::kRows); ++y)
        for (std::size_t x = 0; x < std::size_t(out.width); ++x) out.gids.push_back(map.At(x, y) + out.firstGid);
    if (extra.kinds && extra.objects) out.objects = ObjectsToMap(*extra.kinds, *extra.objects);

    // The order follows the references: the tileset names the picture and the map names the
    // tileset, so the map is replaced last, once what it points at is in place. The contents of
    // all three are ready before the first write.
    const std::pair<std::string, std::string> files[] = {
        {pngFile, png}, {tsxFile, tmx::WriteTileset(tileset)}, {tmxFile, tmx::WriteMap(out)}};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        // A file already written is not rolled back; a failure on the third one reports the first
        // two by name, so the user knows what has changed.
        if (Status st = WriteFileAtomic(files[i].first, files[i].second); !st) {
            std::string written;
            for (std::size_t j = 0; j < i; ++j) written += (j ? ", " : "") + files[j].first;
            if (i == 0) return Status::Fail(Text(VT_TEXT("TileTmx", "%1; ничего не записано"), st.text()));
            return Status::Fail(Text(VT_TEXT("TileTmx", "%1; уже записаны: %2"), st.text(), written));
        }
    }
    return Status::Ok();
}

Status RenderPlain(const Level& level, TBitmap& out) {
    std::size_t width = 1;
    for (int r = 0; r < Level::kRows; ++r) width = std::max(width, level.RowWidth(r));
    // Checked in floating point before int(width * 8) below, so a huge width cannot wrap round and
    // pass.
    if ((long double)width * 8 * screen::kLines > (long double)TBitmap::kMaxPixels)
        return Status::Fail(
            Text(VT_TEXT("TileTmx", "Уровень шириной %1 клеток слишком широк для одной картинки"), width));
    out.SetSize(int(width * 8), screen::kLines);
    TBitmap screenPicture;
    // One screen is drawn at a time and its lines are copied into place; the last may be cut
    // short. With 32 columns to a screen, a width of 70 gives starts 0, 32 and 64, and the last
    // copies 6 * 8 = 48 pixels.
    for (std::size_t left = 0; left < width; left += screen::kColumns) {
        RenderScreen(LevelScreen(level, left), screenPicture);
        const int n = int(std::min<std::size_t>(screen::kColumns, width - left)) * 8;
        for (int y = 0; y < screen::kLines; ++y)
            std::copy(screenPicture.ScanLine(y), screenPicture.ScanLine(y) + n, out.ScanLine(y) + left * 8);
    }
    return Status::Ok();
}

namespace {

// Only the file's letters are lowered, so ext must be given in lower case: "MAP.TMJ" ends in
// ".tmj". The cast keeps bytes above 127 from reaching tolower as negative numbers.
bool EndsIn(const std::string& fileName, std::string_view ext) {
    if (fileName.size() < ext.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(fileName[fileName.size() - ext.size() + i])) != ext[i]) return false;
    return true;
}

}  // namespace

bool IsJsonMap(const std::string& fileName) { return EndsIn(fileName, ".tmj") || EndsIn(fileName, ".json"); }

bool IsTiledMap(const std::string& fileName) { return EndsIn(fileName, ".tmx") || IsJsonMap(fileName); }

Status CellsFromTmx(const std::string& fileName, CellGrid& out, std::string& note,
                    std::vector<std::string>* filesRead) {
    tmx::MapInfo info;
    if (Status st = CellsFromTmx(fileName, tmx::ReadOptions{}, out, info, filesRead); !st) return st;
    note = info.note.Russian();
    return Status::Ok();
}

Status CellsFromTmx(const std::string& fileName, const tmx::ReadOptions& options, CellGrid& out,
                    tmx::MapInfo& info, std::vector<std::string>* filesRead) {
    std::string xml;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(fileName, xml, tmx::kMaxFileBytes, &size); !st) return st;
    if (size > tmx::kMaxFileBytes)
        return Status::Fail(
            Text(VT_TEXT("TileTmx", "«%1»: файл карты больше %2 МБ"), fileName, tmx::kMaxFileBytes >> 20));
    // The tilesets and pictures the map names, from its folder; each is
    // noted as read for a caller that must not write over them.
    const std::size_t slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    const tmx::FileLoader load = [&](const std::string& name, std::string& bytes) {
        const std::string path = !name.empty() && name[0] == '/' ? name : folder + name;
        // Noted before the read, so a file that cannot be read is in the list too; the map itself
        // is not.
        if (filesRead) filesRead->push_back(path);
        std::uint64_t n = 0;
        if (Status st = ReadFileBytes(path, bytes, tmx::kMaxFileBytes, &n); !st) return st;
        if (n > tmx::kMaxFileBytes)
            return Status::Fail(Text(VT_TEXT("TileTmx", "«%1» больше %2 МБ"), path, tmx::kMaxFileBytes >> 20));
        return Status::Ok();
    };
    if (Status st = CellsFromMap(xml, load, options, out, info); !st)
        return Status::Fail(Joined("«%1»: %2", fileName, st.text()));
    return Status::Ok();
}

namespace {

// A tile's cells, cut once: a cell of a map depends on the pixels of its
// own 8 x 8 square alone, and those are the pixels of one tile (or none).
struct CutTile {
    std::vector<ImportCell> cells;  // row by row, tileWidth / 8 to a row
    std::vector<bool> clash;
    bool anyClash = false;
};

// Draws the tile once and passes it to the screen import one square at a time. For a 16 x 24 tile,
// across is 2 and down is 3, so the square at row 1, column 1 is read from pixel 8, 8 and stored
// at index 3. The two bitmaps come from the caller so that they are reused from tile to tile.
Status CutOne(const tmx::TileBand& band, std::uint32_t raw, TBitmap& picture, TBitmap& square, CutTile& out) {
    band.draw(raw, picture);
    const int across = band.tileWidth / 8, down = band.tileHeight / 8;
    out.cells.resize(std::size_t(across * down));
    out.clash.assign(std::size_t(across * down), false);
    if (square.Width() != 8 || square.Height() != 8) square.Reallocate(8, 8);
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            for (int y = 0; y < 8; ++y)
                std::copy_n(picture.ScanLine(r * 8 + y) + c * 8, 8, square.ScanLine(y));
            CellGrid one;
            if (Status st = screen_import::CellsFromPicture(square, one); !st) return st;
            out.cells[std::size_t(r * across + c)] = one.cells.front();
            out.clash[std::size_t(r * across + c)] = one.clashCount > 0;
            out.anyClash = out.anyClash || one.clashCount > 0;
        }
    return Status::Ok();
}

// The band's cells placed tile by tile, each distinct tile (flips
// included) cut once; the same cells and clashes as cutting the band's
// picture.
Status CellsFromBand(const tmx::TileBand& band, CellGrid& out) {
    const int across = band.tileWidth / 8;
    CellGrid grid;
    grid.columns = int(band.width * across);
    grid.rows = int(band.rows);
    grid.cells.resize(std::size_t(grid.columns) * std::size_t(grid.rows));
    std::unordered_map<std::uint32_t, CutTile> cut;  // its elements stay where they are
    // The tiles met lately, by a few bits of their number, ahead of the map.
    struct Recent {
        std::uint32_t raw = 0;
        const CutTile* tile = nullptr;
    };
    std::array<Recent, 256> recent{};
    TBitmap picture, square;
    const std::vector<std::uint32_t>& gids = *band.gids;
    for (int row = 0; row < grid.rows; ++row) {
        // firstRow counts cells, not tiles, so a band can start inside a tile: with 16-pixel tiles
        // and firstRow 3, row 0 gives y 24, tile row 1 and v 1, its lower half.
        const long long y = (band.firstRow + row) * 8;
        const long long ty = y / band.tileHeight;
        const std::size_t v = std::size_t((y % band.tileHeight) / 8);
        ImportCell* to = grid.cells.data() + std::size_t(row) * std::size_t(grid.columns);
        const std::size_t from = v * std::size_t(across);
        for (long long tx = 0; tx < band.width; ++tx) {
            // Rows below the map are treated as empty tiles, and gids is not read past its end.
            const std::uint32_t raw = ty < band.height ? gids[std::size_t(ty * band.width + tx)] : 0;
            // The slot mixes the low two bytes with the top four bits, where Tiled keeps its flip
            // flags, so turned copies of a tile tend to land in different slots. Two numbers may
            // share a slot; the later one takes it, and the earlier is found again in cut.
            Recent& seen = recent[(raw ^ (raw >> 8) ^ (raw >> 28)) & 0xFF];
            // The null test is needed because an unused slot holds raw 0, which is also the number
            // of an empty cell.
            if (!seen.tile || seen.raw != raw) {
                auto [it, added] = cut.try_emplace(raw);
                if (added)
                    if (Status st = CutOne(band, raw, picture, square, it->second); !st) return st;
                seen = {raw, &it->second};
            }
            const CutTile* last = seen.tile;
            std::copy_n(last->cells.begin() + std::ptrdiff_t(from), across, to + tx * across);
            if (!last->anyClash) continue;
            for (int c = 0; c < across; ++c)
                if (last->clash[from + std::size_t(c)]) {
                    // All clashes are counted, but only the first kClashesListed are listed, in
                    // reading order. With two cells to a tile, cell 1 of tile 5 is column 11.
                    ++grid.clashCount;
                    if (grid.firstClashes.size() < CellGrid::kClashesListed)
                        grid.firstClashes.push_back({row, int(tx * across + c)});
                }
        }
    }
    out = std::move(grid);
    return Status::Ok();
}

}  // namespace

Status CellsFromMap(std::string_view text, const tmx::FileLoader& load, const tmx::ReadOptions& options,
                    CellGrid& out, tmx::MapInfo& info) {
    CellGrid grid;
    tmx::ReadOptions byTiles = options;
    // The band is taken tile by tile below, so a strips handler from the caller is dropped; the
    // change is made on a copy of the options.
    byTiles.strips = nullptr;
    byTiles.tiles = [&](const tmx::TileBand& band) {
        // Running out of memory becomes a Status here, so the exception does not pass through the
        // map reader.
        try {
            return CellsFromBand(band, grid);
        } catch (const std::bad_alloc&) {
            return Status::Fail(VT_TEXT("ScreenImport", "Картинка не разрезана на знакоместа: не хватает памяти"));
        }
    };
    TBitmap unused;
    tmx::MapInfo found;
    // The callback fills grid during this call; it is moved to the caller only if the whole read
    // succeeds.
    if (Status st = tmx::ReadMap(text, load, byTiles, unused, found); !st) return st;
    out = std::move(grid);
    info = std::move(found);
    return Status::Ok();
}

}  // namespace tiles
