// vantorel-cli export objects and stats --objects: the kinds from the
// project, the records per screen behind their offsets, every dress, and the
// per-screen limits under --strict.

#include <gtest/gtest.h>

#include "CliRun.h"
#include "codec/Zx0.h"
#include "model/LevelObjects.h"
#include "model/Project.h"

using namespace clitest;

namespace {

// A template: the constructor of Files puts the unit for UNIT and the test data's path for each
// ROAD. The order of the kinds and of their properties counts, since the code below addresses both
// by index: enemy is 0 and key is 1, and speed, end and hp are values 0, 1 and 2. The ranges set
// the width in the export: speed takes one byte, hp up to 1000 takes two, and the text takes
// three.
constexpr const char* kProject =
    "[files]\n"
    "sprites = ROAD.spr\n"
    "set = ROAD.set\n"
    "level = ROAD.lvl\n"
    "[objects]\n"
    "file = one.vob\n"
    "unit = UNIT\n"
    "limit = 4\n"
    "[kind enemy]\n"
    "limit = 2\n"
    "speed = number 1 7\n"
    "end = point\n"
    "hp = number 0 1000\n"
    "[kind key]\n"
    "door = text 3\n"
    "[export objects]\n"
    "output = build/objects.bin\n"
    "syntax = bin\n";

// A project and its object file in a folder of their own, together with the parsed project and the
// list in memory. Tests change list and call Save to alter what the next command reads.
struct Files {
    explicit Files(const std::string& unit = "pixel") {
        std::string text = kProject;
        text.replace(text.find("UNIT"), 4, unit);
        // The search restarts from the beginning after each replacement, so the path put in must
        // not contain ROAD in capitals, or the loop would not end.
        for (std::size_t at; (at = text.find("ROAD")) != std::string::npos;) text.replace(at, 4, TestData("road/road"));
        project = dir.File("game.vantorel");
        WriteAll(project, text);
        // The objects are made from the kinds parsed here, the same text the command reads, so
        // indexes and properties agree on both sides.
        EXPECT_TRUE(project::Parse(text, parsed).ok());
        const ObjectKinds& kinds = parsed.objectKinds;
        // Positions are in pixels of the whole level and a screen is 256 wide, so 256 + 24 is x 24
        // on screen 1.
        LevelObject bat = objects::Make(kinds, 0, 256 + 24, 64);  // screen 1
        bat.values[0].number = 3;
        // A point keeps its x in number and its y in the second field, again counted over the
        // whole level: 456 is x 200 on screen 1.
        bat.values[1] = {256 + 200, 64, ""};
        bat.values[2].number = 1000;
        LevelObject key = objects::Make(kinds, 1, 8, 16);  // screen 0
        key.values[0].text = "red";
        // Its values stay as Make sets them, which the expected bytes show as speed 1, the end at
        // the object itself and hp 0.
        LevelObject bat2 = objects::Make(kinds, 0, 3 * 256 + 40, 184);  // screen 3; screen 2 is empty
        // Deliberately not in screen order, so the export has to sort the objects onto their
        // screens. Tests refer to these indexes: 0 is the enemy of screen 1 and 1 is the key.
        list.objects = {bat, key, bat2};
        Save();
    }
    void Save() { EXPECT_TRUE(objects::SaveToFile(dir.File("one.vob"), parsed.objectKinds, list).ok()); }
    TempDir dir;
    std::string project;
    project::Project parsed;
    LevelObjects list;
};

// The expected data is a table of little-endian offsets, then for each screen a count and its
// records of kind, x, y and values. The table takes 4 × 2 = 8 bytes and the screens 7, 9, 1 and 9,
// so they start at 8, 15, 24 and 25 and the whole is 34 bytes. The lengths are given explicitly
// because the data contains zero bytes.
TEST(CliObjects, ScreensBehindTheirOffsetsInPixelsOrCells) {
    // Four screens at offsets 8 (one key), 15 (one enemy), 24 (none) and 25.
    const std::string pixels =
        std::string("\x08\x00\x0F\x00\x18\x00\x19\x00", 8) +
        std::string("\x01" "\x01\x08\x10" "red", 7) +                      // screen 0: key at (8, 16)
        std::string("\x01" "\x00\x18\x40" "\x03" "\xC8\x40" "\xE8\x03", 9) +  // screen 1: enemy, end (200, 64), hp 1000
        std::string("\x00", 1) +                                            // screen 2
        std::string("\x01" "\x00\x28\xB8" "\x01" "\x28\xB8" "\x00\x00", 9);  // screen 3: its end at itself
    Files f;
    // No options: the syntax and the output come from the project's export section, and its
    // relative path is taken from the project's folder.
    ASSERT_EQ(RunCli({"export", "objects", "--project", f.project}).exitCode, 0);
    EXPECT_EQ(ReadAll(f.dir.File("build/objects.bin")), pixels);

    Files c("cell");
    const CliResult r = RunCli({"export", "objects", "--project", c.project, "-o", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Cells are pixels divided by 8: the key at (8, 16) becomes (1, 2). The records keep their
    // size, so the offsets used here are those of the pixel form.
    EXPECT_EQ(r.out.substr(8, 7), std::string("\x01" "\x01\x01\x02" "red", 7));
    // The enemy at (24, 64) becomes (3, 8) and its end at (200, 64) becomes (25, 8), while speed
    // is unchanged. The two hp bytes that follow are left out of the comparison.
    EXPECT_EQ(r.out.substr(15, 7), std::string("\x01" "\x00\x03\x08" "\x03" "\x19\x08", 7));

    // --screens makes room for the screens past the last object.
    const CliResult wide = RunCli({"export", "objects", "--project", f.project, "-o", "-", "--screens", "6"});
    ASSERT_EQ(wide.exitCode, 0) << wide.err;
    // Two more screens add two offsets of 2 bytes and two zero counts, 6 bytes in all. The longer
    // table also moves the first screen from 8 to 12, the 0x0C checked next.
    EXPECT_EQ(wide.out.size(), pixels.size() + 4 + 2);
    EXPECT_EQ(wide.out.substr(0, 2), std::string("\x0C\x00", 2));
    EXPECT_EQ(wide.out.substr(wide.out.size() - 2), std::string("\x00\x00", 2));

    // pasmo assembles the text form into the same bytes, each screen its label.
    const CliResult text = RunCli({"export", "objects", "--project", f.project, "--syntax", "pasmo", "--label", "OBJ",
                                   "--numbers", "hex", "-o", "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(filetest::Assemble(text.out), pixels);
    EXPECT_NE(text.out.find("OBJ_4:"), std::string::npos) << text.out;

    // Compressed, and checked against what is written.
    const std::string zx = f.dir.File("objects.zx0");
    // Only the compression and the output are overridden; the syntax is still the project's bin.
    ASSERT_EQ(RunCli({"export", "objects", "--project", f.project, "--compress", "zx0", "-o", zx}).exitCode, 0);
    const std::string stream = ReadAll(zx);
    std::vector<std::uint8_t> plain;
    ASSERT_TRUE(
        zx0::Decompress(std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()), plain).ok());
    EXPECT_EQ(std::string(plain.begin(), plain.end()), pixels);
    const std::string asmOut = f.dir.File("objects.asm");
    ASSERT_EQ(RunCli({"export", "objects", "--project", f.project, "--syntax", "sjasmplus", "-o", asmOut}).exitCode, 0);
    EXPECT_EQ(RunCli({"export", "objects", "--project", f.project, "--syntax", "sjasmplus", "-o", asmOut, "--check"})
                  .exitCode,
              0);
    // The new text is as long as the old one, so --check has to notice changed contents and not
    // just a changed size.
    f.list.objects[1].values[0].text = "blu";
    f.Save();
    EXPECT_EQ(RunCli({"export", "objects", "--project", f.project, "--syntax", "sjasmplus", "-o", asmOut, "--check"})
                  .exitCode,
              1);
}

// Codes as elsewhere: 2 for a wrong command line, 3 for a file that cannot be used. An object file
// alone is refused because its kinds are in the project. In the last case the project file is
// handed over as the object file, which takes the place of the one the project names.
TEST(CliObjects, RefusalsHaveWords) {
    Files f;
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"export", "objects", f.dir.File("one.vob")}, 2, "--project"},
        {{"export", "objects", "--project", f.project, "--screens", "lots"}, 2, "--screens"},
        {{"export", "level", "--project", f.project, "--screens", "2"}, 2, "только для objects"},
        {{"export", "objects", f.dir.File("game.vantorel"), "--project", f.project, "-o", "-"}, 3, "VOBJ"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.says << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // A path's end on another screen cannot be given within the screen.
    f.list.objects[0].values[1].number = 600;
    // The enemy stands on screen 1, pixels 256 to 511, while x 600 lies on screen 2. The
    // coordinates are written relative to the object's own screen, so the export has to refuse.
    f.Save();
    const CliResult far = RunCli({"export", "objects", "--project", f.project, "-o", "-"});
    EXPECT_EQ(far.exitCode, 3);
    EXPECT_NE(far.err.find("точка «end» (600, 64) не на его экране 1"), std::string::npos) << far.err;
}

TEST(CliObjects, StatsCountAndStrictNamesTheScreenOverItsLimit) {
    Files f;
    // No screen holds more than one object, so --strict passes. The four screens in the report
    // include screen 2, which is empty.
    const CliResult fine = RunCli({"stats", "--project", f.project, "--objects", f.dir.File("one.vob"), "--strict"});
    EXPECT_EQ(fine.exitCode, 0) << fine.err << fine.out;
    EXPECT_NE(fine.out.find("Объекты: 3 на 4 экранах"), std::string::npos) << fine.out;
    EXPECT_NE(fine.out.find("export objects — 34 байта"), std::string::npos) << fine.out;

    // With the one already there, screen 3 now has three enemies. That breaks the kind's limit of
    // 2 but not the general limit of 4, so the message must name the kind.
    f.list.objects.push_back(objects::Make(f.parsed.objectKinds, 0, 3 * 256 + 100, 0));
    f.list.objects.push_back(objects::Make(f.parsed.objectKinds, 0, 3 * 256 + 120, 0));
    f.Save();
    const CliResult over = RunCli({"stats", "--project", f.project, "--objects", f.dir.File("one.vob"), "--strict"});
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_NE(over.out.find("На экране 3 объектов вида «enemy» 3, а можно не больше 2"), std::string::npos)
        << over.out;
    const CliResult json = RunCli({"stats", "--project", f.project, "--objects", f.dir.File("one.vob"), "--json"});
    // The limit is still exceeded; without --strict the command only reports and returns 0.
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_NE(json.out.find("\"fullest_screen\": 3, \"fullest_count\": 3"), std::string::npos) << json.out;
}

// Parsing, formatting and parsing again must lose nothing, which guards every new project key
// against being read but not written.
TEST(ProjectObjects, KindsAndTheirSectionsReadBackFromTheirText) {
    Files f;
    const std::string text = project::Format(f.parsed);
    project::Project again;
    ASSERT_TRUE(project::Parse(text, again).ok()) << text;
    EXPECT_EQ(again.objectKinds, f.parsed.objectKinds);
    EXPECT_EQ(again.files[project::kObjectsFile].path, "one.vob");
    EXPECT_TRUE(again.objectsExport.present);
    const char* files = "[files]\nsprites = a\nset = b\nlevel = c\n";
    for (const auto& [bad, says] : {std::pair{"[kind e]\nspeed = number 7\n", "строка 6: свойство «speed»"},
                                    std::pair{"[kind e]\nx = flag\n[kind e]\n", "строка 7: вид объектов «e» уже был"},
                                    std::pair{"[kind e]\nlimit = 300\n", "строка 6: limit"},
                                    std::pair{"[objects]\nunit = inch\n", "строка 6: unit"},
                                    std::pair{"[kind e]\nd = choice\n", "choice"}}) {
        project::Project p;
        const Status st = project::Parse(std::string(files) + bad, p);
        EXPECT_FALSE(st.ok()) << bad;
        EXPECT_NE(st.message().find(says), std::string::npos) << st.message();
    }
}

}  // namespace

namespace {

// The budget counts each export as the export command writes it.
TEST(CliBudget, ExportsAgainstTheProjectsMemory) {
    TempDir dir;
    const std::string road = TestData("road/road");
    const std::string files = "[files]\nsprites = " + road + ".spr\nset = " + road + ".set\nlevel = " + road +
                              ".lvl\n[export level]\noutput = l.bin\nsyntax = bin\ncompress = zx0\n"
                              "[export sprites]\noutput = s.bin\nsyntax = bin\n";
    const std::string game = dir.File("game.vantorel");
    // The comma expression writes the project file before its path is passed on. A budget of a
    // single byte does not stop export all.
    ASSERT_EQ(RunCli({"export", "all", "--project", (WriteAll(game, files + "[budget]\nmemory = 1\n"), game)}).exitCode,
              0);
    // The sizes of the files really written are the reference, one compressed and one plain, so
    // the budget cannot drift from the export.
    const std::size_t used = ReadAll(dir.File("l.bin")).size() + ReadAll(dir.File("s.bin")).size();
    // The exact boundary: a memory equal to what is used passes with 0 left, and one byte less
    // fails with -1 left, here even without --strict.
    for (const auto& [memory, code] : {std::pair{used, 0}, std::pair{used - 1, 1}}) {
        WriteAll(game, files + "[budget]\nmemory = " + std::to_string(memory) + "\n");
        const CliResult r = RunCli({"stats", "--project", game, "--budget", "--json"});
        EXPECT_EQ(r.exitCode, code) << r.err << r.out;
        // The difference is taken in signed numbers, because in size_t the case of one byte too
        // few would wrap round instead of giving -1.
        EXPECT_NE(r.out.find("\"used\": " + std::to_string(used) + ", \"left\": " +
                             std::to_string((long long)memory - (long long)used)),
                  std::string::npos)
            << r.out;
    }
    // The 48k target offers 42240 bytes, and 40000 for the code leaves the 2240 expected in the
    // message.
    WriteAll(game, files + "[budget]\ntarget = 48k\ncode = 40000\n");
    const CliResult machine = RunCli({"stats", "--project", game, "--budget"});
    EXPECT_EQ(machine.exitCode, 0) << machine.err;
    EXPECT_NE(machine.out.find("из 2240 байт"), std::string::npos) << machine.out;
    // Without a project there is no budget to compare with, so this is a usage error.
    EXPECT_EQ(RunCli({"stats", "--sprites", road + ".spr", "--budget"}).exitCode, 2);

    project::Project p;
    ASSERT_TRUE(project::Parse(files + "[budget]\ntarget = 128k\ncode = 1000\n", p).ok());
    // The 128k target adds five banks of 16384 bytes to the 42240 of the 48k one: 42240 + 81920 -
    // 1000 = 123160.
    EXPECT_EQ(p.budgetBytes, 42240u + 5 * 16384 - 1000);
    project::Project again;
    ASSERT_TRUE(project::Parse(project::Format(p), again).ok());
    EXPECT_EQ(again.budgetBytes, p.budgetBytes);
    // An unknown target, a memory size given together with a target, and a code size with nothing
    // to subtract it from.
    for (const char* bad : {"[budget]\ntarget = 64k\n", "[budget]\nmemory = 9\ntarget = 48k\n", "[budget]\ncode = 9\n"})
        EXPECT_FALSE(project::Parse(files + bad, p).ok()) << bad;
}

}  // namespace

#include "model/TileMap.h"

namespace {

// Each tile's behaviour byte in the tileset's order, from the project's
// names; tile 0 (the empty cell) and tiles not named have 0.
TEST(CliBehaviours, ATableInTheTilesetsOrder) {
    TempDir dir;
    Level level;
    filetest::FillSampleDocument(level);
    SaveDocument(level, dir.path());
    const tiles::TileMap map = tiles::Build(level);
    // With more than three tiles, the loop below meets all its cases at least once: tile 1 is
    // deadly, tile 2 has no name and tile 3 is solid.
    ASSERT_GT(map.tiles.size(), 3u);
    std::string text = "[files]\nsprites = doc.spr\nset = doc.set\nlevel = doc.lvl\n"
                       "[behaviours]\nsolid = 1\ndeadly = 130\n[tile behaviours]\n";
    // Tile 0 has its byte as well, so the position in the table is the tile's index. It is put in
    // here because the loop starts at 1.
    std::string expected(1, '\0');
    for (std::size_t t = 1; t < map.tiles.size(); ++t) {
        const char* value = t % 3 == 0 ? "solid" : t % 3 == 1 ? "deadly" : nullptr;
        // The project names a tile by its sprite and attribute, not by its index, so the export
        // has to find each tile's place in the tileset. Tiles without a value get no line and must
        // come out as 0.
        if (value)
            text += std::to_string(map.tiles[t].sprite) + " " + std::to_string(map.tiles[t].attribute) + " = " +
                    value + "\n";
        expected.push_back(char(t % 3 == 0 ? 1 : t % 3 == 1 ? 130 : 0));
    }
    const std::string game = dir.File("game.vantorel");
    WriteAll(game, text);
    const CliResult plain = RunCli({"export", "tiles", "--project", game, "--syntax", "bin"});
    const CliResult with = RunCli({"export", "tiles", "--project", game, "--syntax", "bin", "--behaviours"});
    ASSERT_EQ(with.exitCode, 0) << with.err;
    // The table follows the ordinary export and leaves the bytes before it unchanged, so code that
    // reads the tiles without behaviours still finds them in the same place.
    EXPECT_EQ(with.out, plain.out + expected);
    const CliResult named = RunCli({"export", "tiles", "--project", game, "--syntax", "pasmo", "--label", "T",
                                    "--behaviours"});
    EXPECT_NE(named.out.find("T_behaviours"), std::string::npos) << named.out.substr(0, 400);
    // Behaviours are kept in the project, so with the files given one by one the option has
    // nothing to read.
    EXPECT_EQ(RunCli({"export", "tiles", dir.File("doc.lvl"), "--sprites", dir.File("doc.spr"), "--set",
                      dir.File("doc.set"), "--behaviours"})
                  .exitCode,
              2);
    project::Project p;
    // In turn: a value that does not fit a byte, a name that was not defined, a tile given by one
    // number instead of two, and the same tile given twice.
    for (const char* bad : {"[behaviours]\nsolid = 300\n", "[tile behaviours]\n1 2 = slippery\n",
                            "[tile behaviours]\n1 = 3\n", "[tile behaviours]\n1 2 = 3\n1 2 = 4\n"})
        EXPECT_FALSE(project::Parse(std::string("[files]\nsprites = a\nset = b\nlevel = c\n") + bad, p).ok()) << bad;
    // The text accepted by the command must also survive being formatted and parsed again, with
    // the names and the tiles' values both kept.
    ASSERT_TRUE(project::Parse(text, p).ok());
    project::Project again;
    ASSERT_TRUE(project::Parse(project::Format(p), again).ok());
    EXPECT_EQ(again.tileBehaviours, p.tileBehaviours);
    EXPECT_EQ(again.behaviourNames, p.behaviourNames);
}

}  // namespace
