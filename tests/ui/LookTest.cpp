#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/FormLook.h"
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
