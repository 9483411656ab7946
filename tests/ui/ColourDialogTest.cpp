#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/Forms.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

constexpr TColor Rgb(int r, int g, int b) { return MakeColor(r, g, b); }

class ColourDialogTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ShowAndWait(Form2);
        ShowAndWait(Form5);
    }

    // Ribbon 0 holds sprite 3 twice, ribbon 1 once; the level shows ribbon 0
    // on row 2 and the block shows ribbon 0 on its first row.
    void BuildDocument() {
        SetHalfInkSprite(3);
        SetRibbons({{{3, 0x38}, {3, 0x38}}, {{3, 0x38}}});
        level.rows[2] = {0};
        pictures.level.Render();
        SetOneBlock({0, 1});
        RefreshLevelWindow();
        RefreshBlocksWindow();
    }

    static void OpenOnElement(int ribbon, int element) {
        DoubleClickAt(Form2->PaintBox1, QPoint(element * 26 + 10, ribbon * 26 + 10));
        QApplication::processEvents();
    }

    static bool ControlsEnabled() {
        const bool e = Form4->ListBox1->isEnabled();
        EXPECT_EQ(Form4->ListBox2->isEnabled(), e);
        EXPECT_EQ(Form4->CheckBox1->isEnabled(), e);
        EXPECT_EQ(Form4->CheckBox2->isEnabled(), e);
        return e;
    }
};

TEST_F(ColourDialogTest, LayoutAndSwatches) {
    EXPECT_EQ(Form4->windowTitle(), QStringLiteral("Цвет спрайта[*]"));
    EXPECT_EQ(Form4->size(), QSize(261, 244));
    EXPECT_EQ(Form4->Label1->text(), QStringLiteral("Ink"));
    EXPECT_EQ(Form4->Label2->text(), QStringLiteral("Paper"));
    EXPECT_TRUE(Form4->Label1->font().bold());
    EXPECT_EQ(Form4->CheckBox1->text(), QStringLiteral("Bright"));
    EXPECT_EQ(Form4->CheckBox2->text(), QStringLiteral("Flash"));
    EXPECT_EQ(Form4->ListBox1->geometry(), QRect(8, 24, 121, 135));
    EXPECT_EQ(Form4->ListBox2->geometry(), QRect(136, 24, 121, 135));

    // With an element to colour; a disabled dialog shows its swatches grey.
    SetRibbons({{{0, 0x38}}});
    ShowAndWait(Form4);
    ASSERT_TRUE(Form4->ListBox1->isEnabled());
    const TColor expected[8] = {Rgb(0, 0, 0),     Rgb(0, 0, 255),   Rgb(255, 0, 0),   Rgb(255, 0, 255),
                                Rgb(0, 255, 0),   Rgb(0, 255, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};
    for (QListWidget* list : {Form4->ListBox1, Form4->ListBox2}) {
        ASSERT_EQ(list->count(), 8);
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            const QRect r = list->visualItemRect(list->item(k));
            EXPECT_EQ(r.height(), 16);
            EXPECT_EQ(PaintedPixel(list->viewport(), r.center().x(), r.center().y()), expected[k]);
        }
    }
}

