// One file named in two roles: every command that writes refuses, before
// anything is written, an output that is an input or another output, under
// whatever name or link it comes.

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "codec/Screen.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

// Every file of the folder with its bytes (links as their target's bytes).
std::map<std::string, std::string> Contents(const std::string& dir) {
    std::map<std::string, std::string> all;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) all[e.path().filename().string()] = ReadAll(e.path().string());
    return all;
}

class CliFileRoles : public ::testing::Test {
protected:
    void SetUp() override {
        Level level;
        RandomDocument(level, 3);
        SaveDocument(level, dir.File(""));
        screen::Bytes scr{};
        WriteAll(dir.File("room.scr"), std::string(scr.begin(), scr.end()));
        fs::create_directory(dir.File("sub"));
        fs::create_symlink(dir.File("doc.spr"), dir.File("link.spr"));
        fs::create_symlink(dir.File("doc.lvl"), dir.File("view.sna"));  // a name preview takes
        fs::create_symlink(dir.File("doc.set"), dir.File("set.png"));
        fs::create_hard_link(dir.File("doc.lvl"), dir.File("hard.lvl"));
        fs::copy_file(dir.File("doc.lvl"), dir.File("m.tsx"));  // a level under the name of a map's tileset
        // Links to files not there yet: a write through one makes its target.
        fs::create_symlink("new.spr", dir.File("new.set"));
        fs::create_symlink("a.asm", dir.File("l.asm"));
        fs::create_symlink("sub/../out.spr", dir.File("out.set"));
        for (const char* f : {"csv.tmx", "tiles.tsx", "tiles.png"}) fs::copy_file(TestData(std::string("tmx/") + f), dir.File(f));
        WriteAll(dir.File("both.vantorel"),
                 "[files]\nsprites = doc.spr\nset = doc.set\nlevel = doc.lvl\n"
                 "[export sprites]\noutput = a.asm\n[export level]\noutput = l.asm\n");
    }
    TempDir dir;
};

TEST_F(CliFileRoles, AWrittenFileThatIsAnotherRoleIsRefusedAndNothingChanges) {
    const std::string spr = dir.File("doc.spr"), set = dir.File("doc.set"), lvl = dir.File("doc.lvl");
    const std::string scr = dir.File("room.scr");
    struct Case {
        std::vector<std::string> args;
        const char* first;  // the roles the message names, the written one first
        const char* second;
    };
    const Case cases[] = {
        {{"export", "sprites", spr, "-o", spr}, "-o", "ФАЙЛ"},
        {{"export", "sprites", spr, "--output", dir.File("link.spr")}, "-o", "ФАЙЛ"},
        {{"export", "level", dir.File("sub/../doc.lvl"), "-o", dir.File("./hard.lvl")}, "-o", "ФАЙЛ"},
        {{"scr", "--level", lvl, "-o", lvl}, "--level", "-o"},
        {{"scr", "--sprites", spr, "--level", lvl, "-o", dir.File("link.spr")}, "--sprites", "-o"},
        {{"render", "sheet", "--sprites", spr, "-o", spr}, "--sprites", "-o"},
        {{"render", "ribbons", "--set", set, "-o", dir.File("set.png")}, "--set", "-o"},
        // Named but not read by this picture: still the user's file.
        {{"render", "sheet", "--sprites", spr, "--level", lvl, "-o", dir.File("hard.lvl")}, "--level", "-o"},
        {{"preview", "--level", lvl, "-o", dir.File("view.sna")}, "--level", "-o"},
        {{"import", scr, "--sprites", dir.File("new.spr"), "--set", dir.File("sub/../new.spr")}, "--sprites", "--set"},
        {{"import", scr, "--sprites", scr, "--set", set}, "--sprites", "КАРТИНКА"},
        {{"import", scr, "--sprites", spr, "--set", dir.File("link.spr")}, "--sprites", "--set"},
        {{"import", scr, "--sprites", spr, "--set", set, "--level", dir.File("link.spr")}, "--sprites", "--level"},
        {{"import", scr, "--sprites", spr, "--set", set, "--make", "ribbons", "--level", set}, "--set", "--level"},
        // The set is only read for sprites, yet writing the sprites would replace it.
        {{"import", scr, "--sprites", set, "--set", set, "--make", "sprites"}, "--sprites", "--set"},
        // The tile exports: their output over any of their inputs, or over a
        // file the output writes beside itself.
        {{"export", "tiles", lvl, "--sprites", spr, "--set", set, "-o", lvl}, "-o", "УРОВЕНЬ"},
        {{"export", "tiles", lvl, "--sprites", spr, "--set", set, "-o", dir.File("link.spr")}, "-o", "--sprites"},
        {{"export", "map", lvl, "--sprites", spr, "--set", set, "-o", set}, "-o", "--set"},
        {{"export", "tmx", lvl, "--sprites", spr, "--set", set, "-o", dir.File("hard.lvl")}, "-o", "УРОВЕНЬ"},
        {{"export", "tmx", lvl, "--sprites", spr, "--set", set, "-o", dir.File("x.png")}, "-o",
         "картинка набора тайлов рядом с -o"},
        {{"export", "tmx", lvl, "--sprites", spr, "--set", set, "-o", dir.File("y.tsx")}, "-o",
         "набор тайлов рядом с -o"},
        {{"export", "tmx", dir.File("m.tsx"), "--sprites", spr, "--set", set, "-o", dir.File("m.tmx")},
         "набор тайлов рядом с -o", "УРОВЕНЬ"},
        {{"export", "tmx", lvl, "--sprites", spr, "--set", dir.File("set.png"), "-o", dir.File("set.tmx")},
         "картинка набора тайлов рядом с -o", "--set"},
        // Two outputs that one link to nothing yet makes one file.
        {{"import", scr, "--sprites", dir.File("new.spr"), "--set", dir.File("new.set")}, "--sprites", "--set"},
        {{"import", scr, "--sprites", dir.File("out.spr"), "--set", dir.File("out.set")}, "--sprites", "--set"},
        {{"export", "all", "--project", dir.File("both.vantorel")}, "output", "output"},
        // A Tiled map reads its tileset and the tileset's picture as well.
        {{"import", dir.File("csv.tmx"), "--sprites", dir.File("tiles.png"), "--set", set}, "--sprites",
         "файл, который читает карта,"},
        {{"import", dir.File("csv.tmx"), "--sprites", spr, "--set", dir.File("tiles.tsx")}, "--set",
         "файл, который читает карта,"},
    };
    const auto before = Contents(dir.File(""));
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a.substr(a.rfind('/') + 1) + " ";
        SCOPED_TRACE(line);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("один и тот же файл"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string(c.first) + " «"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string(c.second) + " «"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Contents(dir.File("")), before);
    }
}

TEST_F(CliFileRoles, DistinctFilesAndFilesOnlyReadPass) {
    const std::string spr = dir.File("doc.spr"), lvl = dir.File("doc.lvl");
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"export", "sprites", spr, "-o", dir.File("sub/sprites.asm")}, 0},
        {{"export", "sprites", spr, "-o", "-"}, 0},
        // --check writes nothing: comparing a file with itself only says it differs.
        {{"export", "sprites", spr, "-o", spr, "--check"}, 1},
        {{"scr", "--force", "--level", lvl, "--sprites", spr, "-o", dir.File("sub/room.scr")}, 0},
        // One file read under two names is no danger.
        {{"stats", "--force", "--level", lvl, "--set", dir.File("doc.set"), "--sprites", dir.File("link.spr")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err.find("один и тот же файл"), std::string::npos) << r.err;
    }
}

}  // namespace
