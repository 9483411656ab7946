#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "model/LevelObjects.h"
#include "platform/Status.h"
#include "view/ObjectMarkers.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPainter;
class QWidget;

// The level's objects in «Карта»: a layer of markers over the map (an
// enemy's path drawn to its end point), the object tool that places an
// object of the chosen kind, selects, drags and nudges it, copies, pastes
// and deletes it, and the panel that edits the selected object's
// properties by their types. Every change is one undo step of the
// document's objects; screens holding more objects than the project allows
// are marked on the map and in the overview strip.
//
// Positions here are level pixels (markers:: functions); the map window
// turns its canvas points into them.
class MapObjects : public QObject {
    Q_OBJECT
public:
    // `panel` gets the layer's controls and the properties.
    MapObjects(QWidget* window, QWidget* panel);

    bool Shown() const { return shown_; }
    void SetShown(bool on);
    bool Snap() const { return snap_; }
    void SetSnap(bool on);
    // The kind the next placed object is of.
    void SetPlaceKind(int kind);
    int PlaceKind() const;

    // The object tool's mouse, in level pixels: a press on a marker selects
    // it and starts dragging it, elsewhere it places a new object; the drag
    // moves the marker, and the release makes the move one step.
    void Press(markers::Pixel at);
    void Move(markers::Pixel at);
    void Release(markers::Pixel at);
    bool Dragging() const { return drag_.has_value(); }

    // The selected object: its index, or -1.
    int Selected() const;
    void Select(int object);
    // Moves the selected object by (dx, dy) pixels, one step.
    void Nudge(int dx, int dy);
    void Copy();
    // The copied objects with their top left corner at `at` (snapped when
    // the snap is on), one step; the first of them becomes selected.
    void Paste(markers::Pixel at);
    void DeleteSelected();

    // Draws the layer over the canvas: `left` and `top` are the level
    // pixels at the canvas's (0, 0), `zoom` canvas pixels per level pixel.
    void Paint(QPainter& p, long long left, int top, int zoom, QSize canvas) const;
    // Marks the screens over their limit on the overview strip, whose
    // `columns` cells fill `width` pixels.
    void PaintOverview(QPainter& p, long long columns, int width, int height) const;
    // The screens over their limit now (for the tests and the status line).
    std::vector<bool> ScreensOver() const;

    // The properties panel's editors, in the kind's order (for the tests).
    QWidget* PropertyEditor(std::size_t property) const;
    QComboBox* KindBox() const { return kindBox_; }
    QCheckBox* ShownBox() const { return shownBox_; }
    QCheckBox* SnapBox() const { return snapBox_; }

signals:
    void changed();  // what the canvas shows of the objects changed

public slots:
    // The document's objects or kinds changed: the panel and the layer
    // follow.
    void Follow();

private:
    Status Apply(const std::function<void(LevelObjects&)>& edit, std::size_t object);
    void Refused(const Status& st);
    void RebuildPanel();
    void SetValue(std::size_t property, const PropertyValue& value);

    QWidget* window_;
    QCheckBox* shownBox_ = nullptr;
    QCheckBox* snapBox_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QLabel* noKinds_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* form_ = nullptr;
    QFormLayout* formLayout_ = nullptr;
    std::vector<QWidget*> editors_;
    int panelFor_ = -2;          // the object the panel shows (-2: none built)
    std::size_t panelKinds_ = 0;  // the kinds' count it was built with
    std::optional<ObjectKind> panelKind_;  // the kind its editors were made for
    bool shown_ = true;
    bool snap_ = true;
    struct Drag {
        std::size_t object = 0;
        markers::Pixel grab;   // where the press was, within the marker
        markers::Pixel start;  // the object's position at the press
        markers::Pixel now;    // where it would go
    };
    std::optional<Drag> drag_;
    std::vector<LevelObject> clipboard_;
    int selected_ = -1;
};

// The document's objects and kinds, as the map window edits them.
namespace map_objects {
const ObjectKinds& Kinds();
const LevelObjects& Objects();
// New kinds and objects (the objects must fit the kinds), shown anew.
Status SetKindsAndObjects(ObjectKinds kinds, LevelObjects list);
}  // namespace map_objects
