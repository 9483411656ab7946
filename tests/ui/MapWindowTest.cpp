/*
 * Drives the map window with keys, clicks and drags, and checks the outcome in the level's cells,
 * the undo history and the rendered picture. The fixture gives each row four cells, empties the
 * history and then opens the window, so a test can count undo steps from 0. Cells that a test
 * paints straight through cell_paint::Paint set the scene without adding a step; what the window
 * itself changes is counted. Several tests then undo those steps and compare the level with its
 * earlier state.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "FakeDialogs.h"
#include "model/CellPaint.h"
#include "ui/DocumentEvents.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/MapWindow.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"

namespace {

using cell_paint::Cell;
using Cells = std::vector<Cell>;

Cell C(int sprite, int attr) { return Cell{std::uint8_t(sprite), std::uint8_t(attr)}; }

class MapWindowTest : public FormsTest {
protected:
    // Sprites repeat as r % 3, so rows 0 and 3 both hold sprite 0 while rows next to each other
    // always differ; the flood test depends on that.
    void SetUp() override {
        FormsTest::SetUp();
        // Row r: four cells of sprite r in attribute 0x38, then row 0 longer.
        for (int r = 0; r < Level::kRows; ++r)
            ASSERT_TRUE(cell_paint::Paint(level, {{r, 0, 0, Cells(4, C(r % 3, 0x38))}}));
        // The history is emptied after the painting, so the counts in the tests cover only their
        // own edits.
        ResetDocumentHistory();
        QTest::keyClick(Form1, Qt::Key_M, Qt::ControlModifier);
        map = TheMapWindow();
        ASSERT_TRUE(map->isVisible());
        map->SetZoom(1);
        QApplication::processEvents();
    }
    // Gives the middle of a cell in canvas pixels, relative to the first column shown. At zoom 1
    // with nothing scrolled, row 2, column 1 is (12, 20).
    QPoint At(int row, std::size_t column) const {
        const int side = 8 * map->Zoom();
        return QPoint(int(column - map->FirstColumn()) * side + side / 2, row * side + side / 2);
    }
    void Click(int row, std::size_t column, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(map->Canvas(), button, modifiers, At(row, column));
    }
    // Calls the canvas handlers directly, first along the starting row and then down to the end
    // row. The pointer jumps between the corners, so a stroke must fill the cells it skips.
    void Drag(int row0, std::size_t col0, int row1, std::size_t col1) {
        map->CanvasPress(At(row0, col0), Qt::LeftButton, Qt::NoModifier);
        map->CanvasMove(At(row0, col1), Qt::LeftButton);
        map->CanvasMove(At(row1, col1), Qt::LeftButton);
        map->CanvasRelease(At(row1, col1), Qt::LeftButton);
    }
    // Reads the cells from the level, not from the window, so a check does not depend on a
    // repaint.
    static Cells Row(int r) { return cell_paint::RowCells(level, r); }

    // Not owned here. After DestroyMapWindow() it points to a window that is gone, so a test has
    // to call TheMapWindow() again.
    MapWindow* map = nullptr;
};

}  // namespace

TEST_F(MapWindowTest, PencilPaintsTheBrushAndAStrokeIsOneStep) {
    map->SetBrushTile(C(5, 0x45));
    Click(2, 1);
    EXPECT_EQ(Row(2), (Cells{C(2, 0x38), C(5, 0x45), C(2, 0x38), C(2, 0x38)}));
    EXPECT_EQ(DocumentHistory().UndoCount(), 1u);
    // A stroke over three cells, past the row's end: one more step.
    Drag(3, 2, 3, 6);
    // Columns 3 to 5 had no event of their own: the pointer went from 2 to 6 in one move. The row
    // grows from four cells to seven.
    EXPECT_EQ(Row(3), (Cells{C(0, 0x38), C(0, 0x38), C(5, 0x45), C(5, 0x45), C(5, 0x45), C(5, 0x45), C(5, 0x45)}));
    EXPECT_EQ(DocumentHistory().UndoCount(), 2u);
    QTest::keyClick(map, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Row(3), Cells(4, C(0, 0x38)));
    EXPECT_EQ(Row(2)[1], C(5, 0x45));
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Row(2), Cells(4, C(2, 0x38)));
    // What the canvas shows is the level: the painted cell in its paper.
    EXPECT_TRUE(RedoEdit());
    map->RenderShown();
    EXPECT_EQ(map->shown.ScanLine(2 * 8 + 7)[1 * 8 + 7], attribute::PaperColor(0x45));
}

TEST_F(MapWindowTest, EyedropperTakesTheTileIntoTheBrushAndTheColourChoice) {
    ASSERT_TRUE(cell_paint::Paint(level, {{4, 1, 1, {C(7, 0x4A)}}}));
    Click(4, 1, Qt::RightButton);
    ASSERT_EQ(map->Brush().cells, Cells{C(7, 0x4A)});
    // 0x4A is 01 001 010 in binary: ink 2, paper 1 and the bright bit set, which the two lists and
    // the check box must show.
    EXPECT_EQ(Form4->ListBox1->currentRow(), 2);
    EXPECT_EQ(Form4->ListBox2->currentRow(), 1);
    EXPECT_TRUE(Form4->CheckBox1->isChecked());
    EXPECT_EQ(level.ribbonSet.spriteSet.selected, 7);
    // The brush is set to another tile first, so that sprite 2 (5 % 3) can come only from the
    // Alt+click.
    map->SetBrushTile(C(1, 0x38));
    Click(5, 0, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(map->Brush().cells, Cells{C(2, 0x38)});
    EXPECT_EQ(DocumentHistory().UndoCount(), 0u);  // the eyedropper changes no cell
}

TEST_F(MapWindowTest, RectangleFloodSelectionAndClipboard) {
    map->SetBrushTile(C(6, 0x38));
    map->SetTool(MapWindow::Tool::kRectangle);
    Drag(0, 1, 1, 2);
    EXPECT_EQ(Row(0), (Cells{C(0, 0x38), C(6, 0x38), C(6, 0x38), C(0, 0x38)}));
    EXPECT_EQ(Row(1), (Cells{C(1, 0x38), C(6, 0x38), C(6, 0x38), C(1, 0x38)}));
    EXPECT_EQ(DocumentHistory().UndoCount(), 1u);

    // Flood: row 3's cells are sprite 0 like row 0's first and last: 4-connected
    // only through equal cells, so rows 0 and 3 stay apart.
    map->SetTool(MapWindow::Tool::kFlood);
    map->SetBrushTile(C(8, 0x38));
    Click(3, 0);
    // Rows 2 and 4 hold sprites 2 and 1, so the fill cannot leave row 3.
    EXPECT_EQ(Row(3), Cells(4, C(8, 0x38)));
    EXPECT_EQ(Row(0)[0], C(0, 0x38));
    EXPECT_EQ(DocumentHistory().UndoCount(), 2u);

    // Select rows 0-1, columns 1-2, copy, paste past the level's end.
    map->SetTool(MapWindow::Tool::kSelect);
    Drag(0, 1, 1, 2);
    ASSERT_TRUE(map->CurrentSelection());
    QTest::keyClick(map, Qt::Key_C, Qt::ControlModifier);
    // The selection gives only the place to paste at. The copied 2 by 2 cells land whole on
    // columns 40 and 41, and the gap after the row's old end is filled with blank cells.
    map->Select({0, 40, 1, 1});
    QTest::keyClick(map, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Row(0).size(), 42u);
    EXPECT_EQ(Row(1)[41], C(6, 0x38));
    EXPECT_EQ(Row(0)[10], cell_paint::BlankCell(level));
    EXPECT_EQ(DocumentHistory().UndoCount(), 3u);
    // Delete and flip in a selection.
    map->Select({5, 0, 2, 1});
    ASSERT_TRUE(cell_paint::Paint(level, {{5, 0, 2, {C(1, 1), C(2, 2)}}}));
    map->Flip(false);
    EXPECT_EQ(Row(5)[0], C(2, 2));
    EXPECT_EQ(Row(5)[1], C(1, 1));
    QTest::keyClick(map, Qt::Key_Delete);
    EXPECT_EQ(Row(5)[0], cell_paint::BlankCell(level));
    // Replace everywhere.
    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_FALSE(map->CurrentSelection());
    map->ReplaceTile(C(2, 0x38), C(9, 0x38));
    EXPECT_EQ(Row(2), Cells(4, C(9, 0x38)));
    // Six steps: rectangle, flood, paste, flip, delete and replace. A change that recorded more or
    // fewer would leave the rows below wrong or make an undo fail.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Row(0), Cells(4, C(0, 0x38)));
    EXPECT_EQ(Row(2), Cells(4, C(2, 0x38)));
}

TEST_F(MapWindowTest, KeysMoveByScreensAndZoomIsRemembered) {
    ASSERT_TRUE(cell_paint::Paint(level, {{0, 4, 0, Cells(300, C(1, 0x38))}}));
    // The cells were painted behind the window's back, so the change is announced before the keys
    // scroll over the new length.
    AnnounceWholeChange();
    QTest::keyClick(map, Qt::Key_PageDown);
    // A screen is 32 columns wide.
    EXPECT_EQ(map->FirstColumn(), 32u);
    QTest::keyClick(map, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(map->FirstColumn(), 64u);
    QTest::keyClick(map, Qt::Key_End);
    EXPECT_EQ(map->FirstColumn(), std::size_t(map->HorizontalBar()->maximum()));
    // Row 0 now has 304 cells, the last at column 303; End stops earlier, at the scroll bar's
    // maximum, not with that column at the left edge.
    EXPECT_LT(map->FirstColumn(), 303u);
    QTest::keyClick(map, Qt::Key_Home);
    EXPECT_EQ(map->FirstColumn(), 0u);
    QTest::keyClick(map, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(map->Zoom(), 3);
    map->GridBox()->setChecked(false);
    map->hide();
    DestroyMapWindow();
    // This window is a new one, so the zoom must have been kept outside the destroyed one.
    EXPECT_EQ(TheMapWindow()->ChosenZoom(), 3);
}

TEST_F(MapWindowTest, PurgeAsksWithTheCountsAndIsOneStep) {
    level.ribbonSet.spriteSet.sprites[40].rows = {1};  // in no ribbon
    {
        // The insertion is an edit of its own, so the step count is taken after it and the purge
        // alone accounts for the one step more.
        Edit edit(part::kSet);
        level.ribbonSet.currentRibbon = std::uint32_t(level.ribbonSet.Count());
        ASSERT_TRUE(level.InsertRibbon());  // an empty ribbon nothing shows
        edit.Done();
    }
    const std::size_t count = level.ribbonSet.Count();
    const std::size_t steps = DocumentHistory().UndoCount();
    std::vector<Cells> rows;
    for (int r = 0; r < Level::kRows; ++r) rows.push_back(Row(r));

    dialogs.AnswerYesNo(false);
    map->PurgeUnusedParts();
    EXPECT_EQ(level.ribbonSet.Count(), count);
    dialogs.AnswerYesNo(true);
    map->PurgeUnusedParts();
    ASSERT_EQ(dialogs.questions.size(), 2u);
    // Both counts are 1 only while the fixture leaves no other unused ribbon or sprite.
    EXPECT_TRUE(dialogs.questions[1].contains(QStringLiteral("Удалить лент: 1")) &&
                dialogs.questions[1].contains(QStringLiteral("очистить спрайтов: 1")))
        << dialogs.questions[1].toStdString();
    EXPECT_EQ(level.ribbonSet.Count(), count - 1);
    // The sprite is emptied in its place, not removed, so the numbers of the other sprites still
    // hold.
    EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[40].IsEmpty());
    for (int r = 0; r < Level::kRows; ++r) EXPECT_EQ(Row(r), rows[std::size_t(r)]);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(level.ribbonSet.Count(), count);
    EXPECT_FALSE(level.ribbonSet.spriteSet.sprites[40].IsEmpty());
}

TEST_F(MapWindowTest, BrushAndBlockFromASelection) {
    // Four different tiles, so that swapped rows or columns would show.
    ASSERT_TRUE(cell_paint::Paint(level, {{0, 0, 2, {C(1, 1), C(2, 2)}}, {1, 0, 2, {C(3, 3), C(4, 4)}}}));
    map->SetTool(MapWindow::Tool::kSelect);
    Drag(0, 0, 1, 1);
    QTest::keyClick(map, Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(map->Brush().width, 2u);
    ASSERT_EQ(map->Brush().height, 2u);
    EXPECT_EQ(map->CurrentTool(), MapWindow::Tool::kPencil);
    Click(6, 10);  // the brush's top-left cell under the mouse, past the rows' ends
    EXPECT_EQ(cell_paint::CellsAt(level, 6, 10, 2), (Cells{C(1, 1), C(2, 2)}));
    EXPECT_EQ(cell_paint::CellsAt(level, 7, 10, 2), (Cells{C(3, 3), C(4, 4)}));

    const std::size_t blocks = level.blockSet.blocks.size();
    const std::size_t steps = DocumentHistory().UndoCount();
    // The selection is still rows 0-1, columns 0-1, although Ctrl+B changed the tool and the click
    // painted elsewhere.
    map->BlockFromSelection();
    ASSERT_EQ(level.blockSet.blocks.size(), blocks + 1);
    // Refers into the level's own list, so it is read before the undo takes the block out again.
    const Block& made = level.blockSet.blocks.back();
    ASSERT_EQ(made.ribbons.size(), 2u);
    // A block holds ribbon indices, one for each selected row from the top down.
    EXPECT_EQ(level.ribbonSet.ribbons[made.ribbons[0]].sprites, (Cells{C(1, 1), C(2, 2)}));
    EXPECT_EQ(level.ribbonSet.ribbons[made.ribbons[1]].sprites, (Cells{C(3, 3), C(4, 4)}));
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(level.blockSet.blocks.size(), blocks);
}

TEST_F(MapWindowTest, OverviewGridAndTheLevelWindowsCommand) {
    const auto actions = Form1->PaintBox1->actions();
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->text() == QStringLiteral("Карта…"); }));

    ASSERT_TRUE(cell_paint::Paint(level, {{0, 4, 0, Cells(600, C(1, 0x38))}}));
    AnnounceWholeChange();
    QWidget* strip = map->Overview();
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(strip->width() - 2, strip->height() / 2));
    EXPECT_GT(map->FirstColumn(), 300u);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(1, strip->height() / 2));
    EXPECT_EQ(map->FirstColumn(), 0u);

    // The grid at 2×: a line on each cell's left edge, none when turned off.
    map->SetZoom(2);
    map->RenderShown();
    EXPECT_EQ(map->shown.ScanLine(5)[16], MapPicture::kGrid);
    QTest::keyClick(map, Qt::Key_G);
    EXPECT_FALSE(map->GridBox()->isChecked());
    map->RenderShown();
    EXPECT_NE(map->shown.ScanLine(5)[16], MapPicture::kGrid);
    // The screens' edges stay, the grid or not.
    EXPECT_EQ(map->shown.ScanLine(5)[32 * 16], MapPicture::kScreenEdge);
}

TEST_F(MapWindowTest, PaletteTilesBecomeTheBrushAndTheSizeIsRemembered) {
    ASSERT_TRUE(cell_paint::Paint(level, {{9, 0, 1, {C(11, 0x16)}}}));
    AnnounceWholeChange();
    QListWidget* palette = map->Palette();
    int found = -1;
    for (int i = 0; i < palette->count(); ++i)
        if (palette->item(i)->text() == QStringLiteral("11 / 22")) found = i;
    // Stops the test when the tile is not listed, before -1 is used as an index. The item's text
    // is decimal: 0x16 is 22.
    ASSERT_GE(found, 0);
    // Item views take the mouse on their viewport, and visualItemRect is in the viewport's
    // coordinates.
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, Qt::NoModifier, palette->visualItemRect(palette->item(found)).center());
    EXPECT_EQ(map->Brush().cells, Cells{C(11, 0x16)});

    map->resize(700, 450);
    map->hide();
    DestroyMapWindow();
    EXPECT_EQ(TheMapWindow()->size(), QSize(700, 450));
}
