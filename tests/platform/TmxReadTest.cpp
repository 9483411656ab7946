// Tiled maps read from hand-written fixtures (tests/data/tmx): the tile
// picture the reader draws, and the refusals of damaged and hostile maps.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/Picture.h"
#include "platform/TmxFile.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(VANTOREL_TEST_DATA) + "/tmx/" + name; }

using Tile = std::array<std::array<TColor, 8>, 8>;

// Tile `id` of tiles.png: 2 x 2 tiles with a margin and spacing of one pixel.
Tile SheetTile(int id) {
    TBitmap sheet;
    EXPECT_TRUE(LoadPicture(Fixture("tiles.png"), sheet));
    Tile t{};
    // Tiles start 9 pixels apart, 8 of picture and 1 of spacing, after the margin of 1. Tile 3 is
    // column 1, row 1, so its corner is pixel (10, 10).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t[y][x] = sheet.ScanLine(1 + (id / 2) * 9 + y)[1 + (id % 2) * 9 + x];
    return t;
}

// Takes the top left 8 x 8 pixels, so the picture must be at least that large.
Tile FileTile(const std::string& name) {
    TBitmap picture;
    EXPECT_TRUE(LoadPicture(Fixture(name), picture));
    Tile t{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t[y][x] = picture.ScanLine(y)[x];
    return t;
}

// As Tiled's documentation orders them: the diagonal flip first, then the
// horizontal and the vertical one.
Tile Flipped(const Tile& t, bool h, bool v, bool d) {
    Tile a = t, b{};
    // Swaps rows and columns: the pixel at column 7, row 0 moves to column 0, row 7. Each step
    // fills the whole of b before copying it back, so no pixel is read after being overwritten.
    if (d) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b[y][x] = a[x][y];
        a = b;
    }
    // Has to come after the diagonal step. The pixel at column 7, row 0 goes to column 0, row 7
    // and from there to column 7, row 7; mirrored first, it would end at column 0, row 0.
    if (h) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b[y][x] = a[y][7 - x];
        a = b;
    }
    if (v) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) b[y][x] = a[7 - y][x];
        a = b;
    }
    return a;
}

// Cuts one map cell out of the drawn picture; column and row count cells of 8 pixels, so cell (1,
// 23) starts at pixel (8, 184).
Tile CellOf(const TBitmap& picture, int column, int row) {
    Tile t{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t[y][x] = picture.ScanLine(row * 8 + y)[column * 8 + x];
    return t;
}

// What a cell without a tile must look like: 64 value-initialised colours.
const Tile kEmpty{};

// One formula describes the map, and the fixtures in the loop must all draw it whatever their
// encoding, so a decoder that loses or shifts a cell is caught at that cell.
TEST(TmxRead, EveryLayerEncodingGivesTheSamePicture) {
    for (const char* name : {"csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx", "doctype.tmx"}) {
        SCOPED_TRACE(name);
        TBitmap picture;
        std::string note;
        const Status st = tmx::ReadMapPictureFile(Fixture(name), picture, note);
        ASSERT_TRUE(st) << st.message();
        EXPECT_TRUE(note.empty());
        // 5 columns and 24 rows of 8-pixel tiles.
        ASSERT_EQ(picture.Width(), 40);
        ASSERT_EQ(picture.Height(), 192);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 5; ++x) {
                // The last column is empty in rows 0, 3, 6 and so on up to 21. Other cells run
                // through the four sheet tiles: cell (3, 2) is (3 + 2) % 4 = 1.
                const Tile want = x == 4 && y % 3 == 0 ? kEmpty : SheetTile((x + y) % 4);
                ASSERT_EQ(CellOf(picture, x, y), want) << "cell " << x << "," << y;
            }
    }
    TBitmap picture;
    std::string note;
    ASSERT_TRUE(tmx::ReadMapPictureFile(Fixture("xml.tmx"), picture, note));
    // This fixture does not follow the formula here, which would give (1 + 23) % 4 = 0, so its
    // cell is compared with a tile of its own.
    EXPECT_EQ(CellOf(picture, 1, 23), SheetTile(1));
}

