// vantorel-cli import of Tiled maps: our own exports come back as the same
// picture, and a map the level cannot take changes no file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "CliRun.h"
#include "model/CellPaint.h"
#include "model/TileMap.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"

using namespace clitest;

namespace {

std::string Tmx(const std::string& name) { return TestData("tmx/" + name); }

// A document with few patterns, so that a re-import fits the sprite set.
void FewPatterns(Level& level) {
    // Only sprites 1, 2 and 7 are drawn here; sprite 0, used by ribbon 2, stays as a new Level has
    // it.
    auto& sprites = level.ribbonSet.spriteSet.sprites;
    sprites[1].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    sprites[2].rows = {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
    sprites[7].rows = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    // Ribbons 0 and 1 are two cells long and ribbon 2 is one cell, so a row's length depends on
    // which ribbons it names.
    std::vector<Ribbon> ribbons(3);
    ribbons[0].AppendSprite(1, 0x47);
    ribbons[0].AppendSprite(2, 0x0A);
    ribbons[1].AppendSprite(7, 0x38);
    ribbons[1].AppendSprite(2, 0x72);  // flashing, bright
    ribbons[2].AppendSprite(0, 0x38);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    // Rows hold one to five ribbons of one kind: row 8 has 8 % 5 + 1 = 4 of ribbon 2, that is four
    // cells. The uneven ends test how short rows travel through a map, which is a rectangle.
    for (int r = 0; r < 24; ++r) level.rows[std::size_t(r)].assign(std::size_t(r % 5 + 1), std::uint8_t(r % 3));
    // The longest row: 18 ribbons of two cells and 4 of one make 40 cells. The round trip below
    // edits cells 3 and 30 of it, so keep it longer than 30.
    level.rows[4] = {0, 1, 2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0};
}

// The three files must share one stem, and the picture is written beside them. There is no
// --force, so the document must be whole. EXPECT only records a failure, and the caller goes on
// with whatever b holds.
void Plain(const std::string& dir, const std::string& stem, TBitmap& b) {
    const CliResult r =
        RunCli({"render", "level", "--plain", "--sprites", dir + "/" + stem + ".spr", "--set",
                dir + "/" + stem + ".set", "--level", dir + "/" + stem + ".lvl", "-o", dir + "/" + stem + ".png"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(LoadPicture(dir + "/" + stem + ".png", b));
}

// Sizes are compared first, because the row loop reads b by a's width and height.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
    return true;
}

TEST(CliTmxImport, OurExportComesBackAsTheSamePicture) {
    Level level;
    FewPatterns(level);
    TempDir dir;
    SaveDocument(level, dir.path());
    CliResult r = RunCli({"export", "tmx", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set",
                          dir.File("doc.set"), "-o", dir.File("map.tmx")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The import goes to new names, so nothing of the old document can help it; the picture has to
    // come from the map and its tileset alone.
    r = RunCli({"import", dir.File("map.tmx"), "--sprites", dir.File("new.spr"), "--set", dir.File("new.set"),
                "--level", dir.File("new.lvl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("24"), std::string::npos) << r.out;
    TBitmap before, after;
    Plain(dir.path(), "doc", before);
    Plain(dir.path(), "new", after);
    // Two empty pictures would be equal as well. The longest row of 40 cells makes this one 320
    // pixels wide.
    EXPECT_GT(before.Width(), 100);
    // Pixels are compared, not files, so the import is free to number sprites and ribbons in its
    // own way.
    EXPECT_TRUE(SamePixels(before, after));
}

TEST(CliTmxImport, HandWrittenMapsImportAndTheLayerNoteIsShown) {
    TempDir dir;
    CliResult r = RunCli({"import", Tmx("zlib.tmx"), "--sprites", dir.File("a.spr"), "--set", dir.File("a.set"),
                          "--level", dir.File("a.lvl")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("5 × 24"), std::string::npos) << r.out;
    // With --make sprites no level is asked for, so --level is left out. The output must still
    // name the layer that was read.
    r = RunCli({"import", Tmx("embedded.tmx"), "--sprites", dir.File("b.spr"), "--set", dir.File("b.set"),
                "--make", "sprites"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("«shown»"), std::string::npos) << r.out;
}

TEST(CliTmxImport, RefusalsChangeNoFile) {
    TempDir dir;
    // A map two cells high cannot continue the level's 24 rows.
    std::string low = ReadAll(Tmx("csv.tmx"));
    // Two heights have to change: this one, followed by tilewidth, is the map's, and the next,
    // followed by the closing bracket, is the layer's. Each find relies on the exact spelling in
    // csv.tmx, and 11 is the length of height="24".
    low.replace(low.find("height=\"24\" tilewidth"), 11, "height=\"2\"");
    low.replace(low.find("height=\"24\">"), 11, "height=\"2\"");
    // The 21 skips the opening data tag. All after it is replaced, so the new text brings its own
    // closing tags; ten numbers are two rows of five.
    low.replace(low.find("<data encoding=\"csv\">") + 21, std::string::npos,
                "1,2,3,4,1,2,3,4,1,2</data></layer></map>");
    WriteAll(dir.File("low.tmx"), low);
    // The copied map looks for its tileset, and the tileset for its picture, beside itself.
    // Without these copies it would fail as unreadable (3), not as too low (5).
    WriteAll(dir.File("tiles.tsx"), ReadAll(Tmx("tiles.tsx")));
    WriteAll(dir.File("tiles.png"), ReadAll(Tmx("tiles.png")));
    Level level;
    FewPatterns(level);
    SaveDocument(level, dir.path());
    // One string for all three files, since a refusal must leave the sprites and the set alone as
    // well as the level.
    const std::string before =
        ReadAll(dir.File("doc.lvl")) + ReadAll(dir.File("doc.set")) + ReadAll(dir.File("doc.spr"));
    // A map the level cannot take is read; the others are not.
    for (const auto& [map, code] : {std::pair{dir.File("low.tmx"), 5}, {Tmx("bomb.tmx"), 3}, {Tmx("zstd.tmx"), 3}}) {
        SCOPED_TRACE(map);
        const CliResult r = RunCli({"import", map, "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"),
                                    "--level", dir.File("doc.lvl")});
        EXPECT_EQ(r.exitCode, code);
        // Only asks for a real message; the wording is left open.
        EXPECT_GT(r.err.size(), 20u) << r.err;
        EXPECT_EQ(ReadAll(dir.File("doc.lvl")) + ReadAll(dir.File("doc.set")) + ReadAll(dir.File("doc.spr")), before);
    }
}

TEST(CliTmxImport, TallMapsOfSixteenGoInBandsAndEachBandMakesALevel) {
    TempDir dir;
    // 28 cell rows: a level takes a band, and the refusal says how to choose one.
    CliResult r = RunCli({"import", Tmx("walls16.tmx"), "--sprites", dir.File("a.spr"), "--set", dir.File("a.set"),
                          "--level", dir.File("a.lvl")});
    // A band is 24 rows, so in a map of 28 the last start that still fills one is 28 - 24 = 4, the
    // upper end the message gives.
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_NE(r.err.find("--rows С (от 0 до 4)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--each-band"), std::string::npos) << r.err;
    EXPECT_FALSE(FileExists(dir.File("a.lvl")));

    // The same command with a start row: cell rows 4 to 27, the lowest full band. The picture of
    // it is kept to show later that --rows does move the window.
    r = RunCli({"import", Tmx("walls16.tmx"), "--sprites", dir.File("a.spr"), "--set", dir.File("a.set"), "--level",
                dir.File("a.lvl"), "--rows", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("слои объектов: 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("6 × 24"), std::string::npos) << r.out;
    TBitmap band;
    Plain(dir.path(), "a", band);

    // Every band: 0 and 24 (the second four rows of the map, then empty).
    ASSERT_TRUE(std::filesystem::create_directory(dir.File("bands")));
    // The level files are named after the map with the band's number, and share one sprite file
    // and one set. 28 rows need two bands, so there must be no third.
    r = RunCli({"import", Tmx("walls16.tmx"), "--sprites", dir.File("b.spr"), "--set", dir.File("b.set"),
                "--each-band", dir.File("bands")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(FileExists(dir.File("bands/walls16_0.lvl")));
    ASSERT_TRUE(FileExists(dir.File("bands/walls16_1.lvl")));
    EXPECT_FALSE(FileExists(dir.File("bands/walls16_2.lvl")));
    // The first band is the map's top 24 rows, the same cells as --rows 0 makes.
    r = RunCli({"import", Tmx("walls16.tmx"), "--sprites", dir.File("c.spr"), "--set", dir.File("c.set"), "--level",
                dir.File("c.lvl"), "--rows", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TBitmap top, first;
    Plain(dir.path(), "c", top);
    // Plain wants three files with one stem, so the band's level is copied beside b.spr and b.set.
    WriteAll(dir.File("b.lvl"), ReadAll(dir.File("bands/walls16_0.lvl")));
    Plain(dir.path(), "b", first);
    // The two levels were made with different sprite and set files, so they are compared as
    // pictures. The next check makes sure that a start at row 4 looks different; otherwise this
    // match would prove little.
    EXPECT_TRUE(SamePixels(top, first));
    EXPECT_FALSE(SamePixels(top, band));

    // Rows count from 0, so 28 is one past the last of this map. A wrong layer is answered with
    // the list of layers, and the last two pairs are options that exclude each other.
    for (const auto& [args, words] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--rows", "28"}, "от 0 до 27"},
             {{"--layer", "1"}, "0 «walls»"},
             {{"--layer", "walls", "--flatten"}, "вместе не бывают"},
             {{"--rows", "0", "--each-band", "x"}, "вместе не бывают"}}) {
        std::vector<std::string> line{"import", Tmx("walls16.tmx"), "--sprites", dir.File("d.spr"), "--set",
                                      dir.File("d.set"), "--make", "ribbons"};
        line.insert(line.end(), args.begin(), args.end());
        r = RunCli(line);
        EXPECT_NE(r.exitCode, 0) << words;
        EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
        // All four refusals use the same name, so one that wrote its set would also fail the
        // checks after it.
        EXPECT_FALSE(FileExists(dir.File("d.set")));
    }
    // A map of exactly 24 rows takes --rows 0 too. This import succeeds, so it must stay after the
    // loop, which needs d.set to be absent.
    r = RunCli({"import", Tmx("csv.tmx"), "--sprites", dir.File("d.spr"), "--set", dir.File("d.set"), "--rows", "0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // a.png is the picture Plain made above. The option belongs to Tiled maps, so with a picture
    // it is a usage error and is not ignored.
    r = RunCli({"import", dir.File("a.png"), "--sprites", dir.File("d.spr"), "--set", dir.File("d.set"), "--rows", "0"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("только у карты Tiled"), std::string::npos) << r.err;
}

TEST(CliTmxImport, InfiniteLayeredMapsImportWithTheChosenLayers) {
    TempDir dir;
    // Every call gets its own three files through the stem, so no import continues the document of
    // the one before.
    const auto import = [&](const std::string& stem, std::vector<std::string> more) {
        std::vector<std::string> line{"import",        Tmx("layers.tmx"),     "--sprites", dir.File(stem + ".spr"),
                                      "--set",         dir.File(stem + ".set"), "--level",   dir.File(stem + ".lvl"),
                                      "--rows", "0"};
        line.insert(line.end(), more.begin(), more.end());
        return RunCli(line);
    };
    CliResult r = import("first", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With no choice given the layer back is taken, and the output names it and mentions
    // --flatten. Once a layer is named the hint must go away.
    EXPECT_NE(r.out.find("«back»"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--flatten"), std::string::npos) << r.out;
    r = import("named", {"--layer", "back"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("--flatten"), std::string::npos) << r.out;
    r = import("flat", {"--flatten"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TBitmap first, named, flat;
    Plain(dir.path(), "first", first);
    Plain(dir.path(), "named", named);
    Plain(dir.path(), "flat", flat);
    // The default is the same as naming the layer; the flattened picture must differ, or the other
    // layers would not be shown to count.
    EXPECT_TRUE(SamePixels(first, named));
    EXPECT_FALSE(SamePixels(first, flat));
    // Eight cells of 8 pixels.
    EXPECT_EQ(first.Width(), 64);
}

TEST(CliTmxExport, TheTilesetHoldsEveryPairOfTheRibbonsAfterTheLevelsTiles) {
    TempDir dir;
    Level level;
    FewPatterns(level);
    std::vector<Ribbon> ribbons = level.ribbonSet.ribbons;
    ribbons.emplace_back();
    // Of these two pairs only the second is new, so the tileset grows by one tile and not by two.
    ribbons.back().AppendSprite(1, 0x47);  // already a tile of the level
    ribbons.back().AppendSprite(5, 0x45);  // in no level row
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    SaveDocument(level, dir.path());
    const std::size_t levelTiles = tiles::Build(level).tiles.size();
    const CliResult r = RunCli({"export", "tmx", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set",
                                dir.File("doc.set"), "-o", dir.File("map.tmx")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string tsx = ReadAll(dir.File("map.tsx"));
    EXPECT_NE(tsx.find("tilecount=\"" + std::to_string(levelTiles + 1) + "\""), std::string::npos) << tsx;
    // Tile ids count from 0, so the first id after the level's own tiles equals their number. The
    // searches below start here, which keeps earlier tiles with the same values from matching; 69
    // is 0x45.
    const std::size_t last = tsx.find("<tile id=\"" + std::to_string(levelTiles) + "\"");
    ASSERT_NE(last, std::string::npos) << tsx;
    EXPECT_NE(tsx.find("value=\"5\"", last), std::string::npos);
    EXPECT_NE(tsx.find("value=\"69\"", last), std::string::npos);
    // The map's numbers are the level's tiles as before.
    EXPECT_NE(ReadAll(dir.File("map.tmx")).find("width=\"" + std::to_string(tiles::Build(level).width) + "\""),
              std::string::npos);
}

// Export, change k cells as Tiled writes the layer (rows of CSV, each line
// ending in a comma but the last), import back in place: exactly those cells
// change and the sprites stay as they were.
TEST(CliTmxImport, TheRoundTripInPlaceChangesOnlyTheChangedCells) {
    TempDir dir;
    Level level;
    FewPatterns(level);
    std::vector<Ribbon> ribbons = level.ribbonSet.ribbons;
    ribbons.emplace_back();
    ribbons.back().AppendSprite(5, 0x45);  // a pair in no level row
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    // A diagonal unlike the patterns FewPatterns draws, so a cell that comes back as sprite 5 was
    // really recognised.
    level.ribbonSet.spriteSet.sprites[5].rows = {1, 2, 4, 8, 16, 32, 64, 128};
    SaveDocument(level, dir.path());
    const std::vector<std::string> doc{"--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set")};
    std::vector<std::string> line{"export", "tmx", dir.File("doc.lvl"), "-o", dir.File("map.tmx")};
    line.insert(line.end(), doc.begin(), doc.end());
    CliResult r = RunCli(line);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Built from the level in memory, it gives the numbers the export wrote, so the layer can be
    // rewritten without parsing the file.
    const tiles::TileMap map = tiles::Build(level);
    const std::size_t w = map.width;
    std::vector<std::uint32_t> gids;
    // In a TMX layer 0 means no tile and the tileset starts at 1, so each number is the tile's own
    // plus one.
    for (std::size_t y = 0; y < 24; ++y)
        for (std::size_t x = 0; x < w; ++x) gids.push_back(map.At(x, y) + 1);
    // The new pair's tile and two of the level's own.
    const std::uint32_t extra = std::uint32_t(map.tiles.size()) + 1;
    // Places are row times width plus column: with w = 40 they are 163, 280 and 190. The extra
    // tile's id is the count of the level's tiles, and its number in the layer is one more.
    const std::vector<std::pair<std::size_t, std::uint32_t>> edits{{4 * w + 3, extra}, {7 * w + 0, 2}, {4 * w + 30, 3}};
    for (const auto& [at, gid] : edits) {
        // An edit that put back the number already there would change nothing, and the count of
        // three below would be wrong.
        ASSERT_NE(gids[at], gid);
        gids[at] = gid;
    }
    // A comma follows every number but the very last, even at the end of a line; the test on y <
    // 23 keeps it there.
    std::string csv = "\n";
    for (std::size_t y = 0; y < 24; ++y) {
        for (std::size_t x = 0; x < w; ++x) csv += std::to_string(gids[y * w + x]) + (x + 1 < w || y < 23 ? "," : "");
        csv += "\n";
    }
    std::string tmx = ReadAll(dir.File("map.tmx"));
    const std::size_t from = tmx.find("<data encoding=\"csv\">") + 21, to = tmx.find("</data>");
    tmx.replace(from, to - from, csv);
    WriteAll(dir.File("map.tmx"), tmx);

    // The import writes over these same files, so the old state has to be taken before it runs.
    const std::string spritesBefore = ReadAll(dir.File("doc.spr"));
    std::array<std::vector<cell_paint::Cell>, 24> before;
    for (int y = 0; y < 24; ++y) before[std::size_t(y)] = cell_paint::RowCells(level, y);
    line = {"import", dir.File("map.tmx"), "--level", dir.File("doc.lvl"), "--replace", "--inverse"};
    line.insert(line.end(), doc.begin(), doc.end());
    r = RunCli(line);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // All three new tiles show sprites the document already has, so no sprite may be added.
    EXPECT_NE(r.out.find("изменено клеток 3, новых спрайтов 0"), std::string::npos) << r.out;
    // No sprite's pixels change (the attributes after them follow the level).
    EXPECT_EQ(ReadAll(dir.File("doc.spr")).substr(0, 2048), spritesBefore.substr(0, 2048));

    Level back;
    ASSERT_TRUE(back.ribbonSet.spriteSet.LoadFromFile(dir.File("doc.spr")));
    ASSERT_TRUE(back.LoadSetFromBytes(ReadAll(dir.File("doc.set"))));
    ASSERT_TRUE(back.LoadFromBytes(ReadAll(dir.File("doc.lvl"))));
    std::size_t changed = 0;
    for (int y = 0; y < 24; ++y) {
        const auto now = cell_paint::RowCells(back, y);
        const auto& old = before[std::size_t(y)];
        // The loop runs to the longer of the two rows, and a cell only one of them has counts as
        // changed. A row padded to the map's width would be caught here.
        for (std::size_t x = 0; x < std::max(now.size(), old.size()); ++x) {
            const bool same = x < now.size() && x < old.size() && now[x].spriteIndex == old[x].spriteIndex &&
                              now[x].attribute == old[x].attribute;
            if (!same) ++changed;
        }
    }
    EXPECT_EQ(changed, 3u);
    // The cell that got the tile from outside the level's rows must come back as that very pair,
    // not just as some change.
    const auto row4 = cell_paint::RowCells(back, 4);
    EXPECT_EQ(row4[3].spriteIndex, 5);
    EXPECT_EQ(row4[3].attribute, 0x45);
    // Row 0 is one ribbon of two cells and must not grow to the width of the map.
    EXPECT_EQ(cell_paint::RowCells(back, 0).size(), before[0].size());
}

}  // namespace

namespace {

// A map of 16 x 16 tiles read into a level is a map of 2 x 2 blocks:
// export map --metatiles 2x2 numbers each tile's block the same wherever the
// tile stands, and different tiles different blocks.
TEST(CliTmxImport, TilesOfSixteenComeBackAsTheBlocksOfAMetatileMap) {
    TempDir dir;
    // The top 24 cell rows are 12 rows of tiles, the ones the table below lists.
    const CliResult r = RunCli({"import", Tmx("walls16.tmx"), "--sprites", dir.File("doc.spr"), "--set",
                                dir.File("doc.set"), "--level", dir.File("doc.lvl"), "--rows", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With --bytes a block number is one byte, so the offset of a block in the file is simply its
    // place on the screen.
    const CliResult bin = RunCli({"export", "map", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set",
                                  dir.File("doc.set"), "--metatiles", "2x2", "--bytes", "--syntax", "bin", "-o",
                                  dir.File("map.bin")});
    ASSERT_EQ(bin.exitCode, 0) << bin.err;
    // One screen: 16 x 12 block numbers, a byte each, then the table.
    const std::string blocks = ReadAll(dir.File("map.bin"));
    ASSERT_GE(blocks.size(), 16u * 12u);
    // The tile numbers of the map's top 12 rows, three to a row; 0 is a cell with no tile and must
    // get a block of its own too.
    const int gids[12][3] = {{1, 2, 0}, {2, 0, 3}, {0, 3, 1}, {3, 1, 2}, {1, 2, 0}, {2, 0, 3},
                             {0, 3, 1}, {3, 1, 2}, {1, 2, 0}, {2, 0, 3}, {0, 3, 1}, {3, 1, 2}};
    // blockOf holds the first block seen for each tile and catches a tile that later gets another;
    // used catches two tiles with the same block. Both are needed for a one-to-one match.
    std::map<int, unsigned char> blockOf;
    std::set<unsigned char> used;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 3; ++x) {
            // A row is 16 blocks although the map fills only three: x = 1, y = 2 is byte 33, where
            // tile 3 stands.
            const auto n = static_cast<unsigned char>(blocks[std::size_t(y * 16 + x)]);
            const auto [at, added] = blockOf.emplace(gids[y][x], n);
            EXPECT_EQ(at->second, n) << "tile " << gids[y][x] << " at " << x << "," << y;
            if (added) {
                EXPECT_TRUE(used.insert(n).second) << "tile " << gids[y][x] << " shares block " << int(n);
            }
        }
    // All of 0 to 3 were met, so the checks above did not pass on a part of the tiles.
    EXPECT_EQ(blockOf.size(), 4u);
}

}  // namespace
