// The level's objects as a Tiled object layer and the tile behaviours as
// tile properties: out with export tmx, back with import --replace, maps as
// Tiled 1.9 and 1.10 write them, and maps that are refused.

#include <gtest/gtest.h>

#include "CliRun.h"
#include "model/LevelObjects.h"
#include "model/Project.h"
#include "model/TileMapObjects.h"

using namespace clitest;

namespace {

// The tests run the command line in a temporary folder: they export a small game to a Tiled map,
// import that map or a ready-made one with --replace, and compare the files and messages that
// result. `Game` builds the folder in its constructor, so a test starts from its own fresh
// project, level and objects file. The project text below is both written to disk and parsed in
// memory, so the kinds used to read an objects file back match those the command sees. An export
// has to come before an import of map.tmx or map.tmj, and the bytes to compare are read before the
// import overwrites them.
constexpr const char* kProject =
    "# the game\n"
    "[files]\n"
    "sprites = doc.spr\n"
    "set = doc.set\n"
    "level = doc.lvl\n"
    "[objects]\n"
    "file = doc.vob\n"
    "[kind enemy]\n"
    "speed = number 1 7\n"
    "end = point\n"
    "dir = choice left right\n"
    "boss = flag\n"
    "[kind key]\n"
    "door = text 3\n"
    "[behaviours]\n"
    "solid = 1\n"
    "deadly = 2\n"
    "[tile behaviours]\n"
    "# walls\n"
    "1 71 = solid\n"
    "7 56 = 5\n";

struct Game {
    Game() {
        auto& sprites = level.ribbonSet.spriteSet.sprites;
        sprites[1].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
        sprites[7].rows = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
        // The first ribbon uses exactly the two pairs listed under [tile behaviours], 1 71 and 7
        // 56. The second pairs sprite 7 with 0x0A, which has no entry there, so the level also
        // holds a tile without a behaviour.
        std::vector<Ribbon> ribbons(2);
        ribbons[0].AppendSprite(1, 71);
        ribbons[0].AppendSprite(7, 56);
        ribbons[1].AppendSprite(7, 0x0A);
        level.ribbonSet.ReplaceRibbons(std::move(ribbons));
        // Row lengths cycle through 1, 2 and 3 while the value alternates between 0 and 1: row 5
        // gets three entries of 1, row 6 one entry of 0.
        for (int r = 0; r < 24; ++r) level.rows[std::size_t(r)].assign(std::size_t(r % 3 + 1), std::uint8_t(r % 2));
        SaveDocument(level, dir.path());
        project = dir.File("game.vantorel");
        WriteAll(project, kProject);
        // A constructor cannot use ASSERT_*, which returns a value-less result from the function,
        // so failures during setup are recorded with EXPECT and the setup goes on.
        EXPECT_TRUE(project::Parse(kProject, parsed).ok());
        const ObjectKinds& kinds = parsed.objectKinds;
        // Kinds are numbered in the order of their sections, so 0 is enemy and 1 is key. The
        // values follow the field lines of the kind: speed, end, dir, boss.
        LevelObject bat = objects::Make(kinds, 0, 300, 64);
        bat.values[0].number = 3;
        // A point keeps its x in `number` and its y beside it.
        bat.values[1] = {340, 40, ""};
        // A choice is held as an index into its words, so 1 is "right"; the export check looks for
        // that word.
        bat.values[2].number = 1;
        bat.values[3].number = 1;
        LevelObject key = objects::Make(kinds, 1, 8, 16);
        // Three bytes, exactly the limit that `door = text 3` sets.
        key.values[0].text = "red";
        list.objects = {bat, key};
        EXPECT_TRUE(objects::SaveToFile(dir.File("doc.vob"), kinds, list).ok());
    }
    // The extension of `map` selects the format: map.tmx comes with map.tsx, map.tmj with map.tsj.
    CliResult Export(const std::string& map = "map.tmx") {
        return RunCli({"export", "tmx", "--project", project, "-o", dir.File(map)});
    }
    CliResult Import(std::vector<std::string> more = {}, const std::string& map = "map.tmx") {
        std::vector<std::string> line{"import", dir.File(map), "--project", project, "--replace"};
        line.insert(line.end(), more.begin(), more.end());
        return RunCli(line);
    }
    // Decodes with the kinds parsed at setup, not with the project file as it stands now. A failed
    // load is recorded but does not stop the test, so callers check the size before indexing.
    LevelObjects Read(const std::string& file) {
        LevelObjects back;
        EXPECT_TRUE(objects::LoadFromFile(file, parsed.objectKinds, back).ok());
        return back;
    }
    TempDir dir;
    Level level;
    std::string project;
    project::Project parsed;
    LevelObjects list;
};

// Out and back unchanged: the objects file and the project come back byte
// for byte, the layer holding what Tiled shows.
TEST(CliTmxObjects, TheObjectsAndBehavioursMakeTheRoundTrip) {
    Game g;
    CliResult r = g.Export();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string tmx = ReadAll(g.dir.File("map.tmx"));
    // The next free id is 3 because the two objects take 1 and 2.
    for (const char* says : {"<objectgroup id=\"2\" name=\"objects\">", "type=\"enemy\" x=\"300\" y=\"64\"",
                             "name=\"boss\" type=\"bool\" value=\"true\"", "name=\"dir\" value=\"right\"",
                             "name=\"end.x\" type=\"int\" value=\"340\"", "name=\"door\" value=\"red\"",
                             "nextobjectid=\"3\""})
        EXPECT_NE(tmx.find(says), std::string::npos) << says << "\n" << tmx;
    const std::string tsx = ReadAll(g.dir.File("map.tsx"));
    // Behaviours leave as numbers even when the project names them: solid is written as 1. The 5
    // has no name under [behaviours].
    EXPECT_NE(tsx.find("name=\"behaviour\" type=\"int\" value=\"1\""), std::string::npos) << tsx;
    EXPECT_NE(tsx.find("name=\"behaviour\" type=\"int\" value=\"5\""), std::string::npos) << tsx;

    const std::string objectsBefore = ReadAll(g.dir.File("doc.vob"));
    WriteAll(g.dir.File("doc.vob"), "");  // the import writes it anew
    r = g.Import();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(g.dir.File("doc.vob")), objectsBefore);
    // Equality includes the "# walls" line in its old place, so unchanged behaviours must leave
    // the section untouched.
    EXPECT_EQ(ReadAll(g.project), kProject);
    EXPECT_NE(r.out.find("Объектов уровня: 2"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("слои объектов"), std::string::npos) << r.out;

    // A behaviour changed in Tiled, by name: only the section's lines change.
    std::string edited = tsx;
    const std::string five = "name=\"behaviour\" type=\"int\" value=\"5\"";
    // The type attribute goes too, which makes the property a plain string, and the import has to
    // look the word up under [behaviours]. The map.tmx of the first export is used again; just its
    // tileset differs.
    edited.replace(edited.find(five), five.size(), "name=\"behaviour\" value=\"deadly\"");
    WriteAll(g.dir.File("map.tsx"), edited);
    r = g.Import();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string project = ReadAll(g.project);
    // The changed section lists its entries first and keeps the comment after them. The new value
    // is written by name, as it came.
    EXPECT_NE(project.find("[tile behaviours]\n1 71 = solid\n7 56 = deadly\n# walls\n"), std::string::npos) << project;
    EXPECT_EQ(project.substr(0, project.find("[tile behaviours]")),
              std::string(kProject).substr(0, std::string(kProject).find("[tile behaviours]")));
}

// The same round trip through Tiled's JSON: map.tmj beside map.tsj, the
// properties typed as JSON values, and nothing changes on the way back.
TEST(CliTmxObjects, TheJsonMapMakesTheSameRoundTrip) {
    Game g;
    CliResult r = g.Export("map.tmj");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string json = ReadAll(g.dir.File("map.tmj"));
    // The unquoted true shows that the flag is a JSON boolean and not a string.
    for (const char* says : {"\"type\": \"objectgroup\"", "\"source\": \"map.tsj\"", "\"name\": \"boss\"",
                             "\"value\": true", "\"type\": \"enemy\""})
        EXPECT_NE(json.find(says), std::string::npos) << says;
    EXPECT_NE(ReadAll(g.dir.File("map.tsj")).find("\"name\": \"behaviour\""), std::string::npos);
    const std::string objectsBefore = ReadAll(g.dir.File("doc.vob")), levelBefore = ReadAll(g.dir.File("doc.lvl"));
    // With the file emptied, the comparison below can pass only if the import wrote the objects
    // again.
    WriteAll(g.dir.File("doc.vob"), "");
    r = g.Import({}, "map.tmj");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(g.dir.File("doc.vob")), objectsBefore);
    EXPECT_EQ(ReadAll(g.dir.File("doc.lvl")), levelBefore);
    EXPECT_EQ(ReadAll(g.project), kProject);
}

