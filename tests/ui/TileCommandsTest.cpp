// The level picture's tile commands: the Tiled import as one undo step and
// the tile code exports, through the context menu's actions.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "model/TileMap.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/ImportDialog.h"
#include "ui/TiledMapDialog.h"
#include "ui/Unit1.h"

namespace {

QAction* Action(const QString& text) {
    for (QAction* a : Form1->PaintBox1->actions()) {
        if (a->text() == text) return a;
        if (a->menu())
            for (QAction* sub : a->menu()->actions())
                if (sub->text() == text) return sub;
    }
    return nullptr;
}

QString Fixture(const char* name) { return QStringLiteral(VANTOREL_TEST_DATA "/tmx/") + QLatin1String(name); }

using TileCommandsTest = FormsTest;

TEST_F(TileCommandsTest, ATiledMapImportsAsOneUndoStep) {
    QAction* import = Action(QStringLiteral("Импорт карты Tiled…"));
    ASSERT_NE(import, nullptr);
    const std::size_t steps = DocumentHistory().UndoCount();
    dialogs.AnswerOpen(Fixture("gzip.tmx"));
    dialogs.AnswerImport(ImportOutput::kLevel, true);
    import->trigger();
    ASSERT_EQ(dialogs.importQuestions.size(), 1u);
    EXPECT_EQ(dialogs.importQuestions[0].columns, 5);
    EXPECT_EQ(dialogs.importQuestions[0].rows, 24);
    EXPECT_EQ(level.RowWidth(0), 5u);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    ASSERT_EQ(dialogs.messages.size(), 1);

    // A refused map says why and changes nothing.
    dialogs.AnswerOpen(Fixture("zstd.tmx"));
    import->trigger();
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("zstd"))) << dialogs.messages[1].toStdString();
}

// A map of several layers or taller than a screen asks which layer and band
// first; the dialog's choices become the reader's options.
tmx::ReadOptions g_chosen;
std::vector<tmx::MapInfo> g_asked;
bool AnswerTiledMap(QWidget*, const tmx::MapInfo& info, tmx::ReadOptions& options) {
    g_asked.push_back(info);
    options = g_chosen;
    return g_chosen.rows != -2;
}

TEST_F(TileCommandsTest, ALayeredOrTallMapAsksForItsLayerAndBand) {
    const TiledMapChooser before = AskTiledMap;
    AskTiledMap = &AnswerTiledMap;
    g_asked.clear();
    QAction* import = Action(QStringLiteral("Импорт карты Tiled…"));
    const std::size_t steps = DocumentHistory().UndoCount();
    // Cancelled: nothing happens.
    g_chosen = {};
    g_chosen.rows = -2;
    dialogs.AnswerOpen(Fixture("walls16.tmx"));
    import->trigger();
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0].cellRows, 28);
    EXPECT_TRUE(dialogs.importQuestions.empty());
    EXPECT_EQ(DocumentHistory().UndoCount(), steps);

    g_chosen = {};
    g_chosen.firstRow = 24;
    g_chosen.rows = 24;
    dialogs.AnswerOpen(Fixture("walls16.tmx"));
    dialogs.AnswerImport(ImportOutput::kLevel, true);
    import->trigger();
    ASSERT_EQ(dialogs.importQuestions.size(), 1u);
    EXPECT_EQ(dialogs.importQuestions[0].rows, 24);
    EXPECT_EQ(level.RowWidth(0), 6u);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    AskTiledMap = before;

    // The dialog itself: a layer by its number, all visible ones, the band a screen at a time.
    TiledMapDialog dialog(nullptr, g_asked[0]);
    EXPECT_EQ(dialog.LayerBox, nullptr);
    ASSERT_NE(dialog.BandBox, nullptr);
    EXPECT_EQ(dialog.BandBox->maximum(), 1);
    dialog.BandBox->setValue(1);
    EXPECT_EQ(dialog.Options().firstRow, 24);
    EXPECT_EQ(dialog.Options().rows, 24);
    EXPECT_TRUE(dialog.BandLabel->text().contains(QStringLiteral("24–27")));
    tmx::MapInfo layered;
    layered.tileLayers = {"back", "notes", "front"};
    layered.layer = "front";
    layered.cellRows = 24;
    TiledMapDialog layers(nullptr, layered);
    ASSERT_NE(layers.LayerBox, nullptr);
    EXPECT_EQ(layers.BandBox, nullptr);
    EXPECT_EQ(layers.Options().layer, "2");
    layers.LayerBox->setCurrentIndex(3);
    EXPECT_TRUE(layers.Options().flatten);
}