TEST(TmxRead, PictureTilesetsFlipsAndTheFirstVisibleLayer) {
    TBitmap picture;
    std::string note;
    const Status st = tmx::ReadMapPictureFile(Fixture("embedded.tmx"), picture, note);
    ASSERT_TRUE(st) << st.message();
    // The map is drawn from one layer, and the note has to tell the user which one by its name.
    EXPECT_NE(note.find("«shown»"), std::string::npos) << note;
    EXPECT_NE(note.find("3"), std::string::npos) << note;
    const Tile l = FileTile("tile3.png");
    // Row 0: plain, H, V, D; row 1: tile1.png, H+V, H+D, V+D; row 2: all three, sheet tile 3.
    EXPECT_EQ(CellOf(picture, 0, 0), l);
    EXPECT_EQ(CellOf(picture, 1, 0), Flipped(l, true, false, false));
    EXPECT_EQ(CellOf(picture, 2, 0), Flipped(l, false, true, false));
    EXPECT_EQ(CellOf(picture, 3, 0), Flipped(l, false, false, true));
    EXPECT_EQ(CellOf(picture, 0, 1), FileTile("tile1.png"));
    EXPECT_EQ(CellOf(picture, 1, 1), Flipped(l, true, true, false));
    // The order of flips shows in this cell and the next: a reader that mirrored before the
    // diagonal step would draw here the picture expected for V+D, and the other way round.
    EXPECT_EQ(CellOf(picture, 2, 1), Flipped(l, true, false, true));
    EXPECT_EQ(CellOf(picture, 3, 1), Flipped(l, false, true, true));
    EXPECT_EQ(CellOf(picture, 0, 2), Flipped(l, true, true, true));
    EXPECT_EQ(CellOf(picture, 1, 2), SheetTile(3));
    EXPECT_EQ(CellOf(picture, 3, 23), kEmpty);
    // The flips of the notched L are all different pictures.
    EXPECT_NE(Flipped(l, true, false, true), Flipped(l, false, true, true));
}

