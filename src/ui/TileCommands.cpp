/*
 * Saves the level as tile code or as a Tiled map, and replaces it with an imported Tiled or raw
 * map. The code exports build sections from the global level, format them and write one file. Both
 * imports read and check the whole map into a grid first, then ask about unsaved work, and only
 * then change the document, inside a single Edit that is finished after everything has succeeded.
 * AddTileCommands puts the commands into the interface.
 */
#include "ui/TileCommands.h"

#include <QCoreApplication>
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "model/Level.h"
#include "model/Parts.h"
#include "model/ScreenImport.h"
#include "model/TileMapObjects.h"
#include "model/TileMapRaw.h"
#include "model/TileMapReplace.h"
#include "model/TileMap.h"
#include "model/TileTmx.h"
#include "platform/FileIO.h"
#include "ui/BitmapView.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/FileDialogs.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/ImportDialog.h"
#include "ui/Language.h"
#include "ui/TiledMapDialog.h"

namespace {

QString SourceFilter() { return QCoreApplication::translate("TileCommands", "Исходный текст (*.asm)|*.asm|Все файлы (*)|*"); }

// A tile export in the windows' DEFB form, written whole or not at all.
void SaveTileCode(QWidget* parent, const QString& title, const std::vector<tiles::Section>& sections,
                  const char* baseName) {
    const QString name = ChooseFileToSave(parent, FileKind::kCode, title, SourceFilter());
    // An empty name means the dialog was cancelled, which ends the command without a message.
    if (name.isEmpty()) return;
    std::string text;
    // The text is complete in memory before the file is touched, so a formatting failure leaves an
    // existing file alone. Both steps share one status and one message.
    Status st = tiles::FormatSections(sections, ExportStyle{}, baseName, text);
    if (st) st = WriteFileAtomic(name.toStdString(), text);
    if (!st) ShowFailure(parent, st, QCoreApplication::translate("TileCommands", "Не удалось сохранить код"));
}

void SaveTileset(QWidget* parent, tiles::TilesLayout layout) {
    SaveTileCode(parent, QCoreApplication::translate("TileCommands", "Сохранить набор тайлов"), tiles::TilesetSections(tiles::Build(level), layout),
                 "tiles");
}

void SaveMap(QWidget* parent, const tiles::MapOptions& options) {
    std::vector<tiles::Section> sections;
    // The sections are made before a file name is asked for, so a level that cannot be turned into
    // this kind of map is refused without a pointless dialog.
    if (Status st = tiles::MapSections(tiles::Build(level), options, sections); !st)
        return ShowFailure(parent, st, QCoreApplication::translate("TileCommands", "Карта тайлов не получается"));
    SaveTileCode(parent, QCoreApplication::translate("TileCommands", "Сохранить карту тайлов"), sections, "map");
}

void SaveTiledMap(QWidget* parent) {
    // The tileset and its picture are written beside the map: the question
    // before a replace names all three.
    const SaveWrites writes = [](const QString& name, QStringList& files) {
        // Works out the companion names from the chosen one. They are listed only if the three
        // files are distinct; otherwise the failure goes back to the dialog.
        tiles::TmxFiles names;
        Status st = tiles::TmxFilesFor(name.toStdString(), names);
        if (st) st = tiles::CheckTmxFilesDistinct(names);
        if (st) files << QString::fromStdString(names.tileset) << QString::fromStdString(names.picture);
        return st;
    };
    const QString name = ChooseFilesToSave(parent, FileKind::kCode, QCoreApplication::translate("TileCommands", "Сохранить карту Tiled"),
                                           QCoreApplication::translate("TileCommands", "Карта Tiled (*.tmx)|*.tmx|Карта Tiled в JSON (*.tmj)|*.tmj"), writes);
    if (name.isEmpty()) return;
    // The document's objects go with the map as its object layer.
    tiles::TmxExtra extra;
    // Kinds and objects are handed over together or not at all: without kinds, extra keeps its
    // defaults.
    if (!level.Kinds().kinds.empty()) {
        extra.kinds = &level.Kinds();
        extra.objects = &level.Objects();
    }
    if (Status st = tiles::ExportTmx(level, name.toStdString(), extra); !st)
        ShowFailure(parent, st, QCoreApplication::translate("TileCommands", "Не удалось сохранить карту Tiled"));
}

}  // namespace

