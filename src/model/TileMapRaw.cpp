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

bool Whole(std::string_view text, long long& out) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

Status ParseRawShape(std::string_view text, RawShape& out) {
    RawShape shape = out;
    const std::size_t comma = text.find(',');
    long long width = 0, bytes = 1;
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

Status DrawRawMap(std::string_view data, const RawShape& shape, const TBitmap& tileset, long long firstRow,
                  long long rows, TBitmap& out, RawInfo& info) {
    const int side = shape.tileSize;
    if (side < kCell || side % kCell != 0 || side > kMaxTileSize)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "Тайлы %1 точек: сторона тайла сырой карты — 8, 16, 24… до %2"),
                                 side, kMaxTileSize));
    const long long rowBytes = shape.width * shape.bytes;
    if (shape.width < 1 || (shape.bytes != 1 && shape.bytes != 2))
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "У сырой карты нет ширины")));
    if (data.empty() || data.size() % std::size_t(rowBytes) != 0)
        return Status::Fail(Text(VT_TEXT("TileMapRaw", "В сырой карте %1 байт: это не целое число строк по %2 "
                                                       "тайлов (%3 байт): проверьте ширину карты и байты на тайл"),
                                 data.size(), shape.width, rowBytes));
    RawInfo found;
    found.tilesWide = shape.width;
    found.tilesHigh = (long long)data.size() / rowBytes;
    found.cellColumns = shape.width * (side / kCell);
    found.cellRows = found.tilesHigh * (side / kCell);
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
    const auto tileAt = [&](long long i) -> long long {
        const auto* p = reinterpret_cast<const std::uint8_t*>(data.data()) + i * shape.bytes;
        return shape.bytes == 1 ? p[0] : p[0] | p[1] << 8;
    };
    const long long count = found.tilesWide * found.tilesHigh;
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
