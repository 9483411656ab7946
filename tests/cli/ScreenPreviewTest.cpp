// vantorel-cli scr, render screen and preview: the same screen, snapshot and
// tape the library makes for the document.

#include <filesystem>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "model/LevelScreen.h"
#include "platform/Picture.h"
#include "spectrum/SpectrumFiles.h"
#include "spectrum/Viewer.h"

using namespace clitest;

namespace {

// The random levels name ribbons their sets lack, which takes --force.
std::vector<std::string> DocArgs(const std::string& dir) {
    // Each call names all three files of the document, so a test adds only its subcommand and
    // output. The names match the ones LoadBack reads.
    return {"--sprites", dir + "/doc.spr", "--set", dir + "/doc.set", "--level", dir + "/doc.lvl", "--force"};
}

// The first list is taken by value and grown, so the subcommand words stay in front and the
// document's options follow them.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The document as the tool reads it back from its three files.
void LoadBack(Level& level, const std::string& dir) {
    // The order is fixed by what each step fills: patterns, then ribbons, then rows naming those
    // ribbons. kAccept does here what --force does on the command line. ASSERT needs a function
    // returning void, hence the Level passed by reference.
    ASSERT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(dir + "/doc.spr"));
    ASSERT_TRUE(level.LoadSetFromFile(dir + "/doc.set"));
    ASSERT_TRUE(level.LoadFromFile(dir + "/doc.lvl", OddFile::kAccept));
}

}  // namespace

TEST(CliScreen, ScrAndRenderScreenAreTheModelsScreen) {
    TempDir dir;
    Level saved;
    RandomDocument(saved, 7);
    SaveDocument(saved, dir.path());
    Level level;
    LoadBack(level, dir.path());
    // Cell 0 alone would also pass if --cell were ignored; cell 9 shows that the number reaches
    // both commands.
    for (int cell : {0, 9}) {
        SCOPED_TRACE(cell);
        const std::string scr = dir.path() + "/out.scr", png = dir.path() + "/out.png";
        auto r = RunCli(Concat({"scr", "--cell", std::to_string(cell), "-o", scr}, DocArgs(dir.path())));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const screen::Bytes want = LevelScreen(level, std::size_t(cell));
        // The bytes may hold zeros, so the string is built from pointer and length, not as a C
        // string.
        EXPECT_EQ(ReadAll(scr), std::string(reinterpret_cast<const char*>(want.data()), want.size()));

        r = RunCli(Concat({"render", "screen", "--cell", std::to_string(cell), "--scale", "2", "-o", png},
                          DocArgs(dir.path())));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        TBitmap wantPicture, got;
        RenderScreen(want, wantPicture);
        ASSERT_TRUE(LoadPicture(png, got));
        // A screen is 256 x 192 pixels, and --scale 2 doubles both sides.
        ASSERT_EQ(got.Width(), 512);
        ASSERT_EQ(got.Height(), 384);
        // Each source pixel must fill a 2 x 2 square: 511,383 of the file is compared with 255,191
        // of the model. Alpha is forced on the loaded side only, so the model's picture has to be
        // opaque already.
        for (int y = 0; y < got.Height(); ++y)
            for (int x = 0; x < got.Width(); ++x)
                ASSERT_EQ(got.ScanLine(y)[x] | 0xFF000000u, wantPicture.ScanLine(y / 2)[x / 2]) << x << "," << y;
    }
    // With no document named at all, the command stops as a usage error (2), names the option it
    // lacks and leaves no output.
    auto r = RunCli({"scr", "-o", dir.path() + "/x.scr"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--level"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/x.scr"));
}

TEST(CliPreview, SnapshotAndTapeAreTheLibrarysAndABigDocumentIsRefused) {
    TempDir dir;
    Level saved;
    RandomDocument(saved, 3);
    SaveDocument(saved, dir.path());
    Level level;
    LoadBack(level, dir.path());
    spectrum::ViewerImage image;
    ASSERT_TRUE(spectrum::BuildViewer(level, 5, image));
    struct Case {
        const char* name;
        spectrum::FileKind kind;
    } cases[] = {{"out.sna", spectrum::FileKind::kSna}, {"out.z80", spectrum::FileKind::kZ80},
                 {"out.tap", spectrum::FileKind::kTap}};
    // The commands differ only in the name after -o, so its extension is what picks the format.
    for (const Case& c : cases) {
        const std::string out = dir.path() + "/" + c.name;
        auto r = RunCli(Concat({"preview", "--cell", "5", "-o", out}, DocArgs(dir.path())));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string want;
        ASSERT_TRUE(c.kind == spectrum::FileKind::kTap ? spectrum::TapeBytes(image, want)
                                                       : spectrum::SnapshotBytes(image, c.kind, want));
        EXPECT_EQ(ReadAll(out), want) << c.name;
    }

    // A screen file is no form of preview, so a good document still ends in a usage error.
    auto r = RunCli(Concat({"preview", "-o", dir.path() + "/out.scr"}, DocArgs(dir.path())));
    EXPECT_EQ(r.exitCode, 2) << r.err;

    // One row showing one ribbon of 30,000 cells. It is saved over the earlier three files, so
    // DocArgs still fits; code 5 means the command was understood but the document does not fit.
    Level big;
    Ribbon ribbon;
    ribbon.sprites.assign(30000, RibSprite{1, 0x38});
    big.ribbonSet.ReplaceRibbons({ribbon});
    big.rows[0] = {0};
    SaveDocument(big, dir.path());
    r = RunCli(Concat({"preview", "-o", dir.path() + "/big.tap"}, DocArgs(dir.path())));
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_NE(r.err.find("лишних байтов: "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/big.tap"));
}
