// vantorel-cli import --raw / --map-width: an engine's flat map of tile
// numbers with its tileset picture makes the same document as the Tiled map
// of the same tiles, bytes or words alike, row by row or in screens; shapes
// that do not fit are refused with words.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"

using namespace clitest;

namespace {

// 16 x 12 tiles of 16 x 16 (32 x 24 cells) over the two tiles of tiles16.png.
constexpr int kWide = 16, kHigh = 12;
// Gives only 0 or 1, one number for each tile of the picture. The parity follows x + y like a
// chessboard, and x / 5 flips the phase every five columns: at row 0 columns 4 and 5 give 28 % 2 =
// 0 and 36 % 2 = 0, two equal neighbours. The break in the pattern makes shifted or swapped
// columns show up.
int TileAt(int x, int y) { return (x * 7 + y * 3 + x / 5) % 2; }

// Row by row, 16 tiles a row: 192 bytes for the default 12 rows, 384 as words. A word is the tile
// number followed by a zero byte, so the low byte comes first.
std::string RawMap(int bytes, int high = kHigh) {
    std::string out;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < kWide; ++x) {
            out += char(TileAt(x, y));
            if (bytes == 2) out += '\0';
        }
    return out;
}

// The same tiles as Tiled saves them.
std::string TiledTwin(int high) {
    // Tiled counts from firstgid, here 1, and keeps 0 for an empty cell, so raw tile 0 is written
    // as 1 and raw tile 1 as 2. A comma follows each number but the last of the map.
    std::string csv;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < kWide; ++x) csv += std::to_string(TileAt(x, y) + 1) + (x + 1 < kWide || y + 1 < high ? "," : "");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"16\" height=\"" + std::to_string(high) +
           "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n <tileset firstgid=\"1\" source=\"tiles16.tsx\"/>\n"
           " <layer id=\"1\" name=\"map\" width=\"16\" height=\"" + std::to_string(high) +
           "\">\n  <data encoding=\"csv\">\n" + csv + "\n</data>\n </layer>\n</map>\n";
}

// One temporary folder for a test, holding the tileset picture and its .tsx. Import writes a
// document there under a stem and Document reads it back, so documents made under different stems
// can be compared side by side.
struct Dir {
    Dir() {
        // The .tsx has to lie beside the maps, because the twin names it as plain tiles16.tsx. The
        // picture is also what the raw imports pass as --tileset.
        for (const char* f : {"tiles16.png", "tiles16.tsx"}) WriteAll(dir.File(f), ReadAll(TestData(std::string("tmx/") + f)));
    }
    // The map is a file name inside the folder, and the stem names all three output files. Reusing
    // a stem points the tool at the same outputs, so documents to be compared need stems of their
    // own.
    CliResult Import(const std::string& map, std::vector<std::string> more, const std::string& stem) {
        std::vector<std::string> line{"import", dir.File(map), "--sprites", dir.File(stem + ".spr"), "--set",
                                      dir.File(stem + ".set"), "--level", dir.File(stem + ".lvl")};
        line.insert(line.end(), more.begin(), more.end());
        return RunCli(line);
    }
    // Joins the sprites, the set and the level in a fixed order, so one comparison covers all
    // three files byte for byte. Check the exit code of Import first: this says nothing about
    // whether the import worked.
    std::string Document(const std::string& stem) {
        return ReadAll(dir.File(stem + ".spr")) + ReadAll(dir.File(stem + ".set")) + ReadAll(dir.File(stem + ".lvl"));
    }
    TempDir dir;
};

TEST(CliRawMap, BytesAndWordsMakeTheDocumentTheTiledTwinMakes) {
    Dir d;
    WriteAll(d.dir.File("twin.tmx"), TiledTwin(kHigh));
    CliResult r = d.Import("twin.tmx", {}, "twin");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    WriteAll(d.dir.File("map.bin"), RawMap(1));
    // The raw bytes hold tile numbers and nothing else, so the options supply what the twin states
    // in its own header: 16 tiles a row and tiles of 16 pixels.
    r = d.Import("map.bin", {"--raw", "16", "--tileset", d.dir.File("tiles16.png"), "--tile-size", "16"}, "bytes");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(d.Document("bytes"), d.Document("twin"));
    WriteAll(d.dir.File("map.wide"), RawMap(2));
    r = d.Import("map.wide", {"--raw", "16,2", "--tileset", d.dir.File("tiles16.png"), "--tile-size", "16"}, "words");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(d.Document("words"), d.Document("twin"));

    // A taller map: a band of 24 cell rows, as the Tiled map's band.
    WriteAll(d.dir.File("tall.tmx"), TiledTwin(20));
    // 20 tiles of 16 pixels make 40 cell rows, more than the 24 of a band. Both imports start at
    // cell row 8 and so take rows 8 to 31; a different start in either would make the documents
    // differ.
    ASSERT_EQ(d.Import("tall.tmx", {"--rows", "8"}, "tallTwin").exitCode, 0);
    WriteAll(d.dir.File("tall.bin"), RawMap(1, 20));
    r = d.Import("tall.bin", {"--raw", "16", "--tileset", d.dir.File("tiles16.png"), "--tile-size", "16", "--rows", "8"},
                 "tall");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(d.Document("tall"), d.Document("tallTwin"));
}

