#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "model/SpriteTools.h"
#include "ui/BitmapView.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

using spritetools::Rows;

// Besides the sprites window, the ribbons and blocks windows are shown, because a stroke in the
// editor has to appear in them as well.
class SpriteEditorTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ShowAndWait(Form2);
        ShowAndWait(Form3);
        ShowAndWait(Form5);
    }

    // The sheet has 16 sprites to a row, 26 pixels apart, and the click lands 5 pixels inside the
    // cell: sprite 17 is clicked at (31, 31).
    static void SelectSprite(int i) { ClickAt(Form3->Sheet, QPoint(i % 16 * 26 + 5, i / 16 * 26 + 5)); }

    // Opens the editor with F2 on the sprites window.
    static TSpriteEditor* Open(int sprite) {
        // The sprite is selected first because the editor opens on the sheet's selection; the
        // window must be active before the key is sent.
        SelectSprite(sprite);
        Form3->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form3));
        QTest::keyClick(Form3, Qt::Key_F2);
        // A function that returns a value cannot use ASSERT, so a failure is only recorded here,
        // and callers stop on a null result themselves.
        EXPECT_NE(SpriteEditor, nullptr);
        if (SpriteEditor) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(SpriteEditor));
        }
        return SpriteEditor;
    }

    static Rows RowsOf(int sprite) { return level.ribbonSet.spriteSet.sprites[std::size_t(sprite)].rows; }
    // The centre of an enlarged pixel, which is 24 screen pixels wide: Cell(2, 2) is (60, 60),
    // clear of the grid lines.
    static QPoint Cell(int x, int y) { return QPoint(x * 24 + 12, y * 24 + 12); }
};

// Every picture that shows sprite 5: a ribbon of it, a level row of that
// ribbon and a block of it, drawn by a full render of the same document.
bool AllPicturesMatchAFullRender() {
    // The copies hold what the editor's partial updates drew. They must be taken before the
    // renders below, which draw over the same bitmaps; for that reason checks of the partly
    // updated pictures belong before a call to this function.
    const PictureCopy sheet(pictures.sheet.Sheet());
    const PictureCopy ribbons(pictures.ribbons.bitmap);
    const PictureCopy levelPicture(pictures.level.bitmap);
    const PictureCopy blocks(pictures.block.bitmap);
    // Ribbons are redrawn one by one first, since the level picture shows a changed sprite through
    // its ribbon's rendering.
    for (std::size_t i = 0; i < level.ribbonSet.Count(); ++i) pictures.ribbons.RenderRibbon(i);
    pictures.ribbons.Render();
    pictures.level.Render();
    pictures.block.Render();
    return ribbons.SameAs(pictures.ribbons.bitmap) && levelPicture.SameAs(pictures.level.bitmap) &&
           blocks.SameAs(pictures.block.bitmap) && sheet.SameAs(pictures.sheet.Sheet());
}

TEST_F(SpriteEditorTest, StrokesPaintInkAndPaperAlongThePathAndShowEverywhere) {
    // Sprite 5 is thus seen in the ribbon, in level row 3 and in the block. The row is set
    // directly, so the level picture is rendered before the editor opens.
    SetRibbons({{{5, 0x0F}, {6, 0x38}}});
    level.rows[3] = {0};
    SetOneBlock({0});
    pictures.level.Render();
    TSpriteEditor* editor = Open(5);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("Редактор спрайта")));
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("5")));

    // A left drag from (0,0) to (7,7) paints the whole diagonal, even when
    // the pointer jumps over cells.
    PressAt(editor->PixelView, Cell(0, 0));
    // The moves jump three and then four cells, so the cells between come from the path and not
    // from events. Column x is bit 0x80 >> x: row 3 gets 0x80 >> 3 = 0x10.
    MoveTo(editor->PixelView, Cell(3, 3), Qt::LeftButton);
    MoveTo(editor->PixelView, Cell(7, 7), Qt::LeftButton);
    ReleaseAt(editor->PixelView, Cell(7, 7));
    EXPECT_EQ(RowsOf(5), (Rows{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}));

    // The right button paints paper.
    ClickAt(editor->PixelView, Cell(2, 2), Qt::RightButton);
    EXPECT_EQ(RowsOf(5), (Rows{0x80, 0x40, 0x00, 0x10, 0x08, 0x04, 0x02, 0x01}));

    EXPECT_TRUE(ShowsBitmap(editor->PixelView, *editor->PixelView->bitmap()));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
    EXPECT_TRUE(AllPicturesMatchAFullRender());
    // The enlarged sprite: ink black, paper white, grid between.
    EXPECT_EQ(PixelAt(*editor->PixelView->bitmap(), 12, 12), clBlack);
    // Cell (2, 2) is white because the right click took its ink away again. The next check is at x
    // = 24, the grid line between columns 0 and 1.
    EXPECT_EQ(PixelAt(*editor->PixelView->bitmap(), 2 * 24 + 12, 2 * 24 + 12), clWhite);
    EXPECT_EQ(PixelAt(*editor->PixelView->bitmap(), 24, 5), clBtnShadow);
}

