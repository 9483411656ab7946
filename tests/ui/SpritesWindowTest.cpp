/*
 * Drives the sprite window, Form3, with real mouse events and checks the result in the shared
 * `level` document and in the `pictures` bitmaps that the three windows paint. A test usually
 * arranges sprites, ribbons and rows, queues the dialog answers, clicks, and then compares both
 * the data and the pixels. The answers must be queued before the click, because the button's
 * handler asks for them while the click is being delivered. Sprites are picked on a sheet of 16
 * columns, and what happens there must also reach the ribbons window (Form2) and the level window
 * (Form1).
 */
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "platform/Picture.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

const QString kPictures = QStringLiteral(VANTOREL_TEST_DATA "/pictures/");

class SpritesWindowTest : public FormsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it provides the forms. It leaves Form2 and Form3
        // hidden, so both are shown here before a test clicks or compares them.
        FormsTest::SetUp();
        ShowAndWait(Form2);
        ShowAndWait(Form3);
    }

    // Cells are 26 pixels apart, 16 to a row, and the extra 5 pixels land inside the cell. Sprite
    // 17 gives column 1, row 1, so the click goes to (31, 31).
    static void SelectSprite(int i) { ClickAt(Form3->Sheet, QPoint(i % 16 * 26 + 5, i / 16 * 26 + 5)); }

    // A fresh directory for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(SpritesWindowTest, Layout) {
    EXPECT_EQ(Form3->windowTitle(), QStringLiteral("Спрайты[*]"));
    EXPECT_EQ(Form3->size(), QSize(420, 484));
    EXPECT_EQ(Form3->Sheet->geometry(), QRect(0, 0, 418, 418));
    struct Case {
        QPushButton* button;
        const char16_t* caption;
        QRect place;
    } cases[] = {
        {Form3->Button4, u"Загрузить набор", {48, 424, 105, 25}},
        {Form3->Button2, u"Сохранить набор", {160, 424, 105, 25}},
        {Form3->Button3, u"Сохранить код", {272, 424, 105, 25}},
        {Form3->Button1, u"Загрузить спрайт", {160, 456, 105, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(c.button->geometry(), c.place) << c.button->text().toStdString();
    }
    EXPECT_TRUE(ShowsBitmap(Form3, pictures.sheet.Sheet()));
}

TEST_F(SpritesWindowTest, ClickSelectsAndDoubleClickAddsToTheCurrentRibbon) {
    SetRibbons({{{1, 0x38}}});
    level.rows[0] = {0};
    pictures.level.Render();
    ClickAt(Form2->PaintBox1, QPoint(100, 5));  // the cursor after the last element

    ClickAt(Form3->Sheet, QPoint(30, 30));
    // (30, 30) divided by the pitch of 26 is column 1, row 1, hence 1 * 16 + 1 = 17. Its cell
    // starts at pixel (26, 26), where the blue selection mark is looked for.
    EXPECT_EQ(level.ribbonSet.spriteSet.selected, 17);
    EXPECT_EQ(PixelAt(pictures.sheet.Sheet(), 26, 26), clBlue);
    EXPECT_TRUE(ShowsBitmap(Form3, pictures.sheet.Sheet()));
    // The widget is 418 pixels wide and high, but 16 cells of 26 cover only 0 to 415. These points
    // are inside the widget yet on no cell, so the selection must stay as it was.
    for (QPoint outside : {QPoint(416, 0), QPoint(0, 416), QPoint(417, 417)}) {
        ClickAt(Form3->Sheet, outside);
        EXPECT_EQ(level.ribbonSet.spriteSet.selected, 17);
    }

    DoubleClickAt(Form3->Sheet, QPoint(30, 30));
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, (std::vector<RibSprite>{{1, 0x38}, {17, 0x38}}));
    // The level picture is 50 pixels wide when empty and each element adds 16. Row 0 shows ribbon
    // 0, so the added sprite widens the level as well.
    EXPECT_EQ(pictures.level.bitmap.Width(), 2 * 16 + 50);
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));

    // Beside the sheet, under the buttons' row, a double click adds the selected sprite again.
    QTest::mouseDClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 470));
    EXPECT_EQ(level.ribbonSet.ribbons[0].Size(), 3u);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[2].spriteIndex, 17);
    EXPECT_EQ(level.ribbonSet.spriteSet.selected, 17);
}

