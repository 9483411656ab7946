/*
 * Shows the sheet of sprites, keeps one of them selected, and moves sprites between the document
 * and files. Mouse presses and arrow keys both end in FormMouseDown, which stores the selection in
 * the global level; adding to a ribbon and loading a picture start from that stored selection.
 * Handlers that change the document open an Edit, make the change and call Done() only once it has
 * succeeded. The window follows document changes and redraws the sheet after them, whichever
 * window made them.
 */
#include "ui/Unit3.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "model/SpriteCells.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/FormLook.h"
#include "ui/ImportDialog.h"
#include "ui/SpriteEditor.h"

// The constructor does not set this pointer, and RefreshSpritesWindow does nothing while it is
// null.
TForm3* Form3 = nullptr;

namespace {

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Спрайты"));
    SetFormLook(this);
    // Qt leaves this window out when it decides whether the last window has closed, so an open
    // sprites window does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(420, 484);
    move(589, 107);

    Sheet = new BitmapView(this);
    Sheet->setBitmapSource([] { return &pictures.sheet.Sheet(); });
    Sheet->setGeometry(0, 0, SpriteSet::kSheetSize, SpriteSet::kSheetSize);
    connect(Sheet, &BitmapView::mousePressed, this, [this](QPoint pos, Qt::MouseButton) { FormMouseDown(pos); });
    // The position is dropped because the press that begins a double click has already selected
    // the sprite.
    connect(Sheet, &BitmapView::doubleClicked, this, [this](QPoint) { FormDblClick(); });

    // One context menu for the sheet; the press of a right click has already
    // selected the sprite under it.
    SheetMenu = new QMenu(this);
    SheetMenu->addAction(tr("Редактировать…"), QKeySequence(Qt::Key_F2), this, &OpenSpriteEditor);
    ImportAction = SheetMenu->addAction(tr("Импорт экрана…"));
    connect(ImportAction, &QAction::triggered, this, &TForm3::ImportClick);
    Sheet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Sheet, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { SheetMenu->popup(Sheet->mapToGlobal(pos)); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &OpenSpriteEditor);

    Button4 = MakeButton(this, tr("Загрузить набор"), 48, 424, 105, &TForm3::Button4Click);
    Button2 = MakeButton(this, tr("Сохранить набор"), 160, 424, 105, &TForm3::Button2Click);
    Button3 = MakeButton(this, tr("Сохранить код"), 272, 424, 105, &TForm3::Button3Click);
    Button1 = MakeButton(this, tr("Загрузить спрайт"), 160, 456, 105, &TForm3::Button1Click);
    ImportButton = MakeButton(this, tr("Импорт экрана…"), 272, 456, 105, &TForm3::ImportClick);
    // Qt tabs in order of creation by default, and Button4 is created first. Each pair starts
    // where the one before ended, so a new button has to be linked into the chain.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, ImportButton);

