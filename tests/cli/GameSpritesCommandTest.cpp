// vantorel-cli export gamesprites and stats --gamesprites: the layouts' bytes
// as the model makes them, in every dress, and refusals with words.

#include <gtest/gtest.h>

#include <random>

#include "CliRun.h"
#include "codec/Zx0.h"
#include "model/GameSprite.h"
#include "model/GameSpriteExport.h"

using namespace clitest;

namespace {

// The fixture shared by the tests below: two random sprites held in memory as list and saved as
// chars.vgs, so a test can compare what the command makes of the file with what the model makes of
// list. The two differ in width, height and frame count, and the bat's 11 lines are not a multiple
// of 8.
struct Files {
    Files() {
        // A fixed seed gives the same sprites on every run, so a failing comparison can be
        // repeated.
        std::mt19937 rng(42);
        GameSprite hero = GameSprite::Blank("hero", 16, 16, 4);
        GameSprite bat = GameSprite::Blank("bat", 24, 11, 2);
        for (GameSprite* s : {&hero, &bat})
            for (GameSpriteFrame& f : s->frames) {
                for (auto& b : f.pixels) b = std::uint8_t(rng());
                // The AND of two random values sets about a quarter of the mask bits. Pixels and
                // mask are drawn independently, so ink and mask meet in varied combinations.
                for (auto& b : f.mask) b = std::uint8_t(rng() & ~rng());
            }
        // The order matters: --draw below names sprites by index, 0 for the hero and 1 for the
        // bat.
        list.sprites = {hero, bat};
        sprites = dir.File("chars.vgs");
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(gamesprites::SaveToFile(sprites, list).ok());
    }
    TempDir dir;
    GameSpriteList list;
    std::string sprites;
};

// The model's own encoder serves as the reference. The tests using it therefore prove that the
// command reads the file and turns its options into the right layout, not that the layout's bytes
// are right in themselves.
std::string Expected(const GameSpriteList& list, const gamesprites::ExportLayout& layout) {
    return gamesprites::CodeData(list, layout).bytes;
}

TEST(CliGameSprites, EveryLayoutGivesTheModelsBytes) {
    Files f;
    struct Case {
        std::vector<std::string> options;
        gamesprites::ExportLayout layout;
    };
    // Each layout here must say the same as the option strings beside it in cases. The first case
    // has no options at all, which pins the command's defaults to those of a default ExportLayout.
    gamesprites::ExportLayout table;
    table.mask = gamesprites::MaskPlace::kTable;
    ASSERT_TRUE(gamesprites::ParseOrder("mask,frame,column,row,line", table.order));
    gamesprites::ExportLayout shifted;
    shifted.shifts = 8;
    gamesprites::ExportLayout sp1;
    sp1.sp1 = true;
    const Case cases[] = {
        {{}, {}},
        {{"--order", "mask,frame,column,row,line", "--mask", "table"}, table},
        {{"--shifts", "8"}, shifted},
        {{"--layout", "sp1"}, sp1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"export", "gamesprites", f.sprites, "--syntax", "bin", "-o", f.dir.File("out.bin")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args);
        // Fatal on purpose: out.bin is reused by every case, so after a failed run the comparison
        // would read the bytes of the case before.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadAll(f.dir.File("out.bin")), Expected(f.list, c.layout)) << args.back();
    }
    // pasmo assembles the text form into the same bytes.
    const CliResult text = RunCli({"export", "gamesprites", f.sprites, "--syntax", "pasmo", "--label", "HERO", "--shifts",
                                   "4", "--numbers", "hex"});
    // No -o was given, so the text arrives on standard output and can go straight to the
    // assembler.
    ASSERT_EQ(text.exitCode, 0) << text.err;
    gamesprites::ExportLayout four;
    four.shifts = 4;
    EXPECT_EQ(filetest::Assemble(text.out), Expected(f.list, four));
    EXPECT_NE(text.out.find("HERO_0:"), std::string::npos);
}

// The compressed stream is unpacked again and compared with the plain layout, so the test does not
// depend on how the packer chose its matches. The second half covers --check, which tells a
// matching file from a stale one by its exit code.
TEST(CliGameSprites, CompressedAndChecked) {
    Files f;
    const std::string out = f.dir.File("sp1.zx0");
    ASSERT_EQ(RunCli({"export", "gamesprites", f.sprites, "--layout", "sp1", "--compress", "zx0", "--syntax", "bin",
                      "-o", out})
                  .exitCode,
              0);
    const std::string stream = ReadAll(out);
    std::vector<std::uint8_t> plain;
    ASSERT_TRUE(zx0::Decompress(std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()), plain)
                    .ok());
    gamesprites::ExportLayout sp1;
    sp1.sp1 = true;
    EXPECT_EQ(std::string(plain.begin(), plain.end()), Expected(f.list, sp1));

