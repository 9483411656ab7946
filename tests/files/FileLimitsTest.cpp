// The files' bounds hold for writers and growing edits alike: whatever the
// editor makes, a load takes back.

#include <gtest/gtest.h>

#include <string>

#include "FileTestSupport.h"
#include "model/CellPaint.h"
#include "model/FileLimits.h"
#include "model/Level.h"
#include "model/ScreenImport.h"
#include "model/TileTmx.h"
#include "platform/FileIO.h"

namespace {

using filetest::TempDir;
constexpr std::uint64_t kMax = filelimits::kMaxFileBytes;

// Two ribbons of 4194303 elements: a set file of exactly the bound.
void FillSetToTheBound(Level& doc) {
    std::vector<Ribbon> ribbons(2);
    for (Ribbon& r : ribbons) r.sprites.assign(4194303, RibSprite{1, 0x38});
    doc.ribbonSet.ReplaceRibbons(std::move(ribbons));
    doc.ribbonSet.currentRibbon = 0;
}

// At the bound the set saves and loads back; one element past it neither an
// edit nor a save makes it, and the refusal gives the numbers.
TEST(FileLimits, TheSetNeverGrowsPastWhatItsReaderTakes) {
    Level doc;
    FillSetToTheBound(doc);
    ASSERT_EQ(filelimits::SetFileBytes(doc.ribbonSet, doc.blockSet), kMax);
    TempDir dir;
    ASSERT_TRUE(doc.SaveSetToFile(dir.File("full.set")));
    Level back;
    ASSERT_TRUE(back.LoadSetFromFile(dir.File("full.set"), OddFile::kRefuse));
    EXPECT_EQ(back.ribbonSet.ribbons.size(), 2u);

    // The edits that add to the set are refused, with nothing changed.
    const Status sprite = doc.AddSprite();
    ASSERT_FALSE(sprite);
    EXPECT_NE(sprite.message().find("Спрайт не добавлен: файл набора лент и блоков занял бы 33554436 байт (32,0 МБ)"),
              std::string::npos)
        << sprite.message();
    EXPECT_NE(sprite.message().find("не бывает больше 32 МБ"), std::string::npos) << sprite.message();
    EXPECT_EQ(doc.ribbonSet.ribbons[0].Size(), 4194303u);
    EXPECT_FALSE(doc.InsertRibbon());
    EXPECT_EQ(doc.ribbonSet.ribbons.size(), 2u);

    // A set made past the bound some other way is not written.
    doc.ribbonSet.ribbons[0].sprites.push_back(RibSprite{1, 0x38});
    std::string bytes;
    const Status saved = doc.SaveSetToBytes(bytes);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("Набор лент и блоков не сохранён"), std::string::npos) << saved.message();
    EXPECT_FALSE(doc.SaveSetToFile(dir.File("over.set")));
    EXPECT_FALSE(FileExists(dir.File("over.set")));
}

// An import refused because of the set's file, before it changes anything:
// the Tiled map or screen that would take the set past the bound.
TEST(FileLimits, AnImportThatWouldOverfillTheSetIsRefusedWithTheNumbers) {
    Level doc;
    FillSetToTheBound(doc);
    doc.ribbonSet.ribbons[1].sprites.resize(1);  // room for about 16 MB
    const std::string before = [&] {
        std::string b;
        EXPECT_TRUE(doc.SaveSetToBytes(b));
        return b;
    }();
    CellGrid grid;
    grid.columns = 200000;  // 24 ribbons of 200000: 19.2 MB
    grid.rows = Level::kRows;
    grid.cells.assign(std::size_t(grid.columns) * std::size_t(grid.rows), ImportCell{});
    ImportReport report;
    const Status st = screen_import::Import(doc, grid, {ImportOutput::kRibbons, true, std::nullopt}, report);
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("Импорт отменён: файл набора лент и блоков занял бы"), std::string::npos)
        << st.message();
    std::string after;
    ASSERT_TRUE(doc.SaveSetToBytes(after));
    EXPECT_TRUE(after == before);

    // Smaller, it fits.
    grid.columns = 100000;
    grid.cells.resize(std::size_t(grid.columns) * std::size_t(grid.rows));
    EXPECT_TRUE(screen_import::Import(doc, grid, {ImportOutput::kRibbons, true, std::nullopt}, report));
    EXPECT_EQ(doc.ribbonSet.ribbons.size(), 2u + 24u);
}

// The level file: at the bound no element more goes in, and past it no save.
TEST(FileLimits, TheLevelNeverGrowsPastWhatItsReaderTakes) {
    Level doc;
    std::vector<Ribbon> ribbons(1);
    ribbons[0].AppendSprite(1, 0x38);
    doc.ribbonSet.ReplaceRibbons(std::move(ribbons));
    doc.ribbonSet.currentRibbon = 0;
    doc.rows[0].assign(std::size_t(kMax / 2 - Level::kRows), 0);
    ASSERT_EQ(filelimits::LevelFileBytes(doc), kMax);
    const Status add = doc.CanAddRibbon();
    ASSERT_FALSE(add);
    EXPECT_NE(add.message().find("Лента не добавлена: файл уровня занял бы 33554434 байта"), std::string::npos)
        << add.message();
    TempDir dir;
    ASSERT_TRUE(doc.SaveToFile(dir.File("full.lvl")));
    Level back;
    EXPECT_TRUE(back.LoadFromFile(dir.File("full.lvl"), OddFile::kAccept));

    doc.rows[1].push_back(0);
    const Status saved = doc.SaveToFile(dir.File("over.lvl"));
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.message().find("Уровень не сохранён"), std::string::npos) << saved.message();
    EXPECT_FALSE(FileExists(dir.File("over.lvl")));
}

// The map window's painting: new cells that would take the set past the
// bound are refused, before anything changes.
TEST(FileLimits, PaintingThatWouldOverfillTheSetIsRefused) {
    Level doc;
    FillSetToTheBound(doc);
    cell_paint::RowEdit edit;
    edit.row = 3;
    edit.cells.assign(16, cell_paint::Cell{2, 0x47});
    const Status st = cell_paint::Paint(doc, {edit});
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("Правка не выполнена: файл набора лент и блоков занял бы"), std::string::npos)
        << st.message();
    EXPECT_EQ(doc.ribbonSet.ribbons.size(), 2u);
    EXPECT_TRUE(doc.rows[3].empty());
}

// A Tiled map wider than the Tiled import reads is not written: none of its
// three files.
TEST(FileLimits, ATiledMapNoImportReadsIsNotWritten) {
    Level doc;
    std::vector<Ribbon> ribbons(1);
    ribbons[0].sprites.assign(70000, RibSprite{1, 0x38});
    doc.ribbonSet.ReplaceRibbons(std::move(ribbons));
    doc.rows[0] = {0};
    TempDir dir;
    const Status st = tiles::ExportTmx(doc, dir.File("wide.tmx"));
    ASSERT_FALSE(st);
    EXPECT_NE(st.message().find("уровень шириной 70000 знакомест"), std::string::npos) << st.message();
    for (const char* name : {"wide.tmx", "wide.tsx", "wide.png"}) EXPECT_FALSE(FileExists(dir.File(name))) << name;
}

}  // namespace
