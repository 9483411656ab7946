// vantorel-cli export tiles / export map, and the tile figures of stats.

#include <gtest/gtest.h>

#include <cstdlib>

#include "CliRun.h"
#include "model/RussianNumbers.h"
#include "model/TileMap.h"

using namespace clitest;

namespace {

// Words that start with a slash are file names and get the directory in front; the rest are
// options and go in unchanged. No --level is added: export takes the level as a plain argument,
// and stats callers pass the option in head.
std::vector<std::string> DocArgs(const std::string& dir, std::vector<std::string> head) {
    // The random documents name ribbons the set lacks, as a level may.
    for (const char* a : {"--sprites", "/doc.spr", "--set", "/doc.set", "--force"})
        head.push_back(a[0] == '/' ? dir + a : a);
    return head;
}

// Sections are joined in the model's order with nothing between them, which is what --syntax bin
// has to print.
std::string Joined(const std::vector<tiles::Section>& sections) {
    std::string all;
    for (const auto& s : sections) all += s.data.bytes;
    return all;
}

// Each case is checked twice: the binary output against the model, then the assembler text, put
// through pasmo, against the same bytes. The second half needs pasmo on the PATH.
TEST(CliTiles, BytesAreTheModelsAndTheAssemblersReadTheSameBytes) {
    for (unsigned seed : {3u, 11u}) {
        Level level;
        RandomDocument(level, seed);
        TempDir dir;
        SaveDocument(level, dir.path());
        const std::string lvl = dir.File("doc.lvl");
        const tiles::TileMap map = tiles::Build(level);
        struct Case {
            std::vector<std::string> args;
            std::string want;
        };
        // Each case pairs a command line with the bytes the model gives for the same options, so a
        // new option must be set on both sides.
        std::vector<Case> cases;
        cases.push_back(
            {{"export", "tiles", lvl}, Joined(tiles::TilesetSections(map, tiles::TilesLayout::kInterleaved))});
        cases.push_back({{"export", "tiles", lvl, "--tiles-layout", "tables"},
                         Joined(tiles::TilesetSections(map, tiles::TilesLayout::kTables))});
        // Variant 0 keeps the defaults; the others change the order, the blocks with a narrower
        // screen, and the packing of a block map. The comma operators keep the model's option and
        // its argument under one if.
        for (int variant = 0; variant < 4; ++variant) {
            tiles::MapOptions o;
            std::vector<std::string> args{"export", "map", lvl};
            if (variant == 1) o.order = tiles::MapOrder::kColumns, args.insert(args.end(), {"--order", "columns"});
            if (variant == 2)
                o.metatiles = true, o.screenWidth = 16,
                args.insert(args.end(), {"--metatiles", "2x2", "--screen-width", "16"});
            if (variant == 3)
                o.zx0 = true, o.metatiles = true, args.insert(args.end(), {"--compress", "zx0", "--metatiles", "2x2"});
            std::vector<tiles::Section> s;
            ASSERT_TRUE(tiles::MapSections(map, o, s));
            cases.push_back({args, Joined(s)});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.args[1] + " " + std::to_string(c.args.size()) + " seed " + std::to_string(seed));
            auto bin = DocArgs(dir.path(), c.args);
            // Without -o the bytes go to standard output, so r.out is the export itself.
            bin.insert(bin.end(), {"--syntax", "bin"});
            const CliResult r = RunCli(bin);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, c.want);
            // The assembler forms hold the same bytes, every part under its label.
            auto text = DocArgs(dir.path(), c.args);
            text.insert(text.end(),
                        {"--syntax", "pasmo", "--numbers", "hex", "--label", "lv", "-o", dir.File("t.asm")});
            ASSERT_EQ(RunCli(text).exitCode, 0);
            const std::string cmd =
                "pasmo --bin '" + dir.File("t.asm") + "' '" + dir.File("t.bin") + "' >/dev/null 2>&1";
            // pasmo's own messages are thrown away, so a failure shows the first 400 characters of
            // the listing instead.
            ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir.File("t.asm")).substr(0, 400);
            EXPECT_EQ(ReadAll(dir.File("t.bin")), c.want);
        }
    }
}

