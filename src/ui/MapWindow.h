#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "model/CellTools.h"
#include "view/GameSpriteOverlay.h"
#include "view/MapPicture.h"
#include "view/ObjectMarkers.h"

class Edit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollBar;
class QShortcut;
class MapObjects;

// «Карта»: the level cell by cell at 8 pixels a cell times a zoom, over
// every screen, painted with tools that each make one undo step. The brush
// is a tile (the sheet's selected sprite in the colour dialog's choice, or a
// tile of the palette) or a rectangle taken from a selection; the ribbons
// that show the cells are worked out by cell_paint::Paint.
class MapWindow : public QWidget {
    Q_OBJECT
public:
    enum class Tool { kPencil, kRectangle, kFlood, kSelect, kObject };
    struct Selection {
        int top = 0;
        std::size_t left = 0, width = 0, height = 0;
    };

    explicit MapWindow(QWidget* parent = nullptr);
    ~MapWindow() override;

    // The zoom shown: 1..4; 0 fits the level's height to the window.
    void SetZoom(int zoom);
    int Zoom() const;          // the pixels a sprite pixel takes now
    int ChosenZoom() const { return zoom_; }
    void SetTool(Tool tool);
    Tool CurrentTool() const { return tool_; }
    void SetGrid(bool on);
    // The first level column shown, and moving there (kept within the level).
    std::size_t FirstColumn() const;
    void ShowColumn(std::size_t column);
    // Home, End, Page Up/Down, Ctrl+arrows: by screens.
    void MoveScreens(int screens);
    void MoveToEnd(bool end);

    // Mouse input in canvas pixels (the tests call these through the canvas).
    void CanvasPress(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void CanvasMove(QPoint at, Qt::MouseButtons held);
    void CanvasRelease(QPoint at, Qt::MouseButton button);
    // The level cell at a canvas point: false above, below or left of the level.
    bool CellAt(QPoint at, int& row, std::size_t& column) const;
    // The level pixel (Spectrum pixels from the first screen's top left) at a
    // canvas point, and the canvas point of a level pixel.
    markers::Pixel LevelPixelAt(QPoint at) const;
    QPoint CanvasPointOf(markers::Pixel pixel) const;
    // The objects' layer, tool and panel.
    MapObjects* Objects() const { return objects_; }

    // The selection's commands; nothing without a selection (paste: at the
    // selection's corner, or the cell last under the mouse).
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    void Flip(bool vertical);
    // Every cell of the tile under... the brush's first tile replaced, by `to`.
    void ReplaceTile(cell_paint::Cell from, cell_paint::Cell to);
    void BrushFromSelection();
    void BlockFromSelection();
    // «Убрать неиспользуемое»: after a question naming the counts, one step.
    void PurgeUnusedParts();

    // The brush: its cells, top-left first.
    const cell_paint::CellBlock& Brush() const { return brush_; }
    void SetBrushTile(cell_paint::Cell tile);
    std::optional<Selection> CurrentSelection() const { return selection_; }
    void Select(const Selection& s);

    // The tiles to paint with, in the palette: those the level shows first
    // (cell_paint::PaletteTiles); any other sprite of the sheet is the brush
    // in the colour dialog's choice.
    QListWidget* Palette() const { return palette_; }
    QWidget* Canvas() const { return canvas_; }
    QWidget* Overview() const { return overview_; }
    QScrollBar* HorizontalBar() const { return hbar_; }
    QComboBox* ZoomBox() const { return zoomBox_; }
    QCheckBox* GridBox() const { return gridBox_; }
    // «Поведение»: the tiles' behaviours over the map.
    QCheckBox* BehavioursBox() const { return behavioursBox_; }
    bool BehavioursShown() const { return behavioursShown_; }
    QLabel* StatusLabel() const { return status_; }

    MapPicture picture;
    TBitmap shown;  // what the canvas shows, drawn for its size

    // Draws the canvas's bitmap for the scroll position (the canvas calls it).
    void RenderShown();
    // A game sprite's frame drawn over the level (the game-sprite window
    // sets it); nullopt: none.
    void ShowSpriteOver(std::optional<SpriteOverLevel> over);
    std::optional<SpriteOverLevel> SpriteOver() const { return spriteOver_; }
    void OverviewClick(int x);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FollowChange();
    void UpdateBars();
    void UpdatePalette();
    void PaintAt(int row, std::size_t column);
    bool Apply(const std::vector<cell_paint::RowEdit>& edits);
    void TakeTile(int row, std::size_t column);
    cell_paint::Cell ChosenTile() const;
    void FollowChoice();
    void ShowStatus(QPoint at);

    QWidget* canvas_ = nullptr;
    QWidget* overview_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QCheckBox* gridBox_ = nullptr;
    QCheckBox* behavioursBox_ = nullptr;
    bool behavioursShown_ = false;
    QButtonGroup* tools_ = nullptr;
    QListWidget* palette_ = nullptr;
    QLabel* status_ = nullptr;
    MapObjects* objects_ = nullptr;
    std::vector<QShortcut*> nudgeKeys_;
    markers::Pixel lastPixel_;
    int zoom_ = 2;
    bool grid_ = true;
    Tool tool_ = Tool::kPencil;
    cell_paint::CellBlock brush_;
    cell_paint::Cell lastChoice_{0, 0};  // the sheet's and the colour dialog's choice the brush last followed
    std::optional<Selection> selection_;
    cell_paint::CellBlock clipboard_;
    std::unique_ptr<Edit> drag_;
    bool dragging_ = false;
    int dragRow_ = 0;
    std::size_t dragColumn_ = 0;
    int lastRow_ = 0;
    std::size_t lastColumn_ = 0;
    std::vector<cell_paint::Cell> paletteTiles_;
    std::optional<SpriteOverLevel> spriteOver_;
};

// The one map window, made when first opened.
MapWindow* TheMapWindow();
void ShowMapWindow();
void DestroyMapWindow();
// «Карта» in the level picture's context menu, and Ctrl+M in the level window.
void AddMapCommand(QWidget* window, QWidget* picture);