TEST(TmxRead, RefusalsHaveWordsAndLeaveThePictureAlone) {
    const struct {
        const char* file;
        const char* words;
    } cases[] = {
        {"zstd.tmx", "zstd"},           {"infinite.tmx", "кусок в 0, 0: тайлов 1"},
        {"tiles16.tmx", "16 × 16"},     {"isometric.tmx", "isometric"},
        {"huge.tmx", "100000 × 24"},    {"bomb.tmx", "больше"},
        {"short.tmx", "тайлов 3"},      {"unknown-tile.tmx", "тайл 9"},
        {"unknown-tile-two-layers.tmx", "тайл 9"},  // and no note about the layers
        {"entities.tmx", "сущности"},   {"external-entity.tmx", "сущности"},
        {"missing.tmx", "missing.tmx"}, {"tiles.tsx", "корневой элемент «tileset»"},
        {"tiles.png", "XML"},
        {"no-tile-size.tmx", "не указан размер тайлов"},
        {"tileset-without-tile-size.tmx", "«inline» не указан размер тайлов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TBitmap picture(3, 2);
        std::string note = "before";
        const Status st = tmx::ReadMapPictureFile(Fixture(c.file), picture, note);
        ASSERT_FALSE(st);
        EXPECT_NE(st.message().find(c.words), std::string::npos) << st.message();
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(note, "before");
    }
}

// The maps and tilesets here are strings handed over by small loaders, so the names the reader
// asks for can be checked without files on disk.
TEST(TmxRead, MissingTilesetsAndPicturesAreNamed) {
    const std::string map =
        "<map orientation='orthogonal' width='1' height='1' tilewidth='8' tileheight='8'>"
        "<tileset firstgid='1' source='gone.tsx'/><layer width='1' height='1'><data "
        "encoding='csv'>1</data></layer></map>";
    // The loader puts the requested name into its own message, so the name is found below if the
    // reader passes that message on.
    const tmx::FileLoader none = [](const std::string& name, std::string&) {
        return Status::Fail("нет файла «" + name + "»");
    };
    TBitmap picture;
    std::string note;
    Status st = tmx::ReadMapPicture(map, none, picture, note);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("gone.tsx"), std::string::npos);
    // A tileset in a folder finds its picture beside itself.
    std::vector<std::string> asked;
    const tmx::FileLoader record = [&](const std::string& name, std::string& bytes) {
        asked.push_back(name);
        if (name == "gone.tsx") return Status::Fail("нет");
        bytes = "<tileset tilewidth='8' tileheight='8'><image source='t.png'/></tileset>";
        return name == "sets/a.tsx" ? Status::Ok() : Status::Fail("нет файла «" + name + "»");
    };
    std::string inFolder = map;
    // 8 is the length of "gone.tsx"; the rest of the map stays as it was.
    inFolder.replace(inFolder.find("gone.tsx"), 8, "sets/a.tsx");
    st = tmx::ReadMapPicture(inFolder, record, picture, note);
    ASSERT_FALSE(st);
    // The tileset names its picture just "t.png"; the folder in front must come from the tileset's
    // own path.
    EXPECT_NE(st.message().find("sets/t.png"), std::string::npos) << st.message();

    // Tilesets by the thousand, each bringing a picture, are cut short.
    std::string many = "<map orientation='orthogonal' width='1' height='1' tilewidth='8' tileheight='8'>";
    // Numbers from 1 to 300 keep the tilesets apart although they share one source, so the limit
    // has to count tileset elements and not different files.
    for (int i = 0; i < 300; ++i) many += "<tileset firstgid='" + std::to_string(1 + i) + "' source='a.tsx'/>";
    many += "</map>";
    const tmx::FileLoader tsx = [](const std::string& name, std::string& bytes) {
        if (name != "a.tsx") return Status::Fail("нет");
        bytes = "<tileset tilewidth='8' tileheight='8'></tileset>";
        return Status::Ok();
    };
    // The map has no layer either, but the refusal must speak of the tilesets.
    st = tmx::ReadMapPicture(many, tsx, picture, note);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("256 наборов"), std::string::npos) << st.message();
}

}  // namespace

namespace {

// Cell (column, row) of a picture against the 8 x 8 piece of `sheet` at (left, top).
bool SameCell(const TBitmap& picture, int column, int row, const TBitmap& sheet, int left, int top) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (picture.ScanLine(row * 8 + y)[column * 8 + x] != sheet.ScanLine(top + y)[left + x]) return false;
    return true;
}

