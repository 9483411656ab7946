/*
 * Turns a flat file of tile numbers and a tileset picture into a drawn map, and that into a grid
 * of cells. The two parsers fill a RawShape from user text; DrawRawMap checks that shape against
 * the file, undoes a screen layout through ReorderRawMap when one is set, and copies tile pixels
 * line by line into the picture. CellsFromRaw wraps this with file reading and hands the picture
 * to the screen import. Results are built in locals or drawn after the last check, so a refusal
 * leaves the caller's output as it was.
 */
#include "model/TileMapRaw.h"

#include <algorithm>
#include <charconv>

#include "model/ScreenImport.h"
#include "platform/Colors.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "platform/TmxFile.h"

namespace tiles {

namespace {

constexpr int kCell = 8;
constexpr int kMaxTileSize = 64;

// Reads a whole string as one decimal number. from_chars skips no blanks and takes no plus sign,
// and the pointer test rejects leftovers, so "32 ", "+32", "3a" and an empty string fail; a number
// too big for long long fails through the error code. A minus sign does pass, so callers check the
// range.
bool Whole(std::string_view text, long long& out) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

Status ParseRawShape(std::string_view text, RawShape& out) {
    // Starting from a copy of out keeps the tile size and screen size already set there; only the
    // width and bytes are replaced.
    RawShape shape = out;
    const std::size_t comma = text.find(',');
    long long width = 0, bytes = 1;
    // Without a comma substr takes the whole text and bytes keeps its starting 1, so "32" gives
    // width 32 with one byte per tile, and "32,2" gives words. Text ending in a comma is refused,
    // because the empty part after it is no number.
    if (!Whole(text.substr(0, comma), width) || width < 1 || width > tmx::kMaxSide ||
        (comma != std::string_view::npos && (!Whole(text.substr(comma + 1), bytes) || (bytes != 1 && bytes != 2))))
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Форма сырой карты «%1» не читается: нужно ШИРИНА (тайлов "
                                                       "в строке, от 1 до %2) или ШИРИНА,БАЙТЫ (1 — байт на тайл, 2 "
                                                       "— слово, младший байт первым)"),
                                 std::string(text), tmx::kMaxSide));
    shape.width = width;
    shape.bytes = int(bytes);
    out = shape;
    return Status::Ok();
}

Status ParseRawScreen(std::string_view text, RawShape& out) {
    std::size_t cut = text.find('x'), skip = 1;
    if (cut == std::string_view::npos) cut = text.find('X');
    // The multiplication sign takes two bytes in UTF-8, unlike the letter x, so the second number
    // starts two bytes on.
    if (cut == std::string_view::npos && (cut = text.find("\u00d7")) != std::string_view::npos) skip = 2;
    long long wide = 0, high = 0;
    if (cut == std::string_view::npos || !Whole(text.substr(0, cut), wide) || !Whole(text.substr(cut + skip), high) ||
        wide < 1 || high < 1 || wide > 255 || high > 255)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Экран сырой карты «%1» не читается: нужно ШxВ, тайлов "
                                                       "в экране по ширине и высоте (от 1 до 255), например 16x12"),
                                 std::string(text)));
    out.screenWide = wide;
    out.screenHigh = high;
    return Status::Ok();
}

Status ReorderRawMap(std::string_view data, const RawShape& shape, bool toScreens, std::string& out) {
    if (shape.screenWide <= 0 || shape.screenHigh <= 0) {
        out.assign(data);
        return Status::Ok();
    }
    if (shape.width < 1 || shape.width % shape.screenWide != 0)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Ширина карты %1 тайлов — не целое число экранов по %2 "
                                                       "тайлов: проверьте ширину карты и экрана"),
                                 shape.width, shape.screenWide));
    // A run is one screen row of tiles: the same bytes in both layouts.
    const std::size_t run = std::size_t(shape.screenWide * shape.bytes);
    const std::size_t band = std::size_t(shape.width * shape.screenHigh * shape.bytes);  // a row of screens
    // Only whole bands pass, so each copy in the loops below stays inside both buffers.
    if (data.empty() || data.size() % band != 0)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "В сырой карте %1 байт: это не целое число рядов экранов "
                                                       "(%2 экранов %3 × %4 тайлов в ряду, %5 байт): проверьте "
                                                       "ширину карты, экран и байты на тайл"),
                                 data.size(), shape.width / shape.screenWide, shape.screenWide, shape.screenHigh,
                                 band));
    // A second buffer is needed, since a run's new place may still hold another run that has not
    // been moved.
    std::string moved(data.size(), '\0');
    const std::size_t mapRow = std::size_t(shape.width * shape.bytes);
    const std::size_t across = std::size_t(shape.width / shape.screenWide), high = std::size_t(shape.screenHigh);
    for (std::size_t at = 0; at < data.size(); at += band)
        for (std::size_t line = 0; line < high; ++line)
            for (std::size_t screen = 0; screen < across; ++screen) {
                const std::size_t inRows = at + line * mapRow + screen * run;
                const std::size_t inScreens = at + (screen * high + line) * run;
                std::copy_n(data.data() + (toScreens ? inRows : inScreens), run,
                            moved.data() + (toScreens ? inScreens : inRows));
            }
    out = std::move(moved);
    return Status::Ok();
}