    const std::string asmOut = f.dir.File("hero.asm");
    ASSERT_EQ(RunCli({"export", "gamesprites", f.sprites, "--syntax", "sjasmplus", "-o", asmOut}).exitCode, 0);
    EXPECT_EQ(RunCli({"export", "gamesprites", f.sprites, "--syntax", "sjasmplus", "-o", asmOut, "--check"}).exitCode, 0);
    // The file was written without shifts, so asking for two makes its text out of date. That is
    // exit code 1, apart from the 2 of a usage error.
    const CliResult stale =
        RunCli({"export", "gamesprites", f.sprites, "--syntax", "sjasmplus", "--shifts", "2", "-o", asmOut, "--check"});
    EXPECT_EQ(stale.exitCode, 1);
}

TEST(CliGameSprites, RefusalsHaveWords) {
    Files f;
    // Six bytes only, a start with nothing behind it, so reading has to fail on length.
    WriteAll(f.dir.File("bad.vgs"), "VGSP\x01\x01");
    // In turn: an order that lacks column, an unknown mask place, a shift count that is not
    // accepted, shifts together with the SP1 layout, an unknown layout, and a game sprite option
    // given to another export.
    const std::vector<std::vector<std::string>> usage = {
        {"export", "gamesprites", f.sprites, "--order", "frame,mask,row,line"},
        {"export", "gamesprites", f.sprites, "--mask", "inside"},
        {"export", "gamesprites", f.sprites, "--shifts", "3"},
        {"export", "gamesprites", f.sprites, "--layout", "sp1", "--shifts", "2"},
        {"export", "gamesprites", f.sprites, "--layout", "sp2"},
        {"export", "sprites", f.sprites, "--shifts", "2"},
    };
    for (const auto& args : usage) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_FALSE(r.err.empty()) << args.back();
    }
    // A damaged file gives 3 where bad options give 2, so scripts can tell them apart.
    const CliResult damaged = RunCli({"export", "gamesprites", f.dir.File("bad.vgs")});
    EXPECT_EQ(damaged.exitCode, 3);
    EXPECT_NE(damaged.err.find("оборван"), std::string::npos) << damaged.err;
    const CliResult english = RunCli({"export", "gamesprites", f.dir.File("bad.vgs")}, false, "en");
    EXPECT_NE(english.err.find("cut short"), std::string::npos) << english.err;
}

TEST(CliGameSprites, StatsGiveEachLayoutsBytes) {
    Files f;
    const gamesprites::LayoutBytes b = gamesprites::Sizes(f.list);
    const CliResult json = RunCli({"stats", "--gamesprites", f.sprites, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The frames value is 4 of the hero plus 2 of the bat. Index 2 of preshifted is the size with
    // 8 shifts. Only the first element spells out std::pair, which fixes the type for the braces
    // after it.
    for (const auto& [name, value] :
         {std::pair{"\"plain_bytes\": ", b.plain}, {"\"masked_bytes\": ", b.masked},
          {"\"shifted8_bytes\": ", b.preshifted[2]}, {"\"sp1_bytes\": ", b.sp1}, {"\"frames\": ", std::size_t(6)}})
        EXPECT_NE(json.out.find(name + std::to_string(value)), std::string::npos) << name << json.out;
    const CliResult text = RunCli({"stats", "--gamesprites", f.sprites});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("в столбцах SP1 " + std::to_string(b.sp1)), std::string::npos) << text.out;
}

}  // namespace