TEST(CliRawMap, ShapesThatDoNotFitAreRefusedWithWords) {
    Dir d;
    WriteAll(d.dir.File("map.bin"), RawMap(1));
    // 193 bytes: twelve rows of 16 and one byte left over.
    WriteAll(d.dir.File("odd.bin"), RawMap(1) + "x");
    std::string unknown = RawMap(1);
    // Offset 3 * 16 + 5 = 53. The picture has tiles 0 and 1 only, so 2 is the first number past
    // its end. The message expected below counts columns and rows from 0.
    unknown[3 * kWide + 5] = 2;
    WriteAll(d.dir.File("unknown.bin"), unknown);
    // 40 cell rows against a band of 24 leave 40 - 24 = 16 as the last possible start, which is
    // the range the refusal has to name when --rows is not given.
    WriteAll(d.dir.File("tall.bin"), RawMap(1, 20));
    const std::string tiles = d.dir.File("tiles16.png");
    struct Case {
        std::string map;
        std::vector<std::string> options;
        int exit;
        std::string says;
    };
    // The exit code tells the kinds of refusal apart: 2 for options that are malformed or do not
    // go together, 3 for files whose contents do not fit, 5 for a map too tall to take without
    // choosing a band.
    const Case cases[] = {
        {"map.bin", {"--raw", "16,3", "--tileset", tiles}, 2, "ШИРИНА,БАЙТЫ"},
        {"map.bin", {"--raw", "wide", "--tileset", tiles}, 2, "Форма сырой карты «wide»"},
        {"map.bin", {"--raw", "16"}, 2, "нужен --tileset"},
        {"map.bin", {"--raw", "16", "--tileset", tiles, "--tile-size", "12"}, 2, "--tile-size"},
        {"map.bin", {"--raw", "16", "--tileset", tiles, "--layer", "0"}, 2, "--layer не бывает у сырой карты"},
        {"map.bin", {"--tileset", tiles}, 2, "--tileset бывает только у сырой карты"},
        {"odd.bin", {"--raw", "16", "--tileset", tiles, "--tile-size", "16"}, 3, "не целое число строк по 16"},
        {"unknown.bin", {"--raw", "16", "--tileset", tiles, "--tile-size", "16"}, 3, "Тайл 2 в столбце 5 строки 3"},
        {"map.bin", {"--raw", "16", "--tileset", d.dir.File("map.bin")}, 3, "map.bin"},
        {"tall.bin", {"--raw", "16", "--tileset", tiles, "--tile-size", "16"}, 5, "--rows С (от 0 до 16)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const CliResult r = d.Import(c.map, c.options, "doc");
        EXPECT_EQ(r.exitCode, c.exit) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The cases share one stem, so a level file left behind by one of them would make the
        // later ones fail here too.
        EXPECT_FALSE(std::filesystem::exists(d.dir.File("doc.lvl")));
    }
}

// export map --raw writes the shape import --raw reads: the level comes back
// as the same picture through the tileset picture export tmx writes.
TEST(CliRawMap, TheRawExportReadsBackAsTheSameLevel) {
    TempDir dir;
    Level level;
    auto& sprites = level.ribbonSet.spriteSet.sprites;
    sprites[1].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    sprites[2].rows = {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
    std::vector<Ribbon> ribbons(2);
    ribbons[0].AppendSprite(1, 0x47);
    ribbons[0].AppendSprite(2, 0x0A);
    ribbons[1].AppendSprite(2, 0x72);
    // Ribbon 0 is two cells wide and ribbon 1 is one cell wide; the row widths below follow from
    // that.
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    // Row r holds r % 4 + 1 copies of ribbon r % 2, so widths repeat as 2, 2, 6, 4 cells: row 2
    // has three of the two-cell ribbon, row 3 four of the one-cell ribbon. Rows of unequal width
    // are what bring the padding into play.
    for (int r = 0; r < 24; ++r) level.rows[std::size_t(r)].assign(std::size_t(r % 4 + 1), std::uint8_t(r % 2));
    SaveDocument(level, dir.path());
    const std::vector<std::string> doc{dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set")};
    // The document's arguments begin with the level file as a plain argument, so they go straight
    // after the command words, and the options of the single call come last.
    auto line = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), doc.begin(), doc.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return RunCli(head);
    };
    // This has to run before the import below, which takes the map.png it leaves beside map.tmx as
    // the tileset for the numbers in map.bin.
    ASSERT_EQ(line({"export", "tmx"}, {"-o", dir.File("map.tmx")}).exitCode, 0);
    CliResult r = line({"export", "map"}, {"--raw", "--syntax", "bin", "-o", dir.File("map.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::size_t width = 6;  // the widest row: three of the ribbon of 2 cells
    EXPECT_EQ(ReadAll(dir.File("map.bin")).size(), width * 24);
    r = RunCli({"import", dir.File("map.bin"), "--raw", std::to_string(width), "--tileset", dir.File("map.png"),
                "--sprites", dir.File("back.spr"), "--set", dir.File("back.set"), "--level", dir.File("back.lvl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The pictures are compared, not the document files, so the imported document may divide its
    // rows into ribbons differently and still pass.
    for (const char* stem : {"doc", "back"})
        ASSERT_EQ(RunCli({"render", "level", "--plain", "--sprites", dir.File(std::string(stem) + ".spr"), "--set",
                          dir.File(std::string(stem) + ".set"), "--level", dir.File(std::string(stem) + ".lvl"), "-o",
                          dir.File(std::string(stem) + "-plain.png")})
                      .exitCode,
                  0);
    // Rows shorter than the widest come back padded with the empty tile, drawn black as the screens draw them.
    EXPECT_EQ(ReadAll(dir.File("back-plain.png")), ReadAll(dir.File("doc-plain.png")));
    r = line({"export", "map"}, {"--raw", "--metatiles", "2x2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--metatiles"), std::string::npos) << r.err;
}

// A 2 x 2 grid of screens of 4 x 3 tiles of 16 x 16: 8 x 6 tiles.
constexpr int kScreenWide = 4, kScreenHigh = 3, kGridWide = 8, kGridHigh = 6;
// The phase flips every three columns while a screen is four wide, so the pattern does not line up
// with the edges of the screens.
int GridTile(int x, int y) { return (x * 5 + y * 3 + x / 3) % 2; }

std::string GridRows(int bytes) {
    std::string out;
    // The braces build a string of two characters, the number and a real zero byte. The one-byte
    // form needs parentheses, which mean a count and a character.
    for (int y = 0; y < kGridHigh; ++y)
        for (int x = 0; x < kGridWide; ++x) out += bytes == 2 ? std::string{char(GridTile(x, y)), '\0'} : std::string(1, char(GridTile(x, y)));
    return out;
}

// The same tiles a screen after another, each row by row, screens left to right then down.
std::string GridScreens(int bytes, int (*tile)(int, int) = GridTile) {
    // A tile lands at (screen number) * 12 + y * 4 + x, with x and y inside its screen. Map column
    // 5, row 2 is in screen 1 at x = 1, y = 2, so it is byte 12 + 8 + 1 = 21. The tile function
    // still gets map coordinates, which lets a caller change one cell without knowing this order.
    std::string out;
    for (int sy = 0; sy < kGridHigh / kScreenHigh; ++sy)
        for (int sx = 0; sx < kGridWide / kScreenWide; ++sx)
            for (int y = 0; y < kScreenHigh; ++y)
                for (int x = 0; x < kScreenWide; ++x) {
                    out += char(tile(sx * kScreenWide + x, sy * kScreenHigh + y));
                    if (bytes == 2) out += '\0';
                }
    return out;
}

TEST(CliRawMap, ScreenGridAndRowByRowFilesOfOneMapMakeOneDocument) {
    Dir d;
    WriteAll(d.dir.File("rows.bin"), GridRows(1));
    WriteAll(d.dir.File("screens.bin"), GridScreens(1));
    WriteAll(d.dir.File("screens.wide"), GridScreens(2));
    const std::vector<std::string> tiles{"--tileset", d.dir.File("tiles16.png"), "--tile-size", "16", "--rows", "0"};
    // Takes the shape by value, so the shared options are added to a copy and the case tables stay
    // as written.
    auto with = [&](std::vector<std::string> shape) {
        shape.insert(shape.end(), tiles.begin(), tiles.end());
        return shape;
    };
    CliResult r = d.Import("rows.bin", with({"--raw", "8"}), "twin");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    struct Case {
        std::string map;
        std::vector<std::string> shape;
    };
    // The same map in each spelling the options allow: --map-width 8 or --raw 8 for the width,
    // --word or the ",2" of --raw for two-byte tiles, and x, X or the multiplication sign between
    // the sides of a screen.
    const Case cases[] = {
        {"rows.bin", {"--map-width", "8"}},
        {"screens.bin", {"--map-width", "8", "--screen", "4x3"}},
        {"screens.bin", {"--raw", "8", "--screen", "4\u00d73"}},
        {"screens.wide", {"--map-width", "8", "--screen", "4x3", "--word"}},
        {"screens.wide", {"--raw", "8,2", "--screen", "4X3"}},
    };
    // A fresh stem for each case, so that a comparison cannot pass on files an earlier case wrote.
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map + " " + c.shape.back());
        const std::string stem = "doc" + std::to_string(made++);
        r = d.Import(c.map, with(c.shape), stem);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both binary documents.
        EXPECT_TRUE(d.Document(stem) == d.Document("twin"));
    }
    // Read row by row, the screens are another map.
    ASSERT_EQ(d.Import("screens.bin", with({"--map-width", "8"}), "flat").exitCode, 0);
    // The two orders already part within the first eight tiles: row by row they are 0 1 0 0 1 0 0
    // 1, by screens 0 1 0 0 1 0 1 1. This shows that the equalities above depend on --screen being
    // obeyed.
    EXPECT_FALSE(d.Document("flat") == d.Document("twin"));
}

TEST(CliRawMap, ScreenShapesThatDoNotFitAreRefusedWithWords) {
    Dir d;
    const std::string screens = GridScreens(1);
    WriteAll(d.dir.File("screens.bin"), screens);
    // 48 bytes and one more: the 49 that the message has to quote.
    WriteAll(d.dir.File("odd.bin"), screens + "x");
    // 36 bytes are three screens of 12. A row of screens is two of them, 24 bytes, so the file
    // ends halfway through the second row.
    WriteAll(d.dir.File("three.bin"), screens.substr(0, 3 * kScreenWide * kScreenHigh));  // half a row of screens short
    // Tile 2 in the second screen (right of the first), its column 1 of row 2: the map's column 5, row 2.
    WriteAll(d.dir.File("unknown.bin"),
             GridScreens(1, [](int x, int y) { return x == 5 && y == 2 ? 2 : GridTile(x, y); }));
    WriteAll(d.dir.File("pic.png"), ReadAll(d.dir.File("tiles16.png")));
    const std::string tiles = d.dir.File("tiles16.png");
    struct Case {
        std::string map;
        std::vector<std::string> options;
        int exit;
        std::string says;
    };
    const Case cases[] = {
        {"screens.bin", {"--map-width", "6", "--screen", "4x3"}, 3, "Ширина карты 6 тайлов — не целое число экранов по 4"},
        {"odd.bin", {"--map-width", "8", "--screen", "4x3"}, 3, "В сырой карте 49 байт: это не целое число рядов экранов"},
        {"three.bin", {"--map-width", "8", "--screen", "4x3"}, 3, "не целое число рядов экранов (2 экранов 4 × 3"},
        {"unknown.bin", {"--map-width", "8", "--screen", "4x3"}, 3, "Тайл 2 в столбце 5 строки 2"},
        {"screens.bin", {"--map-width", "8", "--screen", "4"}, 2, "Экран сырой карты «4»"},
        {"screens.bin", {"--map-width", "8", "--screen", "0x3"}, 2, "Экран сырой карты «0x3»"},
        {"screens.bin", {"--map-width", "8", "--raw", "8"}, 2, "--raw и --map-width вместе не бывают"},
        {"screens.bin", {"--raw", "8,1", "--word"}, 2, "--word и байт на тайл"},
        {"pic.png", {"--screen", "4x3"}, 2, "--screen бывает только у сырой карты"},
        {"pic.png", {"--word"}, 2, "--word бывает только у сырой карты"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> options = c.options;
        // The picture cases go without these options, since --tileset is itself refused outside a
        // raw map and its message could take the place of the one expected.
        if (c.map != "pic.png") options.insert(options.end(), {"--tileset", tiles, "--tile-size", "16", "--rows", "0"});
        const CliResult r = d.Import(c.map, options, "doc");
        EXPECT_EQ(r.exitCode, c.exit) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(d.dir.File("doc.lvl")));
    }
}

// export map --raw --screen writes the screens import --map-width --screen
// reads: the same bytes come back, and they are the row by row export's
// tiles moved into screens (rows padded with tile 0 to whole screens).
TEST(CliRawMap, TheScreenExportReadsBackToTheSameBytes) {
    TempDir dir;
    Level level;
    auto& sprites = level.ribbonSet.spriteSet.sprites;
    sprites[1].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    sprites[2].rows = {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
    std::vector<Ribbon> ribbons(2);
    ribbons[0].AppendSprite(1, 0x47);
    ribbons[0].AppendSprite(2, 0x0A);
    ribbons[1].AppendSprite(2, 0x72);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    // Every row 8 cells wide: two screens of 4.
    for (int r = 0; r < 24; ++r)
        level.rows[std::size_t(r)] = r % 3 == 0 ? std::vector<std::uint8_t>(8, 1) : std::vector<std::uint8_t>(4, 0);
    SaveDocument(level, dir.path());
    // The stem picks the document, so the original and the one read back are exported with the
    // same options. --raw is built in, which is why the last check of this test spells out its own
    // command.
    auto exportMap = [&](const std::string& stem, std::vector<std::string> tail) {
        std::vector<std::string> line{"export", "map", dir.File(stem + ".lvl"), "--sprites", dir.File(stem + ".spr"), "--set",
                                      dir.File(stem + ".set"), "--raw", "--syntax", "bin"};
        line.insert(line.end(), tail.begin(), tail.end());
        return RunCli(line);
    };
    // Writes the map.png that the import below needs as its tileset.
    ASSERT_EQ(RunCli({"export", "tmx", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"), "-o",
                      dir.File("map.tmx")})
                  .exitCode,
              0);
    CliResult r = exportMap("doc", {"-o", dir.File("rows.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = exportMap("doc", {"--screen", "4x3", "-o", dir.File("screens.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string rows = ReadAll(dir.File("rows.bin")), screens = ReadAll(dir.File("screens.bin"));
    // One byte a cell, 8 by 24. The size is asserted first because the slices below are cut at
    // fixed offsets.
    ASSERT_EQ(rows.size(), 8u * 24u);
    std::string moved;
    // Rebuilds the screen order from the row export: 8 rows of 2 screens, each made of 3 slices of
    // 4 bytes. The last slice of the second screen (sy 0, sx 1, y 2) starts at 2 * 8 + 4 = 20.
    for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 2; ++sx)
            for (int y = 0; y < 3; ++y) moved += rows.substr(std::size_t((sy * 3 + y) * 8 + sx * 4), 4);
    EXPECT_EQ(screens, moved);

    r = RunCli({"import", dir.File("screens.bin"), "--map-width", "8", "--screen", "4x3", "--tileset", dir.File("map.png"),
                "--sprites", dir.File("back.spr"), "--set", dir.File("back.set"), "--level", dir.File("back.lvl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Equal bytes ask for more than an equal picture: the second export has to give every tile the
    // same number as the first.
    r = exportMap("back", {"--screen", "4x3", "-o", dir.File("again.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(dir.File("again.bin")), screens);

    // Screens 3 wide: each row padded with the empty tile to 9.
    r = exportMap("doc", {"--screen", "3x24", "-o", dir.File("padded.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string padded = ReadAll(dir.File("padded.bin"));
    ASSERT_EQ(padded.size(), 9u * 24u);
    // Each screen is 3 * 24 = 72 bytes, so the third starts at 144 and its first row is map
    // columns 6 and 7 plus one padding tile. The '\0' is added as a character; as a string literal
    // it would add nothing.
    EXPECT_EQ(padded.substr(2 * 72, 3), rows.substr(6, 2) + '\0');  // the third screen's first row

    // Width is padded to whole screens but height is not: 24 rows do not divide into screens of 5,
    // and the refusal has to mention the 24. A lone "4" names no height.
    for (const auto& [option, says] : {std::pair<std::string, std::string>{"4x5", "24"}, {"4", "Экран сырой карты «4»"}}) {
        r = exportMap("doc", {"--screen", option});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
    r = RunCli({"export", "map", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"), "--screen", "4x3"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--screen бывает только у --raw"), std::string::npos) << r.err;
}

}  // namespace