TEST(CliTiles, RefusalsSayWhy) {
    Level level;
    RandomDocument(level, 3);
    TempDir dir;
    SaveDocument(level, dir.path());
    const std::string lvl = dir.File("doc.lvl");
    // The --bytes case below counts on this: a byte can number only 256 tiles, so a smaller
    // document would export well and not be refused.
    ASSERT_GT(tiles::Build(level).tiles.size(), 256u);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string words;
    };
    // Code 2 is a bad option value, 3 a file that cannot be read, 5 a level that does not fit the
    // chosen form. The words are the part of the message that helps the user: the accepted values,
    // the count or the name at fault. Width 15 is within 1 to 32 but cannot be cut into blocks two
    // cells wide, and ld is a Z80 instruction, so it cannot be a label.
    const Case cases[] = {
        {{"export", "map", lvl, "--order", "diagonal"}, 2, "rows"},
        {{"export", "map", lvl, "--screen-width", "33"}, 2, "от 1 до 32"},
        {{"export", "map", lvl, "--metatiles", "3x3"}, 2, "2x2"},
        {{"export", "map", lvl, "--metatiles", "2x2", "--screen-width", "15"}, 2, "чётная"},
        {{"export", "map", lvl, "--compress", "lz4"}, 2, "zx0"},
        {{"export", "map", lvl, "--bytes"}, 5, CountOf(tiles::Build(level).tiles.size(), nouns::kTiles)},
        {{"export", "tiles", lvl, "--tiles-layout", "planar"}, 2, "interleaved"},
        {{"export", "tiles", lvl, "--label", "ld", "--syntax", "pasmo"}, 2, "ld"},
        {{"export", "tiles", dir.File("none.lvl")}, 3, "none.lvl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const CliResult r = RunCli(DocArgs(dir.path(), c.args));
        EXPECT_EQ(r.exitCode, c.code) << r.err;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
    // Half a document: the sprites are named but the set is not, and the message must ask for the
    // missing one.
    const CliResult noSet = RunCli({"export", "map", lvl, "--sprites", dir.File("doc.spr")});
    EXPECT_EQ(noSet.exitCode, 2);
    EXPECT_NE(noSet.err.find("--set"), std::string::npos);
    // A refused export leaves the old output whole.
    WriteAll(dir.File("old.asm"), "old");
    EXPECT_EQ(RunCli(DocArgs(dir.path(), {"export", "map", lvl, "--bytes", "-o", dir.File("old.asm")})).exitCode, 5);
    EXPECT_EQ(ReadAll(dir.File("old.asm")), "old");
}

TEST(CliTiles, StatsGiveTheTileFigures) {
    Level level;
    RandomDocument(level, 5);
    TempDir dir;
    SaveDocument(level, dir.path());
    const tiles::Figures f = tiles::ComputeFigures(level);
    const CliResult r = RunCli(DocArgs(dir.path(), {"stats", "--level", dir.File("doc.lvl"), "--json"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The comma in the search closes the number: without it a figure of 12 would also be found in
    // 123.
    EXPECT_NE(r.out.find("\"tiles\": " + std::to_string(f.tiles) + ","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"tile_map_zx0_bytes\": " + std::to_string(f.mapZx0Bytes) + ","), std::string::npos);
    const CliResult text = RunCli(DocArgs(dir.path(), {"stats", "--level", dir.File("doc.lvl")}));
    EXPECT_NE(text.out.find("Тайлов (пар «спрайт, атрибут» с пустой клеткой): " + std::to_string(f.tiles)),
              std::string::npos)
        << text.out;
    // The figures are those of the exports.
    std::vector<tiles::Section> s;
    // Only the packing is switched on, so the figure stands for the plain map in the default
    // order, without blocks.
    tiles::MapOptions zx0;
    zx0.zx0 = true;
    ASSERT_TRUE(tiles::MapSections(tiles::Build(level), zx0, s));
    EXPECT_EQ(f.mapZx0Bytes, Joined(s).size());
    // A tile is eight pattern bytes and one attribute byte, so 300 tiles take 2,700.
    EXPECT_EQ(f.tilesetBytes, 9 * f.tiles);
}

// A level whose row r is ribbon r, `width` cells of pairs (sprite, attribute)
// from pair(r, x).
template <class Pair>
void WideLevel(Level& level, std::size_t width, Pair pair) {
    // There is a ribbon for each row and no row shares one, so cell x of row r is pair(r, x) and
    // nothing else.
    std::vector<Ribbon> ribbons(Level::kRows);
    for (std::size_t r = 0; r < ribbons.size(); ++r) {
        for (std::size_t x = 0; x < width; ++x) {
            const auto [sprite, attribute] = pair(r, x);
            ribbons[r].AppendSprite(sprite, attribute);
        }
        level.rows[r] = {std::uint8_t(r)};
    }
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
}

// Layouts whose numbers pass a word: refused with the count by export map,
// and stats says which layouts do not fit and why, never "0 bytes".
TEST(CliTiles, NumbersPastAWordAreRefusedAndStatsSaySo) {
    struct Case {
        const char* name;
        std::size_t width;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        std::uint32_t (*pair)(std::size_t r, std::size_t x);  // sprite << 8 | attribute
        std::vector<std::string> refusedArgs;
        std::string count;  // empty: the blocks' own count
        const char* textRefused;  // the stats line's refused layouts, in order
        const char* jsonNull;     // a field that is null
    };
    // In the first case 24 rows of 2,731 cells make 65,544, just over the 65,536 pairs; the last
    // eight cells are clamped and repeat pair 65,535. In the second, 24 x 11,200 cells give 12 x
    // 5,600 = 67,200 blocks, which leaves room for some repeats above the limit of 65,535.
    const Case cases[] = {
        // Every pair once: 65,536 pairs and the empty tile.
        {"all pairs", 2731,
         [](std::size_t r, std::size_t x) { return std::uint32_t(std::min<std::size_t>(r * 2731 + x, 65535)); },
         {"export", "map"}, "65537 тайлов", "Карта тайлов: не помещается: в уровне 65537 тайлов",
         "\"tile_map_bytes\": null"},
        // Random pairs: about 67,000 distinct blocks from fewer than 65,536 tiles.
        {"blocks", 11200,
         [](std::size_t r, std::size_t x) {
             // A fixed mix of row and column, not a random generator, so the level and its count
             // of blocks are the same on every run.
             std::uint32_t h = std::uint32_t(r * 2654435761u + x * 40503u);
             h ^= h >> 13;
             h *= 0x5bd1e995u;
             h ^= h >> 15;
             // The sprite stays within 0 to 254, so there are at most 255 x 256 = 65,280 pairs.
             // With the empty tile that still fits a word, and only the block numbers overflow.
             return (h % 255u) << 8 | (h >> 8 & 0xFF);
         },
         {"export", "map", "--metatiles", "2x2"}, "", "в блоках 2 × 2 (",
         "\"metatile_map_bytes\": null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        WideLevel(level, c.width, [&](std::size_t r, std::size_t x) {
            const std::uint32_t p = c.pair(r, x);
            return std::pair{int(p >> 8), std::uint8_t(p & 0xFF)};
        });
        TempDir dir;
        SaveDocument(level, dir.path());
        std::vector<std::string> args = c.refusedArgs;
        // The level goes right after "export map", before the case's own options: export map
        // doc.lvl --metatiles 2x2.
        args.insert(args.begin() + 2, dir.File("doc.lvl"));
        WriteAll(dir.File("old.asm"), "old");
        args.insert(args.end(), {"-o", dir.File("old.asm")});
        const CliResult r = RunCli(DocArgs(dir.path(), args));
        EXPECT_EQ(r.exitCode, 5) << r.err;
        // Used only where the case gives no count, since the number of distinct blocks follows
        // from the mix and is not written down here.
        const std::size_t blocks = tiles::ComputeFigures(level).metatiles;
        const std::string count = c.count.empty() ? "разных блоков 2 × 2 — " + std::to_string(blocks) : c.count;
        EXPECT_NE(r.err.find(count), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("65535"), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(dir.File("old.asm")), "old");

        // The same document is no error for stats: it exits with 0 and puts the reason where the
        // size would stand.
        const CliResult text = RunCli(DocArgs(dir.path(), {"stats", "--level", dir.File("doc.lvl")}));
        ASSERT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find(c.textRefused), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("не помещается: в уровне"), std::string::npos) << text.out;
        const CliResult json = RunCli(DocArgs(dir.path(), {"stats", "--level", dir.File("doc.lvl"), "--json"}));
        ASSERT_EQ(json.exitCode, 0) << json.err;
        // A layout that does not fit is null in JSON, so a reader cannot take it for a size of 0;
        // the reason stands in a field whose name ends in _refused.
        EXPECT_NE(json.out.find(c.jsonNull), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("_refused\": \"в уровне"), std::string::npos) << json.out;
    }
}

}  // namespace