// {3, 0x38} -> ink 2 -> paper 1 -> bright -> flash -> no flash, each shown at
// once in the level and the block, while the other uses of sprite 3 keep theirs.
TEST_F(ColourDialogTest, EachChoiceRecoloursTheElementEverywhere) {
    BuildDocument();
    OpenOnElement(0, 0);
    ASSERT_TRUE(Form4->isVisible());
    ASSERT_TRUE(ControlsEnabled());

    struct Step {
        const char* what;
        std::function<void()> act;
        std::uint8_t attribute;
        TColor ink, paper;
    } steps[] = {
        {"ink 2", [] { ClickItem(Form4->ListBox1, 2); }, 0x3A, Rgb(192, 0, 0), Rgb(192, 192, 192)},
        {"paper 1", [] { ClickItem(Form4->ListBox2, 1); }, 0x0A, Rgb(192, 0, 0), Rgb(0, 0, 192)},
        {"bright", [] { QTest::mouseClick(Form4->CheckBox1, Qt::LeftButton); }, 0x4A, Rgb(255, 0, 0), Rgb(0, 0, 255)},
        {"flash", [] { QTest::mouseClick(Form4->CheckBox2, Qt::LeftButton); }, 0xCA, Rgb(255, 0, 0), Rgb(0, 0, 255)},
        {"no flash", [] { QTest::mouseClick(Form4->CheckBox2, Qt::LeftButton); }, 0x4A, Rgb(255, 0, 0),
         Rgb(0, 0, 255)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        const auto& r0 = level.ribbonSet.ribbons[0].sprites;
        EXPECT_EQ(r0[0].attribute, s.attribute);
        EXPECT_EQ(r0[1].attribute, 0x38);
        EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x38);
        // Level row 2, first cell: ink on the left half, paper on the right.
        EXPECT_EQ(PixelAt(pictures.level.bitmap, 3, 2 * 16 + 3), s.ink);
        EXPECT_EQ(PixelAt(pictures.level.bitmap, 12, 2 * 16 + 3), s.paper);
        EXPECT_EQ(PixelAt(pictures.level.bitmap, 16 + 12, 2 * 16 + 3), Rgb(192, 192, 192));  // the second element
        // Block row 0, first cell; row 1 is ribbon 1, untouched.
        EXPECT_EQ(PixelAt(pictures.block.bitmap, 5, 5), s.ink);
        EXPECT_EQ(PixelAt(pictures.block.bitmap, 20, 5), s.paper);
        EXPECT_EQ(PixelAt(pictures.block.bitmap, 20, 26 + 5), Rgb(192, 192, 192));
        EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
        EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
        EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    }

    // The choices stay in the dialog across closing and showing it again.
    Form4->close();
    ShowAndWait(Form4);
    EXPECT_EQ(Form4->ListBox1->currentRow(), 2);
    EXPECT_EQ(Form4->ListBox2->currentRow(), 1);
    EXPECT_TRUE(Form4->CheckBox1->isChecked());
    EXPECT_FALSE(Form4->CheckBox2->isChecked());
}

TEST_F(ColourDialogTest, TheSameChoiceGoesToTheNextElementClicked) {
    BuildDocument();
    OpenOnElement(0, 0);
    ClickItem(Form4->ListBox1, 6);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, 0x3E);

    // Another element, the chosen item picked again.
    ClickAt(Form2->PaintBox1, QPoint(10, 26 + 10));
    ClickItem(Form4->ListBox1, 6);
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x3E);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[1].attribute, 0x38);

    // The keyboard picks too.
    QTest::keyClick(Form4->ListBox1, Qt::Key_Down);
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x3F);
}

TEST_F(ColourDialogTest, WithoutATargetTheControlsAreDisabledAndWriteNothing) {
    BuildDocument();
    OpenOnElement(3, 0);  // the empty row
    ASSERT_TRUE(Form4->isVisible());
    EXPECT_FALSE(ControlsEnabled());
    ClickItem(Form4->ListBox1, 2);
    QTest::mouseClick(Form4->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(Form4->CheckBox1->isChecked());

    ClickAt(Form2->PaintBox1, QPoint(26 + 5, 5));  // an element: enabled
    EXPECT_TRUE(ControlsEnabled());
    ClickAt(Form2->PaintBox1, QPoint(2 * 26 + 5, 5));  // after the last element
    EXPECT_FALSE(ControlsEnabled());
    ClickAt(Form2->PaintBox1, QPoint(5, 26 + 5));
    EXPECT_TRUE(ControlsEnabled());

    for (const Ribbon& r : level.ribbonSet.ribbons)
        for (const RibSprite& e : r.sprites) EXPECT_EQ(e.attribute, 0x38);
}

}  // namespace

