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
#include "model/CellPaint.h"
#include "model/LevelObjects.h"
#include "model/TileMap.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/ImportDialog.h"
#include "ui/TiledMapDialog.h"
#include "ui/Unit1.h"

namespace {

// Looks the action up by its exact visible text, ellipsis included, among PaintBox1's own actions
// and one level of submenus. The first match wins, and a submenu's own title is tested before its
// entries. Without a match the result is null, which the callers that assert on it turn into a
// test failure.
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

// The map becomes the level in place: one undo step, which brings the old
// level back; unsaved work is asked about first, and «Отмена» or a refused
// map changes nothing.
TEST_F(TileCommandsTest, ATiledMapBecomesTheLevelAsOneUndoStep) {
    QAction* import = Action(QStringLiteral("Импорт карты Tiled…"));
    ASSERT_NE(import, nullptr);
    SetRibbons({{{1, 0x47}, {2, 0x47}}});
    for (auto& row : level.rows) row = {0};
    const std::size_t steps = DocumentHistory().UndoCount();
    dialogs.AnswerOpen(Fixture("gzip.tmx"));
    import->trigger();
    EXPECT_TRUE(dialogs.importQuestions.empty());
    EXPECT_EQ(level.RowWidth(0), 5u);
    EXPECT_EQ(level.RowWidth(23), 5u);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Карта стала уровнем"))) << dialogs.messages[0].toStdString();

    // The level is unsaved now: the question comes first, and «Отмена» keeps it.
    dialogs.AnswerOpen(Fixture("csv.tmx"));
    dialogs.AnswerSaveChanges(SaveAnswer::Cancel);
    import->trigger();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(level.RowWidth(0), 2u);

    // A refused map says why and changes nothing.
    dialogs.AnswerOpen(Fixture("zstd.tmx"));
    import->trigger();
    EXPECT_EQ(DocumentHistory().UndoCount(), steps);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("zstd"))) << dialogs.messages[1].toStdString();
    EXPECT_EQ(level.RowWidth(0), 2u);
}

// The map as Tiled 1.10 saves it: the whole file written again, the layer's
// CSV a line per row, each line ending in a comma but the last.
std::string AsTiledWritesIt(const std::vector<std::uint32_t>& gids, std::size_t width, const std::string& tileset) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
                      "renderorder=\"right-down\" width=\"" +
                      std::to_string(width) +
                      "\" height=\"24\" tilewidth=\"8\" tileheight=\"8\" infinite=\"0\" nextlayerid=\"2\" "
                      "nextobjectid=\"1\">\n <tileset firstgid=\"1\" source=\"" +
                      tileset + "\"/>\n <layer id=\"1\" name=\"level\" width=\"" + std::to_string(width) +
                      "\" height=\"24\">\n  <data encoding=\"csv\">\n";
    for (std::size_t y = 0; y < 24; ++y) {
        for (std::size_t x = 0; x < width; ++x)
            xml += std::to_string(gids[y * width + x]) + (x + 1 < width || y < 23 ? "," : "");
        xml += "\n";
    }
    return xml + "</data>\n </layer>\n</map>\n";
}

