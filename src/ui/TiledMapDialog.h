#pragma once

#include <QDialog>

#include "model/TileMapRaw.h"
#include "platform/TmxFile.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// What to take of a Tiled map of several tile layers or taller than a
// screen: one layer or the visible ones over each other, and the band of 24
// cell rows, a screen row at a time. Shown before the import's own dialog.
class TiledMapDialog : public QDialog {
    Q_OBJECT
public:
    TiledMapDialog(QWidget* parent, const tmx::MapInfo& info);

    // The choices as they stand.
    tmx::ReadOptions Options() const;

    QLabel* SizeLabel;
    QComboBox* LayerBox;  // the tile layers, then «Все видимые слои»; absent for one layer
    QSpinBox* ScreenWideBox;  // the file's screens, tiles across; 0: row by row
    QSpinBox* ScreenHighBox;  // and tiles down
    QSpinBox* BandBox;    // the screen row; absent for a map of at most 24 cell rows
    QLabel* BandLabel;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void ShowBand();
    long long cellRows_ = 0;
    int layers_ = 0;
};

// Whether a map needs the dialog above.
bool NeedsTiledMapChoice(const tmx::MapInfo& info);

// Shows the dialog; false when it was cancelled. The window tests put their
// own answer here.
using TiledMapChooser = bool (*)(QWidget* parent, const tmx::MapInfo& info, tmx::ReadOptions& options);
extern TiledMapChooser AskTiledMap;

// The shape of an engine's raw map (tiles::RawShape) and the band of 24 cell
// rows taken, asked before «Импорт сырой карты…» reads it: the width in
// tiles, a byte or a word per tile, the tile side, the size of the screens
// the file holds one after another (none: row by row); the label tells what the
// file's size makes of them.
class RawMapDialog : public QDialog {
    Q_OBJECT
public:
    RawMapDialog(QWidget* parent, long long fileBytes);

    tiles::RawShape Shape() const;
    long long FirstRow() const;  // the band's first cell row

    QSpinBox* WidthBox;
    QComboBox* BytesBox;  // «Байт», «Слово (младший байт первым)»
    QComboBox* SizeBox;   // 8, 16, 24… 64
    QSpinBox* ScreenWideBox;  // the file's screens, tiles across; 0: row by row
    QSpinBox* ScreenHighBox;  // and tiles down
    QSpinBox* BandBox;    // the screen row
    QLabel* SizeLabel;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    void ShowSize();
    long long fileBytes_ = 0;
};

// Shows the dialog; false when it was cancelled. The window tests put their
// own answer here.
using RawMapChooser = bool (*)(QWidget* parent, long long fileBytes, tiles::RawShape& shape, long long& firstRow);
extern RawMapChooser AskRawMap;