namespace {

const std::string kSheet = std::string(VANTOREL_SOURCE_DIR) + "/examples/game/hero.png";

// The example's walking hero: a 64 × 16 sheet of four frames on a
// transparent background, yellow ink in a black outline.
TEST(CliCut, SheetIntoFramesWithTheirMasks) {
    TempDir dir;
    const std::string out = dir.File("chars.vgs");
    const CliResult alpha = RunCli({"cut", kSheet, "-o", out, "--name", "hero", "--ink", "6", "--bright"});
    ASSERT_EQ(alpha.exitCode, 0) << alpha.err;
    EXPECT_NE(alpha.out.find("«hero»: 4 кадра 16 × 16 из картинки 64 × 16"), std::string::npos) << alpha.out;
    // The same output again: the second cut adds its sprite to the file instead of replacing the
    // first, which is why two sprites are expected below.
    const CliResult outline = RunCli({"cut", kSheet, "-o", out, "--mask", "outline"});
    ASSERT_EQ(outline.exitCode, 0) << outline.err;
    GameSpriteList list;
    ASSERT_TRUE(gamesprites::LoadFromFile(out, list).ok());
    ASSERT_EQ(list.sprites.size(), 2u);
    const GameSprite& hero = list.sprites[0];
    // Bright is 0x40 and ink 6 adds 6, with paper 0: 0x46.
    EXPECT_EQ(hero.Attribute(), 0x46);
    // The second cut had no --name, so the command named the sprite itself.
    EXPECT_EQ(list.sprites[1].name, "sprite1");
    ASSERT_EQ(hero.frames.size(), 4u);
    // The head's ink, its black outline (hidden, no ink), the clear corner.
    EXPECT_TRUE(hero.Ink(0, 6, 2) && !hero.Clear(0, 6, 2));
    EXPECT_TRUE(!hero.Ink(0, 4, 2) && !hero.Clear(0, 4, 2));
    EXPECT_TRUE(!hero.Ink(0, 0, 0) && hero.Clear(0, 0, 0));
    // The sheet's outline is one pixel around the ink, as the outline mask
    // makes it: both ways give the same masks and pixels.
    EXPECT_EQ(list.sprites[1].frames, hero.frames);
    // Frames that differ from the first show that the cut moved along the sheet rather than taking
    // one place four times.
    for (std::size_t f = 1; f < 4; ++f) EXPECT_NE(hero.frames[f], hero.frames[0]);

    // From there to the game: pre-shifted and in SP1's columns.
    EXPECT_EQ(RunCli({"export", "gamesprites", out, "--shifts", "8", "--syntax", "pasmo", "-o", dir.File("h.asm")}).exitCode, 0);
    // Only the exit codes matter here; the bytes of the layouts are compared in
    // EveryLayoutGivesTheModelsBytes.
    EXPECT_EQ(RunCli({"export", "gamesprites", out, "--layout", "sp1", "--syntax", "z88dk", "-o", dir.File("h.s")}).exitCode, 0);
}

TEST(CliCut, RefusalsHaveWordsAndKeepTheFile) {
    TempDir dir;
    const std::string out = dir.File("chars.vgs");
    // A good file has to exist first, otherwise there would be nothing for a refused cut to spoil.
    ASSERT_EQ(RunCli({"cut", kSheet, "-o", out}).exitCode, 0);
    const std::string kept = ReadAll(out);
    // Code 2 is for options wrong in themselves, 5 for options the picture cannot satisfy and 3
    // for a file that cannot be read. The sheet has four frames, so a count of 5 is too many, and
    // an offset of 60 leaves 4 of its 64 pixels, less than one frame.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"cut", kSheet}, 2},
        {{"cut", kSheet, "-o", out, "--frame", "16"}, 2},
        {{"cut", kSheet, "-o", out, "--frame", "80x16"}, 2},
        {{"cut", kSheet, "-o", out, "--mask", "shadow"}, 2},
        {{"cut", kSheet, "-o", out, "--ink", "9"}, 2},
        {{"cut", kSheet, "-o", out, "--count", "5"}, 5},
        {{"cut", kSheet, "-o", out, "--offset", "60,0"}, 5},
        {{"cut", dir.File("missing.png"), "-o", out}, 3},
    };
    for (const auto& [args, code] : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, code) << args.back() << r.err;
        EXPECT_FALSE(r.err.empty()) << args.back();
        EXPECT_EQ(ReadAll(out), kept) << args.back();
    }
}

}  // namespace

#include "model/GameSpriteScreen.h"
#include "model/LevelScreen.h"

namespace {

// Over the level: scr draws a frame as the Spectrum does, over the screen
// the level's cells make, with or without the attribute clash.
TEST(CliScrGameSprite, DrawsAFrameOverTheLevel) {
    Files f;
    const std::string lvl = TestData("road/road.lvl"), set = TestData("road/road.set"), spr = TestData("road/road.spr");
    Level level;
    ASSERT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(spr).ok());
    ASSERT_TRUE(level.LoadSetFromFile(set).ok());
    ASSERT_TRUE(level.LoadFromFile(lvl).ok());
    // Both passes write s.scr, and expected is built anew in each because DrawOnScreen changes it
    // in place.
    for (bool keep : {false, true}) {
        std::vector<std::string> args{"scr",  "--sprites", spr, "--set", set, "--level", lvl, "--gamesprites",
                                      f.sprites, "--draw", "1,1,250,90", "-o", f.dir.File("s.scr")};
        if (keep) args.push_back("--keep-colours");
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        screen::Bytes expected = LevelScreen(level, 0);
        // Sprite 1, frame 1, matching --draw. At x 250 the 24-pixel bat runs past the 256-pixel
        // screen, so the edge is covered too. The last argument is the attribute clash, which
        // --keep-colours turns off.
        gamesprites::DrawOnScreen(expected, f.list.sprites[1], 1, 250, 90, !keep);
        EXPECT_EQ(ReadAll(f.dir.File("s.scr")), std::string(expected.begin(), expected.end())) << keep;
    }
    // The list has sprites 0 and 1, and the hero has frames 0 to 3, so the first two are each one
    // past the end. The others lack a number or hold a letter.
    for (const char* bad : {"2,0,0,0", "0,4,0,0", "0,0,0", "a,0,0,0"}) {
        const CliResult r = RunCli({"scr", "--level", lvl, "--gamesprites", f.sprites, "--draw", bad, "-o", f.dir.File("x.scr")});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_FALSE(r.err.empty());
    }
}

}  // namespace
