// vantorel-cli --project: the project stands for the three file options and
// for the export settings; export all writes every export it names.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

// A game folder: the document in gfx/, the project beside it naming it and
// two exports into build/.
struct Game {
    Game() {
        fs::create_directory(dir.File("gfx"));
        fs::create_directory(dir.File("build"));
        Level level;
        RandomDocument(level, 7);
        SaveDocument(level, dir.File("gfx"));
        WriteAll(project,
                 "[files]\nsprites = gfx/doc.spr\nset = gfx/doc.set\nlevel = gfx/doc.lvl\n"
                 "[export level]\noutput = build/level.asm\nsyntax = pasmo\nlabel = LEVEL\nnumbers = hex\neol = lf\n"
                 "[export sprites]\noutput = build/sprites.bin\nsyntax = bin\ncompress = zx0\n");
    }
    TempDir dir;
    std::string project = dir.File("game.vantorel");
    std::string File(const std::string& name) const { return dir.File(name); }
};

CliResult Explicit(const Game& g, const std::string& kind, const std::string& file, std::vector<std::string> more) {
    std::vector<std::string> args{"export", kind, g.File(file)};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
}

TEST(CliProject, StandsForTheFilesAndTheExportSettings) {
    const Game g;
    const CliResult level = Explicit(g, "level", "gfx/doc.lvl",
                                     {"--syntax", "pasmo", "--label", "LEVEL", "--numbers", "hex", "--eol", "lf"});
    const CliResult sprites = Explicit(g, "sprites", "gfx/doc.spr", {"--syntax", "bin", "--compress", "zx0"});
    ASSERT_EQ(level.exitCode, 0) << level.err;
    ASSERT_EQ(sprites.exitCode, 0) << sprites.err;

    // One export from the project: its file, its settings, its output.
    CliResult r = RunCli({"export", "level", "--project", g.project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(g.File("build/level.asm")), level.out);

    // Explicit options win over the project's: here the output and the label.
    r = RunCli({"export", "level", "--project", g.project, "--label", "ROWS", "-o", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, Explicit(g, "level", "gfx/doc.lvl",
                              {"--syntax", "pasmo", "--label", "ROWS", "--numbers", "hex", "--eol", "lf"})
                         .out);
    // Another syntax drops the project's dress for the old one.
    r = RunCli({"export", "level", "--project", g.project, "--syntax", "z80asm", "-o", "-"});
    EXPECT_EQ(r.out, Explicit(g, "level", "gfx/doc.lvl", {"--syntax", "z80asm"}).out);
    // A kind the project does not export: its file, the windows' form, stdout.
    r = RunCli({"export", "ribbons", "--project", g.project});
    EXPECT_EQ(r.out, Explicit(g, "ribbons", "gfx/doc.set", {}).out);

    // The other commands read the project's files; an explicit file wins.
    const CliResult stats = RunCli({"stats", "--json", "--force", "--project", g.project});
    const CliResult statsExplicit = RunCli({"stats", "--json", "--force", "--sprites", g.File("gfx/doc.spr"), "--set",
                                            g.File("gfx/doc.set"), "--level", g.File("gfx/doc.lvl")});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    EXPECT_EQ(stats.out, statsExplicit.out);
    const CliResult emptyLevel =
        RunCli({"stats", "--json", "--force", "--project", g.project, "--level", TestData("golden/level_empty.bin")});
    EXPECT_EQ(emptyLevel.exitCode, 0) << emptyLevel.err;
    EXPECT_NE(emptyLevel.out, stats.out);
}

TEST(CliProject, ExportAllWritesEveryExportAndNamesTheOneThatFails) {
    const Game g;
    CliResult r = RunCli({"export", "all", "--project", g.project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(g.File("build/level.asm")), RunCli({"export", "level", "--project", g.project, "-o", "-"}).out);
    EXPECT_EQ(ReadAll(g.File("build/sprites.bin")),
              RunCli({"export", "sprites", "--project", g.project, "-o", "-"}).out);

    // --check: every output as it should be; then one stale.
    EXPECT_EQ(RunCli({"export", "all", "--project", g.project, "--check"}).exitCode, 0);
    WriteAll(g.File("build/level.asm"), "old\n");
    r = RunCli({"export", "all", "--project", g.project, "--check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("экспорт level"), std::string::npos) << r.err;

    // The level's output cannot be written: it is named, the sprites are still written.
    fs::remove(g.File("build/sprites.bin"));
    fs::remove(g.File("build/level.asm"));
    fs::create_directory(g.File("build/level.asm"));
    r = RunCli({"export", "all", "--project", g.project});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find("экспорт level («" + g.File("build/level.asm") + "»)"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(g.File("build/sprites.bin")));
}

// The folders an export's output names are made, as a build expects; a
// folder that cannot be made is named, and the other exports are written.
TEST(CliProject, ExportAllMakesTheOutputFolders) {
    Game g;
    WriteAll(g.File("blocked"), "a file, not a folder");
    WriteAll(g.project, "[files]\nsprites = gfx/doc.spr\nset = gfx/doc.set\nlevel = gfx/doc.lvl\n"
                        "[export level]\noutput = out/asm/level.asm\n"
                        "[export ribbons]\noutput = out/ribbons.asm\n"
                        "[export sprites]\noutput = blocked/sprites.asm\n");
    CliResult r = RunCli({"export", "all", "--project", g.project});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find("экспорт sprites"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("«" + g.File("blocked") + "»"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(g.File("out/asm/level.asm")), RunCli({"export", "level", "--project", g.project, "-o", "-"}).out);
    EXPECT_TRUE(fs::is_regular_file(g.File("out/ribbons.asm")));
    // --check makes nothing.
    fs::remove_all(g.File("out"));
    EXPECT_EQ(RunCli({"export", "all", "--project", g.project, "--check"}).exitCode, 1);
    EXPECT_FALSE(fs::exists(g.File("out")));
    // One export from the project makes its folder too; an -o of the command
    // line is taken as given.
    EXPECT_EQ(RunCli({"export", "level", "--project", g.project}).exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(g.File("out/asm/level.asm")));
    EXPECT_EQ(RunCli({"export", "level", "--project", g.project, "-o", g.File("nowhere/level.asm")}).exitCode, 4);
    EXPECT_FALSE(fs::exists(g.File("nowhere")));
}

// The tile exports take the level from the project as the other commands do.
TEST(CliProject, TileExportsTakeTheProjectsLevel) {
    const Game g;
    const std::vector<std::string> files{"--sprites", g.File("gfx/doc.spr"), "--set", g.File("gfx/doc.set"), "--force"};
    for (const std::string kind : {"tiles", "map"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> explicitArgs{"export", kind, g.File("gfx/doc.lvl")};
        explicitArgs.insert(explicitArgs.end(), files.begin(), files.end());
        const CliResult expected = RunCli(explicitArgs);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        const CliResult r = RunCli({"export", kind, "--project", g.project, "--force"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, expected.out);
        // Written over one of the project's files: refused before anything is written.
        const std::string before = ReadAll(g.File("gfx/doc.lvl"));
        const CliResult over = RunCli({"export", kind, "--project", g.project, "-o", g.File("gfx/doc.lvl")});
        EXPECT_EQ(over.exitCode, 2) << over.err;
        EXPECT_EQ(ReadAll(g.File("gfx/doc.lvl")), before);
    }
    CliResult r = RunCli({"export", "tmx", "--project", g.project, "--force", "-o", g.File("map.tmx")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(g.File("map.tsx")));
    r = RunCli({"export", "tmx", "--project", g.project, "-o", g.File("gfx/doc.set")});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    r = RunCli({"export", "tiles", "--sprites", g.File("gfx/doc.spr"), "--set", g.File("gfx/doc.set")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("файл уровня"), std::string::npos) << r.err;
}

// output = - is the standard output wherever the project is, as -o - is.
TEST(CliProject, AnOutputOfMinusIsTheStandardOutputEverywhere) {
    const Game g;
    const std::string expected = RunCli({"export", "level", g.File("gfx/doc.lvl")}).out;
    ASSERT_FALSE(expected.empty());
    fs::create_directory(g.File("sub"));
    for (const std::string& project : {g.File("game-out.vantorel"), g.File("sub/game-out.vantorel")}) {
        SCOPED_TRACE(project);
        const std::string up = project.find("/sub/") == std::string::npos ? "" : "../";
        WriteAll(project, "[files]\nsprites = " + up + "gfx/doc.spr\nset = " + up + "gfx/doc.set\nlevel = " + up +
                              "gfx/doc.lvl\n[export level]\noutput = -\n");
        for (const char* kind : {"level", "all"}) {
            const CliResult r = RunCli({"export", kind, "--project", project});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, expected);
        }
        EXPECT_FALSE(fs::exists(g.File("-")));
        EXPECT_FALSE(fs::exists(g.File("sub/-")));
        const CliResult check = RunCli({"export", "all", "--project", project, "--check"});
        EXPECT_EQ(check.exitCode, 2);
        EXPECT_NE(check.err.find("output = -"), std::string::npos) << check.err;
    }
}

TEST(CliProject, RefusalsSayWhy) {
    const Game g;
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    } cases[] = {
        {{"export", "all"}, 2, "нужен --project"},
        {{"export", "all", "--project", g.project, "-o", "x"}, 2, "-o не нужен"},
        {{"export", "level"}, 2, "нужны два аргумента"},
        {{"stats", "--project", g.File("none.vantorel")}, 3, "none.vantorel"},
        {{"export", "level", "--project", g.File("gfx/doc.lvl")}, 3, "не текст проекта"},
        // An output that would overwrite one of the project's own files.
        {{"export", "level", "--project", g.project, "-o", g.File("gfx/doc.set")}, 2, "один и тот же файл"},
        {{"export", "level", "--project", g.project, "-o", g.project}, 2, "один и тот же файл"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(g.File("x")));
    // A project missing a file it names: the reader says which.
    fs::remove(g.File("gfx/doc.set"));
    const CliResult r = RunCli({"stats", "--project", g.project});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("doc.set"), std::string::npos) << r.err;
}

TEST(CliProject, HelpNamesTheProject) {
    EXPECT_NE(RunCli({"--help"}).out.find("--project"), std::string::npos);
    EXPECT_NE(RunCli({"export", "--help"}).out.find("export all --project"), std::string::npos);
}

}  // namespace

namespace {

// A file manager opens *.vantorel with the editor: the desktop file passes
// the files and names the type the shared-mime-info file gives the glob.
TEST(ProjectFileType, DesktopFileAndMimeTypeAgree) {
    const std::string desktop = ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/data/vantorel.desktop");
    const std::string mime = ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/data/vantorel-project.xml");
    EXPECT_NE(desktop.find("\nExec=vantorel %F\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nMimeType=application/x-vantorel-project;"), std::string::npos);
    EXPECT_NE(mime.find("<mime-type type=\"application/x-vantorel-project\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.vantorel\"/>"), std::string::npos);
    const std::string cmake = ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/src/CMakeLists.txt");
    EXPECT_NE(cmake.find("data/vantorel-project.xml DESTINATION share/mime/packages"), std::string::npos);
}

}  // namespace