TEST(TmxRead, TilesOfSixteenAreCutIntoCellsAndObjectLayersAreLeftOutWithANote) {
    TBitmap walls, door, picture;
    ASSERT_TRUE(LoadPicture(Fixture("tiles16.png"), walls));
    ASSERT_TRUE(LoadPicture(Fixture("door16.png"), door));
    tmx::MapInfo info;
    Status st = tmx::ReadMapFile(Fixture("walls16.tmx"), {}, picture, info);
    ASSERT_TRUE(st) << st.message();
    EXPECT_EQ(info.cellColumns, 6);
    EXPECT_EQ(info.cellRows, 28);
    EXPECT_EQ(info.objectLayers, 1);
    EXPECT_NE(info.note.Russian().find("слои объектов: 1"), std::string::npos) << info.note.Russian();
    ASSERT_EQ(picture.Width(), 48);
    ASSERT_EQ(picture.Height(), 224);
    // Tile (x, y) is [walls 0, walls 1, empty, door][(x + y) % 4]; each of its four cells.
    for (int ty = 0; ty < 14; ++ty)
        for (int tx = 0; tx < 3; ++tx)
            for (int q = 0; q < 4; ++q) {
                const int kind = (tx + ty) % 4, cx = 2 * tx + q % 2, cy = 2 * ty + q / 2;
                SCOPED_TRACE(std::to_string(cx) + "," + std::to_string(cy));
                if (kind == 2) {
                    EXPECT_EQ(CellOf(picture, cx, cy), kEmpty);
                } else {
                    const TBitmap& sheet = kind == 3 ? door : walls;
                    EXPECT_TRUE(SameCell(picture, cx, cy, sheet, (kind == 1 ? 16 : 0) + 8 * (q % 2), 8 * (q / 2)));
                }
            }

    // A band of 24 cell rows from row 5 (mid-tile), past the bottom empty.
    tmx::ReadOptions band;
    band.firstRow = 5;
    band.rows = 24;
    ASSERT_TRUE(tmx::ReadMapFile(Fixture("walls16.tmx"), band, picture, info));
    ASSERT_EQ(picture.Height(), 192);
    // Band row 0 is map row 5, the bottom half of tile row 2: tile (0, 2) is empty, (1, 2) the door.
    EXPECT_EQ(CellOf(picture, 0, 0), kEmpty);
    EXPECT_TRUE(SameCell(picture, 2, 0, door, 0, 8));
    EXPECT_TRUE(SameCell(picture, 3, 0, door, 8, 8));
    band.firstRow = 20;
    ASSERT_TRUE(tmx::ReadMapFile(Fixture("walls16.tmx"), band, picture, info));
    EXPECT_EQ(CellOf(picture, 0, 23), kEmpty);  // map row 43: below the map
    band.firstRow = 28;
    st = tmx::ReadMapFile(Fixture("walls16.tmx"), band, picture, info);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("от 0 до 27"), std::string::npos) << st.message();
}

TEST(TmxRead, InfiniteMapsAreTheRectangleTheirChunksCoverInEveryEncoding) {
    const Tile a00 = SheetTile(0), b11 = SheetTile(0), b22 = SheetTile(3);
    for (const char* name : {"chunks-csv.tmx", "chunks-base64.tmx", "chunks-zlib.tmx", "chunks-gzip.tmx"}) {
        SCOPED_TRACE(name);
        TBitmap picture;
        tmx::MapInfo info;
        const Status st = tmx::ReadMapFile(Fixture(name), {}, picture, info);
        ASSERT_TRUE(st) << st.message();
        EXPECT_TRUE(info.note.empty()) << info.note.Russian();
        // Chunks at (-4, 0) and (0, 4), 4 x 4 each: an 8 x 8 map.
        ASSERT_EQ(picture.Width(), 64);
        ASSERT_EQ(picture.Height(), 64);
        EXPECT_EQ(CellOf(picture, 0, 0), a00);
        EXPECT_EQ(CellOf(picture, 3, 1), SheetTile(0));  // (3 + 1) % 4 + 1 = 1
        EXPECT_EQ(CellOf(picture, 4, 0), kEmpty);        // no chunk there
        EXPECT_EQ(CellOf(picture, 0, 4), kEmpty);
        EXPECT_EQ(CellOf(picture, 4, 4), kEmpty);  // 0 * 0 % 5
        EXPECT_EQ(CellOf(picture, 5, 5), b11);     // 1 * 1 % 5 = 1
        EXPECT_EQ(CellOf(picture, 6, 6), b22);     // 2 * 2 % 5 = 4
    }
}

