// Raw map reader: any bytes, with a shape the first two bytes choose (width
// 1..64 tiles, a byte or a word per tile, tiles of 8 or 16 pixels, row by
// row or screens of 1 x 1, 2 x 2 or 4 x 3 tiles) and a band, either draw a band of whole cells as wide as the map that
// the screen import cuts, or are refused with words, the picture untouched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/ScreenImport.h"
#include "model/TileMapRaw.h"
#include "platform/Colors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    tiles::RawShape shape;
    shape.width = 1 + (data[0] & 63);
    shape.bytes = (data[0] & 64) ? 2 : 1;
    shape.tileSize = (data[0] & 128) ? 16 : 8;
    // A tileset of 3 x 2 tiles with a ragged edge that holds no whole tile.
    static TBitmap tileset8, tileset16;
    if (tileset8.Width() == 0) {
        for (auto [b, side] : {std::pair{&tileset8, 8}, std::pair{&tileset16, 16}}) {
            b->Reallocate(3 * side + 5, 2 * side + 3);
            for (int y = 0; y < b->Height(); ++y)
                for (int x = 0; x < b->Width(); ++x) b->ScanLine(y)[x] = ((x / side + y / side) & 1) ? clWhite : clBlack;
        }
    }
    static constexpr long long kScreens[4][2] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}};
    shape.screenWide = kScreens[data[1] >> 6][0];
    shape.screenHigh = kScreens[data[1] >> 6][1];
    const long long firstRow = data[1] & 31;
    const long long rows = (data[1] & 32) ? -1 : 24;
    const std::string_view map(reinterpret_cast<const char*>(data) + 2, size - 2);
    TBitmap picture(3, 2);
    tiles::RawInfo info;
    const Status st =
        tiles::DrawRawMap(map, shape, shape.tileSize == 8 ? tileset8 : tileset16, firstRow, rows, picture, info);
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(picture.Width() == 3 && picture.Height() == 2);
        return 0;
    }
    FUZZ_CHECK(info.tilesetTiles == 6);
    FUZZ_CHECK(info.tilesWide * info.tilesHigh * shape.bytes == (long long)map.size());
    FUZZ_CHECK(picture.Width() == info.cellColumns * 8);
    FUZZ_CHECK(picture.Height() == (rows < 0 ? info.cellRows - firstRow : rows) * 8);
    if (shape.screenWide > 0) {
        // The screens come back from the rows they were drawn from.
        std::string rows, screens;
        FUZZ_CHECK(tiles::ReorderRawMap(map, shape, false, rows).ok());
        FUZZ_CHECK(tiles::ReorderRawMap(rows, shape, true, screens).ok());
        FUZZ_CHECK(screens == map);
    }
    CellGrid grid;
    FUZZ_CHECK(screen_import::CellsFromPicture(picture, grid).ok());
    return 0;
}