    connect(Sheet, &BitmapView::mouseMoved, this, [this](QPoint pos) { ShowToolTip(Sheet, CellText(pos)); });
    SetButtonHelp(Button1, tr("Загрузить рисунок в выбранный спрайт"), QKeySequence(Qt::CTRL | Qt::Key_I));
    SetButtonHelp(Button2, tr("Сохранить все 256 спрайтов в файл"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SetButtonHelp(Button3, tr("Сохранить спрайты как строки DEFB для ассемблера"),
                  QKeySequence(Qt::CTRL | Qt::Key_E));
    SetButtonHelp(Button4, tr("Загрузить все 256 спрайтов из файла"), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_I), [this] { Button1Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Button2Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { Button3Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Button4Click(); });
    AddArrowKeys(this, &TForm3::MoveSelection);
    // Enter puts the selected sprite into the ribbon, as a double click does.
    AddShortcut(this, Qt::Key_Return, [this] { FormDblClick(); });
    // Qt tells the main Return key from the keypad's Enter, so both are bound.
    AddShortcut(this, Qt::Key_Enter, [this] { FormDblClick(); });
    FollowDocument(this, [](const DocumentChange&) { RefreshSpritesWindow(); });
}

QString TForm3::CellText(QPoint pos) {
    // Tested before dividing, since integer division rounds towards zero and a point just left of
    // the sheet would otherwise count as column 0.
    if (pos.x() < 0 || pos.y() < 0) return QString();
    const int cx = pos.x() / SpriteSet::kPitch;
    const int cy = pos.y() / SpriteSet::kPitch;
    // Without this limit, column 16 of row 0 would be named sprite 16, which is really the first
    // one of row 1.
    if (cx > 15 || cy > 15) return QString();
    return tr("Спрайт %1").arg(cy * 16 + cx);
}

void TForm3::MoveSelection(int dx, int dy) {
    const int selected = level.ribbonSet.spriteSet.selected;
    const int x = selected % 16 + dx;
    const int y = selected / 16 + dy;
    // Column and row are tested apart, so a move never wraps: from sprite 15, dx = 1 gives column
    // 16 and is ignored instead of reaching sprite 16.
    if (x < 0 || x > 15 || y < 0 || y > 15) return;
    // Through the click's own path, so the sheet draws the selection alike.
    FormMouseDown(QPoint(x * SpriteSet::kPitch + 1, y * SpriteSet::kPitch + 1));
}

QString TForm3::PictureFilter() { return PictureFileFilter(); }

void RefreshSpritesWindow() {
    if (Form3) Form3->Sheet->showChanges();
}

void TForm3::showEvent(QShowEvent* event) {
    Sheet->update();
    QWidget::showEvent(event);
}

// Presses beside the sheet reach the form itself and are handled alike; the
// mouse-down of a double click comes first, as for the first click.
void TForm3::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (Sheet->geometry().contains(pos)) return;  // already handled by the sheet
    // The sheet sits at 0, 0 of the form, so form points serve as sheet points unconverted. Moving
    // the sheet would need its origin subtracted here.
    FormMouseDown(pos);
}

void TForm3::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (Sheet->geometry().contains(pos)) return;
    FormMouseDown(pos);
    FormDblClick();
}

void TForm3::FormMouseDown(QPoint pos) {
    level.ribbonSet.spriteSet.SelectAt(pos.x(), pos.y());
    // No Edit is opened for a selection, so the sheet and an open sprite editor are refreshed by
    // direct calls, after the new selection is stored.
    Sheet->showChanges();
    if (SpriteEditor) SpriteEditor->Reload();
}

void TForm3::FormDblClick() {
    // The part is kSet, not kSprites: the ribbons change here, while the sprite pictures stay as
    // they are.
    Edit edit(part::kSet);
    if (const Status s = level.AddSprite(); !s) return ShowFailure(this, s);
    edit.Done();
}

void TForm3::Button1Click() {
    const QString chosen =
        ChooseFileToOpen(this, FileKind::kPicture,
                         tr("Загрузить рисунок в спрайт %1").arg(level.ribbonSet.spriteSet.selected),
                         PictureFilter());
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    if (!FileExists(name)) return Dialogs().ShowWarning(this, tr("Файл не найден"));
    if (CutIntoCells(name)) return;
    // Opened only after CutIntoCells has declined, because that method opens an Edit of its own
    // when it cuts.
    Edit edit(part::kSprites);
    if (const Status s = level.ribbonSet.spriteSet.LoadSprite(name); !s) return ShowFailure(this, s);
    edit.Done();  // every picture showing the sprite has followed it
}

