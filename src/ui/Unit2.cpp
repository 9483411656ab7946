/*
 * Shows the ribbon set as a grid, one line per ribbon, and edits it by mouse, keys and buttons. A
 * pixel position divided by RibbonSet::kPitch gives the ribbon and the element, and the line below
 * the last ribbon can be selected too. Changes run inside an Edit, and a call that reports failure
 * returns before Done(). Selection moves announce a change of no part, which lets this window and
 * the colour dialog follow. RefreshRibbonsWindow(), run through FollowDocument, fits the box to
 * the picture and shows it.
 */
#include "ui/Unit2.h"

#include <algorithm>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/FileIO.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/FormLook.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/ColourChoice.h"

TForm2* Form2 = nullptr;


TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Ленты"));
    SetFormLook(this);
    // Qt ends the program when the last window with this attribute closes; with it off, this
    // window is not counted.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(454, 429);
    move(288, 96);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(8, 8, 441, 353);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    SetShadowBackground(ScrollBox1);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);

    PaintBox1 = new BitmapView;
    PaintBox1->setBitmap(&pictures.ribbons.bitmap);
    // A large set is held as a band of lines around what the box shows.
    PaintBox1->setBitmapOrigin([] { return QPoint(0, int(pictures.ribbons.BandTop())); });
    PaintBox1->resize(441, 353);
    ScrollBox1->setWidget(PaintBox1);
    connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [] { RefreshRibbonsWindow(); });
    pictures.ribbons.UseBands(true);
    connect(PaintBox1, &BitmapView::mousePressed, this, [this](QPoint pos, Qt::MouseButton) { PaintBox1MouseDown(pos); });
    connect(PaintBox1, &BitmapView::doubleClicked, this, [this](QPoint) { PaintBox1DblClick(); });
    connect(PaintBox1, &BitmapView::mouseMoved, this, [this](QPoint pos) { ShowToolTip(PaintBox1, CellText(pos)); });

    Button1 = MakeButton(this, tr("Добавить ленту"), 8, 368, 105, &TForm2::Button1Click);
    Button2 = MakeButton(this, tr("Добавить спрайт"), 120, 368, 105, &TForm2::Button2Click);
    Button3 = MakeButton(this, tr("Удалить ленту"), 8, 400, 105, &TForm2::Button3Click);
    Button4 = MakeButton(this, tr("Удалить спрайт"), 120, 400, 105, &TForm2::Button4Click);
    Button5 = MakeButton(this, tr("Сохранить набор"), 232, 368, 105, &TForm2::Button5Click);
    Button6 = MakeButton(this, tr("Загрузить набор"), 232, 400, 105, &TForm2::Button6Click);
    Button7 = MakeButton(this, tr("Сохранить код"), 344, 368, 105, &TForm2::Button7Click);

    setTabOrder(ScrollBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);
    setTabOrder(Button5, Button6);
    setTabOrder(Button6, Button7);

    SetButtonHelp(Button1, tr("Вставить пустую ленту перед текущей"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    SetButtonHelp(Button2, tr("Вставить выбранный в окне «Спрайты» спрайт у рамки"), Qt::Key_Insert);
    SetButtonHelp(Button3, tr("Удалить текущую ленту, и из уровня и блоков тоже"),
                  QKeySequence(Qt::CTRL | Qt::Key_Delete));
    SetButtonHelp(Button4, tr("Удалить элемент под рамкой"), Qt::Key_Delete);
    SetButtonHelp(Button5, tr("Сохранить ленты и блоки в файл"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SetButtonHelp(Button6, tr("Загрузить ленты и блоки из файла"), QKeySequence(Qt::CTRL | Qt::Key_O));
    SetButtonHelp(Button7, tr("Сохранить ленты как строки DEFB для ассемблера"),
                  QKeySequence(Qt::CTRL | Qt::Key_E));
    // Insert and Delete act on whole ribbons with Ctrl and on the element at the frame without it.
    // The keys repeat those given to SetButtonHelp() above and must change with them.
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { Button1Click(); });
    AddShortcut(this, Qt::Key_Insert, [this] { Button2Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Button3Click(); });
    AddShortcut(this, Qt::Key_Delete, [this] { Button4Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Button5Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Button6Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Button7Click(); });
    AddArrowKeys(this, &TForm2::MoveCursor);
    // Enter opens the colour dialog on the element, as a double click does.
    AddShortcut(this, Qt::Key_Return, [this] { PaintBox1DblClick(); });
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are bound.
    AddShortcut(this, Qt::Key_Enter, [this] { PaintBox1DblClick(); });
    FollowDocument(this, [](const DocumentChange&) { RefreshRibbonsWindow(); });
}

QString TForm2::CellText(QPoint pos) {
    const RibbonSet& rs = level.ribbonSet;
    if (pos.x() < 0 || pos.y() < 0) return QString();
    const auto row = std::size_t(pos.y() / RibbonSet::kPitch);
    const auto col = std::size_t(pos.x() / RibbonSet::kPitch);
    if (row == rs.Count()) return tr("Пустая строка: здесь начнётся новая лента");
    if (row > rs.Count()) return QString();
    const Ribbon& r = rs.ribbons[row];
    // Tested before the next line, where an empty ribbon would read as the place after element -1.
    if (r.Size() == 0 && col == 0) return tr("Лента %1: пустая").arg(row);
    // In a ribbon of three elements column 3 reads as the place after element 2, and column 4
    // gives no text.
    if (col == r.Size()) return tr("Лента %1: место после элемента %2").arg(row).arg(int(r.Size()) - 1);
    if (col > r.Size()) return QString();
    const RibSprite& e = r.sprites[col];
    // The attribute appears in decimal and as at least two hex digits: 71 reads 71 (#47), 7 reads
    // 7 (#07).
    return tr("Лента %1, элемент %2: спрайт %3, атрибут %4 (#%5)")
        .arg(row)
        .arg(col)
        .arg(unsigned(e.spriteIndex))
        .arg(unsigned(e.attribute))
        .arg(unsigned(e.attribute), 2, 16, QLatin1Char('0'));
}

void TForm2::MoveCursor(int dx, int dy) {
    RibbonSet& rs = level.ribbonSet;
    const auto count = std::int64_t(rs.Count());
    const std::int64_t current = std::min<std::int64_t>(rs.currentRibbon, count);
    std::int64_t row = current;
    std::int64_t col = current < count ? std::int64_t(rs.ribbons[std::size_t(current)].cursor) : 0;
    if (dy != 0)
        row = std::clamp<std::int64_t>(current + dy, 0, count);  // the empty row below the last is a stop too
    else if (current < count)
        col = std::max<std::int64_t>(col + dx, 0);
    // The same selection a click on that cell makes; a column past the end
    // stops at the ribbon's end slot.
    rs.SelectAt(std::uint32_t(std::min<std::int64_t>(col * RibbonSet::kPitch, UINT32_MAX)),
                std::uint32_t(row * RibbonSet::kPitch));
    // Zero names no changed part. The announcement also redraws this window through
    // FollowDocument, before the scrolling below relies on the box's size.
    AnnounceChange(0);  // the colour dialog's target may have changed
    // Read back from the set, as SelectAt() may have stopped short of `col` at the ribbon's end.
    const std::int64_t shown = rs.HasCurrentRibbon() ? rs.ribbons[rs.currentRibbon].cursor : 0;
    ScrollBox1->ensureVisible(int(std::min<std::int64_t>(shown * RibbonSet::kPitch, INT32_MAX / 2)) + RibbonSet::kPitch / 2,
                              int(row * RibbonSet::kPitch) + RibbonSet::kPitch / 2, RibbonSet::kPitch * 2,
                              RibbonSet::kPitch);
}

void RefreshRibbonsWindow() {
    if (!Form2) return;
    QScrollArea* box = Form2->ScrollBox1;
    const int top = box->verticalScrollBar()->value();
    pictures.ribbons.ShowLines(top, top + box->viewport()->height());
    int w, h;
    pictures.ribbons.DrawnPictureSize(w, h);
    // Never smaller than the scroll box, so the free area around a small set still belongs to the
    // paint box and takes clicks, such as one on the empty line.
    Form2->PaintBox1->resize(std::max(w, box->width()), std::max(h, box->height()));
    Form2->PaintBox1->showChanges();
}

void TForm2::showEvent(QShowEvent* event) {
    RefreshRibbonsWindow();
    QWidget::showEvent(event);
}

void TForm2::PaintBox1MouseDown(QPoint pos) {
    level.ribbonSet.SelectAt(std::uint32_t(std::max(pos.x(), 0)), std::uint32_t(std::max(pos.y(), 0)));
    AnnounceChange(0);  // the colour dialog's target may have changed
}

// The press of the double click has already put the cursor on the element.
void TForm2::PaintBox1DblClick() {
    ShowColourDialog();
}

void TForm2::Button1Click() {
    // Level rows hold ribbon numbers, and a ribbon inserted before the current one shifts those
    // that follow, so the edit covers the level as well as the set.
    Edit edit(part::kSet | part::kLevel);
    if (const Status s = level.InsertRibbon(); !s) return ShowFailure(this, s);
    edit.Done();
}

void TForm2::Button2Click() {
    // Only a ribbon's contents change, not the numbering, so the level's rows are left out of the
    // edit.
    Edit edit(part::kSet);
    if (const Status s = level.AddSprite(); !s) return ShowFailure(this, s);
    edit.Done();
}

void TForm2::Button3Click() {
    // The deleted ribbon goes from the level's rows too, hence both parts.
    Edit edit(part::kSet | part::kLevel);
    if (const Status s = level.DeleteCurrentRibbon(); !s) return ShowFailure(this, s);
    edit.Done();
}

void TForm2::Button4Click() {
    Edit edit(part::kSet);
    level.DeleteSprite();
    edit.Done();
}

void TForm2::Button5Click() {
    const QString name =
        ChoosePartToSave(this, part::kSet);
    if (name.isEmpty()) return;
    if (const Status s = level.SaveSetToFile(name.toStdString()); !s) return ShowFailure(this, s);
    NoteSaved(part::kSet, name);
}

// The load draws every picture that shows ribbons; the windows then show them.
void TForm2::Button6Click() {
    const QString chosen =
        ChoosePartToOpen(this, part::kSet);
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    if (!FileExists(name)) return Dialogs().ShowWarning(this, tr("Файл не найден"));
    // Asked once the file is known to exist and before the Edit opens, so a refusal changes
    // nothing.
    if (!MayReplace(part::kSet, this)) return;
    Edit edit(part::kSet);
    if (!LoadAsking(this, QString(), [&](OddFile odd) { return level.LoadSetFromFile(name, odd); })) return;
    // One announcement, of the whole document: the load replaced every
    // ribbon and block.
    edit.Done(Edit::Announce::kByCaller);
    NoteSaved(part::kSet, chosen);
    // Done() was told to leave the announcement to this function, so without this call the windows
    // would go on showing the old set. It comes after NoteSaved(), so followers run when the file
    // is already noted.
    AnnounceWholeChange();
}

void TForm2::Button7Click() {
    const QString name = SaveDialog2.Execute(this, tr("Сохранить код лент"));
    if (name.isEmpty()) return;
    // Exports the ribbons alone and calls no NoteSaved(), since the code cannot stand in for the
    // saved set.
    if (const Status s = level.ribbonSet.SaveCode(name.toStdString()); !s) ShowFailure(this, s);
}