TEST_F(SpritesWindowTest, PictureGoesIntoTheSelectedSpriteAndEveryRibbonShowsIt) {
    // One sprite appears twice with different attributes, so the test can tell a change of shape,
    // which both elements must show, from a change of colour, which neither may.
    SetRibbons({{{5, 0x47}, {5, 0x38}}});
    level.rows[1] = {0};
    pictures.level.Render();
    SelectSprite(5);

    dialogs.AnswerOpen(kPictures + QStringLiteral("threshold.png"));
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();

    // Every format the loader reads is offered.
    const QString filter = dialogs.fileRequests.back().filter;
    for (const std::string& p : PictureFilePatterns()) EXPECT_TRUE(filter.contains(QString::fromStdString(p))) << p;

    const auto& sprite = level.ribbonSet.spriteSet.sprites[5];
    EXPECT_EQ(sprite.rows, (std::array<std::uint8_t, 8>{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
    // Loading a picture replaces the sprite's rows only; the ribbon element keeps its own
    // attribute.
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, 0x47);
    // Bright white ink left, black paper right in the first element; the
    // second keeps black on grey.
    EXPECT_EQ(PixelAt(pictures.level.bitmap, 3, 16 + 3), clWhite);
    // Elements are drawn at double size, 16 pixels for 8. Column 12 is sprite column 6, a clear
    // bit in 0xF0, so it shows paper; column 3 above is sprite column 1, a set bit, so it shows
    // ink. The 16 added to y skips level row 0, as the ribbon is in row 1.
    EXPECT_EQ(PixelAt(pictures.level.bitmap, 12, 16 + 3), clBlack);
    EXPECT_EQ(PixelAt(pictures.level.bitmap, 16 + 3, 16 + 3), clBlack);
    EXPECT_EQ(PixelAt(pictures.level.bitmap, 16 + 12, 16 + 3), MakeColor(192, 192, 192));
    EXPECT_EQ(PixelAt(pictures.ribbons.bitmap, 5, 5), clWhite);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form3, pictures.sheet.Sheet()));
    EXPECT_EQ(PixelAt(pictures.sheet.Sheet(), 5 * 26 + 3, 3), clBlack);  // the sheet: black on grey
}

// A sprite sheet is cut into 8 × 8 cells that go into the sprites from the
// selected one on that no ribbon shows, in one undo step; answered no, the
// picture is squeezed into the selected sprite as before.
TEST_F(SpritesWindowTest, ASheetIsCutIntoTheSpritesNoRibbonShows) {
    QImage sheet(32, 16, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    // Cell n gets one black line at its own row n, so each cell is recognisable after the import.
    // Cell 5 is in the second row of cells, second column, and its line is at y = 8 + 5 = 13.
    for (int cell = 0; cell < 8; ++cell)
        for (int x = 0; x < 8; ++x) sheet.setPixel(cell % 4 * 8 + x, cell / 4 * 8 + cell, qRgb(0, 0, 0));
    ASSERT_TRUE(sheet.save(Path(QStringLiteral("sheet.png"))));
    SetRibbons({{{6, 0x47}, {8, 0x38}}});
    pictures.level.Render();
    SelectSprite(5);
    // Taken after the set-up and the selection, so that the single undo below must return exactly
    // here.
    const DocumentData before = level.Data();

    dialogs.AnswerYesNo(true);
    dialogs.AnswerOpen(Path(QStringLiteral("sheet.png")));
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions.back().contains(QStringLiteral("32 × 16"))) << dialogs.questions.back().toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("8, в спрайты 5–14"))) << dialogs.messages.back().toStdString();
    // Counting starts at the selected sprite 5 and skips 6 and 8, which the ribbon shows, so eight
    // cells end at sprite 14.
    const int into[] = {5, 7, 9, 10, 11, 12, 13, 14};
    for (int cell = 0; cell < 8; ++cell) {
        std::array<std::uint8_t, 8> rows{};
        rows[std::size_t(cell)] = 0xFF;
        EXPECT_EQ(level.ribbonSet.spriteSet.sprites[std::size_t(into[cell])].rows, rows) << cell;
    }
    for (int shown : {6, 8}) EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[std::size_t(shown)].IsEmpty());
    EXPECT_TRUE(ShowsBitmap(Form3, pictures.sheet.Sheet()));
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(DocumentDifference(level.Data(), before), "");

    // The undo has emptied sprites 5 and 7 again, so what they hold now comes from this second
    // import alone.
    dialogs.AnswerYesNo(false);
    dialogs.AnswerOpen(Path(QStringLiteral("sheet.png")));
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    EXPECT_FALSE(level.ribbonSet.spriteSet.sprites[5].IsEmpty());
    EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[7].IsEmpty());
}

