#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/BitmapView.h"
#include "ui/Forms.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

const QString kGolden = QStringLiteral(VANTOREL_TEST_DATA "/road/");
const QString kPictures = QStringLiteral(VANTOREL_TEST_DATA "/pictures/");

// Compares a written file with its golden copy; on a difference the written
// bytes go beside the golden file as <name>.actual.
void ExpectGolden(const QString& written, const QString& goldenName) {
    SCOPED_TRACE(goldenName.toStdString());
    const QByteArray actual = ReadBytes(written);
    const QByteArray expected = ReadBytes(kGolden + goldenName);
    if (actual == expected) {
        QFile::remove(kGolden + goldenName + QStringLiteral(".actual"));
        return;
    }
    WriteBytes(kGolden + goldenName + QStringLiteral(".actual"), actual);
    ADD_FAILURE() << "differs from " << (kGolden + goldenName).toStdString() << "; the output is in .actual";
}

struct Screens {
    QImage sheet, ribbons, level, block;
};

Screens Grab() {
    QApplication::processEvents();
    return {Form3->Sheet->grab().toImage(), Form2->PaintBox1->grab().toImage(), Form1->PaintBox1->grab().toImage(),
            Form5->PaintBox1->grab().toImage()};
}

void ShowAll() {
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form5)})
        ShowAndWait(w);
}

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
QPoint Cell(int column, int row) { return QPoint(column * 26 + 10, row * 26 + 10); }
QPoint SheetCell(int sprite) { return Cell(sprite % 16, sprite / 16); }

class RoadTest : public FormsTest {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// From two picture files to a level with a stamped block, saved, exported,
// and loaded back into a fresh document, all through the windows.
TEST_F(RoadTest, FromPicturesToSavedLevelAndBack) {
    ShowAll();

    // Pictures into sprites 1 and 2.
    ClickAt(Form3->Sheet, SheetCell(1));
    dialogs.AnswerOpen(kPictures + QStringLiteral("bars.bmp"));
    dialogs.AnswerYesNo(false);  // 16 × 16: squeezed into the sprite, not cut into cells
    Click(Form3->Button1);
    ClickAt(Form3->Sheet, SheetCell(2));
    dialogs.AnswerOpen(kPictures + QStringLiteral("threshold.png"));
    Click(Form3->Button1);
    ASSERT_FALSE(level.ribbonSet.spriteSet.sprites[1].IsEmpty());

    // Ribbon 0: sprites 1 and 2; ribbon 1: sprite 2.
    ClickAt(Form3->Sheet, SheetCell(1));
    DoubleClickAt(Form3->Sheet, SheetCell(1));
    ClickAt(Form3->Sheet, SheetCell(2));
    DoubleClickAt(Form3->Sheet, SheetCell(2));
    ClickAt(Form2->PaintBox1, Cell(0, 1));  // the empty row
    DoubleClickAt(Form3->Sheet, SheetCell(2));
    ASSERT_EQ(level.ribbonSet.Count(), 2u);

    // Colours: bright red on blue for the first element, yellow on white for the second.
    DoubleClickAt(Form2->PaintBox1, Cell(0, 0));
    ASSERT_TRUE(Form4->isVisible());
    ClickItem(Form4->ListBox1, 2);
    ClickItem(Form4->ListBox2, 1);
    QTest::mouseClick(Form4->CheckBox1, Qt::LeftButton);
    ClickAt(Form2->PaintBox1, Cell(1, 0));
    QTest::mouseClick(Form4->CheckBox1, Qt::LeftButton);  // bright off again
    ClickItem(Form4->ListBox1, 6);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, (std::vector<RibSprite>{{1, 0x4A}, {2, 0x3E}}));
    Form4->close();

    // The level: ribbon 0 then ribbon 1 on row 0.
    ClickAt(Form2->PaintBox1, Cell(0, 0));
    ClickAt(Form1->PaintBox1, QPoint(5, 5));
    Click(Form1->Button3);
    ClickAt(Form2->PaintBox1, Cell(0, 1));
    Click(Form1->Button3);
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{0, 1}));

    // A block "Дорога" of ribbons 1 and 0, stamped at row 3.
    Click(Form5->Button1);
    dialogs.AnswerInput(QStringLiteral("Дорога"));
    DoubleClickItem(Form5->ListBox1, 0);
    Click(Form5->Button3);  // ribbon 1 is current
    ClickAt(Form5->PaintBox1, QPoint(5, 100));
    ClickAt(Form2->PaintBox1, Cell(0, 0));
    Click(Form5->Button3);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1, 0}));
    ClickAt(Form1->PaintBox1, QPoint(5, 3 * 16 + 5));
    Click(Form1->Button9);
    EXPECT_EQ(level.rows[3], std::vector<std::uint8_t>{1});
    EXPECT_EQ(level.rows[4], std::vector<std::uint8_t>{0});

    // Selections that a fresh document has after loading: the first cell of
    // every ribbon, the first block row, the level cursor at the top left.
    ClickAt(Form2->PaintBox1, Cell(0, 1));
    ClickAt(Form2->PaintBox1, Cell(0, 0));
    ClickAt(Form5->PaintBox1, QPoint(5, 5));
    ClickAt(Form1->PaintBox1, QPoint(5, 5));
    const Screens before = Grab();

    dialogs.AnswerSave(Path("road.spr"));
    Click(Form3->Button2);
    dialogs.AnswerSave(Path("road.set"));
    Click(Form2->Button5);
    dialogs.AnswerSave(Path("road.lvl"));
    Click(Form1->Button5);
    dialogs.AnswerSave(Path("sprites"), 2);
    Click(Form3->Button3);
    dialogs.AnswerSave(Path("ribbons"), 2);
    Click(Form2->Button7);
    dialogs.AnswerSave(Path("level"), 2);
    Click(Form1->Button7);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();

    ExpectGolden(Path("road.spr"), QStringLiteral("road.spr"));
    ExpectGolden(Path("road.set"), QStringLiteral("road.set"));
    ExpectGolden(Path("road.lvl"), QStringLiteral("road.lvl"));
    ExpectGolden(Path("sprites.txt"), QStringLiteral("sprites.txt"));
    ExpectGolden(Path("ribbons.txt"), QStringLiteral("ribbons.txt"));
    ExpectGolden(Path("level.txt"), QStringLiteral("level.txt"));

    // A fresh document and fresh windows, loaded in the order the data depends on.
    DestroyForms();
    ResetLevel();
    CreateForms();
    ShowAndWait(Form1);
    ShowAll();
    dialogs.AnswerOpen(Path("road.spr"));
    Click(Form3->Button4);
    dialogs.AnswerOpen(Path("road.set"));
    Click(Form2->Button6);
    dialogs.AnswerOpen(Path("road.lvl"));
    Click(Form1->Button6);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(ItemTexts(Form5->ListBox1), QStringList{QStringLiteral("Дорога")});

    // The sheet outline and the block picture follow the user's clicks, not the files.
    ClickAt(Form3->Sheet, SheetCell(2));
    ClickItem(Form5->ListBox1, 0);
    const Screens after = Grab();
    EXPECT_EQ(after.sheet, before.sheet);
    EXPECT_EQ(after.ribbons, before.ribbons);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.block, before.block);
}

}  // namespace
