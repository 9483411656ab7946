#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/FormLook.h"
#include "ui/Forms.h"
#include "ui/ProjectActions.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

using LookTest = FormsTest;

// Every caption fits inside its button with room on both sides, at the
// button's fixed size, whatever font the system gives.
TEST_F(LookTest, ButtonCaptionsFitWithAMargin) {
    int buttons = 0;
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form5)}) {
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            SCOPED_TRACE(b->text().toStdString());
            ++buttons;
            EXPECT_EQ(b->height(), 25);
            const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
            EXPECT_LE(text + 2 * kButtonTextMargin, b->width());
            EXPECT_GE(b->font().pixelSize(), kSmallestButtonText);
        }
    }
    EXPECT_EQ(buttons, 9 + 7 + 5 + 4);  // the sprites window has the import button too
    // The widths stay the ones the windows were laid out with.
    EXPECT_EQ(Form1->Button5->geometry(), QRect(128, 424, 113, 25));
    EXPECT_EQ(Form2->Button2->geometry(), QRect(120, 368, 105, 25));
    EXPECT_EQ(Form3->Button1->geometry(), QRect(160, 456, 105, 25));
}

// Where a caption had to be set smaller to fit (a wide font), the buttons
// beside it follow: one size of letters in each window. And every window's
// title, with a project's name, leaves the title bar's buttons their room.
TEST_F(LookTest, OneButtonFontPerWindowAndTitlesThatFit) {
    const QFont before = QApplication::font();
    QFont wide(QStringLiteral("URW Bookman"));
    QApplication::setFont(wide);
    DestroyForms();
    CreateForms();
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            EXPECT_EQ(QFontInfo(b->font()).pixelSize(), QFontInfo(buttons[0]->font()).pixelSize()) << b->text().toStdString();
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 2 * kButtonTextMargin, b->width());
        }
    }
    EXPECT_EQ(Form1->Button5->font(), Form1->Button3->font()) << "«Сохранить уровень» as the buttons beside it";

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("dungeon.vantorel"));
    dialogs.AnswerSave(project);
    for (const char* name : {"dungeon.spr", "dungeon.set", "dungeon.lvl"})
        dialogs.AnswerSave(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(SaveProjectAs(Form1));
    EXPECT_TRUE(Form1->windowTitle().contains(QStringLiteral("dungeon")));
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)})
        EXPECT_TRUE(TitleHasRoom(form, form->windowTitle())) << form->windowTitle().toStdString();
    EXPECT_TRUE(Form4->windowTitle().startsWith(QStringLiteral("Цвет спрайта")));
    EXPECT_FALSE(Form4->windowFlags() & Qt::WindowMinimizeButtonHint);
    ForgetProject();  // its folder goes with the test
    QApplication::setFont(before);
}

// A disabled colour dialog shows its swatches grey, like its check boxes;
// enabled, each swatch shows its colour.
TEST_F(LookTest, DisabledColourListsAreGreyed) {
    ShowAndWait(Form4);
    auto swatch = [](QListWidget* list, int row) {
        const QPoint p = list->visualItemRect(list->item(row)).center();
        return PaintedPixel(list->viewport(), p.x(), p.y());
    };
    ASSERT_FALSE(Form4->ListBox1->isEnabled());  // no element to colour
    for (QListWidget* list : {Form4->ListBox1, Form4->ListBox2}) {
        for (int row = 0; row < 8; ++row) {
            SCOPED_TRACE(row);
            const QColor c = QColor::fromRgb(swatch(list, row));
            EXPECT_EQ(c.red(), c.green());
            EXPECT_EQ(c.green(), c.blue());
        }
    }
    // Red and yellow differ even in grey.
    EXPECT_NE(swatch(Form4->ListBox1, 2), swatch(Form4->ListBox1, 6));

    SetRibbons({{{0, 0x38}}});
    Form4->UpdateTarget();
    QApplication::processEvents();
    ASSERT_TRUE(Form4->ListBox1->isEnabled());
    EXPECT_EQ(swatch(Form4->ListBox1, 2) & 0xFFFFFF, 0xFF0000u);  // bright red
}

}  // namespace