TEST_F(SpritesWindowTest, UnreadableOrMissingFilesChangeNothing) {
    SetHalfInkSprite(0);
    SetRibbons({{{0, 0x38}}});
    level.rows[0] = {0};
    pictures.level.Render();
    RefreshLevelWindow();
    const PictureCopy levelBefore(pictures.level.bitmap);
    const PictureCopy sheetBefore(pictures.sheet.Sheet());
    ASSERT_TRUE(WriteBytes(Path(QStringLiteral("bad.png")), QByteArray("this is not a picture")));

    // The cases share one document with no reset between them, so a change made by one would also
    // fail those after it. Each script is a lambda so that its answer is queued only when its turn
    // comes.
    struct Case {
        const char* what;
        std::function<void()> script;
        QPushButton* button;
        bool message;
    } cases[] = {
        {"cancelled picture", [&] { dialogs.CancelOpen(); }, Form3->Button1, false},
        {"missing picture", [&] { dialogs.AnswerOpen(Path(QStringLiteral("none.png"))); }, Form3->Button1, true},
        {"unreadable picture", [&] { dialogs.AnswerOpen(Path(QStringLiteral("bad.png"))); }, Form3->Button1, true},
        {"missing sprite set", [&] { dialogs.AnswerOpen(Path(QStringLiteral("none.spr"))); }, Form3->Button4, true},
        {"cancelled sprite set", [&] { dialogs.CancelOpen(); }, Form3->Button4, false},
        {"sprite set into a missing folder", [&] { dialogs.AnswerSave(Path(QStringLiteral("no/s.spr"))); },
         Form3->Button2, true},
        {"code into a missing folder", [&] { dialogs.AnswerSave(Path(QStringLiteral("no/s.txt"))); }, Form3->Button3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        c.script();
        QTest::mouseClick(c.button, Qt::LeftButton);
        // Cancelling must be silent, while a failure gives exactly one message. The assertion also
        // guards the access to the first message below.
        ASSERT_EQ(dialogs.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_FALSE(dialogs.messages[0].isEmpty());
        }
        EXPECT_EQ(level.ribbonSet.spriteSet.sprites[0].rows[0], 0xF0);
        EXPECT_TRUE(levelBefore.SameAs(pictures.level.bitmap));
        EXPECT_TRUE(sheetBefore.SameAs(pictures.sheet.Sheet()));
    }
}

TEST_F(SpritesWindowTest, SpriteSetRoundTripRedrawsRibbonsInTheirOwnColours) {
    SetHalfInkSprite(2);
    SetRibbons({{{2, 0x0A}}});
    level.rows[0] = {0};
    dialogs.AnswerSave(Path(QStringLiteral("sprites.spr")));
    QTest::mouseClick(Form3->Button2, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("sprites.spr"))).size(), 2304);

    // Blanks the sprite in memory after saving, so the ink seen later can only come from the file.
    SetSpriteRows(2, {});
    pictures.ribbons.RenderRibbon(0);
    pictures.level.Render();
    // In 0x0A the low three bits are the ink, 2 (red), and the next three the paper, 1 (blue).
    // With no bits set in the sprite, the pixel is paper.
    EXPECT_EQ(PixelAt(pictures.level.bitmap, 3, 3), MakeColor(0, 0, 192));  // all paper now

    dialogs.AnswerOpen(Path(QStringLiteral("sprites.spr")));
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);  // the unsaved edits above go
    QTest::mouseClick(Form3->Button4, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(level.ribbonSet.spriteSet.sprites[2].rows[0], 0xF0);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, 0x0A);
    // Column 3 is sprite column 1, set in 0xF0, so the pixel is now red ink.
    EXPECT_EQ(PixelAt(pictures.level.bitmap, 3, 3), MakeColor(192, 0, 0));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form3, pictures.sheet.Sheet()));
}

TEST_F(SpritesWindowTest, CodeExportAppliesTheTextFileRule) {
    SetHalfInkSprite(1);
    // With filter 1 the typed name is kept as it is; with filter 2 ".txt" is appended, even after
    // another extension, so "s.asm" becomes "s.asm.txt".
    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
    } cases[] = {{"sprites", 1, "sprites"}, {"sprites", 2, "sprites.txt"}, {"s.asm", 2, "s.asm.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        dialogs.AnswerSave(Path(QString::fromUtf8(c.typed)), c.filterIndex);
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        EXPECT_EQ(ReadBytes(Path(QString::fromUtf8(c.written))),
                  QByteArray::fromStdString(level.ribbonSet.spriteSet.CodeText()));
    }
    // Request 2 is the third export. The second was answered with filter 2, so the third dialog
    // must open with it.
    EXPECT_EQ(dialogs.fileRequests[2].filterIndex, 2);  // the last choice comes back
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

}  // namespace