// A picture larger than 8 × 8 (a sprite sheet) is offered to be cut into
// 8 × 8 cells, which go into the sprites from the selected one on that no
// ribbon shows, as one step. True when the picture was dealt with here:
// cut, or refused with words; false when it is to be loaded into the
// selected sprite as before.
bool TForm3::CutIntoCells(const std::string& name) {
    TBitmap picture;
    // An unreadable file also returns false, so the caller goes on to LoadSprite and reports its
    // failure. One side over 8 is enough to go on: 9 × 8 counts as larger.
    if (!LoadPicture(name, picture) || (picture.Width() <= 8 && picture.Height() <= 8)) return false;
    const std::vector<spritecells::Rows> cells = spritecells::Cells(picture);
    if (cells.empty()) return false;
    const int first = level.ribbonSet.spriteSet.selected;
    // The loop below indexes cells by position in this list, so it relies on getting no more
    // numbers than there are cells.
    const std::vector<int> free = spritecells::FreeSprites(level.ribbonSet.ribbons, first, cells.size());
    const QString size = QStringLiteral("%1 × %2").arg(picture.Width()).arg(picture.Height());
    if (free.empty()) return false;
    QString text = tr("Картинка %1 больше спрайта. Разрезать её на клетки 8 × 8 (%2) и положить их в спрайты, "
                      "которых нет ни в одной ленте, начиная с %3?")
                       .arg(size)
                       .arg(cells.size())
                       .arg(first);
    // With 20 cells and 12 free sprites, the question adds that only the first 12 cells will go
    // in.
    if (free.size() < cells.size())
        text += QStringLiteral(" ") + tr("Свободных спрайтов с %1 только %2: войдут первые %2 клеток.")
                                          .arg(first)
                                          .arg(free.size());
    // Declining changes nothing here; the false result sends the caller on to squeeze the whole
    // picture into the selected sprite.
    if (!Dialogs().AskYesNo(this, text, tr("Разрезать"), tr("Сжать в спрайт %1").arg(first), true)) return false;
    Edit edit(part::kSprites);
    for (std::size_t i = 0; i < free.size(); ++i) {
        // The rows are written directly, so the level must be told of each sprite separately. With
        // free sprites 5, 7 and 8, cell 1 goes to sprite 7.
        level.ribbonSet.spriteSet.sprites[std::size_t(free[i])].rows = cells[i];
        level.SpriteChanged(std::uint8_t(free[i]));
    }
    edit.Done();
    // Only the first and last numbers are named: sprites 5, 7 and 8 are reported as 3 cells in
    // 5–8, though 6 was skipped.
    Dialogs().ShowMessage(this, tr("Клеток 8 × 8 положено: %1, в спрайты %2–%3.")
                                    .arg(free.size())
                                    .arg(free.front())
                                    .arg(free.back()));
    return true;
}

void TForm3::Button2Click() {
    const QString name = ChoosePartToSave(this, part::kSprites);
    if (name.isEmpty()) return;
    if (const Status s = level.SaveSpritesToFile(name.toStdString()); !s) return ShowFailure(this, s);
    // Reached only after a successful write, so a failed save is not noted as saved.
    NoteSaved(part::kSprites, name);
}

void TForm3::Button4Click() {
    const QString chosen =
        ChoosePartToOpen(this, part::kSprites);
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    if (!FileExists(name)) return Dialogs().ShowWarning(this, tr("Файл не найден"));
    // Asked after the file is known to exist and before the Edit opens, so a refusal leaves the
    // sprites untouched.
    if (!MayReplace(part::kSprites, this)) return;
    Edit edit(part::kSprites);
    // The lambda takes the OddFile value from LoadAsking, which thus settles how an odd file is
    // read. A false result skips both Done() and NoteSaved().
    if (!LoadAsking(this, QString(), [&](OddFile odd) { return level.ribbonSet.spriteSet.LoadFromFile(name, odd); }))
        return;
    edit.Done();
    NoteSaved(part::kSprites, chosen);
}

void TForm3::ImportClick() { ImportScreen(this); }

void TForm3::Button3Click() {
    const QString name = SaveDialog2.Execute(this, tr("Сохранить код спрайтов"));
    if (name.isEmpty()) return;
    // Unlike Button2Click, this does not call NoteSaved: exporting code is not noted as saving the
    // sprite set.
    if (const Status s = level.ribbonSet.spriteSet.SaveCode(name.toStdString()); !s) ShowFailure(this, s);
}