TEST_F(TileCommandsTest, TheCodeChoicesWriteTheTileExports) {
    std::vector<Ribbon> ribbons(1);
    ribbons[0].AppendSprite(3, 0x47);
    ribbons[0].AppendSprite(4, 0x38);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.rows[2] = {0, 0};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.asm"));
    dialogs.AnswerSave(file);
    QAction* map = Action(QStringLiteral("Карта тайлов по экранам…"));
    ASSERT_NE(map, nullptr);
    map->trigger();
    std::vector<tiles::Section> sections;
    ASSERT_TRUE(tiles::MapSections(tiles::Build(level), {}, sections));
    std::string want;
    ASSERT_TRUE(tiles::FormatSections(sections, {}, "map", want));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), want);

    const QString tmx = dir.filePath(QStringLiteral("level.tmx"));
    dialogs.AnswerSave(tmx);
    Action(QStringLiteral("Карта Tiled (TMX)…"))->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("level.tsx"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("level.png"))));
}

// «Карта Tiled (TMX)…» writes the map, NAME.tsx and NAME.png: the one
// question before a replace names each of them that is there (only the
// companions here), «Нет» brings the dialog back with nothing written, and a
// map name that would be its own picture is refused with the reason.
TEST_F(TileCommandsTest, TheTiledMapAsksAboutEveryFileItReplaces) {
    QTemporaryDir dir;
    const QString tmx = dir.filePath(QStringLiteral("level.tmx"));
    const QString tsx = dir.filePath(QStringLiteral("level.tsx"));
    const QString png = dir.filePath(QStringLiteral("level.png"));
    ASSERT_TRUE(WriteBytes(tsx, "user's tileset"));
    ASSERT_TRUE(WriteBytes(png, "user's picture"));
    QAction* save = Action(QStringLiteral("Карта Tiled (TMX)…"));
    ASSERT_NE(save, nullptr);

    dialogs.AnswerSave(tmx);
    dialogs.AnswerYesNo(false);
    dialogs.CancelSave();
    save->trigger();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0], ReplaceQuestion(QStringList{tsx, png}));
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("«level.tsx» и «level.png»")))
        << dialogs.questions[0].toStdString();
    EXPECT_FALSE(QFile::exists(tmx));
    EXPECT_EQ(ReadBytes(tsx), QByteArray("user's tileset"));
    EXPECT_EQ(ReadBytes(png), QByteArray("user's picture"));

    const QString own = dir.filePath(QStringLiteral("picture.png"));
    dialogs.AnswerSave(own);
    dialogs.CancelSave();
    save->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("один и тот же файл"))) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("picture.tsx"))));

    dialogs.AnswerSave(tmx);
    dialogs.AnswerYesNo(true);
    save->trigger();
    EXPECT_TRUE(QFile::exists(tmx));
    EXPECT_TRUE(ReadBytes(png).startsWith("\x89PNG"));
    EXPECT_TRUE(ReadBytes(tsx).contains("<tileset"));
}

// More distinct 2 x 2 blocks than a word numbers: the block map is refused
// with the count, and nothing is asked or written.
TEST_F(TileCommandsTest, BlocksPastAWordAreRefusedWithTheirCount) {
    std::vector<Ribbon> ribbons(Level::kRows);
    for (std::size_t r = 0; r < ribbons.size(); ++r) {
        // Pseudo-random pairs: about 67,000 distinct blocks from fewer than 65,536 tiles.
        for (std::uint32_t x = 0; x < 11200; ++x) {
            std::uint32_t h = std::uint32_t(r) * 2654435761u + x * 40503u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            ribbons[r].AppendSprite(int(h % 255u), std::uint8_t(h >> 8));
        }
        level.rows[r] = {std::uint8_t(r)};
    }
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    const std::size_t blocks = tiles::ComputeFigures(level).metatiles;
    ASSERT_GT(blocks, 65536u);
    // No file is asked for: the fixture checks that no answer is left over.
    QAction* map = Action(QStringLiteral("Карта блоками 2 × 2…"));
    ASSERT_NE(map, nullptr);
    const int before = int(dialogs.messages.size());
    map->trigger();
    ASSERT_EQ(int(dialogs.messages.size()), before + 1);
    const QString said = dialogs.messages.back();
    EXPECT_TRUE(said.contains(QString::number(blocks)) && said.contains(QStringLiteral("65535"))) << said.toStdString();
}

}  // namespace