namespace {

// The controls added beside the boxes stay in the free corner: inside the
// dialog, over none of the controls it always had.
TEST_F(ColourDialogTest, ElementColoursSitInTheFreeCorner) {
    const QRect dialog(QPoint(0, 0), Form4->size());
    const std::vector<QWidget*> old = {Form4->Label1, Form4->Label2, Form4->ListBox1, Form4->ListBox2,
                                       Form4->CheckBox1, Form4->CheckBox2};
    for (QWidget* added : {static_cast<QWidget*>(Form4->ElementSwatch), static_cast<QWidget*>(Form4->ElementText),
                           static_cast<QWidget*>(Form4->TakeButton), static_cast<QWidget*>(Form4->ApplyAllButton)}) {
        EXPECT_TRUE(dialog.contains(added->geometry()));
        for (QWidget* w : old) EXPECT_FALSE(w->geometry().intersects(added->geometry())) << w->metaObject()->className();
    }
    EXPECT_EQ(Form4->CheckBox1->geometry(), QRect(8, 168, 70, 17));
    EXPECT_EQ(Form4->CheckBox2->geometry(), QRect(8, 192, 70, 17));
    EXPECT_TRUE(Form4->TakeButton->toolTip().endsWith(QStringLiteral(" (Ctrl+G)"))) << Form4->TakeButton->toolTip().toStdString();
    const QFontMetrics text(Form4->ElementText->font());
    EXPECT_LE(text.horizontalAdvance(QStringLiteral("Ink 7, Paper 7, Bright, Flash")), Form4->ElementText->width());
    for (QPushButton* b : {Form4->TakeButton, Form4->ApplyAllButton})
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 2 * kButtonTextMargin, b->width());
    EXPECT_FALSE(Form4->ApplyAllButton->geometry().intersects(Form4->TakeButton->geometry()));
    EXPECT_TRUE(Form4->ApplyAllButton->toolTip().endsWith(QStringLiteral(" (Ctrl+Return)")))
        << Form4->ApplyAllButton->toolTip().toStdString();
}

// The dialog shows the framed element's own colours as they change, and
// «Взять цвета элемента» (button or Ctrl+G) makes them its choice without
// touching the element; the next click then gives that colour onwards.
TEST_F(ColourDialogTest, ShowsTheElementsColoursAndTakesThem) {
    BuildDocument();
    level.ribbonSet.ribbons[0].sprites[1].attribute = 2 | (5 << 3) | 0x40 | 0x80;  // as a loaded file has it
    ResetDocumentHistory();
    OpenOnElement(0, 1);
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Ink 2, Paper 5, Bright, Flash"));
    const QImage swatch = Form4->ElementSwatch->pixmap().toImage();
    EXPECT_EQ(swatch.pixel(6, 6) & 0xFFFFFF, 0xFF0000u);  // bright red ink inside
    EXPECT_EQ(swatch.pixel(1, 1) & 0xFFFFFF, 0x00FFFFu);  // on bright cyan paper
    EXPECT_EQ(Form4->ListBox1->currentRow(), -1);  // the lists keep their own (no) choice

    const std::string set = [] {
        std::string bytes;
        EXPECT_TRUE(level.SaveSetToBytes(bytes));
        return bytes;
    }();
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+G" : "button");
        Form4->ListBox1->setCurrentRow(0);
        Form4->ListBox2->setCurrentRow(0);
        Form4->CheckBox1->setChecked(false);
        Form4->CheckBox2->setChecked(false);
        if (byKey) {
            Form4->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
            QTest::keyClick(Form4->focusWidget() ? Form4->focusWidget() : Form4, Qt::Key_G, Qt::ControlModifier);
        } else {
            QTest::mouseClick(Form4->TakeButton, Qt::LeftButton);
        }
        EXPECT_EQ(Form4->ListBox1->currentRow(), 2);
        EXPECT_EQ(Form4->ListBox2->currentRow(), 5);
        EXPECT_TRUE(Form4->CheckBox1->isChecked());
        EXPECT_TRUE(Form4->CheckBox2->isChecked());
        std::string now;
        EXPECT_TRUE(level.SaveSetToBytes(now));
        EXPECT_EQ(now, set);
        EXPECT_FALSE(DocumentHistory().CanUndo());
        EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    }

    // Another element: the display follows it, the choice stays.
    OpenOnElement(1, 0);
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Ink 0, Paper 7"));
    EXPECT_EQ(Form4->ListBox1->currentRow(), 2);
    ClickItem(Form4->ListBox2, 5);
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0 | (5 << 3));
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Ink 0, Paper 5"));
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Ink 0, Paper 7"));

    // No element under the frame: nothing to show or take.
    ClickAt(Form2->PaintBox1, QPoint(5, 2 * 26 + 5));
    EXPECT_FALSE(Form4->TakeButton->isEnabled());
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Нет элемента"));
    Form4->TakeButtonClick();
    EXPECT_EQ(Form4->ListBox1->currentRow(), 2);
}

