/*
 * The level map window draws the global `level` through `picture` and turns mouse and keyboard
 * input into cell edits. MapCanvas and OverviewStrip hand their events to MapWindow, and read its
 * scroll position, zoom and selection back when they paint. A brush or copied block becomes row
 * edits in cell_paint, which Apply writes to the level while an Edit is open; Done closes that
 * Edit. Document changes return through FollowChange, which refreshes the bars, palette, brush and
 * both surfaces. While the object tool is chosen, plain left presses, drags and clipboard commands
 * go to `objects_` instead of the cells.
 */
#include "ui/MapWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <tuple>

#include "model/Purge.h"
#include "platform/Bitmap.h"
#include "ui/BitmapView.h"
#include "ui/Budget.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/MapBehaviours.h"
#include "ui/MapObjects.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/GameSpriteDocument.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/WindowPlaces.h"

namespace {

// A text marked for the catalogue where it is written (QT_TRANSLATE_NOOP).
QString T(const char* text) { return QCoreApplication::translate("MapWindow", text); }

// Height of the level in pixels at zoom 1; a cell is 8 pixels on a side.
constexpr int kRowsPx = Level::kRows * 8;

// Wraps the bitmap's own pixels without copying them, so the bitmap must outlive the image and
// keep its size while the image is in use. The stride of Width() * 4 relies on 32-bit rows that
// follow ScanLine(0) top down with no gaps.
QImage ImageOf(const TBitmap& b) {
    return QImage(reinterpret_cast<const uchar*>(b.ScanLine(0)), b.Width(), b.Height(), b.Width() * 4,
                  QImage::Format_RGB32);
}

// The painting surface: the window draws its bitmap for it, and it adds the
// screen numbers and the selection's outline.
class MapCanvas : public QWidget {
public:
    explicit MapCanvas(MapWindow* window) : QWidget(window), window_(window) {
        // Moves must arrive with no button held as well: CanvasMove keeps the status line and
        // `lastPixel_`, the place where objects are pasted, current from them.
        setMouseTracking(true);
        // Qt then does not clear the background, so paintEvent has to cover the widget itself;
        // RenderShown asks for a bitmap of the canvas's size for that.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(256, kRowsPx);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Rendering at paint time lets the rest of the window just call update(): several changes
        // before the next paint cost one rendering.
        window_->RenderShown();
        QPainter p(this);
        const TBitmap& b = window_->shown;
        if (b.Width() > 0 && b.Height() > 0) p.drawImage(0, 0, ImageOf(b));
        const int side = 8 * window_->Zoom();
        const long long left = (long long)window_->FirstColumn() * side;
        const long long screenPx = (long long)MapPicture::kScreenColumns * side;
        p.setPen(Qt::yellow);
        // Starts with the screen that holds the left edge, even when its number falls outside the
        // canvas. With screenPx 512 and left 700 the loop begins at 1, drawn at x = 512 - 700 + 4
        // = -184, then draws 2 at x = 328.
        for (long long s = left / screenPx; s * screenPx < left + width(); ++s)
            p.drawText(int(s * screenPx - left) + 4, 14, QString::number(s));
        if (window_->BehavioursShown())
            map_behaviours::Paint(p, level, window_->FirstColumn(), window_->property("topPx").toInt(), window_->Zoom(),
                                  size());
        window_->Objects()->Paint(p, (long long)window_->FirstColumn() * 8,
                                  window_->LevelPixelAt(QPoint(0, 0)).y, window_->Zoom(), size());
        if (auto sel = window_->CurrentSelection()) {
            const int vtop = window_->property("topPx").toInt();
            QRect r(int((long long)sel->left * side - left), sel->top * side - vtop, int(sel->width) * side,
                    int(sel->height) * side);
            p.setPen(QPen(Qt::white, 1, Qt::DashLine));
            // drawRect with this pen reaches one pixel past the rectangle's width and height, so
            // both shrink by one to keep the dashes inside the selected cells.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* e) override { window_->CanvasPress(e->pos(), e->button(), e->modifiers()); }
    void mouseMoveEvent(QMouseEvent* e) override { window_->CanvasMove(e->pos(), e->buttons()); }
    void mouseReleaseEvent(QMouseEvent* e) override { window_->CanvasRelease(e->pos(), e->button()); }
    // Both wheel directions scroll along the level. A usual notch of 120 moves 120 / 30 = 4
    // columns, to the left when the delta is positive. The result is held at 0 while still signed,
    // since a negative cast to size_t would become a huge column.
    void wheelEvent(QWheelEvent* e) override {
        window_->ShowColumn(std::size_t(std::max<long long>(
            0, (long long)window_->FirstColumn() - e->angleDelta().y() / 30 - e->angleDelta().x() / 30)));
    }

private:
    MapWindow* window_;
};

// The whole level small; a click shows the screen around that place.
class OverviewStrip : public QWidget {
public:
    explicit OverviewStrip(MapWindow* window) : QWidget(window), window_(window) { setFixedHeight(Level::kRows * 2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x60, 0x60, 0x60));
        const TBitmap& b = window_->picture.Overview();
        if (b.Width() <= 0) return;
        // The overview has one bitmap pixel to a column and is widened by a whole factor where it
        // fits: 256 columns in a strip 900 wide give 900 / 256 = 3, so 768 pixels. A level wider
        // than the strip gets factor 1 and is then squeezed to the strip's width.
        const QRect target(0, 0, std::min(width(), std::max(b.Width(), 1) * std::max(1, width() / std::max(b.Width(), 1))), height());
        p.drawImage(target, ImageOf(b));
        window_->Objects()->PaintOverview(p, b.Width(), target.width(), height());
        // The part the canvas shows.
        const double scale = double(target.width()) / b.Width();
        const double shown = double(window_->Canvas()->width()) / (8 * window_->Zoom());
        p.setPen(Qt::white);
        // At least two pixels wide, so the frame stays visible when a very long level shrinks the
        // shown part to a fraction of a pixel.
        p.drawRect(QRectF(window_->FirstColumn() * scale, 0, std::max(2.0, shown * scale), height() - 1));
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Works out the drawn width exactly as paintEvent does; if the two differ, a click lands
        // on the wrong column. With 256 columns drawn 768 wide, x = 300 gives 300 * 256 / 768 =
        // 100. For an empty overview the inner max avoids a division by zero and the column comes
        // out as 0.
        const TBitmap& b = window_->picture.Overview();
        const int target = std::min(width(), std::max(b.Width(), 1) * std::max(1, width() / std::max(b.Width(), 1)));
        if (target > 0) window_->OverviewClick(int((long long)e->pos().x() * b.Width() / target));
    }

private:
    MapWindow* window_;
};

// The one shared window: TheMapWindow creates it on first use, DestroyMapWindow deletes it and
// sets this back to null.
MapWindow* mapWindow = nullptr;

}  // namespace

// The order of building matters. The toolbar's handlers use `canvas_` and `overview_`, which are
// made after it, so nothing may trigger those handlers earlier. Saved settings are applied once
// the widgets exist, and the document is followed after that.
MapWindow::MapWindow(QWidget* parent) : QWidget(parent, Qt::Window), picture(level) {
    // Qt replaces [*] with its mark for unsaved changes while the window is flagged as modified,
    // and hides it otherwise.
    setWindowTitle(QCoreApplication::translate("MapWindow", "Карта") + QStringLiteral("[*]"));
    // Closing the map does not count towards Qt's quitting when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 520);

    // A toolbar folds what does not fit behind its arrow: the window can be
    // made as narrow as a laptop's screen.
    auto* top = new QToolBar(this);
    tools_ = new QButtonGroup(this);
    const struct {
        Tool tool;
        const char* text;
        const char* help;
        Qt::Key key;
    } tools[] = {
        {Tool::kPencil, QT_TRANSLATE_NOOP("MapWindow", "Карандаш"), QT_TRANSLATE_NOOP("MapWindow", "Рисовать кистью: щелчок или протяжка (B)"), Qt::Key_B},
        {Tool::kRectangle, QT_TRANSLATE_NOOP("MapWindow", "Прямоугольник"), QT_TRANSLATE_NOOP("MapWindow", "Залить кистью прямоугольник, протянув мышь (R)"), Qt::Key_R},
        {Tool::kFlood, QT_TRANSLATE_NOOP("MapWindow", "Заливка"), QT_TRANSLATE_NOOP("MapWindow", "Залить кистью связную область одинаковых клеток (F)"), Qt::Key_F},
        {Tool::kSelect, QT_TRANSLATE_NOOP("MapWindow", "Выделение"), QT_TRANSLATE_NOOP("MapWindow", "Выделить прямоугольник клеток (S)"), Qt::Key_S},
        {Tool::kObject, QT_TRANSLATE_NOOP("MapWindow", "Объект"),
         QT_TRANSLATE_NOOP("MapWindow", "Поставить объект выбранного вида, выбрать и перетащить объект; стрелки двигают его на точку, Shift+стрелки — на клетку (O)"),
         Qt::Key_O},
    };
    for (const auto& t : tools) {
        auto* b = new QToolButton(this);
        b->setText(T(t.text));
        b->setToolTip(T(t.help));
        b->setCheckable(true);
        // The button's id is the tool's own value; SetTool finds the button by it, and idClicked
        // turns it back into a tool.
        tools_->addButton(b, int(t.tool));
        top->addWidget(b);
        const Tool tool = t.tool;
        AddShortcut(this, t.key, [this, tool] { SetTool(tool); });
    }
    tools_->button(int(Tool::kPencil))->setChecked(true);
    connect(tools_, &QButtonGroup::idClicked, this, [this](int id) { SetTool(Tool(id)); });
    zoomBox_ = new QComboBox(this);
    for (const char* z : {"1×", "2×", "3×", "4×"}) zoomBox_->addItem(QString::fromUtf8(z));
    zoomBox_->addItem(QCoreApplication::translate("MapWindow", "По высоте"));
    zoomBox_->setToolTip(QCoreApplication::translate("MapWindow", "Масштаб: точек экрана на точку спрайта (Ctrl+1…Ctrl+4, Ctrl+0 — по высоте окна)"));
    // Entries 0 to 3 stand for zooms 1 to 4, and entry 4 for zoom 0, fit to height. `activated`
    // reports the user's choice and not setCurrentIndex, so SetZoom can set the box without being
    // called again.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { SetZoom(i == 4 ? 0 : i + 1); });
    for (int z = 0; z <= 4; ++z) AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + z)), [this, z] { SetZoom(z); });
    top->addWidget(zoomBox_);
    gridBox_ = new QCheckBox(QCoreApplication::translate("MapWindow", "Сетка"), this);
    // Ticked before the signal is connected: SetGrid repaints `canvas_`, which does not exist yet
    // at this point.
    gridBox_->setChecked(true);
    gridBox_->setToolTip(QCoreApplication::translate("MapWindow", "Линии между клетками (с масштаба 2×) (G)"));
    connect(gridBox_, &QCheckBox::toggled, this, [this](bool on) { SetGrid(on); });
    // SetGrid ticks the box, whose signal calls SetGrid again with the same value; that second
    // setChecked changes nothing, so the round ends there.
    AddShortcut(this, Qt::Key_G, [this] { SetGrid(!grid_); });
    top->addWidget(gridBox_);
    behavioursBox_ = new QCheckBox(QCoreApplication::translate("MapWindow", "Поведение"), this);
    behavioursBox_->setToolTip(QCoreApplication::translate("MapWindow", "Показать поведение плиток (твёрдая, смертельная, лестница…) поверх карты; "
                                                                        "задаётся в меню палитры"));
    connect(behavioursBox_, &QCheckBox::toggled, this, [this](bool on) {
        behavioursShown_ = on;
        canvas_->update();
    });
    top->addWidget(behavioursBox_);
    top->addSeparator();
    // Adds a toolbar action and, when a key is given, a separate shortcut running the same code.
    // The key appears in the action's tooltip but is not set on the action, because two holders of
    // one key in a window make it ambiguous to Qt and neither would run.
    const auto button = [&](const char* text, const char* help, const QKeySequence& key, auto action) {
        QAction* a = top->addAction(T(text));
        a->setToolTip(T(help) + (key.isEmpty() ? QString() : QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QStringLiteral(")")));
        connect(a, &QAction::triggered, this, action);
        if (!key.isEmpty()) AddShortcut(this, key, action);
    };
    button(QT_TRANSLATE_NOOP("MapWindow", "Копировать"), QT_TRANSLATE_NOOP("MapWindow", "Запомнить клетки выделения"), QKeySequence::Copy, [this] { Copy(); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Вырезать"), QT_TRANSLATE_NOOP("MapWindow", "Запомнить клетки выделения и очистить их"), QKeySequence::Cut, [this] { Cut(); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Вставить"), QT_TRANSLATE_NOOP("MapWindow", "Вставить запомненные клетки в угол выделения или под указатель"), QKeySequence::Paste,
           [this] { Paste(); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Очистить"), QT_TRANSLATE_NOOP("MapWindow", "Сделать клетки выделения пустыми"), QKeySequence(Qt::Key_Delete), [this] { Delete(); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Отразить"), QT_TRANSLATE_NOOP("MapWindow", "Отразить выделение слева направо (H; сверху вниз — Shift+H)"), QKeySequence(Qt::Key_H),
           [this] { Flip(false); });
    AddShortcut(this, QKeySequence(Qt::SHIFT | Qt::Key_H), [this] { Flip(true); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Заменить"), QT_TRANSLATE_NOOP("MapWindow", "Заменить плитку кисти везде (в выделении, если оно есть) плиткой, выбранной в спрайтах и цвете"),
           QKeySequence(), [this] {
               // The brush's top-left cell is the one looked for, however large the brush is.
               if (!brush_.Empty()) ReplaceTile(brush_.cells[0], ChosenTile());
           });
    button(QT_TRANSLATE_NOOP("MapWindow", "Кисть из выделения"), QT_TRANSLATE_NOOP("MapWindow", "Сделать выделение кистью"), QKeySequence(Qt::CTRL | Qt::Key_B),
           [this] { BrushFromSelection(); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Блок из выделения"), QT_TRANSLATE_NOOP("MapWindow", "Новый блок из лент строк выделения"), QKeySequence(), [this] { BlockFromSelection(); });
    button(QT_TRANSLATE_NOOP("MapWindow", "Убрать неиспользуемое"), QT_TRANSLATE_NOOP("MapWindow", "Удалить ленты, которых нет ни в уровне, ни в блоках, и очистить спрайты, которых нет ни в одной ленте"),
           QKeySequence(), [this] { PurgeUnusedParts(); });

    canvas_ = new MapCanvas(this);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    connect(hbar_, &QScrollBar::valueChanged, this, [this] {
        canvas_->update();
        overview_->update();
    });
    connect(vbar_, &QScrollBar::valueChanged, this, [this] {
        // MapCanvas places the selection and the behaviour marks by this property, so it has to
        // change together with the bar; UpdateBars sets it too.
        setProperty("topPx", vbar_->value());
        canvas_->update();
    });
    overview_ = new OverviewStrip(this);
    overview_->setToolTip(QCoreApplication::translate("MapWindow", "Весь уровень; щелчок показывает это место"));
    palette_ = new QListWidget(this);
    palette_->setFixedWidth(120);
    palette_->setIconSize(QSize(32, 32));
    palette_->setToolTip(QCoreApplication::translate("MapWindow", "Плитки уровня: щелчок делает плитку кистью"));
    // A list row is an index into `paletteTiles_`, which UpdatePalette keeps in step with the
    // list. Row -1, meaning no current item, fails the check and leaves the brush alone.
    connect(palette_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && std::size_t(row) < paletteTiles_.size()) SetBrushTile(paletteTiles_[std::size_t(row)]);
    });
    map_behaviours::AttachMenu(
        palette_,
        [this](int row) -> std::optional<cell_paint::Cell> {
            if (row < 0 || std::size_t(row) >= paletteTiles_.size()) return std::nullopt;
            return paletteTiles_[std::size_t(row)];
        },
        [this] { canvas_->update(); });
    status_ = new QLabel(this);

    auto* objectPanel = new QWidget(this);
    objectPanel->setFixedWidth(170);
    objects_ = new MapObjects(this, objectPanel);
    connect(objects_, &MapObjects::changed, this, [this] {
        canvas_->update();
        overview_->update();
    });
    // The arrows move the selected object only while the object tool is
    // chosen; otherwise they are the palette's and the boxes' own.
    for (const auto& [key, dx, dy] : {std::tuple{Qt::Key_Left, -1, 0}, std::tuple{Qt::Key_Right, 1, 0},
                                      std::tuple{Qt::Key_Up, 0, -1}, std::tuple{Qt::Key_Down, 0, 1}}) {
        nudgeKeys_.push_back(AddShortcut(this, key, [this, dx, dy] { objects_->Nudge(dx, dy); }));
        nudgeKeys_.push_back(AddShortcut(this, QKeySequence(Qt::SHIFT | key), [this, dx, dy] {
            objects_->Nudge(dx * markers::kSide, dy * markers::kSide);
        }));
    }
    for (QShortcut* k : nudgeKeys_) k->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(vbar_, 0, 1);
    grid->addWidget(hbar_, 1, 0);
    grid->addWidget(palette_, 0, 2, 2, 1);
    grid->addWidget(objectPanel, 0, 3, 2, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(top);
    all->addLayout(grid, 1);
    all->addWidget(overview_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(BudgetWatch::Instance().MakeLabel(this));
    all->addLayout(bottom);

    AddShortcut(this, Qt::Key_Home, [this] { MoveToEnd(false); });
    AddShortcut(this, Qt::Key_End, [this] { MoveToEnd(true); });
    AddShortcut(this, Qt::Key_PageUp, [this] { MoveScreens(-1); });
    AddShortcut(this, Qt::Key_PageDown, [this] { MoveScreens(1); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { MoveScreens(-1); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { MoveScreens(1); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { MoveToEnd(false); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_End), [this] { MoveToEnd(true); });
    AddShortcut(this, Qt::Key_Escape, [this] {
        selection_.reset();
        canvas_->update();
    });

    QSettings settings;
    // A stored value may be out of range, while Zoom() and the box's index count on 0 to 4: a
    // stored 9 becomes 4, which is entry 3.
    zoom_ = std::clamp(settings.value(QStringLiteral("map/zoom"), 2).toInt(), 0, 4);
    zoomBox_->setCurrentIndex(zoom_ == 0 ? 4 : zoom_ - 1);
    const QSize size = settings.value(QStringLiteral("map/size")).toSize();
    // A missing key reads as an invalid size, and the 900 by 520 set above then stays.
    if (size.isValid()) resize(size);
    KeepWindowPlace(this, QStringLiteral("map"));
    if (settings.value(QStringLiteral("map/maximized"), false).toBool()) setWindowState(Qt::WindowMaximized);
    AttachToHistory(this, part::kLevel | part::kSet);
    FollowDocument(this, [this](const DocumentChange&) { FollowChange(); });
    FollowGameSprites(this, [this] {
        // The game's sprites show on the map just while one is laid over it, so other changes to
        // them need no repaint here.
        if (spriteOver_) canvas_->update();
    });
    // Gives the window its first brush and palette without waiting for a document change.
    FollowChoice();
    UpdatePalette();
}

MapWindow::~MapWindow() = default;

// Closing hides the window too, so the settings are saved either way. The size is skipped while
// maximized; otherwise the full-screen size would replace the one to return to.
void MapWindow::hideEvent(QHideEvent* event) {
    QSettings settings;
    settings.setValue(QStringLiteral("map/zoom"), zoom_);
    settings.setValue(QStringLiteral("map/maximized"), isMaximized());
    if (!isMaximized()) settings.setValue(QStringLiteral("map/size"), size());
    QWidget::hideEvent(event);
}

void MapWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateBars();
}

// A `zoom_` of 0 means fit to height: the largest whole zoom at which the level's rows fit the
// canvas, held within 1 to 4. A canvas two and a half times kRowsPx tall gives 2. Before the
// canvas exists the answer is 1.
int MapWindow::Zoom() const {
    if (zoom_ > 0) return zoom_;
    return std::clamp(canvas_ ? canvas_->height() / kRowsPx : 1, 1, 4);
}

void MapWindow::SetZoom(int zoom) {
    // Taken before the zoom changes: UpdateBars gives the bar a new range, which may push its
    // value down. ShowColumn then brings the same first column back as far as the new range
    // allows.
    const std::size_t column = FirstColumn();
    zoom_ = std::clamp(zoom, 0, 4);
    zoomBox_->setCurrentIndex(zoom_ == 0 ? 4 : zoom_ - 1);
    UpdateBars();
    ShowColumn(column);
    canvas_->update();
    overview_->update();
}

// Reached from the buttons and from the keys alike. Ticking a button from code does not emit
// idClicked, so this does not call itself. The arrow shortcuts are switched here and nowhere else
// after construction.
void MapWindow::SetTool(Tool tool) {
    tool_ = tool;
    tools_->button(int(tool))->setChecked(true);
    for (QShortcut* k : nudgeKeys_) k->setEnabled(tool == Tool::kObject);
}

void MapWindow::SetGrid(bool on) {
    grid_ = on;
    gridBox_->setChecked(on);
    canvas_->update();
}

// The bar counts whole columns, so the canvas's left edge falls on a cell boundary and CellAt
// needs no horizontal remainder.
std::size_t MapWindow::FirstColumn() const { return std::size_t(hbar_->value()); }

// Limits the column to the bar's maximum before narrowing it to int, so callers may pass a column
// past the end. A changed value repaints the canvas and the strip through the bar's signal.
void MapWindow::ShowColumn(std::size_t column) {
    hbar_->setValue(int(std::min<std::size_t>(column, std::size_t(hbar_->maximum()))));
}

// Moves from screen start to screen start, not by a fixed distance. Were a screen 32 columns,
// first column 40 and a step of -1 would give 40 / 32 - 1 = 0, hence column 0; a step of 1 would
// give column 64.
void MapWindow::MoveScreens(int screens) {
    const long long screen = (long long)FirstColumn() / MapPicture::kScreenColumns + screens;
    ShowColumn(std::size_t(std::max<long long>(screen, 0) * MapPicture::kScreenColumns));
}

void MapWindow::MoveToEnd(bool end) {
    const std::size_t columns = picture.Columns();
    // The last column decides the last screen. With 32 columns to a screen and 64 in the level, 63
    // / 32 * 32 shows column 32; without the -1 it would be 64, the empty room past the end.
    ShowColumn(end && columns > 0 ? (columns - 1) / MapPicture::kScreenColumns * MapPicture::kScreenColumns : 0);
}

// Must run after a change of level length, zoom or canvas size, as the ranges depend on all three.
void MapWindow::UpdateBars() {
    if (!hbar_) return;
    const int side = 8 * Zoom();
    const int shownColumns = std::max(1, canvas_->width() / side);
    // A screen's room past the end, to paint the level longer.
    const std::size_t columns = picture.Columns() + MapPicture::kScreenColumns;
    // The subtraction is done in unsigned numbers, so a level narrower than the view is caught
    // first and gets range 0. The upper limit leaves room to multiply a column by the largest cell
    // side, 8 * 4 = 32 pixels, within an int.
    hbar_->setRange(0, int(std::min<std::size_t>(columns > std::size_t(shownColumns) ? columns - std::size_t(shownColumns) : 0, INT32_MAX / 64)));
    hbar_->setPageStep(shownColumns);
    const int overflow = std::max(0, Level::kRows * side - canvas_->height());
    vbar_->setRange(0, overflow);
    vbar_->setPageStep(canvas_->height());
    vbar_->setVisible(overflow > 0);
    // The bar signals just when its value changes, so the property is also set here, which gives
    // it a value from the first call on.
    setProperty("topPx", vbar_->value());
}

// Fills `shown` for the canvas's paintEvent, which calls this before drawing. The sprite laid over
// the level goes in after the map, with the same left, top and zoom, so that the two line up.
void MapWindow::RenderShown() {
    const int side = 8 * Zoom();
    const long long left = (long long)FirstColumn() * side;
    const int top = vbar_->isVisible() ? vbar_->value() : 0;
    picture.Render(shown, left, top, canvas_->width(), canvas_->height(), Zoom(), grid_);
    const auto& sprites = DocumentGameSprites().sprites;
    // The overlay holds an index, not the sprite, and the document's list may have become shorter
    // since, so the index is checked at each rendering.
    if (spriteOver_ && spriteOver_->sprite >= 0 && std::size_t(spriteOver_->sprite) < sprites.size())
        DrawSpriteOverMap(level, sprites[std::size_t(spriteOver_->sprite)], *spriteOver_, shown, left, top, Zoom(), grid_);
}

// An empty `over` takes the sprite away and leaves the view where it is. Otherwise x / 8 is the
// sprite's column, rounded down to the start of its screen.
void MapWindow::ShowSpriteOver(std::optional<SpriteOverLevel> over) {
    spriteOver_ = over;
    // The sprite's place in view: its screen from the left.
    if (over) ShowColumn(std::size_t(over->x / 8) / MapPicture::kScreenColumns * MapPicture::kScreenColumns);
    canvas_->update();
}

// Puts the clicked column in the middle: with 50 columns shown, a click on 200 shows from 175.
// Near the start the first column is held at 0, and near the end ShowColumn limits it.
void MapWindow::OverviewClick(int column) {
    const int shownColumns = std::max(1, canvas_->width() / (8 * Zoom()));
    ShowColumn(std::size_t(std::max(0, column - shownColumns / 2)));
}

// The bars come first because the level may have changed its length, and what is painted next
// depends on their position.
void MapWindow::FollowChange() {
    UpdateBars();
    UpdatePalette();
    FollowChoice();
    canvas_->update();
    overview_->update();
}

// Returns false left of the canvas and above or below the level's rows, leaving `row` and `column`
// untouched. The column has no upper check, so it may lie past the level's end, where painting
// makes the level longer.
bool MapWindow::CellAt(QPoint at, int& row, std::size_t& column) const {
    const int side = 8 * Zoom();
    const int y = at.y() + (vbar_->isVisible() ? vbar_->value() : 0);
    // Negatives must be refused before the division, which rounds towards zero: x = -3 with side
    // 16 would count as column 0 of the view.
    if (at.x() < 0 || y < 0 || y >= Level::kRows * side) return false;
    row = y / side;
    column = FirstColumn() + std::size_t(at.x() / side);
    return true;
}

// Unlike CellAt this answers for points outside the canvas too, since an object can be dragged
// past its edge.
markers::Pixel MapWindow::LevelPixelAt(QPoint at) const {
    const int zoom = Zoom();
    const int y = at.y() + (vbar_->isVisible() ? vbar_->value() : 0);
    // Rounds down for negatives as well, where plain division rounds towards zero. At zoom 2, -1
    // gives -((1 + 1) / 2) = -1 and -3 gives -2, so the pixels around 0 are equally wide.
    const auto down = [](long long v, int by) { return v >= 0 ? v / by : -((-v + by - 1) / by); };
    return {std::int32_t(std::clamp<long long>((long long)FirstColumn() * 8 + down(at.x(), zoom), INT32_MIN / 2, INT32_MAX / 2)),
            std::int32_t(down(y, zoom))};
}

// The inverse of LevelPixelAt: the canvas point of the level pixel's top-left corner, which may
// lie outside the canvas.
QPoint MapWindow::CanvasPointOf(markers::Pixel pixel) const {
    const int zoom = Zoom();
    return QPoint(int(((long long)pixel.x - (long long)FirstColumn() * 8) * zoom),
                  pixel.y * zoom - (vbar_->isVisible() ? vbar_->value() : 0));
}

cell_paint::Cell MapWindow::ChosenTile() const {
    std::uint8_t a = attribute::kDefault;
    if (Form4) {
        const int ink = Form4->ListBox1->currentRow(), paper = Form4->ListBox2->currentRow();
        // The ink row takes bits 0 to 2, the paper row bits 3 to 5, and the two boxes bits 6 and
        // 7. Ink 2, paper 5 and CheckBox1 ticked give 2 + 40 + 64 = 106. With no row chosen, ink
        // counts as 0 and paper as 7. TakeTile splits the byte the same way, so the two must
        // change together.
        a = std::uint8_t((ink >= 0 ? ink : 0) | (paper >= 0 ? paper : 7) << 3 | (Form4->CheckBox1->isChecked() ? 0x40 : 0) |
                         (Form4->CheckBox2->isChecked() ? 0x80 : 0));
    }
    // Held at 254 so that the index fits a byte without wrapping; a selection of -1 comes out as
    // 255, which no larger index can then produce.
    return {std::uint8_t(std::min(level.ribbonSet.spriteSet.selected, 254) & 0xFF), a};
}

void MapWindow::SetBrushTile(cell_paint::Cell tile) {
    brush_.width = brush_.height = 1;
    brush_.cells = {tile};
}

// A sprite picked on the sheet or colours picked in the colour dialog make
// the brush that tile.
void MapWindow::FollowChoice() {
    const cell_paint::Cell chosen = ChosenTile();
    // Without this test a brush taken from the palette or a selection would be lost at the next
    // press or document change, as both come here. Just a choice that differs from the last one
    // seen replaces the brush.
    if (chosen == lastChoice_) return;
    lastChoice_ = chosen;
    SetBrushTile(chosen);
}

void MapWindow::TakeTile(int row, std::size_t column) {
    const auto cells = cell_paint::CellsAt(level, row, column, 1);
    // With no cell at that place there is nothing to pick up, and brush and dialogs stay as they
    // are.
    if (cells.empty()) return;
    const cell_paint::Cell c = cells[0];
    SetBrushTile(c);
    // The colour dialog's choice and the sheet's selection follow the tile.
    if (Form4) {
        Form4->ListBox1->setCurrentRow(c.attribute & 7);
        Form4->ListBox2->setCurrentRow((c.attribute >> 3) & 7);
        Form4->CheckBox1->setChecked((c.attribute & 0x40) != 0);
        Form4->CheckBox2->setChecked((c.attribute & 0x80) != 0);
    }
    SpriteSet& sprites = level.ribbonSet.spriteSet;
    const int before = sprites.selected;
    sprites.selected = c.spriteIndex;
    sprites.selectionShown = true;
    sprites.notices.Tell(Change::Of(Change::What::kSpriteSelected, std::size_t(std::max(before, 0))));
    // Records what ChosenTile now reports, not `c`. The two can differ, for example with no Form4
    // to hold the colours, and the next FollowChoice would then replace the tile just taken.
    lastChoice_ = ChosenTile();
    RepaintAllWindows();
}

// Writes the edits and shows the user any refusal. No edits counts as success. The caller holds
// the Edit open around this call and calls Done when it returns true.
bool MapWindow::Apply(const std::vector<cell_paint::RowEdit>& edits) {
    if (edits.empty()) return true;
    const Status st = cell_paint::Paint(level, edits);
    if (!st) {
        Dialogs().ShowWarning(this, Shown(st));
        return false;
    }
    return true;
}

void MapWindow::PaintAt(int row, std::size_t column) {
    // A refusal ends the stroke, so the user gets one warning and not another for each further
    // cell on the way.
    if (!Apply(cell_paint::StampEdits(brush_, row, column))) dragging_ = false;
    canvas_->update();
}

void MapWindow::CanvasPress(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    lastPixel_ = LevelPixelAt(at);
    // Alt with the left button is let through even here, so a tile can be picked up while the
    // object tool is chosen.
    if (tool_ == Tool::kObject && button == Qt::LeftButton && !(modifiers & Qt::AltModifier)) return objects_->Press(lastPixel_);
    int row = 0;
    std::size_t column = 0;
    if (!CellAt(at, row, column)) return;
    if (button == Qt::RightButton || (button == Qt::LeftButton && (modifiers & Qt::AltModifier))) return TakeTile(row, column);
    if (button != Qt::LeftButton) return;
    // The colour dialog's lists are read at the press, so colours picked just before it already
    // count in this stroke.
    FollowChoice();
    // dragRow_ and dragColumn_ keep the corner where the drag began; lastRow_ and lastColumn_
    // follow it, and also tell Paste where to go when there is no selection.
    dragRow_ = row;
    dragColumn_ = column;
    lastRow_ = row;
    lastColumn_ = column;
    switch (tool_) {
        case Tool::kPencil:
            // Held from press to release, so that the whole stroke forms a single Edit, not one
            // for each cell.
            drag_ = std::make_unique<Edit>(part::kLevel | part::kSet);
            dragging_ = true;
            PaintAt(row, column);
            return;
        case Tool::kFlood: {
            if (brush_.Empty()) return;
            Edit edit(part::kLevel | part::kSet);
            // The fill uses the brush's first cell alone, while the pencil stamps the entire
            // brush.
            if (Apply(cell_paint::FloodEdits(level, row, column, brush_.cells[0]))) edit.Done();
            return;
        }
        case Tool::kRectangle:
        case Tool::kSelect:
            dragging_ = true;
            selection_ = Selection{row, column, 1, 1};
            canvas_->update();
            return;
        case Tool::kObject:
            return;  // the object tool took the press above
    }
}

void MapWindow::CanvasMove(QPoint at, Qt::MouseButtons held) {
    lastPixel_ = LevelPixelAt(at);
    // An object drag takes the moves before any cell is looked up, since it may go on outside the
    // level's rows.
    if (objects_->Dragging()) {
        if (held & Qt::LeftButton) objects_->Move(lastPixel_);
        return;
    }
    int row = 0;
    std::size_t column = 0;
    const bool inside = CellAt(at, row, column);
    if (inside) ShowStatus(at);
    if (!dragging_ || !(held & Qt::LeftButton) || !inside) return;
    if (row == lastRow_ && column == lastColumn_) return;
    if (tool_ == Tool::kPencil) {
        // Every cell on the way, so a quick stroke leaves no gaps.
        const long long dr = row - lastRow_, dc = (long long)column - (long long)lastColumn_;
        // At least 1, because a move within the same cell has returned above; the divisions below
        // depend on it.
        const long long steps = std::max(std::abs(dr), std::abs(dc));
        // Begins at 1, as the start cell is already painted. Adding half of `steps`, with the sign
        // of the distance, rounds to the nearest cell in both directions. From row 2, column 10 to
        // row 4, column 15 there are 5 steps: columns 11 to 15 with rows 2, 3, 3, 4, 4.
        for (long long k = 1; k <= steps && dragging_; ++k)
            PaintAt(lastRow_ + int((dr * k + (dr >= 0 ? steps / 2 : -steps / 2)) / steps),
                    std::size_t((long long)lastColumn_ + (dc * k + (dc >= 0 ? steps / 2 : -steps / 2)) / steps));
        lastRow_ = row;
        lastColumn_ = column;
        return;
    }
    lastRow_ = row;
    lastColumn_ = column;
    // Built from the two corners, so the drag may go in any direction. Both ends count, hence the
    // +1: pressed at column 12 and dragged to 9, it has left 9 and width 12 - 9 + 1 = 4.
    selection_ = Selection{std::min(row, dragRow_), std::min(column, dragColumn_),
                           std::size_t(std::max(column, dragColumn_) - std::min(column, dragColumn_) + 1),
                           std::size_t(std::abs(row - dragRow_) + 1)};
    canvas_->update();
}

void MapWindow::CanvasRelease(QPoint at, Qt::MouseButton button) {
    if (objects_->Dragging() && button == Qt::LeftButton) return objects_->Release(LevelPixelAt(at));
    if (button != Qt::LeftButton || !dragging_) {
        // Reached with a pencil Edit still open when a failed paint has ended the stroke early; it
        // is closed here, so that none stays open after the release.
        if (drag_) drag_->Done();
        drag_.reset();
        return;
    }
    // Takes in the cell under the pointer at the release, which may not have had a move of its
    // own. Must come before dragging_ is cleared, or CanvasMove would ignore it.
    CanvasMove(at, Qt::LeftButton);
    dragging_ = false;
    if (tool_ == Tool::kPencil) {
        if (drag_) drag_->Done();
        drag_.reset();
        return;
    }
    if (tool_ == Tool::kRectangle && selection_) {
        // The rectangle served as a preview of the fill. It is copied and cleared first, so it
        // does not stay behind as a selection for later commands; the selection tool leaves its
        // own in place.
        const Selection s = *selection_;
        selection_.reset();
        Edit edit(part::kLevel | part::kSet);
        if (Apply(cell_paint::FillEdits(brush_, s.top, s.left, s.width, s.height))) edit.Done();
        canvas_->update();
    }
}

void MapWindow::ShowStatus(QPoint at) {
    int row = 0;
    std::size_t column = 0;
    if (!CellAt(at, row, column)) return;
    const auto cells = cell_paint::CellsAt(level, row, column, 1);
    QString text = QCoreApplication::translate("MapWindow", "Строка %1, клетка %2 (экран %3)").arg(row).arg(column).arg(column / MapPicture::kScreenColumns);
    // Past the level's end there is no cell to describe, and just the position is shown.
    if (!cells.empty())
        text += QCoreApplication::translate("MapWindow", ": спрайт %1, атрибут %2").arg(cells[0].spriteIndex).arg(cells[0].attribute);
    status_->setText(text);
}

void MapWindow::Select(const Selection& s) {
    selection_ = s;
    canvas_->update();
}

void MapWindow::Copy() {
    if (tool_ == Tool::kObject) return objects_->Copy();
    if (!selection_) return;
    // Kept in the window itself, not on the system clipboard. Without a selection the earlier
    // contents stay.
    clipboard_ = cell_paint::ReadBlock(level, selection_->top, selection_->left, selection_->width, selection_->height);
}

void MapWindow::Cut() {
    if (tool_ == Tool::kObject) {
        objects_->Copy();
        return objects_->DeleteSelected();
    }
    if (!selection_) return;
    // Copy must come first, since Delete blanks the very cells it reads.
    Copy();
    Delete();
}

void MapWindow::Paste() {
    if (tool_ == Tool::kObject) return objects_->Paste(lastPixel_);
    if (clipboard_.Empty()) return;
    // Without a selection the block goes to the cell last pressed or dragged to.
    const int top = selection_ ? selection_->top : lastRow_;
    const std::size_t left = selection_ ? selection_->left : lastColumn_;
    Edit edit(part::kLevel | part::kSet);
    if (Apply(cell_paint::StampEdits(clipboard_, top, left))) edit.Done();
    // The pasted cells become the selection, ready to be flipped or cleared. Its height ends at
    // the level's last row: a block 5 high pasted two rows above the bottom gives a selection 2
    // high.
    selection_ = Selection{top, left, clipboard_.width, std::min<std::size_t>(clipboard_.height, std::size_t(Level::kRows - top))};
    canvas_->update();
}

void MapWindow::Delete() {
    if (tool_ == Tool::kObject) return objects_->DeleteSelected();
    if (!selection_) return;
    const Selection s = *selection_;
    Edit edit(part::kLevel | part::kSet);
    // Clearing is a stamp of a blank block of the selection's size, so it takes the same path
    // through Apply as painting.
    if (Apply(cell_paint::StampEdits(cell_paint::BlankBlock(level, s.width, s.height), s.top, s.left))) edit.Done();
}

void MapWindow::Flip(bool vertical) {
    if (!selection_) return;
    const Selection s = *selection_;
    Edit edit(part::kLevel | part::kSet);
    // The cells are read into a block before the stamp, so the flipped copy does not depend on
    // cells already overwritten.
    const auto block = cell_paint::ReadBlock(level, s.top, s.left, s.width, s.height);
    if (Apply(cell_paint::StampEdits(cell_paint::Flipped(block, vertical), s.top, s.left))) edit.Done();
}

void MapWindow::ReplaceTile(cell_paint::Cell from, cell_paint::Cell to) {
    Edit edit(part::kLevel | part::kSet);
    // A selection limits the replacement to its cells; without one the entire level is searched.
    const auto edits = selection_ ? cell_paint::ReplaceEdits(level, from, to, selection_->top, selection_->left,
                                                             selection_->width, selection_->height)
                                  : cell_paint::ReplaceEdits(level, from, to);
    if (Apply(edits)) edit.Done();
}

void MapWindow::BrushFromSelection() {
    if (!selection_) return;
    // lastChoice_ is left as it was, so this brush lasts until another sprite or colour is chosen.
    brush_ = cell_paint::ReadBlock(level, selection_->top, selection_->left, selection_->width, selection_->height);
    SetTool(Tool::kPencil);
}

void MapWindow::BlockFromSelection() {
    if (!selection_) return;
    const Selection s = *selection_;
    const auto cells = cell_paint::ReadBlock(level, s.top, s.left, s.width,
                                             std::min<std::size_t>(s.height, std::size_t(Level::kRows - s.top)));
    // Just the set is named here, unlike in the painting commands: the new block joins the set and
    // the level's cells stay as they are.
    Edit edit(part::kSet);
    // «Выделение» in Windows-1251, the block names' bytes.
    if (const Status st = cell_paint::AddBlockOfRows(level, cells, "\xC2\xFB\xE4\xE5\xEB\xE5\xED\xE8\xE5"); !st)
        return Dialogs().ShowWarning(this, Shown(st));
    edit.Done();
}

// Counts the unused parts first, so that the question can give the numbers and an empty result
// needs no question. The Edit is opened after the user agrees, so a refusal leaves nothing to
// close.
void MapWindow::PurgeUnusedParts() {
    const UnusedParts unused = FindUnused(level);
    if (unused.Empty()) {
        Dialogs().ShowMessage(this, QCoreApplication::translate("MapWindow", "Неиспользуемого нет: каждую ленту показывает уровень или блок, каждый спрайт — лента"));
        return;
    }
    const QString question =
        QCoreApplication::translate("MapWindow", "Удалить лент: %1 (их нет ни в уровне, ни в блоках) и очистить спрайтов: %2 (их нет ни в одной ленте)? "
          "Номера лент после удалённых уменьшатся, уровень и блоки покажут то же, что сейчас.")
            .arg(unused.ribbons.size())
            .arg(unused.sprites.size());
    if (!Dialogs().AskYesNo(this, question)) return;
    Edit edit(part::kAll);
    if (const Status st = PurgeUnused(level); !st) return Dialogs().ShowWarning(this, Shown(st));
    edit.Done();
}

void MapWindow::UpdatePalette() {
    if (!palette_) return;
    const std::vector<cell_paint::Cell> tiles = cell_paint::PaletteTiles(level);
    // An unchanged list is left alone, which keeps the user's place and current row in it.
    if (tiles == paletteTiles_) return;
    paletteTiles_ = tiles;
    // Clearing and refilling can move the list's current row, and its signal would then replace
    // the brush with a tile the user did not pick.
    const QSignalBlocker block(palette_);
    palette_->clear();
    for (const auto& t : tiles) {
        TBitmap one;
        MapPicture::DrawTile(level, t, 4, one);
        // copy() gives the image its own pixels, since ImageOf points into `one`, which is gone at
        // the end of this turn. The item adds itself to `palette_`, which owns it from then on.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(ImageOf(one).copy())),
                                         QStringLiteral("%1 / %2").arg(t.spriteIndex).arg(t.attribute), palette_);
        (void)item;
    }
}

// Creates the window on the first call, so callers need not check for null. The pointer is good
// until DestroyMapWindow.
MapWindow* TheMapWindow() {
    if (!mapWindow) mapWindow = new MapWindow;
    return mapWindow;
}

void ShowMapWindow() {
    MapWindow* w = TheMapWindow();
    w->show();
    // show() does nothing for a window already open, perhaps behind others; these two bring it to
    // the front and give it the keyboard.
    w->raise();
    w->activateWindow();
}

// Harmless when the window was never made. Setting the pointer to null lets a later TheMapWindow
// build a new one.
void DestroyMapWindow() {
    delete mapWindow;
    mapWindow = nullptr;
}

// A single action, owned by `window`, is added to both widgets. Two actions with Ctrl+M in one
// window would make the key ambiguous, and Qt would run neither.
void AddMapCommand(QWidget* window, QWidget* picture) {
    auto* action = new QAction(QCoreApplication::translate("MapWindow", "Карта…"), window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [] { ShowMapWindow(); });
    picture->addAction(action);
    window->addAction(action);
}
