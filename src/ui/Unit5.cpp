/*
 * Lets the user add, delete, rename and reorderlessly step through blocks, with a list of names
 * beside a picture of the current block's rows. Buttons, shortcuts and menu entries end in the
 * same handlers, which open an Edit on part::kSet, change level.blockSet, call Done() and then
 * bring the view up to date. List rows and block indices must stay equal, so a handler that
 * inserts or removes a block does the same to the list. Selection runs from the list to the block
 * set on a press or key, and back through SelectCurrentBlockInList().
 */
#include "ui/Unit5.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

#include "model/FileLimits.h"
#include "platform/Cp1251.h"
#include "ui/BitmapView.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"

TForm5* Form5 = nullptr;

namespace {

// A list that reports a press (after it has selected the entry under the
// pointer), a keyboard move of the selection and a double click.
class BlockList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> onMouseDown;
    std::function<void()> onDblClick;

protected:
    // ↑ ↓ keep choosing blocks here, as they always did; elsewhere in the
    // window they move the frame through the rows.
    bool event(QEvent* event) override {
        // Qt sends ShortcutOverride before it tries shortcuts. Accepting it makes ↑ and ↓ arrive
        // here as ordinary key presses; otherwise the window's arrow shortcuts would take them. ←
        // and → are not claimed, so they still reach MoveFrame().
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
                event->accept();
                return true;
            }
        }
        return QListWidget::event(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The base class goes first, so that the callback already finds the new entry selected.
        QListWidget::mousePressEvent(event);
        if (onMouseDown) onMouseDown();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The row is compared before and after, so a key that leaves it where it was, such as ↑ on
        // the first entry, reports nothing.
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && onMouseDown) onMouseDown();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (onDblClick) onDblClick();
    }
};

// Reads the selection and not currentRow(), because Qt can keep a current row while nothing is
// selected. Gives -1 for no selection.
int SelectedRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

// A name the set file keeps: the same in either language.
// A name the set file keeps: the same in either language.
const QString kNewBlockName = QStringLiteral("Блок");

}  // namespace