// Each control writes only its own property, as always; «Применить все
// цвета» (button or Ctrl+Return) writes the whole choice into the framed
// element in one step.
TEST_F(ColourDialogTest, ApplyAllWritesTheWholeChoice) {
    BuildDocument();
    ResetDocumentHistory();
    OpenOnElement(0, 0);
    ClickItem(Form4->ListBox1, 1);  // ink blue
    QTest::mouseClick(Form4->CheckBox1, Qt::LeftButton);  // Bright
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, 0x40 | (7 << 3) | 1);
    // The next element: a click on paper red writes the paper alone.
    OpenOnElement(0, 1);
    ClickItem(Form4->ListBox2, 2);
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Ink 0, Paper 2"));
    EXPECT_TRUE(Form4->CheckBox1->isChecked());
    const std::size_t steps = DocumentHistory().UndoCount();

    Form4->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
    QTest::keyClick(Form4->focusWidget() ? Form4->focusWidget() : Form4, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[1].attribute, 0x40 | (2 << 3) | 1);
    EXPECT_EQ(Form4->ElementText->text(), QStringLiteral("Ink 1, Paper 2, Bright"));
    EXPECT_EQ(DocumentHistory().UndoCount(), steps) << "the clicks on one element are one step";
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));

    // On an element of its own the button is one step, and one undo takes
    // all four properties back.
    OpenOnElement(1, 0);
    Form4->CheckBox2->setChecked(true);  // set without a click: nothing written yet
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x38);
    QTest::mouseClick(Form4->ApplyAllButton, Qt::LeftButton);
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x80 | 0x40 | (2 << 3) | 1);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x38);

    // A list with nothing chosen leaves that colour alone.
    Form4->ListBox1->setCurrentRow(-1);
    Form4->ApplyAllButtonClick();
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0].attribute, 0x80 | 0x40 | (2 << 3) | 0);
    // No element under the frame: nothing to write, the button greyed out.
    ClickAt(Form2->PaintBox1, QPoint(5, 2 * 26 + 5));
    EXPECT_FALSE(Form4->ApplyAllButton->isEnabled());
    const std::size_t before = DocumentHistory().UndoCount();
    Form4->ApplyAllButtonClick();
    EXPECT_EQ(DocumentHistory().UndoCount(), before);
}

// The dialog first opens beside the ribbons window, clear of its buttons,
// stays above it while open, and later opens where it was left.
TEST_F(ColourDialogTest, OpensBesideTheRibbonsButtonsAndKeepsItsPlace) {
    BuildDocument();
    OpenOnElement(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
    const QRect dialog = Form4->frameGeometry();
    for (QPushButton* b : Form2->findChildren<QPushButton*>()) {
        const QRect button(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_FALSE(dialog.intersects(button)) << b->text().toStdString();
    }
    EXPECT_GT(dialog.left(), Form2->frameGeometry().right());
    EXPECT_EQ(dialog.bottom(), Form2->frameGeometry().bottom());
    ASSERT_NE(Form4->windowHandle(), nullptr);
    EXPECT_EQ(Form4->windowHandle()->transientParent(), Form2->windowHandle());

    Form4->move(100, 120);
    QApplication::processEvents();
    Form4->hide();
    DestroyForms();
    CreateForms();
    ShowAndWait(Form2);
    OpenOnElement(0, 0);
    EXPECT_EQ(Form4->pos(), QPoint(100, 120));
    EXPECT_EQ(Form4->windowHandle()->transientParent(), Form2->windowHandle());
}

TEST(ColourDialogPlace, BesideTheRibbonsWindowWhereTheScreenHasRoom) {
    const QSize dialog(261, 244);
    const QRect ribbons(288, 96, 454, 429);
    struct Case {
        QRect screen;
        QPoint place;
    } cases[] = {
        {{0, 0, 1920, 1080}, {742 + 8, 525 - 244}},        // right of it
        {{0, 0, 1000, 1080}, {288 - 8 - 261, 525 - 244}},  // no room on the right: left of it
        {{200, 0, 800, 1080}, {742 - 261, 525 - 64 - 244}},  // neither: above its buttons
        {{0, 400, 1920, 680}, {750, 400}},                   // never above the screen's top
    };
    for (const Case& c : cases) EXPECT_EQ(TForm4::PlaceBeside(ribbons, dialog, c.screen), c.place);
}

}  // namespace