// Export, change k cells in Tiled, import in place: exactly those k cells of
// the level differ, with the pair each new tile names, and no sprite is
// added or changed, whatever the inverse-pattern choice would have made of
// the patterns.
TEST_F(TileCommandsTest, TheTiledRoundTripChangesExactlyTheChangedCells) {
    SetSpriteRows(1, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF});
    SetSpriteRows(2, {0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x00});  // the inverse of sprite 1
    SetSpriteRows(3, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
    SetSpriteRows(5, {1, 2, 4, 8, 16, 32, 64, 128});
    SetRibbons({{{1, 0x47}, {2, 0x38}, {3, 0x16}, {1, 0x47}},
                {{3, 0x07}, {2, 0x47}},
                {{5, 0x45}}});  // a pair no row shows
    for (int r = 0; r < Level::kRows; ++r) level.rows[std::size_t(r)] = r % 3 == 0 ? std::vector<std::uint8_t>{0, 1, 0} : std::vector<std::uint8_t>{1, 0};
    level.rows[5].clear();
    const tiles::TileMap map = tiles::Build(level);
    QTemporaryDir dir;
    const QString tmx = dir.filePath(QStringLiteral("level.tmx"));
    dialogs.AnswerSave(tmx);
    Action(QStringLiteral("Карта Tiled (TMX)…"))->trigger();
    ASSERT_TRUE(QFile::exists(tmx));

    const std::size_t w = map.width;
    std::vector<std::uint32_t> gids;
    for (std::size_t y = 0; y < 24; ++y)
        for (std::size_t x = 0; x < w; ++x) gids.push_back(map.At(x, y) + 1);
    // Tile ids after the level's own are the ribbons' other pairs: (5, 0x45) is the last.
    const std::uint32_t other = std::uint32_t(map.tiles.size()) + 1;
    const std::uint32_t firstTile = 2;  // tile 1: the level's first (sprite, attribute)
    const std::vector<std::pair<std::size_t, std::uint32_t>> edits{
        {4 * w + 3, other}, {7 * w + 0, firstTile}, {0 * w + 9, 4}, {20 * w + 5, other}};
    for (const auto& [at, gid] : edits) {
        ASSERT_NE(gids[at], gid) << at;
        gids[at] = gid;
    }
    ASSERT_TRUE(WriteBytes(tmx, QByteArray::fromStdString(AsTiledWritesIt(gids, w, "level.tsx"))));

    std::array<std::vector<cell_paint::Cell>, Level::kRows> before;
    for (int y = 0; y < Level::kRows; ++y) before[std::size_t(y)] = cell_paint::RowCells(level, y);
    const auto spritesBefore = level.ribbonSet.spriteSet.sprites;
    const std::size_t steps = DocumentHistory().UndoCount();
    dialogs.AnswerOpen(tmx);
    dialogs.AnswerEverySaveChanges(SaveAnswer::Discard);
    Action(QStringLiteral("Импорт карты Tiled…"))->trigger();
    ASSERT_EQ(DocumentHistory().UndoCount(), steps + 1) << dialogs.messages.join(u'\n').toStdString();

    std::size_t changed = 0;
    for (int y = 0; y < Level::kRows; ++y) {
        const auto now = cell_paint::RowCells(level, y);
        const auto& old = before[std::size_t(y)];
        for (std::size_t x = 0; x < std::max(now.size(), old.size()); ++x)
            if (x >= now.size() || x >= old.size() || now[x].spriteIndex != old[x].spriteIndex ||
                now[x].attribute != old[x].attribute)
                ++changed;
    }
    EXPECT_EQ(changed, edits.size());
    const auto row4 = cell_paint::RowCells(level, 4);
    ASSERT_GT(row4.size(), 3u);
    EXPECT_EQ(row4[3].spriteIndex, 5);
    EXPECT_EQ(row4[3].attribute, 0x45);
    for (std::size_t n = 0; n < spritesBefore.size(); ++n)
        EXPECT_EQ(level.ribbonSet.spriteSet.sprites[n].rows, spritesBefore[n].rows) << "sprite " << n;
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("изменено клеток 4, новых спрайтов 0")))
        << dialogs.messages.back().toStdString();
}

// The document's objects go out as the map's object layer and come back
// with the map in the same undo step: an object moved in Tiled is moved in
// the document, and Ctrl+Z puts both the level and the objects back.
TEST_F(TileCommandsTest, TheObjectsMakeTheTiledRoundTripInTheSameStep) {
    SetSpriteRows(1, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF});
    SetRibbons({{{1, 0x47}, {1, 0x38}}});
    for (auto& row : level.rows) row = {0};
    ObjectKinds kinds;
    kinds.kinds.push_back({"enemy", {{"speed", PropertyType::kNumber, 1, 7, 8, {}}, {"end", PropertyType::kPoint, 0, 0, 8, {}}}, 0});
    LevelObjects list;
    list.objects.push_back(objects::Make(kinds, 0, 40, 24));
    list.objects[0].values[0].number = 5;
    list.objects[0].values[1] = {80, 24, ""};
    ASSERT_TRUE(level.SetObjects(kinds, list));
    QTemporaryDir dir;
    const QString tmx = dir.filePath(QStringLiteral("level.tmx"));
    dialogs.AnswerSave(tmx);
    Action(QStringLiteral("Карта Tiled (TMX)…"))->trigger();
    QByteArray xml = ReadBytes(tmx);
    ASSERT_TRUE(xml.contains("type=\"enemy\" x=\"40\" y=\"24\"")) << xml.toStdString();
    xml.replace("type=\"enemy\" x=\"40\" y=\"24\"", "type=\"enemy\" x=\"64\" y=\"100\"");
    ASSERT_TRUE(WriteBytes(tmx, xml));

    const std::size_t steps = DocumentHistory().UndoCount();
    dialogs.AnswerOpen(tmx);
    dialogs.AnswerEverySaveChanges(SaveAnswer::Discard);
    Action(QStringLiteral("Импорт карты Tiled…"))->trigger();
    ASSERT_EQ(DocumentHistory().UndoCount(), steps + 1) << dialogs.messages.join(u'\n').toStdString();
    ASSERT_EQ(level.Objects().objects.size(), 1u);
    EXPECT_EQ(level.Objects().objects[0].x, 64);
    EXPECT_EQ(level.Objects().objects[0].y, 100);
    EXPECT_EQ(level.Objects().objects[0].values, list.objects[0].values);
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("Объектов уровня из карты: 1")))
        << dialogs.messages.back().toStdString();
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(level.Objects(), list);

    // A value the kind cannot hold refuses the whole map: nothing changes.
    xml.replace("name=\"speed\" type=\"int\" value=\"5\"", "name=\"speed\" type=\"int\" value=\"9\"");
    ASSERT_TRUE(WriteBytes(tmx, xml));
    dialogs.AnswerOpen(tmx);
    Action(QStringLiteral("Импорт карты Tiled…"))->trigger();
    EXPECT_EQ(DocumentHistory().UndoCount(), steps);
    EXPECT_EQ(level.Objects(), list);
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("от 1 до 7"))) << dialogs.messages.back().toStdString();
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
    import->trigger();
    EXPECT_TRUE(dialogs.importQuestions.empty());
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