TEST_F(SpriteEditorTest, ToolsByButtonAndShortcut) {
    // One pixel in the top left corner and seven in the bottom row. Shifts wrap round: moved left,
    // 0x80 comes back as 0x01 and 0x7F becomes 0xFE; moved up, the top row reappears at the
    // bottom. Rotation is clockwise, so the corner pixel goes to the top right and the bottom row
    // becomes the left column. Clear expects {}, which is eight zero rows.
    const Rows l = {0x80, 0, 0, 0, 0, 0, 0, 0x7F};
    SetSpriteRows(9, l);
    TSpriteEditor* editor = Open(9);
    ASSERT_TRUE(editor);
    struct Case {
        QPushButton* button;
        Qt::Key key;
        Rows expected;  // from l
    } cases[] = {
        {editor->InvertButton, Qt::Key_I, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}},
        {editor->FlipHButton, Qt::Key_H, {0x01, 0, 0, 0, 0, 0, 0, 0xFE}},
        {editor->FlipVButton, Qt::Key_V, {0x7F, 0, 0, 0, 0, 0, 0, 0x80}},
        {editor->RotateButton, Qt::Key_R, {0x01, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {editor->ShiftLeftButton, Qt::Key_Left, {0x01, 0, 0, 0, 0, 0, 0, 0xFE}},
        {editor->ShiftRightButton, Qt::Key_Right, {0x40, 0, 0, 0, 0, 0, 0, 0xBF}},
        {editor->ShiftUpButton, Qt::Key_Up, {0, 0, 0, 0, 0, 0, 0x7F, 0x80}},
        {editor->ShiftDownButton, Qt::Key_Down, {0x7F, 0x80, 0, 0, 0, 0, 0, 0}},
        {editor->ClearButton, Qt::Key_Delete, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        // The pattern is restored before the click and again before the key, so both start from l.
        // Without that, a second invert would merely undo the first.
        SetSpriteRows(9, l);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(RowsOf(9), c.expected);
        SetSpriteRows(9, l);
        QTest::keyClick(editor, c.key);
        EXPECT_EQ(RowsOf(9), c.expected);
        EXPECT_FALSE(c.button->toolTip().isEmpty());
    }
}

TEST_F(SpriteEditorTest, FollowsTheSheetsSelection) {
    // Row 7 holds 8, which is 0x08 and so column 4 counted from the left. That is the cell looked
    // at below, centred on x = 4 * 24 + 12 = 108.
    SetSpriteRows(3, {1, 2, 3, 4, 5, 6, 7, 8});
    TSpriteEditor* editor = Open(2);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->SpriteIndex(), 2);
    // The editor stays open while another sprite is clicked on the sheet, and has to switch to it
    // by itself.
    SelectSprite(3);
    EXPECT_EQ(editor->SpriteIndex(), 3);
    // [*] is Qt's placeholder for the modified mark; windowTitle() returns it as written, even
    // when no mark is displayed.
    EXPECT_TRUE(editor->windowTitle().endsWith(QStringLiteral("3[*]")));
    // Column 7 of row 7 (the lowest bit of 8) shows as ink.
    EXPECT_EQ(PixelAt(*editor->PixelView->bitmap(), 4 * 24 + 12, 7 * 24 + 12), clBlack);
}

TEST_F(SpriteEditorTest, CopyAndPasteBetweenSpritesAndFromOtherPrograms) {
    const Rows rows = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
    SetSpriteRows(1, rows);
    TSpriteEditor* editor = Open(1);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    // The text is an assembler line with the rows in decimal, 0x18 as 24, and the sprite's number
    // as its comment. An image is offered beside it for programs that take pictures.
    EXPECT_EQ(copied->text(), QStringLiteral("\tDEFB\t24,60,126,255,255,126,60,24\t;1"));
    EXPECT_TRUE(copied->hasImage());

    SelectSprite(2);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowsOf(2), rows);

    // A DEFB line typed elsewhere.
    QGuiApplication::clipboard()->setText(QStringLiteral("  db $01,2,3,4,5,6,7,%10000000 ; from a listing"));
    // The parser has to accept leading blanks, lower-case db, $ for hexadecimal, % for binary and
    // a trailing comment; %10000000 gives 0x80.
    QTest::mouseClick(editor->PasteButton, Qt::LeftButton);
    EXPECT_EQ(RowsOf(2), (Rows{1, 2, 3, 4, 5, 6, 7, 0x80}));

    // A picture from a paint program goes through the 8x8 import: a 16x16
    // picture whose left half is black gives the left half in ink.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) picture.setPixel(x, y, 0xFF000000u);
    // Setting an image replaces the clipboard's text, so this paste can only take the picture
    // path. Sixteen pixels shrink to eight, so eight black columns become four of ink, 0xF0.
    QGuiApplication::clipboard()->setImage(picture);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowsOf(2), (Rows{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
    // Checked before the bad paste, so that the single message counted below is known to come from
    // it.
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Text that is no sprite changes nothing and says why.
    QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowsOf(2), (Rows{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("DEFB")));
}

TEST_F(SpriteEditorTest, PreviewsDrawInTheChosenAttribute) {
    SetSpriteRows(4, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0});
    TSpriteEditor* editor = Open(4);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->PreviewAttribute(), 0x38);  // the colour dialog's choice: none yet
    editor->InkBox->setCurrentIndex(2);
    editor->PaperBox->setCurrentIndex(1);
    editor->BrightBox->setChecked(true);
    // Ink 2, paper 1 and bright make 2 + 1 * 8 + 0x40 = 0x4A, bright red on bright blue.
    EXPECT_EQ(editor->PreviewAttribute(), 0x4A);
    EXPECT_EQ(PixelAt(*editor->Preview1->bitmap(), 0, 0), MakeColor(255, 0, 0));
    EXPECT_EQ(PixelAt(*editor->Preview1->bitmap(), 7, 7), MakeColor(0, 0, 255));
    // This preview is three times as large: the four ink columns of 0xF0 cover x = 0 to 11, and
    // paper starts at 12.
    EXPECT_EQ(PixelAt(*editor->Preview3->bitmap(), 11, 3), MakeColor(255, 0, 0));
    EXPECT_EQ(PixelAt(*editor->Preview3->bitmap(), 12, 3), MakeColor(0, 0, 255));
    EXPECT_TRUE(ShowsBitmap(editor->Preview3, *editor->Preview3->bitmap()));
}

