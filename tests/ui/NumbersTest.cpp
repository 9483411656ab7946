/*
 * Checks the texts that tell the user which row, element, ribbon, sprite or block lies under the
 * mouse. The fixture fills the shared document with a few ribbons, one level row and one block,
 * small enough for expected texts to be worked out by hand. The level window answers in a label in
 * its status bar, the other windows in the tool tip of the view. Tests either move the mouse over
 * a table of points or leave it still and change the document under it.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit5.h"

namespace {

// What is under the mouse, by number, in every window.
class NumbersTest : public FormsTest {
protected:
    // Ribbon 0 has two sprites and ribbon 1 has one, so row 2 covers 1 + 2 = 3 cells.
    void SetUp() override {
        FormsTest::SetUp();
        SetRibbons({{{7, 0x38}, {9, 0x47}}, {{3, 0x02}}});
        level.rows[2] = {1, 0};  // cell 0: ribbon 1; cells 1-2: ribbon 0
        // The row was written straight into the model, with no handler to redraw the picture.
        pictures.level.Render();
        SetOneBlock({1, 0, 1});
    }
};

// Level cells are 16 pixels square: the point (21, 35) is cell 21 / 16 = 1 of row 35 / 16 = 2.
TEST_F(NumbersTest, LevelStatusNamesRowElementAndRibbonBesideTheCoordinates) {
    const struct {
        QPoint at;
        const char* cell;
    } cases[] = {
        {{5, 2 * 16 + 3}, "Строка 2, элемент 0: лента 1"},
        {{16 + 5, 2 * 16 + 3}, "Строка 2, элемент 1: лента 0"},
        {{2 * 16 + 15, 2 * 16 + 15}, "Строка 2, элемент 1: лента 0"},
        // The first cell behind the row: a click there selects its last element.
        {{3 * 16, 2 * 16}, "Строка 2, элемент 1: лента 0"},
        {{4 * 16, 2 * 16}, "Строка 2: за последним элементом (1)"},
        {{100, 23 * 16}, "Строка 23: пустая"},
        {{100, 24 * 16}, ""},  // below the rows, while a button is held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        MoveTo(Form1->PaintBox1, c.at);
        EXPECT_EQ(Form1->CellLabel->text(), QString::fromUtf8(c.cell));
        // The coordinate text stays as it was, first in the bar.
        EXPECT_EQ(Form1->StatusBar1->currentMessage(), TForm1::CoordinateText(c.at.x(), c.at.y()));
    }
    // Text alone is not enough: the label has to be on screen too.
    EXPECT_TRUE(Form1->CellLabel->isVisible());
    EXPECT_TRUE(Form1->StatusBar1->toolTip().contains(QStringLiteral("Портал")));
    EXPECT_TRUE(Form1->StatusBar1->toolTip().contains(QStringLiteral("Предмет")));
}

// The mouse stands still over row 6 while the document changes under it,
// from the level window's keys, from another window and by undo.
TEST_F(NumbersTest, LevelStatusFollowsEveryChangeUnderAStillMouse) {
    ShowAndWait(Form2);
    ResetDocumentHistory();
    // The only mouse move of the test: each later text has to come from the change itself.
    MoveTo(Form1->PaintBox1, QPoint(5, 6 * 16 + 3));
    EXPECT_EQ(Form1->CellLabel->text(), QStringLiteral("Строка 6: пустая"));
    level.cursorRow = 6;
    level.ribbonSet.currentRibbon = 1;
    Form1->Button3Click();
    EXPECT_EQ(Form1->CellLabel->text(), QStringLiteral("Строка 6, элемент 0: лента 1"));
    Form2->Button1Click();  // a ribbon before ribbon 1: the level's entry follows it
    EXPECT_EQ(Form1->CellLabel->text(), QStringLiteral("Строка 6, элемент 0: лента 2"));
    // Undo runs backwards: first the inserted ribbon goes and 2 becomes 1 again, then the entry in
    // row 6.
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(Form1->CellLabel->text(), QStringLiteral("Строка 6, элемент 0: лента 1"));
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(Form1->CellLabel->text(), QStringLiteral("Строка 6: пустая"));
    EXPECT_EQ(Form1->StatusBar1->currentMessage(), TForm1::CoordinateText(5, 6 * 16 + 3));
}

// These views have a pitch of 26 pixels. On the sheet, 16 sprites to a row, column 1 of row 1 is
// sprite 1 * 16 + 1 = 17, and y = 416 = 16 * 26 is just below the last row.
TEST_F(NumbersTest, RibbonsSpritesAndBlocksNameWhatIsUnderTheMouse) {
    ShowAndWait(Form2);
    ShowAndWait(Form3);
    ShowAndWait(Form5);
    const struct {
        BitmapView* view;
        QPoint at;
        const char* tip;
    } cases[] = {
        {Form2->PaintBox1, {26 + 5, 5}, "Лента 0, элемент 1: спрайт 9, атрибут 71 (#47)"},
        {Form2->PaintBox1, {5, 26 + 25}, "Лента 1, элемент 0: спрайт 3, атрибут 2 (#02)"},
        {Form2->PaintBox1, {26 + 5, 26 + 5}, "Лента 1: место после элемента 0"},
        {Form2->PaintBox1, {5, 2 * 26 + 5}, "Пустая строка: здесь начнётся новая лента"},
        {Form2->PaintBox1, {3 * 26 + 5, 5}, ""},
        {Form3->Sheet, {1 * 26 + 5, 1 * 26 + 5}, "Спрайт 17"},
        {Form3->Sheet, {15 * 26 + 25, 15 * 26 + 25}, "Спрайт 255"},
        {Form3->Sheet, {5, 416}, ""},
        {Form5->PaintBox1, {5, 26 + 5}, "Блок 0, строка 1: лента 0"},
        {Form5->PaintBox1, {5, 3 * 26 + 5}, "Блок 0: место для новой строки"},
        {Form5->PaintBox1, {5, 4 * 26 + 5}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        MoveTo(c.view, c.at);
        EXPECT_EQ(c.view->toolTip(), QString::fromUtf8(c.tip));
    }
}

TEST_F(NumbersTest, BlockListEntriesCarryTheirNumbers) {
    ShowAndWait(Form5);
    level.blockSet.blocks.clear();
    // The blocks were cleared behind the window's back, so the list is filled again to match.
    Form5->FillNames();
    QTest::mouseClick(Form5->Button1, Qt::LeftButton);
    QTest::mouseClick(Form5->Button1, Qt::LeftButton);
    ClickItem(Form5->ListBox1, 1);
    // Added with entry 1 picked: wherever the new block lands, the tips must count 0, 1, 2 by
    // position.
    QTest::mouseClick(Form5->Button1, Qt::LeftButton);
    ASSERT_EQ(Form5->ListBox1->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Form5->ListBox1->item(i)->toolTip().startsWith(QStringLiteral("Блок %1;").arg(i)));
}

}  // namespace
