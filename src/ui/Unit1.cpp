/*
 * Runs the main window: it shows the level picture in a scroll box and turns clicks, keys and
 * buttons into calls on the shared `level`. Operations that change the document are wrapped in an
 * Edit; once Done() has closed the change, the FollowDocument callback brings the picture up to
 * date through RefreshLevelWindow(). Cursor moves change only the selection, so they refresh
 * directly. RefreshLevelWindow() picks the columns to hold, sizes the paint box and renews the
 * status bar, and it does nothing while the global Form1 is null.
 */
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "platform/FileIO.h"
#include "ui/Budget.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/SpectrumPreview.h"
#include "ui/TileCommands.h"
#include "ui/FileNames.h"
#include "ui/FormLook.h"
#include "ui/ImportDialog.h"
#include "ui/Language.h"
#include "ui/ProjectActions.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Уровень"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(551, 537);
    move(548, 134);
    SetFormLook(this);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(8, 8, 537, 409);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->horizontalScrollBar()->setSingleStep(48);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->setWidgetResizable(false);
    SetShadowBackground(ScrollBox1);

    PaintBox1 = new BitmapView;
    PaintBox1->setGeometry(0, 0, 537, 409);
    SetBackground(PaintBox1, clBtnShadow);
    PaintBox1->setBitmap(&pictures.level.bitmap);
    // A long level is held as a band of columns around what the box shows.
    PaintBox1->setBitmapOrigin([] { return QPoint(int(pictures.level.BandLeft()), 0); });
    ScrollBox1->setWidget(PaintBox1);
    connect(ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [] { RefreshLevelWindow(); });
    pictures.level.UseBands(true);
    connect(PaintBox1, &BitmapView::mousePressed, this,
            [this](QPoint pos, Qt::MouseButton) { PaintBox1MouseDown(pos.x(), pos.y()); });
    connect(PaintBox1, &BitmapView::mouseMoved, this, [this](QPoint pos) { PaintBox1MouseMove(pos.x(), pos.y()); });

    Button3 = MakeButton(this, tr("Добавить ленту"), 8, 424, 113, &TForm1::Button3Click);
    Button4 = MakeButton(this, tr("Удалить ленту"), 8, 456, 113, &TForm1::Button4Click);
    Button9 = MakeButton(this, tr("Добавить блок"), 8, 488, 113, &TForm1::Button9Click);
    Button5 = MakeButton(this, tr("Сохранить уровень"), 128, 424, 113, &TForm1::Button5Click);
    Button6 = MakeButton(this, tr("Загрузить уровень"), 128, 456, 113, &TForm1::Button6Click);
    Button7 = MakeButton(this, tr("Сохранить код"), 128, 488, 113, &TForm1::Button7Click);
    Button2 = MakeButton(this, tr("Спрайты"), 480, 424, 65, &TForm1::Button2Click);
    Button1 = MakeButton(this, tr("Ленты"), 480, 456, 65, &TForm1::Button1Click);
    Button8 = MakeButton(this, tr("Блоки"), 480, 488, 65, &TForm1::Button8Click);

    StatusBar1 = new QStatusBar(this);
    // A plain QWidget does not place a status bar itself, so this one is put at the bottom by
    // hand: 518 + 19 = 537, the window's height.
    StatusBar1->setGeometry(0, 518, 551, 19);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setToolTip(tr("Координаты клетки под указателем для кода игры.\n"
        "Y — строка уровня в точках экрана: 8 на строку, сверху вниз от 0.\n"
        "Портал[Y:X] — координаты портала: его X на 15 клеток левее самой клетки,\n"
        "поэтому у первых 15 столбцов он меньше нуля.\n"
        "Предмет[Y:X] — координаты предмета: X — столбец самой клетки, слева от 0."));
    CellLabel = new QLabel(StatusBar1);
    CellLabel->setToolTip(tr("Строка уровня, номер элемента в ней и номер ленты под указателем"));
    // A permanent widget stays visible while showMessage() replaces the coordinates on the left.
    StatusBar1->addPermanentWidget(CellLabel);
    AttachBudget(StatusBar1);

    // Keys of the buttons and of the cursor; each runs what the button or a
    // click would, so it changes the document the same way.
    SetButtonHelp(Button3, tr("Вставить выбранную в окне «Ленты» ленту у курсора"), Qt::Key_Insert);
    SetButtonHelp(Button4, tr("Убрать ленту под курсором из строки"), Qt::Key_Delete);
    SetButtonHelp(Button9, tr("Вставить выбранный в окне «Блоки» блок у курсора, по строке на ленту"),
                  QKeySequence(Qt::CTRL | Qt::Key_Insert));
    SetButtonHelp(Button5, tr("Сохранить уровень в файл"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SetButtonHelp(Button6, tr("Загрузить уровень из файла"), QKeySequence(Qt::CTRL | Qt::Key_O));
    SetButtonHelp(Button7, tr("Сохранить уровень как строки DEFB для ассемблера"),
                  QKeySequence(Qt::CTRL | Qt::Key_E));
    SetButtonHelp(Button2, tr("Показать окно спрайтов"));
    SetButtonHelp(Button1, tr("Показать окно лент"));
    SetButtonHelp(Button8, tr("Показать окно блоков"));
    PaintBox1->setToolTip(tr("Щелчок ставит курсор; стрелки двигают его"));
    // These keys repeat the ones given to SetButtonHelp() above, so a key has to be changed in
    // both places.
    AddShortcut(this, Qt::Key_Insert, [this] { Button3Click(); });
    AddShortcut(this, Qt::Key_Delete, [this] { Button4Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { Button9Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Button5Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Button6Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Button7Click(); });
    AddArrowKeys(this, &TForm1::MoveCursor);

    AddSpectrumPreview(this, PaintBox1);
    // Beside the preview's entry in the level picture's context menu.
    ImportAction = new QAction(tr("Импорт экрана…"), this);
    connect(ImportAction, &QAction::triggered, this, &TForm1::ImportClick);
    PaintBox1->addAction(ImportAction);
    AddTileCommands(this, PaintBox1);
    AttachProjectActions(this, PaintBox1);
    AddLanguageChoice(PaintBox1);
    // What the level picture shows, and what the status bar names under a
    // still mouse, follow every change.
    FollowDocument(this, [](const DocumentChange&) { RefreshLevelWindow(); });

    FormCreate();
}

QString TForm1::CoordinateText(int x, int y) {
    // C++ division truncates toward zero, so a pointer just left of the box
    // still reads column 0.
    const int col = x / Level::kCell;
    // The pointer's row becomes game pixels, 8 a row, whatever size a cell has on screen: row 2,
    // column 5 reads Y=16, with portal X = 5 - 15 = -10 and item X = 5.
    const int gy = (y / Level::kCell) * 8;
    return tr("Портал[Y=%1:X=%2]    Предмет[Y=%1:X=%3]").arg(gy).arg(col - 15).arg(col);
}

QString TForm1::CellText(int x, int y) {
    // Negative positions are turned away before x is cast to an unsigned column; the check against
    // kRows keeps the index into level.rows valid.
    if (x < 0 || y < 0 || y / Level::kCell >= Level::kRows) return QString();
    const int r = y / Level::kCell;
    const auto& row = level.rows[std::size_t(r)];
    // Slot and column are different counts, as a ribbon can hold several sprites, so the slot is
    // looked up through the level.
    const std::size_t slot = level.SlotAtColumn(r, std::uint64_t(x / Level::kCell));
    if (row.empty()) return tr("Строка %1: пустая").arg(r);
    if (slot >= row.size()) return tr("Строка %1: за последним элементом (%2)").arg(r).arg(row.size() - 1);
    const unsigned ribbon = row[slot];
    return tr("Строка %1, элемент %2: лента %3").arg(r).arg(slot).arg(ribbon);
}

void TForm1::MoveCursor(int dx, int dy) {
    // Works on clamped copies of the cursor, so a stored row or position beyond the level's
    // current extent still gives valid indexes.
    const auto r0 = std::min<std::uint32_t>(level.cursorRow, Level::kRows - 1);
    const auto& row = level.rows[r0];
    const std::size_t pos = std::min<std::size_t>(level.cursorPos, row.size());
    if (dy != 0) {
        const int r = std::clamp(int(r0) + dy, 0, Level::kRows - 1);
        // Where a click at the cursor's column would put it; a cursor at
        // its row's end stays at the end of a row no wider.
        const std::uint64_t col = level.ColumnOfSlot(int(r0), pos);
        // From the end of a 10-column row, a 6-column row takes the cursor to its own end, while
        // in a 14-column row it lands on the element at column 10.
        const bool atEnd = pos == row.size() && level.RowWidth(r) <= col;
        level.cursorRow = std::uint32_t(r);
        level.cursorPos = std::uint32_t(atEnd ? level.rows[std::size_t(r)].size() : level.SlotAtColumn(r, col));
    } else if (dx < 0) {
        level.cursorPos = std::uint32_t(pos > 0 ? pos - 1 : 0);
    } else {
        // The position equal to row.size(), after the last element, is a valid stop. Steps go one
        // element at a time, whatever the size of dx.
        level.cursorPos = std::uint32_t(std::min(pos + 1, row.size()));
    }
    level.CursorMoved();
    // The refresh sizes the paint box, and with it the scroll range, so it has to come before
    // ensureVisible().
    RefreshLevelWindow();
    const auto left = level.ColumnOfSlot(int(level.cursorRow), level.cursorPos) * Level::kCell;
    // The 64-bit pixel position is capped at half of INT32_MAX, which leaves room to add half a
    // cell and the margin without overflowing int.
    ScrollBox1->ensureVisible(int(std::min<std::uint64_t>(left, INT32_MAX / 2)) + Level::kCell / 2,
                              int(level.cursorRow) * Level::kCell + Level::kCell / 2, Level::kCell * 2, 0);
}

// Runs as the constructor's last step, after UseBands(true), so the first rendering already works
// with bands.
void TForm1::FormCreate() { pictures.level.Render(); }

void TForm1::FormActivate() { RefreshLevelWindow(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Some window systems activate late or not at all; the first picture
    // must not wait for it.
    RefreshLevelWindow();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation as well as on gaining it; isActiveWindow()
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// The level window is the main window: closing it ends the program even while
// other windows are open. Hiding them lets the application see its last
// window closed.
void TForm1::closeEvent(QCloseEvent* event) {
    // Asked before anything is hidden, so a refusal leaves all the windows as they were.
    if (!MayEndSession(this)) {
        event->ignore();
        return;
    }
    for (QWidget* other : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                           static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)})
        if (other) other->hide();
    event->accept();
}

void TForm1::PaintBox1MouseDown(int x, int y) {
    // Negative coordinates are raised to 0 first: cast to unsigned, -1 would become 4294967295 and
    // select a place far off.
    level.SelectAt(std::uint32_t(std::max(x, 0)), std::uint32_t(std::max(y, 0)));
    RefreshLevelWindow();
}

void TForm1::PaintBox1MouseMove(int x, int y) {
    mouseSeen_ = true;
    mouseAt_ = QPoint(x, y);
    UpdateStatus();
}

void TForm1::UpdateStatus() {
    // Until the mouse has been over the picture, mouseAt_ is the default (0, 0), and the bar would
    // name the first cell though nobody points at it.
    if (!mouseSeen_) return;
    StatusBar1->showMessage(CoordinateText(mouseAt_.x(), mouseAt_.y()));
    CellLabel->setText(CellText(mouseAt_.x(), mouseAt_.y()));
}

void TForm1::Button1Click() {
    if (Form2) Form2->show();
}

void TForm1::Button2Click() {
    if (Form3) Form3->show();
}

void TForm1::Button8Click() {
    if (Form5) Form5->show();
}

void TForm1::Button3Click() {
    // AddRibbon()'s outcome is not looked at, so this check is where a refusal reaches the user,
    // and it comes before the Edit is opened.
    if (const Status s = level.CanAddRibbon(); !s) return ShowFailure(this, s);
    Edit edit(part::kLevel);
    level.AddRibbon();
    edit.Done();
}

void TForm1::Button4Click() {
    Edit edit(part::kLevel);
    level.DeleteRibbon();
    edit.Done();
}

void TForm1::Button9Click() {
    if (const Status s = level.CanAddBlock(); !s) return ShowFailure(this, s);
    Edit edit(part::kLevel);
    level.AddBlock();
    edit.Done();
}

void TForm1::ImportClick() { ImportScreen(this); }

void TForm1::Button5Click() {
    const QString name = ChoosePartToSave(this, part::kLevel);
    if (name.isEmpty()) return;
    const Status status = level.SaveToFile(FileNameBytes(name));
    if (!status) return ShowFailure(this, status, tr("Не удалось сохранить уровень"));
    // Reached only after a successful write, so a cancelled or failed save is not noted as one.
    NoteSaved(part::kLevel, name);
}

void TForm1::Button6Click() {
    const QString name = ChoosePartToOpen(this, part::kLevel);
    if (name.isEmpty()) return;
    const std::string fileName = FileNameBytes(name);
    // A missing file is reported before MayReplace(), so nobody is asked about unsaved work for a
    // load that cannot happen.
    if (!FileExists(fileName)) {
        Dialogs().ShowWarning(this, tr("Файл не найден"));
        return;
    }
    if (!MayReplace(part::kLevel, this)) return;
    Edit edit(part::kLevel);
    // The load is passed as a callback so that LoadAsking() decides which OddFile value it runs
    // with. On failure the function leaves without Done() or NoteSaved().
    if (!LoadAsking(this, tr("Не удалось загрузить уровень"),
                    [&](OddFile odd) { return level.LoadFromFile(fileName, odd); }))
        return;
    edit.Done();
    NoteSaved(part::kLevel, name);
}

// An export of the code is not a save of the level, so there is no NoteSaved() here.
void TForm1::Button7Click() {
    const QString name = SaveDialog2.Execute(this, tr("Сохранить код уровня"));
    if (name.isEmpty()) return;
    const Status status = level.SaveCode(FileNameBytes(name));
    if (!status) ShowFailure(this, status, tr("Не удалось сохранить код"));
}

void RefreshLevelWindow() {
    if (!Form1) return;
    BitmapView* box = Form1->PaintBox1;
    // Never narrower than the visible area, so a short level leaves no strip
    // of the window's face inside the scroll box.
    QScrollArea* scroll = Form1->ScrollBox1;
    const int left = scroll->horizontalScrollBar()->value();
    pictures.level.ShowColumns(left, left + scroll->viewport()->width());
    const int width = std::max(pictures.level.DrawnPictureWidth(), scroll->maximumViewportSize().width());
    // Narrowing the box can pull the scroll position back, and valueChanged then calls this
    // function again with the new left edge; the nested call finds a position already in range, so
    // it goes no deeper.
    box->resize(width, Level::kRows * Level::kCell);
    box->showChanges();
    Form1->UpdateStatus();
}
