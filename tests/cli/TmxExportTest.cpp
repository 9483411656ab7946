// vantorel-cli export tmx, checked by Tiled's own renderer: tmxrasterizer
// draws our map, and the picture must be render level --plain's.

#include <gtest/gtest.h>

#include <set>

#include <cstdlib>
#include <filesystem>

#include "CliRun.h"
#include "model/TileMap.h"
#include "platform/Picture.h"
#include "platform/TmxFile.h"

using namespace clitest;

namespace {

// Asks the shell whether the program is on the path; the exit code is 0 only when it is found.
bool HaveRasterizer() { return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0; }

// First differing pixel of two pictures, or "" when they are the same; the
// rasterizer's must be opaque.
std::string Difference(const TBitmap& tiled, const TBitmap& ours) {
    // Sizes are compared first because the loops below run over our picture and read the other at
    // the same places.
    if (tiled.Width() != ours.Width() || tiled.Height() != ours.Height())
        return "sizes " + std::to_string(tiled.Width()) + "x" + std::to_string(tiled.Height()) + " and " +
               std::to_string(ours.Width()) + "x" + std::to_string(ours.Height());
    // Goes row by row from the top, so the pixel reported is the leftmost difference in the
    // highest differing row.
    for (int y = 0; y < ours.Height(); ++y)
        for (int x = 0; x < ours.Width(); ++x)
            if (tiled.ScanLine(y)[x] != (ours.ScanLine(y)[x] | 0xFF000000u))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(CliTmx, TiledDrawsOurMapAsThePlainLevelPicture) {
    // The program is an outside tool, so a machine without it skips the test instead of failing
    // it.
    if (!HaveRasterizer()) GTEST_SKIP() << "tmxrasterizer (Debian package tiled, scripts/deps.sh) is not installed";
    for (unsigned seed : {2u, 9u, 0u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Level level;
        if (seed) RandomDocument(level, seed);  // seed 0: the empty document
        TempDir dir;
        SaveDocument(level, dir.path());
        // The export and the render below share these options, so both pictures come from the same
        // sprites and set.
        const std::vector<std::string> doc = {"--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"),
                                              "--force"};
        std::vector<std::string> args = {"export", "tmx", dir.File("doc.lvl"), "-o", dir.File("out/map.tmx")};
        // The folder has to exist before the export, which does not create it: a missing one is a
        // write failure, as the last test here shows.
        ASSERT_EQ(std::system(("mkdir '" + dir.File("out") + "'").c_str()), 0);
        args.insert(args.end(), doc.begin(), doc.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The tileset and its picture are named after the map and written beside it, though only
        // the map is given with -o.
        for (const char* f : {"out/map.tsx", "out/map.png"}) EXPECT_FALSE(ReadAll(dir.File(f)).empty()) << f;

        // This is the tool's own drawing of the same document, the picture the rasterizer's has to
        // match.
        std::vector<std::string> render = {
            "render", "level", "--plain", "--level", dir.File("doc.lvl"), "-o", dir.File("plain.png")};
        render.insert(render.end(), doc.begin(), doc.end());
        const CliResult rr = RunCli(render);
        ASSERT_EQ(rr.exitCode, 0) << rr.err;

        // Run from elsewhere: the map finds its tileset and picture beside itself.
        const std::string cmd = "cd / && QT_QPA_PLATFORM=offscreen tmxrasterizer '" + dir.File("out/map.tmx") + "' '" +
                                dir.File("tiled.png") + "' >'" + dir.File("log") + "' 2>&1";
        // The offscreen platform lets the Qt program run without a display. Its output goes to the
        // log, which is shown if it fails.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir.File("log"));
        TBitmap tiled, ours;
        ASSERT_TRUE(LoadPicture(dir.File("tiled.png"), tiled));
        ASSERT_TRUE(LoadPicture(dir.File("plain.png"), ours));
        EXPECT_EQ(Difference(tiled, ours), "");
    }
}

TEST(CliTmx, TilesCarryTheirSpriteAndAttribute) {
    Level level;
    RandomDocument(level, 4);
    TempDir dir;
    SaveDocument(level, dir.path());
    const CliResult r = RunCli({"export", "tmx", dir.File("doc.lvl"), "-o", dir.File("m.tmx"), "--sprites",
                                dir.File("doc.spr"), "--set", dir.File("doc.set"), "--force"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const tiles::TileMap map = tiles::Build(level);
    const std::string tsx = ReadAll(dir.File("m.tsx"));
    // The level's tiles, then every other pair the ribbons show.
    std::set<int> pairs;
    for (const tiles::Tile& t : map.tiles)
        if (t.sprite >= 0) pairs.insert(t.sprite << 8 | t.attribute);
    for (const Ribbon& ribbon : level.ribbonSet.ribbons)
        for (const RibSprite& el : ribbon.sprites) pairs.insert(el.spriteIndex << 8 | el.attribute);
    EXPECT_GT(pairs.size() + 1, map.tiles.size());
    EXPECT_NE(tsx.find("tilecount=\"" + std::to_string(pairs.size() + 1) + "\""), std::string::npos);
    const tiles::Tile& last = map.tiles.back();
    const std::string lastTile = "<tile id=\"" + std::to_string(map.tiles.size() - 1) + "\">";
    const std::size_t at = tsx.find(lastTile);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(tsx.find("name=\"sprite\" type=\"int\" value=\"" + std::to_string(last.sprite) + "\"", at),
              std::string::npos);
    EXPECT_NE(tsx.find("name=\"attribute\" type=\"int\" value=\"" + std::to_string(last.attribute) + "\"", at),
              std::string::npos);
    const std::string tmx = ReadAll(dir.File("m.tmx"));
    EXPECT_NE(tmx.find("width=\"" + std::to_string(map.width) + "\" height=\"24\""), std::string::npos);
    EXPECT_NE(tmx.find("source=\"m.tsx\""), std::string::npos);

    // Refusals: no output file, an output that cannot be written (nothing half written).
    const CliResult noOut = RunCli({"export", "tmx", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set",
                                    dir.File("doc.set"), "--force"});
    EXPECT_EQ(noOut.exitCode, 2);
    EXPECT_NE(noOut.err.find("-o"), std::string::npos);
    const CliResult bad = RunCli({"export", "tmx", dir.File("doc.lvl"), "-o", dir.File("none/m.tmx"), "--sprites",
                                  dir.File("doc.spr"), "--set", dir.File("doc.set"), "--force"});
    EXPECT_EQ(bad.exitCode, 4);
    EXPECT_NE(bad.err.find("ничего не записано"), std::string::npos) << bad.err;
}

// The map names its tileset and the tileset its picture inside XML: a name
// XML cannot hold would point at a file that is not there.
TEST(CliTmx, NamesTheMapCannotSpellAreRefused) {
    Level level;
    RandomDocument(level, 4);
    TempDir dir;
    SaveDocument(level, dir.path());
    const std::string names[] = {"a\x01b.tmx", "tab\there.tmx", "\xff\xfe.tmx", "caf\xc3.tmx"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const CliResult r = RunCli({"export", "tmx", dir.File("doc.lvl"), "-o", dir.File(name), "--sprites",
                                    dir.File("doc.spr"), "--set", dir.File("doc.set"), "--force"});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("имен"), std::string::npos) << r.err;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 3u);  // the document's own
    // Any other name, Cyrillic or with XML's own characters, is written as it is.
    const CliResult r = RunCli({"export", "tmx", dir.File("doc.lvl"), "-o", dir.File("карта & \"1\".tmx"),
                                "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"), "--force"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(ReadAll(dir.File("карта & \"1\".tmx")).find("source=\"карта &amp; &quot;1&quot;.tsx\""),
              std::string::npos);
    EXPECT_NE(ReadAll(dir.File("карта & \"1\".tsx")).find("source=\"карта &amp; &quot;1&quot;.png\""),
              std::string::npos);
}

// The reader draws a map of 16 x 16 tiles from two tilesets (one of single
// pictures) as Tiled does without its object layer: every pixel, the empty
// cells transparent in both.
TEST(CliTmx, TiledDrawsOurReadingOfAMapOfSixteen) {
    if (!HaveRasterizer()) GTEST_SKIP() << "tmxrasterizer (Debian package tiled, scripts/deps.sh) is not installed";
    TempDir dir;
    const std::string map = TestData("tmx/walls16.tmx");
    // Tiled draws the objects too; the import leaves them out.
    const std::string cmd = "cd / && QT_QPA_PLATFORM=offscreen tmxrasterizer --hide-layer enemies '" + map + "' '" +
                            dir.File("tiled.png") +
                            "' >'" + dir.File("log") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir.File("log"));
    TBitmap tiled, ours;
    ASSERT_TRUE(LoadPicture(dir.File("tiled.png"), tiled));
    tmx::MapInfo info;
    ASSERT_TRUE(tmx::ReadMapFile(map, {}, ours, info));
    ASSERT_EQ(tiled.Width(), ours.Width());
    ASSERT_EQ(tiled.Height(), ours.Height());
    for (int y = 0; y < ours.Height(); ++y)
        for (int x = 0; x < ours.Width(); ++x) {
            const TColor t = tiled.ScanLine(y)[x], o = ours.ScanLine(y)[x];
            const bool clearT = (t >> 24) == 0, clearO = o == 0;
            ASSERT_EQ(clearT, clearO) << x << "," << y;
            if (!clearO) {
                ASSERT_EQ(t, o | 0xFF000000u) << x << "," << y;
            }
        }
}

// An infinite map: Tiled keeps its tiles in blocks of 16 x 16 tiles at
// multiples of 16, and its renderer draws the rectangle of the blocks that
// hold a tile (empty chunks count for nothing); the reader takes the
// rectangle the file's chunks cover. Tiled's picture is ours, at the offset
// of our corner in its rectangle, with transparent pixels all around.
TEST(CliTmx, TiledDrawsAnInfiniteMapAsOursInItsLargerRectangle) {
    if (!HaveRasterizer()) GTEST_SKIP() << "tmxrasterizer (Debian package tiled, scripts/deps.sh) is not installed";
    struct Case {
        const char* map;
        const char* hide;
        tmx::ReadOptions options;
    };
    tmx::ReadOptions flat;
    flat.flatten = true;
    for (const Case& c : {Case{"chunks-csv.tmx", "", {}}, Case{"chunks-zlib.tmx", "", {}}, Case{"layers.tmx", "items", flat}}) {
        SCOPED_TRACE(c.map);
        TempDir dir;
        const std::string map = TestData(std::string("tmx/") + c.map);
        const std::string hide = *c.hide ? std::string("--hide-layer ") + c.hide + " " : std::string();
        const std::string cmd = "cd / && QT_QPA_PLATFORM=offscreen tmxrasterizer " + hide + "'" + map + "' '" +
                                dir.File("tiled.png") + "' >'" + dir.File("log") + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir.File("log"));
        TBitmap tiled, ours;
        ASSERT_TRUE(LoadPicture(dir.File("tiled.png"), tiled));
        tmx::MapInfo info;
        ASSERT_TRUE(tmx::ReadMapFile(map, c.options, ours, info));
        // These maps hold a tile in the block of their chunks' corner.
        const auto block = [](long long v) { return (v >= 0 ? v / 16 : (v - 15) / 16) * 16; };
        const int dx = int(info.originX - block(info.originX)) * 8, dy = int(info.originY - block(info.originY)) * 8;
        ASSERT_GE(tiled.Width(), dx + ours.Width());
        ASSERT_GE(tiled.Height(), dy + ours.Height());
        EXPECT_TRUE(tiled.Width() > ours.Width() || tiled.Height() > ours.Height());
        for (int y = 0; y < tiled.Height(); ++y)
            for (int x = 0; x < tiled.Width(); ++x) {
                const TColor t = tiled.ScanLine(y)[x];
                const bool inside = x >= dx && y >= dy && x < dx + ours.Width() && y < dy + ours.Height();
                const TColor o = inside ? ours.ScanLine(y - dy)[x - dx] : 0;
                ASSERT_EQ((t >> 24) == 0, o == 0) << x << "," << y;
                if (o != 0) {
                    ASSERT_EQ(t, o | 0xFF000000u) << x << "," << y;
                }
            }
    }
}

}  // namespace
