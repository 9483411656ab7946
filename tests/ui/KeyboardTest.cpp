/*
 * Sends simulated key presses to the editor's windows and compares the shared level model, and in
 * most tests the painted picture, with results worked out by hand. A typical test sets up ribbons,
 * puts the focus on a button and sends keys through Press. The arrow tests walk a table of keys
 * and expected positions in which each step starts where the previous one ended, so the entries
 * cannot be reordered. Where a key opens a dialog, its answer has to be queued before the press.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/BitmapView.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

using Row = std::vector<std::uint8_t>;

// Keys go to the window the user is in, whichever control has the focus:
// here a button, which would take the arrows for itself.
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The wait matters because Qt gives keyboard focus to the active window. A failed ASSERT in
    // this void helper leaves only the helper: the calling test runs on, though it is recorded as
    // failed.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // focusWidget() gives the child that has, or would get, the focus in this window. It is null
    // when no child took the focus, and the key then goes to the window itself.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Both coordinates are compared as one value, so a wrong step reports the complete position. The
// level test stores row and element here, the ribbon test stores ribbon and element.
struct Cursor {
    std::uint32_t row, pos;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};
// GoogleTest finds this operator by argument-dependent lookup and prints a mismatch as (1, 0)
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Cursor& c) { return os << "(" << c.row << ", " << c.pos << ")"; }

class KeyboardTest : public FormsTest {};

// Up and Down carry a cell column from row to row, not an element number. From element 2 of row 0,
// column 3, Down lands on element 1 of row 1, because ribbon 2 covers columns 0 to 2 there. From
// element 1, column 2, Down lands inside that ribbon, on element 0.
TEST_F(KeyboardTest, LevelArrowsMoveTheCursorAlongAndBetweenRowsKeepingTheColumn) {
    // Ribbon 0 is two cells wide, ribbon 1 one, ribbon 2 three.
    SetRibbons({{{0, 0x38}, {0, 0x38}}, {{1, 0x38}}, {{2, 0x38}, {2, 0x38}, {2, 0x38}}});
    level.rows[0] = {0, 1};  // cells 0-1, 2; end at 3
    level.rows[1] = {2};     // cells 0-2; end at 3
    // The rows were assigned straight to the model, past the window's own editing path, so the
    // picture is drawn here by hand.
    pictures.level.Render();
    Form1->Button3->setFocus();

    const struct {
        int key;
        Cursor after;
    } steps[] = {
        {Qt::Key_Right, {0, 1}}, {Qt::Key_Right, {0, 2}},  // the end slot
        {Qt::Key_Right, {0, 2}}, {Qt::Key_Down, {1, 1}},   // column 3: past the shorter row's end
        {Qt::Key_Up, {0, 2}},    {Qt::Key_Left, {0, 1}},   // column 2
        {Qt::Key_Down, {1, 0}},  {Qt::Key_Left, {1, 0}},   // inside ribbon 2's cells
        {Qt::Key_Down, {2, 0}},  {Qt::Key_Up, {1, 0}},     {Qt::Key_Up, {0, 0}},
        {Qt::Key_Up, {0, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Press(Form1, step.key);
        EXPECT_EQ((Cursor{level.cursorRow, level.cursorPos}), step.after);
        EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    }
    // Rows run from 0 to 23, so thirty presses are more than enough and the surplus must be
    // absorbed at the bottom edge.
    for (int i = 0; i < 30; ++i) Press(Form1, Qt::Key_Down);
    EXPECT_EQ(level.cursorRow, 23u);
    EXPECT_EQ(Form1->Button3, QApplication::focusWidget());  // the arrows never moved the focus
}

// An insert leaves the cursor behind the new element. After two inserts it is at 2, Left takes it
// to 1, and Delete removes element 1, which leaves the cursor at the end of {1}. The block's first
// ribbon goes in there, and its second starts row 1.
TEST_F(KeyboardTest, LevelInsertAndDeleteActAsTheButtons) {
    SetRibbons({{{0, 0x38}}, {{1, 0x38}}});
    SetOneBlock({0, 1});
    level.ribbonSet.currentRibbon = 1;
    Press(Form1, Qt::Key_Insert);
    Press(Form1, Qt::Key_Insert);
    EXPECT_EQ(level.rows[0], (Row{1, 1}));
    Press(Form1, Qt::Key_Left);
    Press(Form1, Qt::Key_Delete);
    EXPECT_EQ(level.rows[0], (Row{1}));
    Press(Form1, Qt::Key_Insert, Qt::ControlModifier);  // the block
    EXPECT_EQ(level.rows[0], (Row{1, 0}));
    EXPECT_EQ(level.rows[1], (Row{1}));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));

    // A refusal by key says why, as the button does.
    level.ribbonSet.currentRibbon = 2;
    // With two ribbons, index 2 is the slot behind the last one and counts as no ribbon chosen.
    Press(Form1, Qt::Key_Insert);
    // Comparing the whole list also shows that the earlier, successful keys raised no warning.
    EXPECT_EQ(dialogs.warnings, QStringList{QStringLiteral("Лента не добавлена: выберите ленту в окне «Ленты»")});
}

TEST_F(KeyboardTest, RibbonsArrowsInsertDeleteAndEnter) {
    ShowAndWait(Form2);
    SetRibbons({{{0, 0x38}, {0, 0x38}, {0, 0x38}}, {{1, 0x38}}});
    // Sprites lie 26 pixels apart on the sheet, so x = 131 falls into cell 5 of the top row and
    // selects sprite 5, which Insert uses further down.
    level.ribbonSet.spriteSet.SelectAt(5 * 26 + 1, 1);
    ClickAt(Form2->PaintBox1, QPoint(2 * 26 + 5, 5));  // ribbon 0, element 2
    Form2->Button1->setFocus();

    const struct {
        int key;
        Cursor after;  // current ribbon and its cursor
    } steps[] = {
        {Qt::Key_Down, {1, 1}},  // column 2 stops at ribbon 1's end
        {Qt::Key_Down, {2, 0}},  // the empty row below the last ribbon
        {Qt::Key_Down, {2, 0}},  {Qt::Key_Up, {1, 0}},    {Qt::Key_Left, {1, 0}},
        {Qt::Key_Right, {1, 1}}, {Qt::Key_Right, {1, 1}}, {Qt::Key_Up, {0, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Press(Form2, step.key);
        const RibbonSet& rs = level.ribbonSet;
        // On the empty row currentRibbon equals the ribbon count, 2 here, and indexing with it
        // would run past the vector. The cursor counts as 0 there.
        const std::uint32_t cursor = rs.HasCurrentRibbon() ? rs.ribbons[rs.currentRibbon].cursor : 0;
        EXPECT_EQ((Cursor{rs.currentRibbon, cursor}), step.after);
        EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    }

    Press(Form2, Qt::Key_Insert);  // sprite 5 at the cursor
    // The arrow steps ended on ribbon 0 with its cursor at 1, so the new sprite takes index 1 and
    // the size grows from 3 to 4.
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[1].spriteIndex, 5);
    EXPECT_EQ(level.ribbonSet.ribbons[0].Size(), 4u);
    Press(Form2, Qt::Key_Delete);
    EXPECT_EQ(level.ribbonSet.ribbons[0].Size(), 3u);
    Press(Form2, Qt::Key_Insert, Qt::ControlModifier);  // a ribbon before the current one
    EXPECT_EQ(level.ribbonSet.Count(), 3u);
    // The new ribbon is empty and takes index 0, which pushes the three-sprite ribbon to index 1.
    EXPECT_EQ(level.ribbonSet.ribbons[0].Size(), 0u);
    Press(Form2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(level.ribbonSet.Count(), 2u);

    // y = 31 lies in the second 26-pixel row, so this picks ribbon 1, the last one now that the
    // added ribbon is gone again.
    ClickAt(Form2->PaintBox1, QPoint(5, 26 + 5));  // an element of the last ribbon
    // Hidden first, so that the visibility checked below can come only from the Enter press.
    Form4->hide();
    Press(Form2, Qt::Key_Return);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form4->ListBox1->isEnabled());
}

// The sheet has 16 sprites to a row: Down from 1 gives 17, Left gives 16, and another Left stays
// there instead of going back to 15.
TEST_F(KeyboardTest, SpritesArrowsMoveTheSelectionAndEnterPutsItIntoTheRibbon) {
    ShowAndWait(Form3);
    const struct {
        int key;
        int selected;
    } steps[] = {
        {Qt::Key_Left, 0}, {Qt::Key_Up, 0},     {Qt::Key_Right, 1},  {Qt::Key_Down, 17},
        {Qt::Key_Left, 16}, {Qt::Key_Left, 16},  // the row's edge: no wrap
    };
    Form3->Button1->setFocus();
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Press(Form3, step.key);
        EXPECT_EQ(level.ribbonSet.spriteSet.selected, step.selected);
    }
    // From 16, Down stops at 240, the start of the last row, and Right stops at 255. Either
    // direction needs fewer than the twenty presses sent, so the edges are tested as well.
    for (int i = 0; i < 20; ++i) Press(Form3, Qt::Key_Down);
    for (int i = 0; i < 20; ++i) Press(Form3, Qt::Key_Right);
    EXPECT_EQ(level.ribbonSet.spriteSet.selected, 255);
    EXPECT_TRUE(ShowsBitmap(Form3->Sheet, pictures.sheet.Sheet()));

    Press(Form3, Qt::Key_Return);
    // No ribbon was set up in this test, so Enter has to create one. The assertion also guards the
    // index below.
    ASSERT_EQ(level.ribbonSet.Count(), 1u);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites.at(0).spriteIndex, 255);
}

// «Блоки»: Ctrl+Insert / Ctrl+Delete for blocks, Insert / Delete for rows,
// ← → between blocks, ↑ ↓ through the rows (in the list, which has its own
// ↑ ↓, through the blocks), F2 and Enter rename.
TEST_F(KeyboardTest, BlocksKeysActAsTheButtonsAndMoveTheFrame) {
    ShowAndWait(Form5);
    SetRibbons({{{0, 0x38}}, {{1, 0x38}}});
    Form5->FillNames();
    level.ribbonSet.currentRibbon = 1;
    Form5->Button1->setFocus();

    Press(Form5, Qt::Key_Insert, Qt::ControlModifier);
    Press(Form5, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(level.blockSet.blocks.size(), 2u);
    // Both blocks get the same default name; duplicates are accepted.
    EXPECT_EQ(ItemTexts(Form5->ListBox1), (QStringList{QStringLiteral("Блок"), QStringLiteral("Блок")}));
    Press(Form5, Qt::Key_Insert);  // ribbon 1 into the current block, three times
    Press(Form5, Qt::Key_Insert);
    Press(Form5, Qt::Key_Insert);
    // The index is read back because the test does not assume where a new block is placed. The
    // keys chosen below depend on it.
    const std::uint32_t block = level.blockSet.currentBlock;
    EXPECT_EQ(level.blockSet.blocks[block].ribbons, (std::vector<std::uint16_t>{1, 1, 1}));

    const struct {
        int key;
        std::uint32_t block, row;
    } steps[] = {
        {Qt::Key_Up, block, 0},   {Qt::Key_Down, block, 1}, {Qt::Key_Down, block, 2},
        {Qt::Key_Down, block, 3},  // the place for a new row
        {Qt::Key_Down, block, 3}, {Qt::Key_Up, block, 2},   {Qt::Key_Up, block, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Press(Form5, step.key);
        EXPECT_EQ(level.blockSet.currentBlock, step.block);
        EXPECT_EQ(level.blockSet.blocks[step.block].currentRow, step.row);
        EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
    }
    Press(Form5, Qt::Key_Delete);  // the row at the frame
    EXPECT_EQ(level.blockSet.blocks[block].ribbons, (std::vector<std::uint16_t>{1, 1}));

    // With exactly two blocks, 1 - block is the index of the other one.
    const std::uint32_t other = 1 - block;
    // Block 0 has its neighbour to the right and block 1 to the left, so the arrow depends on
    // where the test starts.
    Press(Form5, block == 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(level.blockSet.currentBlock, other);
    EXPECT_EQ(Form5->ListBox1->currentRow(), int(other));
    Press(Form5, block == 0 ? Qt::Key_Right : Qt::Key_Left);  // no block beyond the last
    EXPECT_EQ(level.blockSet.currentBlock, other);

    // The key code is part of the typed name, so the second rename cannot pass on the text left by
    // the first.
    for (int key : {int(Qt::Key_F2), int(Qt::Key_Return)}) {
        dialogs.AnswerInput(QStringLiteral("Ключ %1").arg(key));
        Press(Form5, key);
        EXPECT_EQ(Form5->ListBox1->item(int(other))->text(), QStringLiteral("Ключ %1").arg(key));
    }
    ASSERT_EQ(dialogs.inputs.size(), 2u);
    // The second prompt must offer the name given through F2, which shows that the first rename
    // reached the block and not just the list.
    EXPECT_EQ(dialogs.inputs[1].defaultText, QStringLiteral("Ключ %1").arg(int(Qt::Key_F2)));

    Form5->ListBox1->setFocus();
    Press(Form5, block == 0 ? Qt::Key_Up : Qt::Key_Down);  // the list's own keys: back to the first block
    EXPECT_EQ(level.blockSet.currentBlock, block);
    // The shortcut has to work from inside the list too, and the deletion must leave the focus
    // there.
    Press(Form5, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(level.blockSet.blocks.size(), 1u);
    EXPECT_EQ(Form5->ListBox1->count(), 1);
    EXPECT_EQ(Form5->ListBox1, QApplication::focusWidget());
}

TEST_F(KeyboardTest, ButtonTooltipsNameTheirKeys) {
    const struct {
        QPushButton* button;
        QKeySequence keys;
    } cases[] = {
        {Form1->Button3, Qt::Key_Insert},
        {Form1->Button4, Qt::Key_Delete},
        {Form1->Button9, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {Form1->Button5, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Form1->Button6, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Form1->Button7, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {Form2->Button1, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {Form2->Button2, Qt::Key_Insert},
        {Form2->Button3, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {Form2->Button4, Qt::Key_Delete},
        {Form2->Button5, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Form2->Button6, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Form2->Button7, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {Form3->Button1, QKeySequence(Qt::CTRL | Qt::Key_I)},
        {Form3->Button2, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Form3->Button3, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {Form3->Button4, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Form5->Button1, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {Form5->Button2, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {Form5->Button3, Qt::Key_Insert},
        {Form5->Button4, Qt::Key_Delete},
    };
    // The expected ending is built with NativeText because key names are spelled differently from
    // platform to platform. Only the bracketed end is compared, so the wording before it may
    // change freely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        EXPECT_TRUE(c.button->toolTip().endsWith(QStringLiteral(" (") + c.keys.toString(QKeySequence::NativeText) +
                                                 QLatin1Char(')')))
            << c.button->toolTip().toStdString();
    }

    // Ctrl+S in the level window saves the level, through the button's path.
    dialogs.CancelSave();
    // The cancelled dialog writes no file but is still recorded, and its title tells which action
    // the key started.
    Press(Form1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Сохранить уровень"));
}

}  // namespace