Status DrawRawMap(std::string_view fileData, const RawShape& shape, const TBitmap& tileset, long long firstRow,
                  long long rows, TBitmap& out, RawInfo& info) {
    const int side = shape.tileSize;
    if (side < kCell || side % kCell != 0 || side > kMaxTileSize)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Тайлы %1 точек: сторона тайла сырой карты — 8, 16, 24… до %2"),
                                 side, kMaxTileSize));
    const long long rowBytes = shape.width * shape.bytes;
    if (shape.width < 1 || (shape.bytes != 1 && shape.bytes != 2))
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "У сырой карты нет ширины")));
    std::string_view data = fileData;
    std::string rowByRow;
    // From here on data is row by row whichever layout the file had. rowByRow is declared outside
    // the branch because data is a view into it.
    if (shape.screenWide > 0) {
        if (Status st = ReorderRawMap(fileData, shape, false, rowByRow); !st) return st;
        data = rowByRow;
    }
    if (data.empty() || data.size() % std::size_t(rowBytes) != 0)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "В сырой карте %1 байт: это не целое число строк по %2 "
                                                       "тайлов (%3 байт): проверьте ширину карты и байты на тайл"),
                                 data.size(), shape.width, rowBytes));
    RawInfo found;
    found.tilesWide = shape.width;
    found.tilesHigh = (long long)data.size() / rowBytes;
    found.cellColumns = shape.width * (side / kCell);
    found.cellRows = found.tilesHigh * (side / kCell);
    // The whole map may hold four times kMaxCells, since the caller can ask for a band of it; the
    // band itself is held to kMaxCells further down.
    if (found.cellColumns > tmx::kMaxSide || found.cellColumns * found.cellRows > 4 * tmx::kMaxCells)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Сырая карта %1 × %2 тайлов больше любого уровня: разрежьте "
                                                       "её"),
                                 found.tilesWide, found.tilesHigh));
    const long long columns = tileset.Width() / side, tilesetRows = tileset.Height() / side;
    found.tilesetTiles = columns * tilesetRows;
    if (found.tilesetTiles == 0)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "В картинке набора тайлов %1 × %2 точек нет ни одного тайла "
                                                       "%3 × %3"),
                                 tileset.Width(), tileset.Height(), side));
    // Reading through unsigned bytes keeps numbers above 127 positive. In words the low byte comes
    // first: 34 12 in hex is tile 0x1234.
    const auto tileAt = [&](long long i) -> long long {
        const auto* p = reinterpret_cast<const std::uint8_t*>(data.data()) + i * shape.bytes;
        return shape.bytes == 1 ? p[0] : p[0] | p[1] << 8;
    };
    const long long count = found.tilesWide * found.tilesHigh;
    // The whole map is checked, not just the band, so the drawing loop can index the tileset
    // without a test of its own.
    for (long long i = 0; i < count; ++i)
        if (tileAt(i) >= found.tilesetTiles)
            return Status::Fail(Text(VT_TEXT("TileMapRaw", "Тайл %1 в столбце %2 строки %3 сырой карты, а в наборе "
                                                           "тайлов их %4 (0…%5): проверьте ширину карты, байты на "
                                                           "тайл и размер тайла"),
                                     tileAt(i), i % found.tilesWide, i / found.tilesWide, found.tilesetTiles,
                                     found.tilesetTiles - 1));
    if (firstRow < 0 || firstRow >= found.cellRows)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Полоса со строки знакомест %1 за краем карты: в ней %2 строк "
                                                       "знакомест"),
                                 firstRow, found.cellRows));
    // Only the first row has to be on the map; a band may run past the bottom, and the drawing
    // loop fills those lines.
    const long long band = rows < 0 ? found.cellRows - firstRow : rows;
    if (found.cellColumns * band > tmx::kMaxCells)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Карта %1 × %2 знакомест больше любого уровня: выберите "
                                                       "полосу в 24 строки знакомест"),
                                 found.cellColumns, band));
    const int width = int(found.cellColumns) * kCell, lines = int(band) * kCell;
    // Every refusal is behind: `out` is drawn in place.
    TBitmap& picture = out;
    picture.Reallocate(width, lines);
    picture.SetTransparent(false);
    for (int line = 0; line < lines; ++line) {
        TColor* to = picture.ScanLine(line);
        const long long y = firstRow * kCell + line, ty = y / side;
        if (ty >= found.tilesHigh) {
            std::fill_n(to, width, MakeColor(0, 0, 0));
            continue;
        }
        const int v = int(y % side);
        for (long long tx = 0; tx < found.tilesWide; ++tx) {
            const long long tile = tileAt(ty * found.tilesWide + tx);
            const TColor* from = tileset.ScanLine(int(tile / columns) * side + v) + (tile % columns) * side;
            std::copy_n(from, side, to + tx * side);
        }
    }
    info = found;
    return Status::Ok();
}

Status CellsFromRaw(const std::string& mapFile, const std::string& tilesetFile, const RawShape& shape,
                    long long firstRow, long long rows, CellGrid& out, RawInfo& info) {
    std::string data;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(mapFile, data, tmx::kMaxFileBytes, &size); !st) return st;
    if (size > tmx::kMaxFileBytes)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "«%1»: файл карты больше %2 МБ"), mapFile,
                                 tmx::kMaxFileBytes >> 20));
    TBitmap tileset;
    if (Status st = LoadPicture(tilesetFile, tileset); !st) return st;
    TBitmap picture;
    RawInfo found;
    if (Status st = DrawRawMap(data, shape, tileset, firstRow, rows, picture, found); !st)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "«%1»: %2"), mapFile, st.text()));
    CellGrid grid;
    if (Status st = screen_import::CellsFromPicture(picture, grid); !st) return st;
    out = std::move(grid);
    info = found;
    return Status::Ok();
}

}  // namespace tiles