TForm5::TForm5(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Блоки"));
    SetFormLook(this);
    // Qt does not count this window when it decides whether the last one has closed, so leaving it
    // open does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(543, 446);
    move(882, 118);

    auto* list = new BlockList(this);
    list->setGeometry(8, 8, 121, 369);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->onMouseDown = [this] { ListBox1MouseDown(); };
    list->onDblClick = [this] { ListBox1DblClick(); };
    ListBox1 = list;
    // filledWith_ describes the list only as FillNames() left it. These signals also fire during
    // FillNames() itself, which is why it stores the names as its last change.
    const auto forget = [this] { filledWith_.reset(); };
    QAbstractItemModel* names = list->model();
    connect(names, &QAbstractItemModel::rowsInserted, this, forget);
    connect(names, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(names, &QAbstractItemModel::rowsMoved, this, forget);
    connect(names, &QAbstractItemModel::dataChanged, this, forget);
    connect(names, &QAbstractItemModel::modelReset, this, forget);
    connect(names, &QAbstractItemModel::layoutChanged, this, forget);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(136, 8, 401, 369);
    // The view keeps the size that RefreshBlocksWindow() gives it; the scroll area must not
    // stretch it.
    ScrollBox1->setWidgetResizable(false);
    SetShadowBackground(ScrollBox1);

    PaintBox1 = new BitmapView;
    PaintBox1->setBitmap(&pictures.block.bitmap);
    PaintBox1->resize(397, 365);
    // The scroll area takes ownership of the view, which was created without a parent.
    ScrollBox1->setWidget(PaintBox1);
    connect(PaintBox1, &BitmapView::mousePressed, this, [this](QPoint pos, Qt::MouseButton) { PaintBox1MouseDown(pos); });

    Button1 = MakeButton(this, tr("Добавить блок"), 8, 384, 121, &TForm5::Button1Click);
    Button2 = MakeButton(this, tr("Удалить блок"), 8, 416, 121, &TForm5::Button2Click);
    Button3 = MakeButton(this, tr("Добавить ленту"), 136, 384, 121, &TForm5::Button3Click);
    Button4 = MakeButton(this, tr("Удалить ленту"), 136, 416, 121, &TForm5::Button4Click);
    connect(PaintBox1, &BitmapView::mouseMoved, this, [this](QPoint pos) { ShowToolTip(PaintBox1, CellText(pos)); });
    // Keys of the buttons, of renaming and of the frame; each runs what the
    // button or the click would.
    SetButtonHelp(Button1, tr("Вставить новый блок перед текущим"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    SetButtonHelp(Button2, tr("Удалить выбранный блок"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    SetButtonHelp(Button3, tr("Вставить выбранную в окне «Ленты» ленту строкой блока у рамки"),
                  Qt::Key_Insert);
    SetButtonHelp(Button4, tr("Убрать строку блока у рамки"), Qt::Key_Delete);
    ListBox1->setToolTip(tr("Двойной щелчок, F2 или Enter — переименовать блок; ← → — другой блок"));
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { Button1Click(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Button2Click(); });
    AddShortcut(this, Qt::Key_Insert, [this] { Button3Click(); });
    AddShortcut(this, Qt::Key_Delete, [this] { Button4Click(); });
    // The picture's context menu: a right click first puts the frame on the
    // row under the pointer, as a left click does.
    const auto addMenuEntry = [this](const QString& text, const QKeySequence& keys, void (TForm5::*run)()) {
        // The key is shown after a tab, as a menu shows shortcuts; the
        // window's own shortcut runs it, so the entry registers none.
        auto* action = new QAction(text + u'\t' + keys.toString(QKeySequence::NativeText), PaintBox1);
        // `run` is captured by value because the action outlives this call of the lambda.
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        PaintBox1->addAction(action);
    };
    addMenuEntry(tr("Добавить ленту"), Qt::Key_Insert, &TForm5::Button3Click);
    addMenuEntry(tr("Добавить ленту ниже"), QKeySequence(Qt::SHIFT | Qt::Key_Insert), &TForm5::AddRibbonBelowClick);
    addMenuEntry(tr("Удалить ленту"), Qt::Key_Delete, &TForm5::Button4Click);
    PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    AddShortcut(this, QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { AddRibbonBelowClick(); });
    // Qt has two codes for this key: Key_Return on the main keyboard and Key_Enter on the keypad.
    for (int key : {int(Qt::Key_F2), int(Qt::Key_Return), int(Qt::Key_Enter)})
        AddShortcut(this, key, [this] { ListBox1DblClick(); });
    AddArrowKeys(this, &TForm5::MoveFrame);
    // A document replaced as a whole brings its own block names.
    FollowDocument(this, [this](const DocumentChange& change) {
        // The names come first, since the list must match the new set before its current block is
        // selected.
        if (change.whole) FillNames();
        RefreshBlocksWindow();
    });
}

// Moves between blocks for dx and between rows for dy, stopping at the ends without wrapping
// round. The list is updated only for dx, as a row move leaves the current block alone.
void TForm5::MoveFrame(int dx, int dy) {
    BlockSet& bs = level.blockSet;
    if (dx != 0 && !bs.blocks.empty()) {
        // From no block, → goes to the first and ← to the last.
        const int from = bs.HasCurrentBlock() ? int(bs.currentBlock) : (dx > 0 ? -1 : int(bs.blocks.size()));
        // With three blocks and none current, ← starts from 3 and lands on 2, while → starts from
        // -1 and lands on 0. The test for an empty set above keeps the upper bound from falling
        // below 0.
        bs.SelectBlock(std::uint32_t(std::clamp(from + dx, 0, int(bs.blocks.size()) - 1)));
        SelectCurrentBlockInList();
    }
    if (dy != 0 && bs.HasCurrentBlock()) {
        const Block& b = bs.blocks[bs.currentBlock];
        // The upper bound is the ribbon count itself, not one less: with three ribbons the frame
        // may stand on rows 0 to 3, the last being the place for a new row.
        const int row = std::clamp(int(b.currentRow) + dy, 0, int(b.ribbons.size()));
        // SelectRowAt() takes a height in the picture, as it gets from a mouse press, so the row
        // is turned back into pixels.
        bs.SelectRowAt(std::uint32_t(row * BlockSet::kPitch));
        // The point is the middle of the row, and a margin of one pitch around it brings the whole
        // row into view with half a row above and below.
        ScrollBox1->ensureVisible(BlockSet::kPitch, row * BlockSet::kPitch + BlockSet::kPitch / 2, 0,
                                  BlockSet::kPitch);
    }
    RefreshBlocksWindow();
}

QString TForm5::CellText(QPoint pos) {
    const BlockSet& bs = level.blockSet;
    // Negative positions are refused before the division, so the conversion to an unsigned row
    // cannot wrap.
    if (pos.x() < 0 || pos.y() < 0 || !bs.HasCurrentBlock()) return QString();
    const Block& b = bs.blocks[bs.currentBlock];
    const auto row = std::size_t(pos.y() / BlockSet::kPitch);
    if (row < b.ribbons.size())
        return tr("Блок %1, строка %2: лента %3").arg(bs.currentBlock).arg(row).arg(b.ribbons[row]);
    if (row == b.ribbons.size()) return tr("Блок %1: место для новой строки").arg(bs.currentBlock);
    return QString();
}

// Setting a tooltip changes the list's model and so can reset filledWith_. Call this after any
// insertion or removal, as the entries below have shifted.
void TForm5::NumberEntries() {
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setToolTip(tr("Блок %1; двойной щелчок — переименовать").arg(i));
}

// Fits the view to the bitmap and shows its changes without drawing the block itself. A smaller
// picture is widened to fill the box: 210 pixels in the 401 wide box give a view of 396, while a
// picture of 500 keeps its 500 and scrolls.
void RefreshBlocksWindow() {
    if (!Form5) return;
    const TBitmap& bitmap = pictures.block.bitmap;
    QScrollArea* box = Form5->ScrollBox1;
    // Less 5 so that the box fits inside the scroll box's border.
    int w = bitmap.Width();
    int h = bitmap.Height();
    if (box->width() > w) w = box->width() - 5;
    if (box->height() > h) h = box->height() - 5;
    Form5->PaintBox1->resize(w, h);
    Form5->PaintBox1->showChanges();
}

void TForm5::SelectCurrentBlockInList() {
    const BlockSet& bs = level.blockSet;
    if (bs.HasCurrentBlock() && int(bs.currentBlock) < ListBox1->count()) {
        // The row can be current yet not selected, so both are tested; nothing is touched when the
        // list is already right.
        if (ListBox1->currentRow() != int(bs.currentBlock) || !ListBox1->item(int(bs.currentBlock))->isSelected())
            ListBox1->setCurrentRow(int(bs.currentBlock));
    } else {
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
    }
}

// Compares the stored bytes of the names with those of the last fill and rebuilds the list only
// when they differ or filledWith_ is empty. The selection is matched either way, since the current
// block may have changed while the names did not.
void TForm5::FillNames() {
    const std::vector<Block>& blocks = level.blockSet.blocks;
    // An undo of a colour click or of a ribbon edit, or a set loaded again,
    // leaves the names as they are: the list, its layout and its selection
    // then stay untouched.
    const bool same = filledWith_ && filledWith_->size() == blocks.size() &&
                      std::equal(blocks.begin(), blocks.end(), filledWith_->begin(),
                                 [](const Block& b, const std::string& name) { return b.name == name; });
    if (!same) {
        QStringList names;
        names.reserve(qsizetype(blocks.size()));
        std::vector<std::string> raw;
        raw.reserve(blocks.size());
        for (const Block& b : blocks) {
            names.append(QString::fromStdString(Cp1251ToUtf8(b.name)));
            raw.push_back(b.name);
        }
        ListBox1->clear();
        ListBox1->addItems(names);
        NumberEntries();
        // Must follow clear(), addItems() and NumberEntries(): their model signals reset
        // filledWith_, and an earlier assignment would be lost.
        filledWith_ = std::move(raw);
    }
    SelectCurrentBlockInList();
}

// Tests the limits before the Edit is opened, so a refusal leaves both the set and the list as
// they were.
void TForm5::Button1Click() {
    BlockSet& bs = level.blockSet;
    // Where the block set inserts: the current block, or the end.
    const std::size_t at = std::min<std::size_t>(bs.currentBlock, bs.blocks.size());
    // The result of the conversion can be dropped because the constant's letters all exist in code
    // page 1251. The limit test needs this stored length: 4 bytes, against 8 in UTF-8.
    std::string name;
    (void)Utf8ToCp1251(kNewBlockName.toStdString(), name);
    if (const Status s = filelimits::CanAddBlock(level.ribbonSet, bs, name.size()); !s) return ShowFailure(this, s);
    Edit edit(part::kSet);
    bs.AddBlock();
    bs.blocks[at].name = name;
    edit.Done();
    // The entry goes in at the same index as the block, which keeps list rows and block indices
    // equal.
    ListBox1->insertItem(int(at), kNewBlockName);
    NumberEntries();
    RefreshBlocksWindow();
    SelectCurrentBlockInList();
}

// The row comes from the list, but DeleteBlock() is given none, so this relies on the selected
// entry being the current block.
void TForm5::Button2Click() {
    const int row = SelectedRow(ListBox1);
    if (row < 0) return;
    // takeItem() hands the entry over, so it is deleted here. Qt may then select a neighbour, but
    // BlockList reports only presses and keys, so the block set's current block is still the old
    // one when DeleteBlock() runs.
    delete ListBox1->takeItem(row);
    NumberEntries();
    Edit edit(part::kSet);
    level.blockSet.DeleteBlock();
    edit.Done();
    RefreshBlocksWindow();
    SelectCurrentBlockInList();
}

void TForm5::Button3Click() {
    Edit edit(part::kSet);
    // On failure the message is shown and Done() is not reached.
    if (const Status s = level.blockSet.AddRibbon(); !s) return ShowFailure(this, s);
    edit.Done();
    RefreshBlocksWindow();
}

void TForm5::AddRibbonBelowClick() {
    Edit edit(part::kSet);
    if (const Status s = level.blockSet.AddRibbonBelow(); !s) return ShowFailure(this, s);
    edit.Done();
    if (level.blockSet.HasCurrentBlock()) {
        // The row is read after the edit, so the view scrolls to where the frame stands now.
        const int row = int(level.blockSet.blocks[level.blockSet.currentBlock].currentRow);
        ScrollBox1->ensureVisible(BlockSet::kPitch, row * BlockSet::kPitch + BlockSet::kPitch / 2, 0, BlockSet::kPitch);
    }
    RefreshBlocksWindow();
}

void TForm5::Button4Click() {
    Edit edit(part::kSet);
    level.blockSet.DeleteRibbon();
    edit.Done();
    RefreshBlocksWindow();
}

// Also runs when the keyboard has moved the selection.
void TForm5::ListBox1MouseDown() {
    const int row = SelectedRow(ListBox1);
    if (row >= 0) {
        level.blockSet.SelectBlock(std::uint32_t(row));
        RefreshBlocksWindow();
    }
    // Needed even with no row: Ctrl and a click can deselect an entry, and this selects the
    // current block's entry again.
    SelectCurrentBlockInList();
}

// The entry and the block change only after both tests of the new name have passed, so a refused
// name leaves the two in agreement.
void TForm5::ListBox1DblClick() {
    const int row = SelectedRow(ListBox1);
    if (row < 0 || std::size_t(row) >= level.blockSet.blocks.size()) return;
    QListWidgetItem* item = ListBox1->item(row);
    const QString text = Dialogs().InputBox(this, tr("Название блока"), tr("Введите название"),
                                            item->text());
    std::string name;
    std::string unrepresentable;
    if (!Utf8ToCp1251(text.toStdString(), name, &unrepresentable)) {
        Dialogs().ShowWarning(this, tr("Название не изменено: эти знаки нельзя сохранить в названии блока: ") +
                                        QString::fromStdString(unrepresentable));
        return;
    }
    if (!BlockNameStorable(name)) {
        Dialogs().ShowWarning(this, tr("Название не изменено: в нём есть нулевой знак."));
        return;
    }
    // Changing the text resets filledWith_, so the next FillNames() rebuilds the list.
    item->setText(text);
    Edit edit(part::kSet);
    level.blockSet.blocks[std::size_t(row)].name = name;
    edit.Done();
}

void TForm5::PaintBox1MouseDown(QPoint pos) {
    // A press dragged above the picture may give a negative y; without the lower bound, -3 would
    // become 4294967293 as an unsigned number.
    level.blockSet.SelectRowAt(std::uint32_t(std::max(pos.y(), 0)));
    RefreshBlocksWindow();
}
