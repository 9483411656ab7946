// The model's and the platform's messages in the windows' English: one from
// each file that words them, made the way the editor meets it, shown as the
// windows show it (the tool's English test covers those the tool reaches).

#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "codec/Zx0.h"
#include "model/CellPaint.h"
#include "model/DocumentStats.h"
#include "model/Level.h"
#include "model/Project.h"
#include "model/ScreenImport.h"
#include "model/TileMap.h"
#include "platform/FileIO.h"
#include "ui/Language.h"

namespace {

// A QChar is one UTF-16 unit, and the block U+0400 to U+04FF lies below the surrogates, so looking
// at single units is enough.
bool HasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

// The message is made by a function, not stored ready, so each refusal arises inside the loop,
// with the language already set and the trace naming its file.
struct Case {
    const char* file;
    std::function<Text()> made;
    const char* says;  // a piece of the English
};

// Does not check that the call failed; a call that goes through is caught later, when its text
// lacks the expected words.
Text Refusal(const Status& st) { return st.text(); }

TEST(EnglishMessages, EachFilesMessagesAreEnglish) {
    const Case cases[] = {
        {"Block",
         [] {
             Level level;
             // One ribbon more than the index, so the current ribbon exists and the refusal is
             // about its number, not about a missing ribbon.
             level.ribbonSet.ribbons.resize(BlockSet::kUnstorableEntry + 1);
             level.ribbonSet.currentRibbon = BlockSet::kUnstorableEntry;
             level.blockSet.AddBlock();
             level.blockSet.SelectBlock(0);
             return Refusal(level.blockSet.AddRibbon());
         },
         "number 256 cannot be stored in a block"},
        {"Level", [] { return Refusal(Level().CanAddRibbon()); }, "choose a ribbon in the «Ribbons» window"},
        {"Level", [] { return Refusal(Level().CanAddBlock()); }, "choose a block in the «Blocks» window"},
        {"CellPaint",
         [] {
             Level level;
             return Refusal(cell_paint::Paint(level, {cell_paint::RowEdit{-1, 0, 0, {}}}));
         },
         "Edit not made: the level has no row -1"},
        {"RibbonSet",
         [] {
             Level level;
             // Filled exactly to the limit, so one more ribbon is already too many.
             level.ribbonSet.ribbons.resize(RibbonSet::kMaxRibbons);
             return Refusal(level.ribbonSet.CanAddRibbon());
         },
         "the set already holds 65535 ribbons"},
        {"Sprite",
         [] {
             SpriteSet set;
             set.selected = -1;
             return Refusal(set.LoadSprite("x.png"));
         },
         "No sprite is chosen"},
        {"SetFile", [] { return Refusal(Level().LoadSetFromBytes("")); }, "The set file is empty"},
        {"DocumentStats",
         [] {
             Level level;
             level.ribbonSet.ribbons.resize(1);
             level.ribbonSet.ribbons[0].sprites.push_back(RibSprite{255, 0});
             // The problem is a Text already, so it needs no Refusal; at() throws on an empty
             // list, so a problem not reported fails the test.
             return ComputeStats(level, false, true, false).problems.at(0);
         },
         "Sprite 255 in a ribbon: the game will take it for the ribbon's end: ribbon 0 element 0"},
        {"ScreenImport",
         [] {
             CellGrid grid;
             return Refusal(screen_import::CellsFromData(std::string(100, '\0'), true, grid));
         },
         "A screen file must be 6912 bytes long"},
        {"Project",
         [] {
             project::Project p;
             return Refusal(project::Parse("[files]\nnonsense\n", p));
         },
         "line 2: a line that makes no sense"},
        {"TileMap",
         [] {
             std::vector<tiles::Section> sections;
             // Zero is the nearest width below the allowed 1 to 32.
             return Refusal(tiles::MapSections(tiles::Build(Level()), {.screenWidth = 0}, sections));
         },
         "the screen width is 1 to 32 cells"},
        {"FileIO",
         [] {
             std::string bytes;
             // The root folder is there on any Unix system, so the case needs no temporary files.
             return Refusal(ReadFileBytes("/", bytes, 10));
         },
         "is a folder, not a file"},
        {"Zx0",
         [] {
             const std::uint8_t stream[] = {0x00};
             std::vector<std::uint8_t> out;
             return Refusal(zx0::Decompress(stream, out));
         },
         "The ZX0 compressed data"},
    };
    UseLanguage(Language::kEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Text text = c.made();
        const QString english = Shown(text);
        EXPECT_FALSE(text.Russian().empty());
        EXPECT_TRUE(english.contains(QString::fromUtf8(c.says))) << english.toStdString();
        // The piece looked for covers only part of the message; this catches Russian left in the
        // rest, such as an untranslated word put into an English sentence.
        EXPECT_FALSE(HasCyrillic(english)) << english.toStdString();
    }
    // The language outlives the test, and other window tests expect Russian words; the loop uses
    // EXPECT, not ASSERT, so a failed check still gets here.
    UseLanguage(Language::kRussian);
}

}  // namespace
