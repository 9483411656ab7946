#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "model/CellPaint.h"
#include "model/Purge.h"

using namespace clitest;

// stats --purge writes copies without what nothing shows, under the same
// names, that show every row and block as the originals; the originals stay.
TEST(CliPurge, WritesPurgedCopiesThatLookTheSame) {
    TempDir dir;
    Level level;
    level.ribbonSet.spriteSet.sprites[5].rows = {1, 2, 3};  // in no ribbon
    level.ribbonSet.spriteSet.sprites[6].rows = {4, 5, 6};
    level.ribbonSet.ReplaceRibbons({Ribbon{{{6, 0x38}}, 0}, Ribbon{{{6, 0x47}}, 0}, Ribbon{{{6, 0x45}, {0, 0x38}}, 0}});
    level.rows[0] = {0, 2, 2};
    level.rows[9] = {2};
    level.blockSet.blocks = {Block{{2, 0}, "b", 0}};  // ribbon 1 nothing names
    SaveDocument(level, dir.path());
    const std::string spr = dir.File("doc.spr"), set = dir.File("doc.set"), lvl = dir.File("doc.lvl");
    const std::string setBefore = ReadAll(set);
    const std::string out = dir.File("clean");
    const CliResult r = RunCli({"stats", "--sprites", spr, "--set", set, "--level", lvl, "--force", "--purge", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Убрано: "), std::string::npos) << r.out;
    EXPECT_EQ(ReadAll(set), setBefore);

    Level original, purged;
    for (Level* l : {&original, &purged}) {
        const std::string from = l == &original ? dir.path() : out;
        ASSERT_TRUE(l->ribbonSet.spriteSet.LoadFromFile(from + "/doc.spr").ok());
        ASSERT_TRUE(l->LoadSetFromFile(from + "/doc.set", OddFile::kAccept).ok());
        ASSERT_TRUE(l->LoadFromFile(from + "/doc.lvl", OddFile::kAccept).ok());
    }
    EXPECT_EQ(purged.ribbonSet.Count(), 2u);
    EXPECT_TRUE(purged.ribbonSet.spriteSet.sprites[5].IsEmpty());
    EXPECT_EQ(purged.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1, 0}));
    EXPECT_TRUE(FindUnused(purged).Empty());
    for (int row = 0; row < Level::kRows; ++row)
        EXPECT_EQ(cell_paint::RowCells(purged, row), cell_paint::RowCells(original, row)) << row;

    // Without the set and the level there is nothing to judge by; and the
    // copies may not overwrite the files read.
    EXPECT_EQ(RunCli({"stats", "--sprites", spr, "--purge", out}).exitCode, 2);
    EXPECT_EQ(RunCli({"stats", "--set", set, "--level", lvl, "--force", "--purge", dir.path()}).exitCode, 2);
    EXPECT_EQ(ReadAll(set), setBefore);
}