// Maps as Tiled writes them: the kind as `type` (1.10) or `class` (1.9), a
// layer's offset, a tile object standing on its bottom left, a path as a
// polyline; what is left out is named.
TEST(CliTmxObjects, TiledsObjectLayersComeInWithWhatIsLeftOutNamed) {
    Game g;
    // Both maps, the tileset and its image go into the temporary folder, so the test data itself
    // stays unchanged.
    for (const char* file : {"objects.tmx", "objects-class.tmx", "tiles.tsx", "tiles.png"})
        WriteAll(g.dir.File(file), ReadAll(TestData(std::string("tmx/") + file)));
    CliResult r = RunCli({"import", g.dir.File("objects.tmx"), "--project", g.project, "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const LevelObjects got = g.Read(g.dir.File("doc.vob"));
    // Stops the test here on a wrong count, since the lines below index three objects.
    ASSERT_EQ(got.objects.size(), 3u);
    const LevelObject& bat = got.objects[0];
    EXPECT_EQ(bat.kind, 0);
    EXPECT_EQ(bat.x, 24);  // 16 and the layer's offset of 8
    EXPECT_EQ(bat.y, 40);
    EXPECT_EQ(bat.values[0].number, 3);
    EXPECT_EQ(bat.values[1].number, 24);  // no path: the end is the object itself
    EXPECT_EQ(bat.values[2].number, 1);   // right
    EXPECT_EQ(bat.values[3].number, 1);
    const LevelObject& walker = got.objects[1];
    // The default is the low end of `number 1 7`.
    EXPECT_EQ(walker.values[0].number, 1);  // the range's default
    EXPECT_EQ(walker.values[1].number, 8 + 24);  // the polyline's end
    EXPECT_EQ(walker.values[1].y, 100 - 16);
    const LevelObject& key = got.objects[2];
    EXPECT_EQ(key.kind, 1);
    EXPECT_EQ(key.x, 32);
    EXPECT_EQ(key.y, 8);
    EXPECT_EQ(key.values[0].text, "red");
    // The import succeeds, so these are notices in its normal output, with counts in them. The 192
    // lines are the level's 24 rows of 8 pixels.
    for (const char* says : {"видов, которых нет в проекте: «ghost» (2)", "без вида (type или class в Tiled): 1",
                             "нет у вида: «enemy.hp» (1)", "за краем уровня (192 линии): 1", "(template), они не читаются: 1"})
        EXPECT_NE(r.out.find(says), std::string::npos) << says << "\n" << r.out;

    r = RunCli({"import", g.dir.File("objects-class.tmx"), "--project", g.project, "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const LevelObjects one = g.Read(g.dir.File("doc.vob"));
    // One object, not four: --replace discards the three from the previous import. `bat` refers to
    // the list already in memory, so rewriting doc.vob does not affect it.
    ASSERT_EQ(one.objects.size(), 1u);
    EXPECT_EQ(one.objects[0], bat);
}

// A value the kind cannot hold refuses the map, naming the object, and no
// file changes; so do more objects, properties or points than are read.
TEST(CliTmxObjects, ValuesTheKindCannotHoldAndHostileCountsAreRefused) {
    Game g;
    ASSERT_EQ(g.Export().exitCode, 0);
    const std::string tmx = ReadAll(g.dir.File("map.tmx"));
    const std::string objectsBefore = ReadAll(g.dir.File("doc.vob")), levelBefore = ReadAll(g.dir.File("doc.lvl"));
    const std::size_t layerEnd = tmx.find("</objectgroup>");
    std::string many = "<object id=\"9\" type=\"key\" x=\"1\" y=\"1\"><properties>";
    // 257 properties, one more than the limit of 256.
    for (int i = 0; i < 257; ++i) many += "<property name=\"p" + std::to_string(i) + "\" value=\"\"/>";
    many += "</properties></object>";
    std::string points = "<object id=\"9\" type=\"enemy\" x=\"1\" y=\"1\"><polyline points=\"";
    // 4097 points, one more than the limit of 4096.
    for (int i = 0; i < 4097; ++i) points += "1,1 ";
    points += "\"/></object>";
    std::string crowd;
    // These objects have no kind, yet they must count towards the limit of 65536; with the two
    // exported ones the map holds 65539.
    for (int i = 0; i < 65537; ++i) crowd += "<object x=\"1\" y=\"1\"/>";
    struct Case {
        std::string from, to, says;
    };
    // The first six cases change one value of the exported map: 9 is above the range 1 to 7,
    // "green" has five bytes where three fit. The 70000 case checks that the message names the
    // kind. The last three put their extra text just before the layer's closing tag.
    const Case cases[] = {
        {"name=\"speed\" type=\"int\" value=\"3\"", "name=\"speed\" type=\"int\" value=\"9\"", "целое число от 1 до 7"},
        {"name=\"speed\" type=\"int\" value=\"3\"", "name=\"speed\" type=\"int\" value=\"fast\"", "«fast»"},
        {"name=\"dir\" value=\"right\"", "name=\"dir\" value=\"up\"", "одно из: left, right"},
        {"name=\"boss\" type=\"bool\" value=\"true\"", "name=\"boss\" type=\"bool\" value=\"yes\"", "true или false"},
        {"name=\"door\" value=\"red\"", "name=\"door\" value=\"green\"", "не больше 3 байт"},
        {"name=\"end.x\" type=\"int\" value=\"340\"", "name=\"end.x\" type=\"int\" value=\"70000\"", "«enemy»"},
        {"</objectgroup>", many + "</objectgroup>", "больше 256 свойств"},
        {"</objectgroup>", points + "</objectgroup>", "больше 4096 точек"},
        {"</objectgroup>", crowd + "</objectgroup>", "объектов в карте больше 65536"},
    };
    ASSERT_NE(layerEnd, std::string::npos);
    for (const Case& c : cases) {
        // Starting again from the good map keeps the cases independent, with one bad value or
        // excess in each.
        std::string bad = tmx;
        const std::size_t at = bad.find(c.from);
        // The text must be present before `replace`, which throws when given npos as a position.
        ASSERT_NE(at, std::string::npos) << c.from;
        bad.replace(at, c.from.size(), c.to);
        WriteAll(g.dir.File("map.tmx"), bad);
        const CliResult r = g.Import();
        EXPECT_EQ(r.exitCode, 3) << c.says;
        // The error text is cut to 400 characters to keep a failure report short.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.says << "\n" << r.err.substr(0, 400);
        // A refusal has to leave both files as they were. That also lets the next case run without
        // building the game again.
        EXPECT_EQ(ReadAll(g.dir.File("doc.vob")), objectsBefore);
        EXPECT_EQ(ReadAll(g.dir.File("doc.lvl")), levelBefore);
    }
}

}  // namespace