// Reads the file up to three times, because each answer can change the options for the next read:
// first to learn what the map holds, again after a layer and band are chosen, and once more if the
// grid is not the level's height. Up to MayReplace nothing in the document has changed, so any
// earlier return needs no clean-up.
void ImportTiledMap(QWidget* parent) {
    const QString chosen = ChooseFileToOpen(parent, FileKind::kPicture, QCoreApplication::translate("TileCommands", "Импорт карты Tiled"),
                                            QCoreApplication::translate("TileCommands", "Карты Tiled (*.tmx *.tmj *.json)|*.tmx;*.tmj;*.json|Все файлы (*)|*"));
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    if (!FileExists(name)) return Dialogs().ShowWarning(parent, QCoreApplication::translate("TileCommands", "Файл не найден"));
    const QString failed = QCoreApplication::translate("TileCommands", "Импорт карты Tiled не выполнен");
    CellGrid grid;
    tmx::MapInfo info;
    tmx::ReadOptions options;
    // With kinds of objects in the document, the map's object layers become its objects.
    options.takeObjects = !level.Kinds().kinds.empty();
    // Besides the cells this fills info, from which the next step sees whether there is anything
    // to choose.
    if (const Status s = tiles::CellsFromTmx(name, options, grid, info); !s) return ShowFailure(parent, s, failed);
    // Several layers or a map taller than a screen: which layer and band.
    if (NeedsTiledMapChoice(info)) {
        if (!AskTiledMap(parent, info, options)) return;
        // The grid from the first read no longer matches the options the dialog has set.
        if (const Status s = tiles::CellsFromTmx(name, options, grid, info); !s) return ShowFailure(parent, s, failed);
    }
    // The level is 24 cell rows: a lower map is filled out with empty cells.
    if (grid.rows != Level::kRows) {
        // The other options stay, so the chosen layer and band still hold. A map of 20 rows, for
        // example, is read again as 24.
        options.rows = Level::kRows;
        if (const Status s = tiles::CellsFromTmx(name, options, grid, info); !s) return ShowFailure(parent, s, failed);
    }
    // The map's objects, when it has object layers: checked before anything changes.
    const bool objects = options.takeObjects && info.objectLayers > 0;
    // The objects are collected outside the document; the notes gathered on the way are shown with
    // the final summary.
    LevelObjects mapObjects;
    std::vector<Text> notes;
    if (objects)
        if (const Status s = tiles::ObjectsFromMap(info.objects, info.templateObjects, level.Kinds(), mapObjects, notes); !s)
            return ShowFailure(parent, s, failed);
    // The map takes the level's place: unsaved work is asked about first.
    if (!MayReplace(objects ? part::kLevel | part::kObjects : part::kLevel, parent)) return;

    // One undo step; a refusal leaves the document and the history as they were.
    tiles::ReplaceReport report;
    try {
        // The objects belong to the step only when the map brings some.
        Edit edit(part::kSprites | part::kSet | part::kLevel | (objects ? part::kObjects : 0u));
        // Kept because the objects are replaced before the level: if ReplaceLevel then refuses,
        // they have to be put back by hand.
        const LevelObjects before = level.Objects();
        if (objects)
            if (const Status s = level.EditObjects([&](LevelObjects& list) { list = mapObjects; }); !s)
                return ShowFailure(parent, s, failed);
        if (const Status s = tiles::ReplaceLevel(level, grid, info.cellPairs, report); !s) {
            // The status is dropped on purpose: the failure to report is the one from
            // ReplaceLevel.
            if (objects) (void)level.EditObjects([&](LevelObjects& list) { list = before; });
            return ShowFailure(parent, s, failed);
        }
        // Reached only when both objects and level are in place; every refusal above returns
        // before it.
        edit.Done();
    } catch (const std::bad_alloc&) {
        return ShowFailure(parent, Status::Fail(VT_TEXT("TileCommands", "Импорт карты Tiled не выполнен: не хватает памяти")));
    }
    // The message reads in this order: the reader's own note, the replacement report, the number
    // of objects, then the notes on objects. The first of these is put in front at the end.
    QString summary = Shown(tiles::ReplaceReportText(report));
    if (objects)
        summary += QLatin1Char('\n') +
                   QCoreApplication::translate("TileCommands", "Объектов уровня из карты: %1").arg(mapObjects.objects.size());
    for (const Text& t : notes) summary += QLatin1Char('\n') + Shown(t);
    if (!info.note.empty()) summary = Shown(info.note) + QStringLiteral(".\n") + summary;
    Dialogs().ShowMessage(parent, summary);
}