// «Импорт сырой карты…»: the map file, its tileset picture, the shape and
// band asked, and the map becomes the level in one undo step; the dialog
// says what the file's size makes of the shape and takes no shape it cannot.
tiles::RawShape g_rawShape;
long long g_rawRow = 0;
std::vector<long long> g_rawAsked;
bool AnswerRawMap(QWidget*, long long bytes, tiles::RawShape& shape, long long& firstRow) {
    g_rawAsked.push_back(bytes);
    shape = g_rawShape;
    firstRow = g_rawRow;
    return true;
}

TEST_F(TileCommandsTest, ARawMapBecomesTheLevelWithTheShapeAsked) {
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("level.bin"));
    QByteArray bytes;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x) bytes += char((x + y) % 2);  // the two tiles of tiles16.png
    ASSERT_TRUE(WriteBytes(map, bytes));
    const RawMapChooser before = AskRawMap;
    AskRawMap = &AnswerRawMap;
    g_rawAsked.clear();
    g_rawShape = {16, 1, 16};
    g_rawRow = 0;
    const std::size_t steps = DocumentHistory().UndoCount();
    dialogs.AnswerOpen(map);
    dialogs.AnswerOpen(Fixture("tiles16.png"));
    dialogs.AnswerEverySaveChanges(SaveAnswer::Discard);
    QAction* raw = Action(QStringLiteral("Импорт сырой карты…"));
    ASSERT_NE(raw, nullptr);
    raw->trigger();
    AskRawMap = before;
    ASSERT_EQ(g_rawAsked, std::vector<long long>{16 * 14});
    ASSERT_EQ(DocumentHistory().UndoCount(), steps + 1) << dialogs.messages.join(u'\n').toStdString();
    for (int r = 0; r < Level::kRows; ++r) EXPECT_EQ(level.RowWidth(r), 32u) << r;
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("Карта стала уровнем"))) << dialogs.messages.back().toStdString();

    RawMapDialog dialog(nullptr, 16 * 14);
    dialog.WidthBox->setValue(16);
    dialog.SizeBox->setCurrentIndex(1);
    EXPECT_TRUE(dialog.OkButton->isEnabled());
    EXPECT_TRUE(dialog.SizeLabel->text().contains(QStringLiteral("16 × 14"))) << dialog.SizeLabel->text().toStdString();
    EXPECT_EQ(dialog.BandBox->maximum(), 1);  // 28 cell rows: two screens high
    dialog.BandBox->setValue(1);
    EXPECT_EQ(dialog.FirstRow(), 24);
    EXPECT_EQ(dialog.Shape().tileSize, 16);
    dialog.BytesBox->setCurrentIndex(1);
    EXPECT_TRUE(dialog.OkButton->isEnabled());  // 112 words: 7 rows
    dialog.WidthBox->setValue(15);
    EXPECT_FALSE(dialog.OkButton->isEnabled());

    // Screens of 4 x 7 tiles: 112 words are one row of four screens across 16 tiles, not of 15.
    dialog.ScreenWideBox->setValue(4);
    EXPECT_EQ(dialog.Shape().screenWide, 0);  // no height yet: row by row
    dialog.ScreenHighBox->setValue(7);
    EXPECT_FALSE(dialog.OkButton->isEnabled());
    EXPECT_TRUE(dialog.SizeLabel->text().contains(QStringLiteral("15"))) << dialog.SizeLabel->text().toStdString();
    dialog.WidthBox->setValue(16);
    EXPECT_TRUE(dialog.OkButton->isEnabled());
    EXPECT_EQ(dialog.Shape().screenWide, 4);
    EXPECT_EQ(dialog.Shape().screenHigh, 7);
    dialog.ScreenHighBox->setValue(3);  // 7 rows are no whole number of rows of screens 3 high
    EXPECT_FALSE(dialog.OkButton->isEnabled());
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
    // The expected text comes from the same level through the model's own functions, with default
    // options. The test therefore checks that the menu action passes the right level, options and
    // name, not the text format itself. The name "map" equals the base name of the chosen file,
    // map.asm.
    std::vector<tiles::Section> sections;
    ASSERT_TRUE(tiles::MapSections(tiles::Build(level), {}, sections));
    std::string want;
    ASSERT_TRUE(tiles::FormatSections(sections, {}, "map", want));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), want);

    // Only the .tmx path is given to the dialog; the .tsx and .png must appear beside it under the
    // same base name. Their presence is checked, not their contents.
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