TEST(TmxRead, LayersAreChosenByNameOrNumberOrFlattened) {
    const std::string map = Fixture("layers.tmx");
    TBitmap picture;
    tmx::MapInfo info;
    // Without a choice: the first visible layer, and the note says which and what was left out.
    ASSERT_TRUE(tmx::ReadMapFile(map, {}, picture, info));
    EXPECT_EQ(info.tileLayers, (std::vector<std::string>{"back", "notes", "front"}));
    EXPECT_EQ(info.layer, "back");
    EXPECT_NE(info.note.Russian().find("«back»"), std::string::npos) << info.note.Russian();
    EXPECT_NE(info.note.Russian().find("слои объектов: 1"), std::string::npos) << info.note.Russian();
    // Every layer's chunks make the rectangle, whichever is drawn.
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(CellOf(picture, 1, 0), SheetTile(1));

    tmx::ReadOptions o;
    for (const char* front : {"front", "2"}) {
        o.layer = front;
        ASSERT_TRUE(tmx::ReadMapFile(map, o, picture, info)) << front;
        EXPECT_EQ(info.layer, "front");
        EXPECT_EQ(picture.Width(), 64);
        EXPECT_EQ(CellOf(picture, 1, 1), SheetTile(3));
        EXPECT_EQ(CellOf(picture, 1, 0), kEmpty);
    }
    // A hidden layer is drawn when asked for by name.
    o.layer = "notes";
    ASSERT_TRUE(tmx::ReadMapFile(map, o, picture, info));
    EXPECT_EQ(CellOf(picture, 4, 0), SheetTile(0));

    // Flattened: front's diagonal over back, the hidden layer left out.
    o = {};
    o.flatten = true;
    ASSERT_TRUE(tmx::ReadMapFile(map, o, picture, info));
    EXPECT_EQ(CellOf(picture, 1, 1), SheetTile(3));
    EXPECT_EQ(CellOf(picture, 1, 0), SheetTile(1));
    EXPECT_EQ(CellOf(picture, 4, 0), kEmpty);
    EXPECT_EQ(CellOf(picture, 6, 6), SheetTile(3));

    o = {};
    o.layer = "walls";
    picture.Reallocate(3, 2);
    const Status st = tmx::ReadMapFile(map, o, picture, info);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("0 «back», 1 «notes», 2 «front»"), std::string::npos) << st.message();
    EXPECT_EQ(picture.Width(), 3);
}

}  // namespace

namespace {

// Drawn a strip of columns at a time, the map is its whole picture cut
// side by side: tiles cut at a strip's edge (16-pixel tiles in strips of 3
// cells), flipped tiles, a band below the map's bottom.
TEST(TmxRead, StripsOfColumnsAreTheWholePictureSideBySide) {
    for (const char* name : {"walls16.tmx", "embedded.tmx", "chunks-zlib.tmx"}) {
        SCOPED_TRACE(name);
        tmx::ReadOptions options;
        options.firstRow = 2;
        options.rows = 30;
        TBitmap whole;
        tmx::MapInfo info;
        ASSERT_TRUE(tmx::ReadMapFile(Fixture(name), options, whole, info));
        TBitmap joined;
        joined.Reallocate(whole.Width(), whole.Height());
        int strips = 0;
        options.stripCells = 3;
        options.strips = [&](const TBitmap& strip, long long column) {
            ++strips;
            EXPECT_EQ(strip.Height(), whole.Height());
            for (int y = 0; y < strip.Height(); ++y)
                std::copy_n(strip.ScanLine(y), strip.Width(), joined.ScanLine(y) + column * 8);
            return Status::Ok();
        };
        TBitmap untouched(3, 2);
        ASSERT_TRUE(tmx::ReadMapFile(Fixture(name), options, untouched, info));
        EXPECT_EQ(untouched.Width(), 3);
        EXPECT_EQ(strips, (whole.Width() / 8 + 2) / 3);
        for (int y = 0; y < whole.Height(); ++y)
            ASSERT_TRUE(std::equal(whole.ScanLine(y), whole.ScanLine(y) + whole.Width(), joined.ScanLine(y))) << y;
    }
}

}  // namespace
