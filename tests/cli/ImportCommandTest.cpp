// vantorel-cli import: a screen into the three files, and every refusal
// leaving them as they were.

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "codec/Screen.h"
#include "model/LevelScreen.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

// Runs the tool's import on screens that SomeScreen draws and Bytes turns into file contents, then
// checks exit codes, messages and the sprite, set and level files on disk. A successful import is
// judged by loading the files back into a Level and drawing it with LevelScreen, which has to give
// the imported screen again. Where a test imports more than once, the later runs go on with the
// files the first one left, so their order matters. Refusals are judged by their words and by
// files that stay as they were.
std::string Bytes(const screen::Bytes& scr) { return std::string(scr.begin(), scr.end()); }

// A screen of the random document's level, from a column where every row is full.
screen::Bytes SomeScreen(unsigned seed) {
    Level level;
    RandomDocument(level, seed);
    // Random sprites may be more than the 256 an empty document holds once
    // inverses count apart: keep the screen's patterns few.
    for (int i = 16; i < SpriteSet::kCount; ++i)
        level.ribbonSet.spriteSet.sprites[std::size_t(i)].rows = level.ribbonSet.spriteSet.sprites[std::size_t(i % 16)].rows;
    return LevelScreen(level, 0);
}

TEST(CliImport, AScreenBecomesTheThreeFilesAndItsLevelShowsIt) {
    TempDir dir;
    const screen::Bytes scr = SomeScreen(5);
    const std::string picture = dir.File("room.scr");
    WriteAll(picture, Bytes(scr));
    const std::string spr = dir.File("doc.spr"), set = dir.File("doc.set"), lvl = dir.File("doc.lvl");

    const CliResult r = RunCli({"import", picture, "--sprites", spr, "--set", set, "--level", lvl});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Импортировано знакомест: 768 (32 × 24)"), std::string::npos) << r.out;

    Level level;
    ASSERT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(spr).ok());
    ASSERT_TRUE(level.LoadSetFromFile(set).ok());
    ASSERT_TRUE(level.LoadFromFile(lvl).ok());
    // A ribbon for each distinct row of the screen, at most one a row.
    EXPECT_LE(level.ribbonSet.Count(), 24u);
    EXPECT_GT(level.ribbonSet.Count(), 0u);
    EXPECT_TRUE(LevelScreen(level, 0) == scr);

    // A second screen continues the level by one screen.
    ASSERT_EQ(RunCli({"import", picture, "--sprites", spr, "--set", set, "--level", lvl}).exitCode, 0);
    Level twice;
    ASSERT_TRUE(twice.ribbonSet.spriteSet.LoadFromFile(spr).ok());
    ASSERT_TRUE(twice.LoadSetFromFile(set).ok());
    ASSERT_TRUE(twice.LoadFromFile(lvl).ok());
    EXPECT_EQ(twice.RowWidth(0), 64u);
    EXPECT_TRUE(LevelScreen(twice, 32) == scr);
    EXPECT_TRUE(twice.ribbonSet.spriteSet.SaveToBytes() == level.ribbonSet.spriteSet.SaveToBytes())
        << "the second time every pattern is already in the set";
    EXPECT_EQ(twice.ribbonSet.Count(), level.ribbonSet.Count()) << "and every row already a ribbon";
}

// --cell X puts the screen in at column X of every row, the rest moving
// right; a column inside a ribbon is refused with the row, nothing written.
TEST(CliImport, CellPutsTheScreenInAtThatColumn) {
    TempDir dir;
    const screen::Bytes scr = SomeScreen(5);
    const std::string picture = dir.File("room.scr");
    WriteAll(picture, Bytes(scr));
    const std::string spr = dir.File("doc.spr"), set = dir.File("doc.set"), lvl = dir.File("doc.lvl");
    ASSERT_EQ(RunCli({"import", picture, "--sprites", spr, "--set", set, "--level", lvl}).exitCode, 0);
    const std::string before = ReadAll(lvl);

    const CliResult inside = RunCli({"import", picture, "--sprites", spr, "--set", set, "--level", lvl, "--cell", "7"});
    EXPECT_EQ(inside.exitCode, 5) << "the file was read; the level cannot take the screen there";
    EXPECT_NE(inside.err.find("в строке 0 там середина ленты"), std::string::npos) << inside.err;
    EXPECT_EQ(ReadAll(lvl), before);
    for (const char* bad : {"-1", "x", "65536"})
        EXPECT_EQ(RunCli({"import", picture, "--sprites", spr, "--set", set, "--level", lvl, "--cell", bad}).exitCode, 2);
    EXPECT_EQ(RunCli({"import", picture, "--sprites", spr, "--set", set, "--make", "ribbons", "--cell", "0"}).exitCode, 2);

    const CliResult r = RunCli({"import", picture, "--sprites", spr, "--set", set, "--level", lvl, "--cell", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("со знакоместа 0"), std::string::npos) << r.out;
    Level level;
    ASSERT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(spr).ok());
    ASSERT_TRUE(level.LoadSetFromFile(set).ok());
    ASSERT_TRUE(level.LoadFromFile(lvl).ok());
    // The same screen again: its rows take the ribbons they already have.
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{0, 0}));
    EXPECT_TRUE(LevelScreen(level, 0) == scr);
    EXPECT_TRUE(LevelScreen(level, 32) == scr);
}

