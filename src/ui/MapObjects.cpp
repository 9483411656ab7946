/*
 * Turns mouse and panel actions on the map's objects into edits of the global document, and draws
 * the objects from it. Changes made here to the object list go through Apply, which wraps them in
 * one Edit, and a failed status goes to Refused. Document changes come back through Follow, which
 * refreshes the kind list and the property panel and then emits changed() for the canvas. The
 * class itself holds only view state: the selected index, the drag under way, the copied object
 * and what the panel was built for.
 */
#include "ui/MapObjects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Changes.h"
#include "model/Level.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/Language.h"

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks around the texts, or the lookup
// finds no translation.
QString T(const char* text) { return QCoreApplication::translate("MapObjects", text); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

QColor Colour(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

namespace map_objects {
const ObjectKinds& Kinds() { return level.Kinds(); }
const LevelObjects& Objects() { return level.Objects(); }
// The step is marked done only after the level has accepted the new lists; on failure the status
// goes back to the caller, and no message is shown here.
Status SetKindsAndObjects(ObjectKinds kinds, LevelObjects list) {
    Edit step(part::kObjects);
    const Status st = level.SetObjects(std::move(kinds), std::move(list));
    if (st) step.Done();
    return st;
}
}  // namespace map_objects

MapObjects::MapObjects(QWidget* window, QWidget* panel) : QObject(window), window_(window) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    shownBox_ = new QCheckBox(T(QT_TRANSLATE_NOOP("MapObjects", "Объекты")), panel);
    // Set before the connection below, so that building the panel does not run SetShown.
    shownBox_->setChecked(true);
    shownBox_->setToolTip(T(QT_TRANSLATE_NOOP("MapObjects", "Показывать объекты уровня и пути врагов")));
    connect(shownBox_, &QCheckBox::toggled, this, [this](bool on) { SetShown(on); });
    snapBox_ = new QCheckBox(T(QT_TRANSLATE_NOOP("MapObjects", "По клеткам")), panel);
    snapBox_->setChecked(true);
    snapBox_->setToolTip(T(QT_TRANSLATE_NOOP("MapObjects", "Ставить и двигать объекты по углам клеток 8 × 8")));
    connect(snapBox_, &QCheckBox::toggled, this, [this](bool on) { SetSnap(on); });
    kindBox_ = new QComboBox(panel);
    kindBox_->setToolTip(T(QT_TRANSLATE_NOOP("MapObjects", "Вид объекта, который ставит щелчок инструментом «Объект»")));
    noKinds_ = new QLabel(T(QT_TRANSLATE_NOOP("MapObjects", "Видов объектов нет: их задаёт проект, разделы [kind ИМЯ]")), panel);
    noKinds_->setWordWrap(true);
    title_ = new QLabel(panel);
    title_->setWordWrap(true);
    form_ = new QWidget(panel);
    formLayout_ = new QFormLayout(form_);
    formLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(shownBox_);
    column->addWidget(snapBox_);
    column->addWidget(kindBox_);
    column->addWidget(noKinds_);
    column->addWidget(title_);
    column->addWidget(form_);
    column->addStretch(1);
    FollowDocument(this, [this](const DocumentChange&) { Follow(); });
    // Fills the kind list and the panel for the first time. It uses the widgets made above, so it
    // has to stay last.
    Follow();
}

void MapObjects::SetShown(bool on) {
    shown_ = on;
    // When the call comes from code, this makes the box emit toggled, which enters SetShown once
    // more; that inner call finds the box already set, so the recursion ends there.
    shownBox_->setChecked(on);
    emit changed();
}

void MapObjects::SetSnap(bool on) {
    snap_ = on;
    snapBox_->setChecked(on);
}

// The combo box itself holds the chosen kind, so there is no separate field to keep in step. With
// no kinds its index is -1, which Press checks for.
void MapObjects::SetPlaceKind(int kind) { kindBox_->setCurrentIndex(kind); }
int MapObjects::PlaceKind() const { return kindBox_->currentIndex(); }

// The stored index can outlive its object, for instance when the list gets shorter by another
// route. It is therefore checked on each read: index 4 in a list of 4 objects gives -1. Use this
// rather than selected_ before indexing the list.
int MapObjects::Selected() const {
    return selected_ >= 0 && std::size_t(selected_) < map_objects::Objects().objects.size() ? selected_ : -1;
}

void MapObjects::Select(int object) {
    selected_ = object;
    // The document's current object follows (a cursor: no undo step).
    if (object >= 0) {
        level.SelectObject(std::uint32_t(object));
        AnnounceChange(0);
    } else {
        // No object means no document cursor to move, so the panel is refreshed directly.
        Follow();
    }
}

// The common path of the edits below. `object` tells the level which object the edit concerns, or
// is Change::kNone when there is no single one. The edit runs on the level's own list, so callers
// take any index or size they need beforehand.
Status MapObjects::Apply(const std::function<void(LevelObjects&)>& edit, std::size_t object) {
    Edit step(part::kObjects);
    const Status st = level.EditObjects(edit, object);
    if (st) step.Done();
    return st;
}

void MapObjects::Refused(const Status& st) {
    // The leading :: is needed: inside the class, the member Shown() hides the free function that
    // turns a status into text.
    if (!st) Dialogs().ShowWarning(window_, ::Shown(st));
}

void MapObjects::Press(markers::Pixel at) {
    const LevelObjects& list = map_objects::Objects();
    const int hit = markers::HitTest(list, at.x, at.y);
    if (hit >= 0) {
        const LevelObject& o = list.objects[std::size_t(hit)];
        // The grab offset keeps the marker from jumping to the pointer: a press at (45, 83) on an
        // object at (40, 80) stores (5, 3), which Move subtracts again. The drag is set before
        // Select, whose refresh may already repaint.
        drag_ = Drag{std::size_t(hit), {at.x - o.x, at.y - o.y}, {o.x, o.y}, {o.x, o.y}};
        Select(hit);
        return;
    }
    const ObjectKinds& kinds = map_objects::Kinds();
    const int kind = PlaceKind();
    // Also ends the press when the project has no kinds. Past this check the index is known to
    // name a kind.
    if (kind < 0 || std::size_t(kind) >= kinds.kinds.size()) return;
    const markers::Pixel p = markers::Place(at.x, at.y, snap_);
    // Taken before the edit, as the list's size now is the index the appended object will get.
    const std::size_t index = list.objects.size();
    const Status st = Apply([&](LevelObjects& l) { l.objects.push_back(objects::Make(kinds, std::uint8_t(kind), p.x, p.y)); },
                             index);
    Refused(st);
    if (st) Select(int(index));
}

void MapObjects::Move(markers::Pixel at) {
    if (!drag_) return;
    const markers::Pixel p = markers::Place(at.x - drag_->grab.x, at.y - drag_->grab.y, snap_);
    // With the snap on, many mouse moves land on the same place; these cause no repaint.
    if (p == drag_->now) return;
    // Only the preview moves here. The document keeps the old position until Release, so a long
    // drag still makes a single step.
    drag_->now = p;
    emit changed();
}

void MapObjects::Release(markers::Pixel at) {
    if (!drag_) return;
    Move(at);
    const Drag d = *drag_;
    // The drag ends before the edit, so that repaints caused by the edit draw the object from the
    // document and not from the preview.
    drag_.reset();
    // A press and release on the same place only selects, and adds no undo step.
    if (d.now == d.start) return emit changed();
    const ObjectKinds& kinds = map_objects::Kinds();
    Refused(Apply([&](LevelObjects& l) {
        // The move is passed as a difference: from (40, 80) to (56, 80) it is (16, 0). The size
        // check covers a list that got shorter during the drag.
        if (d.object < l.objects.size()) markers::MoveBy(kinds, l.objects[d.object], d.now.x - d.start.x, d.now.y - d.start.y);
    }, d.object));
}

void MapObjects::Nudge(int dx, int dy) {
    const int s = Selected();
    if (s < 0) return;
    const ObjectKinds& kinds = map_objects::Kinds();
    // A copy, so the move can be tried first. When MoveBy returns false nothing is applied and no
    // step is made.
    LevelObject moved = map_objects::Objects().objects[std::size_t(s)];
    if (!markers::MoveBy(kinds, moved, dx, dy)) return;
    Refused(Apply([&](LevelObjects& l) { l.objects[std::size_t(s)] = moved; }, std::size_t(s)));
}

void MapObjects::Copy() {
    const int s = Selected();
    // Copied by value, so later edits or deletion of the original don't affect it. With nothing
    // selected the earlier copy stays.
    if (s >= 0) clipboard_ = {map_objects::Objects().objects[std::size_t(s)]};
}

void MapObjects::Paste(markers::Pixel at) {
    if (clipboard_.empty()) return;
    const markers::Pixel p = markers::Place(at.x, at.y, snap_);
    const auto placed = markers::PlacedCopies(map_objects::Kinds(), clipboard_, p);
    // The copies are appended, so the first of them gets the old size as its index. Only a single
    // copy is named to the level as the edited object.
    const std::size_t first = map_objects::Objects().objects.size();
    const Status st = Apply([&](LevelObjects& l) { l.objects.insert(l.objects.end(), placed.begin(), placed.end()); },
                             placed.size() == 1 ? first : Change::kNone);
    Refused(st);
    if (st) Select(int(first));
}

void MapObjects::DeleteSelected() {
    const int s = Selected();
    if (s < 0) return;
    Refused(Apply([&](LevelObjects& l) { l.objects.erase(l.objects.begin() + s); }, Change::kNone));
    // Without this the index would pass to the next object: after deleting object 2 of 5, the
    // former object 3 is number 2.
    Select(-1);
}

std::vector<bool> MapObjects::ScreensOver() const {
    return markers::ScreensOverLimit(map_objects::Kinds(), map_objects::Objects(), 0);
}

void MapObjects::Paint(QPainter& p, long long left, int top, int zoom, QSize canvas) const {
    const ObjectKinds& kinds = map_objects::Kinds();
    const LevelObjects& list = map_objects::Objects();
    // Screens over their limit: a red veil and frame over the whole screen.
    const std::vector<bool> over = ScreensOver();
    const long long screenPx = (long long)markers::kScreenPixels * zoom;
    for (std::size_t s = 0; s < over.size(); ++s) {
        if (!over[s]) continue;
        const long long x = (long long)s * screenPx - left * zoom;
        // Screens wholly left or right of the canvas are skipped.
        if (x + screenPx < 0 || x > canvas.width()) continue;
        const QRect r(int(std::max<long long>(x, -1)), -top * zoom, int(std::min<long long>(screenPx, canvas.width() + 2)),
                      (LevelObject::kMaxY + 1) * zoom);
        p.fillRect(r, QColor(255, 0, 0, 48));
        p.setPen(QPen(QColor(255, 40, 40), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    // The veils above are drawn even when the layer is hidden; only the markers and paths depend
    // on the check box.
    if (!shown_) return;
    const int side = markers::kSide * zoom;
    const int selected = Selected();
    auto screenPoint = [&](std::int32_t x, std::int32_t y) {
        // Multiplied as long long and narrowed only after `left` is taken off. With left 1000 and
        // zoom 2, x = 1010 lands at 2020 - 2000 = 20.
        return QPoint(int((long long)x * zoom - left * zoom), (y - top) * zoom);
    };
    // The range is widened by a marker's side at both ends, so markers cut by the canvas's edge
    // are still drawn.
    for (std::size_t i : markers::InView(kinds, list, left - markers::kSide, canvas.width() / zoom + 2 * markers::kSide)) {
        LevelObject o = list.objects[i];
        // `o` is a copy, so the preview leaves the document alone. The shift is measured from the
        // document's position to the dragged one.
        if (drag_ && drag_->object == i) markers::MoveBy(kinds, o, drag_->now.x - o.x, drag_->now.y - o.y);
        const QColor colour = Colour(markers::KindColour(o.kind));
        const QPoint at = screenPoint(o.x, o.y);
        if (const auto end = markers::PathEnd(kinds, o)) {
            // Half a side is added at both ends, so the line joins the centres of the two places
            // and not their top left corners.
            const QPoint to = screenPoint(end->x, end->y) + QPoint(side / 2, side / 2);
            p.setPen(QPen(colour, 1, Qt::DashLine));
            p.drawLine(at + QPoint(side / 2, side / 2), to);
            p.drawEllipse(to, std::max(2, zoom * 2), std::max(2, zoom * 2));
        }
        const QRect box(at, QSize(side, side));
        p.fillRect(box, colour);
        p.setPen(QPen(int(i) == selected ? Qt::white : Qt::black, int(i) == selected ? 2 : 1));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        // The kind is checked because its name is looked up next; an object whose kind is not in
        // the list keeps its plain box.
        if (zoom >= 2 && o.kind < kinds.kinds.size()) {
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter, Q(kinds.kinds[o.kind].name).left(1).toUpper());
        }
    }
}

void MapObjects::PaintOverview(QPainter& p, long long columns, int width, int height) const {
    // Also keeps the division below from a zero divisor.
    if (columns <= 0) return;
    const std::vector<bool> over = ScreensOver();
    // A screen is 32 cells wide: 256 columns on 640 pixels give 80 pixels per screen, so screen 3
    // starts at 240. On a long level, say 16384 columns, the share is 1.25 pixels, and the mark is
    // widened to 2 to stay visible.
    const double perScreen = double(width) * 32 / double(columns);
    for (std::size_t s = 0; s < over.size(); ++s)
        if (over[s]) p.fillRect(QRectF(double(s) * perScreen, height - 4, std::max(2.0, perScreen), 4), QColor(255, 40, 40));
}

QWidget* MapObjects::PropertyEditor(std::size_t property) const {
    return property < editors_.size() ? editors_[property] : nullptr;
}

void MapObjects::SetValue(std::size_t property, const PropertyValue& value) {
    const int s = Selected();
    if (s < 0) return;
    const LevelObject& o = map_objects::Objects().objects[std::size_t(s)];
    // An equal value makes no undo step. This matters for text fields, which report the end of
    // editing on losing focus even when nothing was typed.
    if (property >= o.values.size() || o.values[property] == value) return;
    Refused(Apply([&](LevelObjects& l) { l.objects[std::size_t(s)].values[property] = value; }, std::size_t(s)));
}

void MapObjects::Follow() {
    const ObjectKinds& kinds = map_objects::Kinds();
    // panelKinds_ still holds the count from the last RebuildPanel, so this test has to come
    // before the call below.
    if (kindBox_->count() != int(kinds.kinds.size()) || panelKinds_ != kinds.kinds.size()) {
        const QSignalBlocker block(kindBox_);
        const int kind = std::max(kindBox_->currentIndex(), 0);
        kindBox_->clear();
        for (const ObjectKind& k : kinds.kinds) kindBox_->addItem(Q(k.name));
        // The choice is kept by index and cut to the new list: index 2 becomes 1 when two kinds
        // remain, and -1 when none do.
        kindBox_->setCurrentIndex(std::min(kind, kindBox_->count() - 1));
    }
    // Catches kinds renamed without a change in their number, which the test above does not see.
    for (int i = 0; i < kindBox_->count(); ++i)
        if (kindBox_->itemText(i) != Q(kinds.kinds[std::size_t(i)].name)) kindBox_->setItemText(i, Q(kinds.kinds[std::size_t(i)].name));
    noKinds_->setVisible(kinds.kinds.empty());
    kindBox_->setVisible(!kinds.kinds.empty());
    RebuildPanel();
    emit changed();
}

void MapObjects::RebuildPanel() {
    const ObjectKinds& kinds = map_objects::Kinds();
    const int s = Selected();
    const LevelObject* o = s >= 0 ? &map_objects::Objects().objects[std::size_t(s)] : nullptr;
    // The editors are made anew only for another object or other kinds;
    // otherwise they take the values, so a field being typed in keeps its focus.
    const std::optional<ObjectKind> kindNow =
        o && o->kind < kinds.kinds.size() ? std::optional(kinds.kinds[o->kind]) : std::nullopt;
    // The whole kind is compared, not just its index, so a changed range, choice list or property
    // also makes new editors.
    if (s != panelFor_ || panelKinds_ != kinds.kinds.size() || kindNow != panelKind_) {
        panelFor_ = s;
        panelKinds_ = kinds.kinds.size();
        panelKind_ = kindNow;
        while (formLayout_->rowCount() > 0) formLayout_->removeRow(0);
        // removeRow has deleted the widgets, so the old pointers must not be used again.
        editors_.clear();
        if (o && o->kind < kinds.kinds.size()) {
            const ObjectKind& kind = kinds.kinds[o->kind];
            for (std::size_t i = 0; i < kind.properties.size(); ++i) {
                const PropertyDef& d = kind.properties[i];
                QWidget* editor = nullptr;
                switch (d.type) {
                    case PropertyType::kNumber: {
                        auto* box = new QSpinBox(form_);
                        // Set before the connection: a range starting at 5 moves the new box from
                        // 0 to 5, which would otherwise be written to the object.
                        box->setRange(d.min, d.max);
                        // Typing 120 then reports one value when the entry is finished, not 1, 12
                        // and 120 as three steps.
                        box->setKeyboardTracking(false);
                        connect(box, &QSpinBox::valueChanged, this, [this, i](int v) { SetValue(i, {v, 0, {}}); });
                        editor = box;
                        break;
                    }
                    case PropertyType::kFlag: {
                        auto* box = new QCheckBox(form_);
                        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { SetValue(i, {on ? 1 : 0, 0, {}}); });
                        editor = box;
                        break;
                    }
                    case PropertyType::kText: {
                        auto* line = new QLineEdit(form_);
                        line->setMaxLength(int(d.length));
                        // `d` is captured by copy, because the reference points into the
                        // document's kinds, which may be replaced while the editor lives.
                        connect(line, &QLineEdit::editingFinished, this, [this, i, line, d] {
                            std::string text = line->text().toStdString();
                            // The export's bytes: cut whole characters to the length.
                            while (text.size() > d.length) {
                                text.pop_back();
                                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
                            }
                            SetValue(i, {0, 0, text});
                        });
                        editor = line;
                        break;
                    }
                    case PropertyType::kPoint: {
                        auto* pair = new QWidget(form_);
                        auto* row = new QHBoxLayout(pair);
                        row->setContentsMargins(0, 0, 0, 0);
                        auto* x = new QSpinBox(pair);
                        auto* y = new QSpinBox(pair);
                        x->setRange(0, LevelObject::kMaxX);
                        y->setRange(0, LevelObject::kMaxY);
                        x->setKeyboardTracking(false);
                        y->setKeyboardTracking(false);
                        // RebuildPanel finds the two boxes again by these names, since editors_
                        // keeps only their container.
                        x->setObjectName(QStringLiteral("x"));
                        y->setObjectName(QStringLiteral("y"));
                        row->addWidget(x);
                        row->addWidget(y);
                        // Either box writes both coordinates, as the point is stored as one value.
                        const auto set = [this, i, x, y] { SetValue(i, {x->value(), y->value(), {}}); };
                        connect(x, &QSpinBox::valueChanged, this, set);
                        connect(y, &QSpinBox::valueChanged, this, set);
                        editor = pair;
                        break;
                    }
                    case PropertyType::kChoice: {
                        auto* box = new QComboBox(form_);
                        for (const std::string& c : d.choices) box->addItem(Q(c));
                        // activated comes only from the user's choice, so filling the list or
                        // setting the index from code writes nothing.
                        connect(box, &QComboBox::activated, this, [this, i](int v) { SetValue(i, {v, 0, {}}); });
                        editor = box;
                        break;
                    }
                }
                formLayout_->addRow(Q(d.name), editor);
                // One editor is added per property, in order, so an index in editors_ is also the
                // index in the kind's properties and the object's values.
                editors_.push_back(editor);
            }
        }
    }
    if (!o || o->kind >= kinds.kinds.size()) {
        // With no kinds the title stays empty, since the noKinds_ label already explains the
        // situation.
        title_->setText(kinds.kinds.empty() ? QString() : T(QT_TRANSLATE_NOOP("MapObjects", "Объект не выбран")));
        return;
    }
    title_->setText(T(QT_TRANSLATE_NOOP("MapObjects", "%1 в точке (%2, %3), экран %4"))
                        .arg(Q(kinds.kinds[o->kind].name))
                        .arg(o->x)
                        .arg(o->y)
                        .arg(o->x / markers::kScreenPixels));
    const ObjectKind& kind = kinds.kinds[o->kind];
    for (std::size_t i = 0; i < editors_.size() && i < o->values.size(); ++i) {
        const PropertyValue& v = o->values[i];
        QWidget* e = editors_[i];
        // Showing a value must not count as editing it: unblocked, the setters below would call
        // SetValue in the middle of the refresh.
        const QSignalBlocker block(e);
        switch (kind.properties[i].type) {
            // The casts rely on the editors having been made for this same kind, which the rebuild
            // test above ensures.
            case PropertyType::kNumber: static_cast<QSpinBox*>(e)->setValue(v.number); break;
            case PropertyType::kFlag: static_cast<QCheckBox*>(e)->setChecked(v.number != 0); break;
            case PropertyType::kText: static_cast<QLineEdit*>(e)->setText(Q(v.text)); break;
            case PropertyType::kChoice: static_cast<QComboBox*>(e)->setCurrentIndex(v.number); break;
            case PropertyType::kPoint: {
                auto* x = e->findChild<QSpinBox*>(QStringLiteral("x"));
                auto* y = e->findChild<QSpinBox*>(QStringLiteral("y"));
                // Blocking the container does not silence its children. Without these, setting x
                // would write the new x together with the old y.
                const QSignalBlocker bx(x), by(y);
                x->setValue(v.number);
                y->setValue(v.y);
                break;
            }
        }
    }
}
