// The import cuts each distinct tile of a Tiled map into cells once and
// places the cells by tile number; that must give exactly the cells (and the
// clashes, in order) of cutting the drawn map's picture.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/ScreenImport.h"
#include "model/TileTmx.h"
#include "platform/Bitmap.h"
#include "platform/PngFile.h"
#include "platform/TmxFile.h"

namespace {

std::string Fixture(const char* name) {
    std::string path = VANTOREL_TEST_DATA;
    path.append("/tmx/").append(name);
    return path;
}

void ExpectSame(const CellGrid& byTiles, const CellGrid& byPicture) {
    ASSERT_EQ(byTiles.columns, byPicture.columns);
    ASSERT_EQ(byTiles.rows, byPicture.rows);
    for (int r = 0; r < byPicture.rows; ++r)
        for (int c = 0; c < byPicture.columns; ++c)
            ASSERT_TRUE(byTiles.At(r, c) == byPicture.At(r, c)) << "cell " << c << ", " << r;
    EXPECT_EQ(byTiles.clashCount, byPicture.clashCount);
    ASSERT_EQ(byTiles.firstClashes.size(), byPicture.firstClashes.size());
    for (std::size_t i = 0; i < byPicture.firstClashes.size(); ++i) {
        EXPECT_EQ(byTiles.firstClashes[i].row, byPicture.firstClashes[i].row) << i;
        EXPECT_EQ(byTiles.firstClashes[i].column, byPicture.firstClashes[i].column) << i;
    }
}

// Fixtures: 16 x 16 tiles, every flip of a tile, an infinite map's chunks,
// several layers flattened; whole, and as a band cut mid-tile running past the bottom.
TEST(TileCut, FixturesGiveThePictureCells) {
    for (const char* name : {"walls16.tmx", "embedded.tmx", "chunks-zlib.tmx", "layers.tmx", "chunks-csv.tmx", "csv.tmx"})
        for (int band = 0; band < 2; ++band) {
            SCOPED_TRACE(std::string(name) + (band ? " band" : " whole"));
            tmx::ReadOptions options;
            options.flatten = std::string(name) == "layers.tmx";
            if (band) {
                options.firstRow = 1;
                options.rows = 40;
            }
            TBitmap picture;
            tmx::MapInfo info;
            ASSERT_TRUE(tmx::ReadMapFile(Fixture(name), options, picture, info));
            CellGrid byPicture, byTiles;
            ASSERT_TRUE(screen_import::CellsFromPicture(picture, byPicture));
            ASSERT_TRUE(tiles::CellsFromTmx(Fixture(name), options, byTiles, info));
            ExpectSame(byTiles, byPicture);
        }
}

// Tiles of 8 x 16 in random colours (half-transparent pixels among them),
// flipped across and down, with empty places: many clashes, so the list of
// the first ones is cut short the same way.
TEST(TileCut, TallFlippedClashingTilesGiveThePictureCells) {
    std::mt19937 rng(43);
    TBitmap sheet;
    sheet.Reallocate(32, 16);
    const TColor colours[] = {0xFF000000u, 0xFFFFFFFFu, 0xFFC00000u, 0xFF00C0C0u, 0x64FFFF00u, 0xFF0000FFu, 0x00000000u};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) sheet.ScanLine(y)[x] = colours[rng() % std::size(colours)];
    std::string png;
    ASSERT_TRUE(EncodePng(sheet, 1, png));
    const int width = 9, height = 5;
    std::string csv;
    for (int i = 0; i < width * height; ++i) {
        std::uint32_t gid = rng() % 5;
        if (gid) gid |= std::uint32_t(rng() % 4) << 30;  // across (bit 31), down (bit 30)
        csv += (i ? "," : "") + std::to_string(gid);
    }
    const std::string map =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<map version='1.10' orientation='orthogonal' renderorder='right-down' width='" + std::to_string(width) +
        "' height='" + std::to_string(height) + "' tilewidth='8' tileheight='16'>"
        "<tileset firstgid='1' name='t' tilewidth='8' tileheight='16' tilecount='4' columns='4'>"
        "<image source='t.png' width='32' height='16'/></tileset>"
        "<layer id='1' name='a' width='" + std::to_string(width) + "' height='" + std::to_string(height) +
        "'><data encoding='csv'>" + csv + "</data></layer></map>";
    const tmx::FileLoader load = [&](const std::string& name, std::string& bytes) {
        if (name != "t.png") return Status::Fail("нет");
        bytes = png;
        return Status::Ok();
    };
    for (int first : {0, 3}) {
        SCOPED_TRACE(first);
        tmx::ReadOptions options;
        options.firstRow = first;
        options.rows = 12;
        TBitmap picture;
        tmx::MapInfo info;
        ASSERT_TRUE(tmx::ReadMap(map, load, options, picture, info));
        CellGrid byPicture, byTiles;
        ASSERT_TRUE(screen_import::CellsFromPicture(picture, byPicture));
        ASSERT_GT(byPicture.clashCount, CellGrid::kClashesListed);
        ASSERT_TRUE(tiles::CellsFromMap(map, load, options, byTiles, info));
        ExpectSame(byTiles, byPicture);
    }
}

}  // namespace