TEST(CliImport, RefusalsWriteNothing) {
    TempDir dir;
    const std::string scr = dir.File("room.scr");
    WriteAll(scr, Bytes(SomeScreen(9)));
    const std::string shortScr = dir.File("short.scr");
    WriteAll(shortScr, Bytes(SomeScreen(9)).substr(1));
    // A sprite set with no empty sprite: nothing is free.
    Level full;
    for (int i = 0; i < SpriteSet::kCount; ++i) full.ribbonSet.spriteSet.sprites[std::size_t(i)].rows = {0xAA, std::uint8_t(i)};
    const std::string spr = dir.File("full.spr");
    WriteAll(spr, full.ribbonSet.spriteSet.SaveToBytes());
    const std::string set = dir.File("doc.set"), lvl = dir.File("doc.lvl");

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{"import", scr, "--sprites", spr, "--set", set, "--level", lvl}, 5, "свободных только 0"},
        {{"import", shortScr, "--sprites", spr, "--set", set, "--make", "sprites"}, 3, "6911 байт"},
        {{"import", dir.File("none.png"), "--sprites", spr, "--set", set, "--make", "sprites"}, 3, "none.png"},
        {{"import", scr, "--sprites", spr, "--make", "sprites"}, 2, "без набора лент не узнать"},
        {{"import", scr, "--sprites", spr}, 2, "--set"},
        {{"import", scr, "--sprites", spr, "--make", "level", "--set", set}, 2, "--level"},
        {{"import", scr, "--sprites", spr, "--make", "screens"}, 2, "«screens»"},
        {{"import", scr, "--set", set}, 2, "--sprites"},
        {{"import", scr, "--sprites", spr, "--inverse", "--no-inverse"}, 2, "вместе"},
    };
    const std::string before = ReadAll(spr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(spr), before);
        EXPECT_FALSE(fs::exists(set));
        EXPECT_FALSE(fs::exists(lvl));
    }
}

}  // namespace

namespace {

// Sprites only: the set is read so that blank sprites its ribbons use (a
// space) stay blank, and it is not written.
TEST(CliImport, SpritesOnlyKeepTheSpritesTheSetsRibbonsUse) {
    TempDir dir;
    Level doc;
    // The one ribbon uses sprites 0 and 2, both blank, and leaves blank sprite 1 between them. An
    // import that looked only at which sprites are empty would fill sprite 0 first.
    std::vector<Ribbon> ribbons(1);
    ribbons[0].AppendSprite(0, 0x38);
    ribbons[0].AppendSprite(2, 0x38);
    doc.ribbonSet.ReplaceRibbons(std::move(ribbons));
    const std::string spr = dir.File("doc.spr"), set = dir.File("doc.set"), scr = dir.File("room.scr");
    SaveDocument(doc, dir.File(""));
    // The level is not named on the command line below, but it lies beside the other files and
    // must not change either.
    const std::string setBefore = ReadAll(set), levelBefore = ReadAll(dir.File("doc.lvl"));
    WriteAll(scr, Bytes(SomeScreen(11)));

    const CliResult r = RunCli({"import", scr, "--sprites", spr, "--set", set, "--make", "sprites"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Level after;
    ASSERT_TRUE(after.ribbonSet.spriteSet.LoadFromFile(spr).ok());
    EXPECT_TRUE(after.ribbonSet.spriteSet.sprites[0].IsEmpty());
    EXPECT_TRUE(after.ribbonSet.spriteSet.sprites[2].IsEmpty());
    EXPECT_FALSE(after.ribbonSet.spriteSet.sprites[1].IsEmpty()) << "the first free sprite takes the first pattern";
    EXPECT_EQ(ReadAll(set), setBefore);
    EXPECT_EQ(ReadAll(dir.File("doc.lvl")), levelBefore);
}

}  // namespace