// Needs more questions than a Tiled map: a second file supplies the tiles' picture, and a dialog
// supplies the shape and the first row. Cancelling any of them ends the import with the document
// unchanged.
void ImportRawMap(QWidget* parent) {
    const QString chosen = ChooseFileToOpen(parent, FileKind::kPicture, QCoreApplication::translate("TileCommands", "Импорт сырой карты"),
                                            QCoreApplication::translate("TileCommands", "Сырые карты (*.bin *.map)|*.bin;*.map|Все файлы (*)|*"));
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    const QFileInfo file(chosen);
    // Also refuses a folder, which exists but is not a file.
    if (!file.isFile()) return Dialogs().ShowWarning(parent, QCoreApplication::translate("TileCommands", "Файл не найден"));
    const long long size = file.size();
    const QString tileset = ChooseFileToOpen(parent, FileKind::kPicture, QCoreApplication::translate("TileCommands", "Картинка тайлов сырой карты"),
                                             PictureFileFilter());
    if (tileset.isEmpty()) return;
    tiles::RawShape shape;
    long long firstRow = 0;
    // The dialog is given the file's size in bytes, and fills in the shape and first row used by
    // the read below.
    if (!AskRawMap(parent, size, shape, firstRow)) return;
    const QString failed = QCoreApplication::translate("TileCommands", "Импорт сырой карты не выполнен");
    CellGrid grid;
    tiles::RawInfo info;
    // The level's height is asked for directly, so no second read is needed as with Tiled maps.
    // Errors in either file show up here, before the question about unsaved work.
    if (const Status s = tiles::CellsFromRaw(name, tileset.toStdString(), shape, firstRow, Level::kRows, grid, info); !s)
        return ShowFailure(parent, s, failed);
    if (!MayReplace(part::kLevel, parent)) return;
    tiles::ReplaceReport report;
    try {
        // Covers sprites and set as well as the level, as in the Tiled import, but not the
        // objects, which this import leaves alone.
        Edit edit(part::kSprites | part::kSet | part::kLevel);
        // There are no cell pairs to pass on: the empty braces stand where the Tiled import gives
        // those of its map.
        if (const Status s = tiles::ReplaceLevel(level, grid, {}, report); !s) return ShowFailure(parent, s, failed);
        edit.Done();
    } catch (const std::bad_alloc&) {
        return ShowFailure(parent, Status::Fail(VT_TEXT("TileCommands", "Импорт карты Tiled не выполнен: не хватает памяти")));
    }
    Dialogs().ShowMessage(parent, Shown(tiles::ReplaceReportText(report)));
}

// The window owns the menu and is the parent for dialogs and messages, while the three actions
// belong to box.
void AddTileCommands(QWidget* window, QWidget* box) {
    auto* menu = new QMenu(window);
    const auto add = [&](const QString& text, auto run) {
        // Both captures are copies, since the action fires long after this function has returned.
        // With window as the context object, Qt drops the connection when the window is destroyed.
        QObject::connect(menu->addAction(text), &QAction::triggered, window, [window, run] { run(window); });
    };
    add(QCoreApplication::translate("TileCommands", "Набор тайлов, 9 байт на тайл…"),
        [](QWidget* p) { SaveTileset(p, tiles::TilesLayout::kInterleaved); });
    add(QCoreApplication::translate("TileCommands", "Набор тайлов, точки и атрибуты отдельно…"),
        [](QWidget* p) { SaveTileset(p, tiles::TilesLayout::kTables); });
    menu->addSeparator();
    // The empty braces are the default options; the next two commands each switch on a single one.
    add(QCoreApplication::translate("TileCommands", "Карта тайлов по экранам…"), [](QWidget* p) { SaveMap(p, {}); });
    add(QCoreApplication::translate("TileCommands", "Карта блоками 2 × 2…"), [](QWidget* p) {
        tiles::MapOptions o;
        o.metatiles = true;
        SaveMap(p, o);
    });
    add(QCoreApplication::translate("TileCommands", "Карта по экранам, сжатым ZX0…"), [](QWidget* p) {
        tiles::MapOptions o;
        o.zx0 = true;
        SaveMap(p, o);
    });
    menu->addSeparator();
    add(QCoreApplication::translate("TileCommands", "Карта Tiled (TMX)…"), [](QWidget* p) { SaveTiledMap(p); });
    auto* codes = new QAction(QCoreApplication::translate("TileCommands", "Сохранить код тайлами"), box);
    // The save commands open as a submenu of this one action, while the two imports below stand
    // beside it as actions of their own.
    codes->setMenu(menu);
    box->addAction(codes);

    auto* import = new QAction(QCoreApplication::translate("TileCommands", "Импорт карты Tiled…"), box);
    QObject::connect(import, &QAction::triggered, window, [window] { ImportTiledMap(window); });
    box->addAction(import);
    auto* raw = new QAction(QCoreApplication::translate("TileCommands", "Импорт сырой карты…"), box);
    QObject::connect(raw, &QAction::triggered, window, [window] { ImportRawMap(window); });
    box->addAction(raw);
}
