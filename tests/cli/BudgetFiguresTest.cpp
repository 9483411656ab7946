// The editor's budget figures against vantorel-cli stats --budget: after
// random edits of the sprites, the level and the objects, the same rows and
// the same total; and only what an edit changed is compressed again.

#include <gtest/gtest.h>

#include <random>

#include "CliRun.h"
#include "files/FileTestSupport.h"
#include "model/BudgetFigures.h"
#include "model/CellPaint.h"
#include "model/Level.h"

using namespace clitest;

namespace {

// The test both parses this text in-process and writes it to game.vantorel for the tool, so both
// sides work from one project. The names under [files] have to match what SaveDocument writes into
// the same folder. Sprites are the one export without compress, which the compression counts at
// the end rely on.
constexpr const char* kProject =
    "[files]\nsprites = doc.spr\nset = doc.set\nlevel = doc.lvl\n"
    "[export sprites]\noutput = s.bin\nsyntax = bin\n"
    "[export ribbons]\noutput = r.asm\nsyntax = pasmo\ncompress = zx0\n"
    "[export level]\noutput = l.bin\nsyntax = bin\ncompress = zx0\n"
    "[objects]\nfile = doc.vob\n"
    "[kind enemy]\nspeed = number 1 7\nend = point\n"
    "[kind key]\ndoor = text 4\n"
    "[export objects]\noutput = o.bin\nsyntax = bin\ncompress = zx0\n"
    "[budget]\ntarget = 48k\ncode = 30000\n";

// The figures as the tool's JSON gives them.
budget::Figures FromTool(const std::string& json) {
    budget::Figures f;
    // stoll stops at the first character after the digits, so the rest of the JSON does no harm. A
    // missing key gives the largest size_t instead of an exception, and so shows up as a wrong
    // figure in the comparison.
    auto number = [&](std::size_t from, const char* key) {
        const std::size_t at = json.find(key, from);
        return at == std::string::npos ? std::size_t(-1) : std::size_t(std::stoll(json.substr(at + std::strlen(key))));
    };
    f.memory = number(0, "\"memory\": ");
    f.used = number(0, "\"used\": ");
    for (const char* name : {"sprites", "ribbons", "level", "objects"}) {
        // The pattern takes in the opening of the row's object, so the bare name elsewhere in the
        // JSON does not match. A row the tool left out is skipped, leaving fewer rows than the
        // editor has.
        const std::size_t at = json.find("\"" + std::string(name) + "\": {\"plain\"");
        if (at == std::string::npos) continue;
        f.rows.push_back({name, number(at, "\"plain\": "), number(at, "\"in_game\": ")});
    }
    return f;
}

TEST(BudgetFigures, TheEditorsFiguresAreTheToolsAfterRandomEdits) {
    TempDir dir;
    const std::string game = dir.File("game.vantorel");
    WriteAll(game, kProject);
    project::Project p;
    ASSERT_TRUE(project::Parse(kProject, p).ok());
    Level level;
    filetest::FillSampleDocument(level);
    LevelObjects list;
    std::mt19937 rng(44);
    // One measurer serves every round and the checks after them, since the counts below depend on
    // what it kept from earlier calls.
    budget::Measurer measurer;

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A few cells painted, a sprite's pixels, an object or two more.
        for (int n = 0; n < 3; ++n) {
            const int row = int(rng() % Level::kRows);
            const std::size_t column = rng() % 70;
            ASSERT_TRUE(cell_paint::Paint(
                level, {{row, column, column,
                         {cell_paint::Cell{std::uint8_t(1 + rng() % 6), std::uint8_t(rng() & 0x7F)}}}}));
        }
        level.ribbonSet.spriteSet.sprites[1 + rng() % 8].rows[rng() % 8] ^= std::uint8_t(rng());
        for (int n = 0; n < 2; ++n) {
            const std::uint8_t kind = std::uint8_t(rng() % 2);
            const int x = int(rng() % 1024);
            LevelObject o = objects::Make(p.objectKinds, kind, x, int(rng() % 184));
            // The end point stays in the same 256-wide stretch as x: for x = 700, 700 / 256 * 256
            // is 512, so the end lies between 512 and 767.
            if (kind == 0) o.values[1] = {x / 256 * 256 + int(rng() % 256), int(rng() % 192), ""};
            else o.values[0].text = "door";
            list.objects.push_back(std::move(o));
        }
        // The tool reads files while the measurer reads memory, so everything edited must be on
        // disk before RunCli.
        SaveDocument(level, dir.path());
        ASSERT_TRUE(objects::SaveToFile(dir.File("doc.vob"), p.objectKinds, list).ok());

        const budget::Figures editor = measurer.Measure(budget::Exports(p, level, &list), p.budgetBytes);
        const CliResult r = RunCli({"stats", "--project", game, "--budget", "--json"});
        ASSERT_EQ(r.exitCode, editor.Over() ? 1 : 0) << r.err << r.out;
        EXPECT_EQ(FromTool(r.out), editor) << r.out;
        ASSERT_EQ(editor.rows.size(), 4u);
        EXPECT_LT(editor.rows[2].inGame, editor.rows[2].plain);
    }

    // An edit of the objects alone compresses the objects alone; undoing
    // it compresses nothing.
    const std::size_t before = measurer.Compressions();
    const LevelObjects kept = list;
    list.objects.pop_back();
    const budget::Figures smaller = measurer.Measure(budget::Exports(p, level, &list), p.budgetBytes);
    // Ribbons and level are unchanged and sprites are not compressed, which leaves one
    // compression, for the shortened list.
    EXPECT_EQ(measurer.Compressions(), before + 1);
    list = kept;
    const budget::Figures again = measurer.Measure(budget::Exports(p, level, &list), p.budgetBytes);
    // The count stays put although the shorter list was measured in between, so the earlier result
    // must have outlived it.
    EXPECT_EQ(measurer.Compressions(), before + 1);
    EXPECT_LT(smaller.used, again.used);

    // One byte over the budget.
    project::Project tight = p;
    // If 20000 bytes are used, the budget becomes 19999 and Left() is -1.
    tight.budgetBytes = again.used - 1;
    const budget::Figures over = measurer.Measure(budget::Exports(tight, level, &list), tight.budgetBytes);
    EXPECT_TRUE(over.Over());
    EXPECT_EQ(over.Left(), -1);
}

}  // namespace