// The previews open in what the colour dialog has chosen, however it came to
// be chosen, and without a dialog in the default colours.
TEST_F(SpriteEditorTest, PreviewsOpenInTheColourDialogsChoice) {
    Form4->ListBox1->setCurrentRow(2);
    Form4->ListBox2->setCurrentRow(5);
    Form4->CheckBox1->setChecked(true);
    TSpriteEditor* editor = Open(4);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->PreviewAttribute(), 0x40 | (5 << 3) | 2);
    editor->close();
    Form4->ListBox1->setCurrentRow(-1);  // no ink chosen: the default's stays
    Form4->ListBox2->setCurrentRow(1);
    Form4->CheckBox1->setChecked(false);
    editor = Open(4);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->PreviewAttribute(), 0x08);  // the default's black ink on blue
}

TEST_F(SpriteEditorTest, StrokesToolsAndPastesAreUndoneAndRedoneOneByOne) {
    SetRibbons({{{7, 0x38}}});
    level.rows[0] = {0};
    pictures.level.Render();
    TSpriteEditor* editor = Open(7);
    ASSERT_TRUE(editor);
    const Rows empty{};
    // Press, move and release together must count as one undo step, though they paint eight
    // pixels.
    PressAt(editor->PixelView, Cell(0, 0));
    MoveTo(editor->PixelView, Cell(7, 0), Qt::LeftButton);
    ReleaseAt(editor->PixelView, Cell(7, 0));
    const Rows stroke = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(RowsOf(7), stroke);
    QTest::keyClick(editor, Qt::Key_V);  // flip top-bottom
    const Rows flipped = {0, 0, 0, 0, 0, 0, 0, 0xFF};
    ASSERT_EQ(RowsOf(7), flipped);
    // A press that paints nothing new is no step.
    ClickAt(editor->PixelView, Cell(0, 7));

    // Had the empty click been recorded, this undo would leave the flipped rows in place. Two
    // undos reach the blank sprite, and a third has nothing to take back.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowsOf(7), stroke);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowsOf(7), empty);
    EXPECT_FALSE(editor->Undo());
    EXPECT_TRUE(AllPicturesMatchAFullRender());
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(RowsOf(7), stroke);
    // Ctrl+Shift+Z redoes just as Ctrl+Y does.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(RowsOf(7), flipped);
    EXPECT_FALSE(editor->Redo());
    // A new change drops what could be redone.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The undo leaves the flip waiting to be redone; inverting is a new change, so Redo must then
    // find nothing.
    QTest::keyClick(editor, Qt::Key_I);
    EXPECT_FALSE(editor->Redo());
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
}

TEST_F(SpriteEditorTest, OpensFromTheSheetsContextMenu) {
    // The context menu's entry is the same action as F2; here the window is
    // only checked to open on the sprite a right click selected.
    ClickAt(Form3->Sheet, QPoint(3 * 26 + 5, 5), Qt::RightButton);
    EXPECT_EQ(level.ribbonSet.spriteSet.selected, 3);
    OpenSpriteEditor();
    ASSERT_TRUE(SpriteEditor);
    EXPECT_EQ(SpriteEditor->SpriteIndex(), 3);
}

}  // namespace
