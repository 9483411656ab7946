// vantorel-cli import --raw: an engine's flat map of tile numbers with its
// tileset picture makes the same document as the Tiled map of the same
// tiles, bytes or words alike; shapes that do not fit are refused with words.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"

using namespace clitest;

namespace {

// 16 x 12 tiles of 16 x 16 (32 x 24 cells) over the two tiles of tiles16.png.
constexpr int kWide = 16, kHigh = 12;
int TileAt(int x, int y) { return (x * 7 + y * 3 + x / 5) % 2; }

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
    std::string csv;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < kWide; ++x) csv += std::to_string(TileAt(x, y) + 1) + (x + 1 < kWide || y + 1 < high ? "," : "");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"16\" height=\"" + std::to_string(high) +
           "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n <tileset firstgid=\"1\" source=\"tiles16.tsx\"/>\n"
           " <layer id=\"1\" name=\"map\" width=\"16\" height=\"" + std::to_string(high) +
           "\">\n  <data encoding=\"csv\">\n" + csv + "\n</data>\n </layer>\n</map>\n";
}

struct Dir {
    Dir() {
        for (const char* f : {"tiles16.png", "tiles16.tsx"}) WriteAll(dir.File(f), ReadAll(TestData(std::string("tmx/") + f)));
    }
    CliResult Import(const std::string& map, std::vector<std::string> more, const std::string& stem) {
        std::vector<std::string> line{"import", dir.File(map), "--sprites", dir.File(stem + ".spr"), "--set",
                                      dir.File(stem + ".set"), "--level", dir.File(stem + ".lvl")};
        line.insert(line.end(), more.begin(), more.end());
        return RunCli(line);
    }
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
    r = d.Import("map.bin", {"--raw", "16", "--tileset", d.dir.File("tiles16.png"), "--tile-size", "16"}, "bytes");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(d.Document("bytes"), d.Document("twin"));
    WriteAll(d.dir.File("map.wide"), RawMap(2));
    r = d.Import("map.wide", {"--raw", "16,2", "--tileset", d.dir.File("tiles16.png"), "--tile-size", "16"}, "words");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(d.Document("words"), d.Document("twin"));

    // A taller map: a band of 24 cell rows, as the Tiled map's band.
    WriteAll(d.dir.File("tall.tmx"), TiledTwin(20));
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
    WriteAll(d.dir.File("odd.bin"), RawMap(1) + "x");
    std::string unknown = RawMap(1);
    unknown[3 * kWide + 5] = 2;
    WriteAll(d.dir.File("unknown.bin"), unknown);
    WriteAll(d.dir.File("tall.bin"), RawMap(1, 20));
    const std::string tiles = d.dir.File("tiles16.png");
    struct Case {
        std::string map;
        std::vector<std::string> options;
        int exit;
        std::string says;
    };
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
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    for (int r = 0; r < 24; ++r) level.rows[std::size_t(r)].assign(std::size_t(r % 4 + 1), std::uint8_t(r % 2));
    SaveDocument(level, dir.path());
    const std::vector<std::string> doc{dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set")};
    auto line = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), doc.begin(), doc.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return RunCli(head);
    };
    ASSERT_EQ(line({"export", "tmx"}, {"-o", dir.File("map.tmx")}).exitCode, 0);
    CliResult r = line({"export", "map"}, {"--raw", "--syntax", "bin", "-o", dir.File("map.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::size_t width = 6;  // the widest row: three of the ribbon of 2 cells
    EXPECT_EQ(ReadAll(dir.File("map.bin")).size(), width * 24);
    r = RunCli({"import", dir.File("map.bin"), "--raw", std::to_string(width), "--tileset", dir.File("map.png"),
                "--sprites", dir.File("back.spr"), "--set", dir.File("back.set"), "--level", dir.File("back.lvl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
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

}  // namespace
