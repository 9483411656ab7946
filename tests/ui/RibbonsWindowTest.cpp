/*
 * Drives the ribbons window by clicks and checks that the level, the blocks and all three windows
 * follow. Ribbons are named by index in level rows and blocks, so inserting or deleting one must
 * renumber those entries, or be refused when an entry would no longer fit. The tests write into
 * the shared level, render or refresh the pictures, click a row to select it and then press a
 * button. Results are checked twice, in the model's numbers and in the pixels on screen. File
 * dialogs and questions get answers queued before the click that needs them.
 */
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "platform/Cp1251.h"
#include "DrawnLevel.h"
#include "ui/BitmapView.h"
#include "ui/Unit2.h"
#include "ui/Unit5.h"

namespace {

class RibbonsWindowTest : public FormsTest {
protected:
    // The ribbons and blocks windows are shown for every test because their painted contents are
    // clicked on and grabbed.
    void SetUp() override {
        FormsTest::SetUp();
        ShowAndWait(Form2);
        ShowAndWait(Form5);
    }

    // Four ribbons of different sprites and lengths; level rows and one
    // block use ribbons 1 to 3.
    void BuildFourRibbons() {
        // The first and fourth bytes depend on s, for example 8 and 3 for sprite 3, so a picture
        // drawn with the wrong ribbon differs in its pixels.
        for (int s = 1; s <= 4; ++s) SetSpriteRows(s, {std::uint8_t(1 << s), 0xFF, 0, std::uint8_t(s), 0x81, 0, 0xFF, 0x18});
        // The lengths are 1, 2, 3 and 1, so a wrong index usually changes the width of a picture
        // too. Ribbon 0 is used by neither the level nor the block.
        SetRibbons({{{1, 0x38}}, {{2, 0x38}, {2, 0x47}}, {{3, 0x38}, {3, 0x38}, {3, 0x0A}}, {{4, 0x38}}});
        level.rows[0] = {1, 2, 3};
        level.rows[5] = {3, 2};
        // The rows were written directly into the model, so the picture has to be rendered before
        // the window is refreshed from it.
        pictures.level.Render();
        SetOneBlock({1, 2, 3});
        RefreshLevelWindow();
        RefreshBlocksWindow();
    }

    // Cells are 26 pixels in both directions and the click lands 5 pixels inside one: row 2,
    // column 0 is the point (5, 57).
    void ClickRibbon(int row, int column = 0) { ClickAt(Form2->PaintBox1, QPoint(column * 26 + 5, row * 26 + 5)); }

    // The three pictures on screen are the model's current ones.
    void ExpectWindowsShowTheModel() {
        // This compares the screen with the pictures only. Whether the pictures themselves match
        // the model needs a check of its own in the test.
        EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
        EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
        EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
    }

    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(RibbonsWindowTest, LayoutAndClosingOnlyHides) {
    // [*] is Qt's placeholder for the mark of a modified window; windowTitle() returns it as set,
    // not as the title bar shows it.
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("Ленты[*]"));
    EXPECT_EQ(Form2->size(), QSize(454, 429));
    EXPECT_EQ(Form2->ScrollBox1->geometry(), QRect(8, 8, 441, 353));
    struct Case {
        QPushButton* button;
        const char16_t* caption;
        QRect place;
    } cases[] = {
        {Form2->Button1, u"Добавить ленту", {8, 368, 105, 25}},   {Form2->Button2, u"Добавить спрайт", {120, 368, 105, 25}},
        {Form2->Button3, u"Удалить ленту", {8, 400, 105, 25}},    {Form2->Button4, u"Удалить спрайт", {120, 400, 105, 25}},
        {Form2->Button5, u"Сохранить набор", {232, 368, 105, 25}}, {Form2->Button6, u"Загрузить набор", {232, 400, 105, 25}},
        {Form2->Button7, u"Сохранить код", {344, 368, 105, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(c.button->geometry(), c.place) << c.button->text().toStdString();
    }
    // Before the first render the window shows only the scroll box's colour.
    EXPECT_EQ(Form2->PaintBox1->size(), QSize(441, 353));
    EXPECT_EQ(PaintedPixel(Form2->PaintBox1, 10, 10), clBtnShadow);

    // The same object is shown again below, so closing must neither delete it nor take the level
    // window with it.
    Form2->close();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    ShowAndWait(Form2);
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(RibbonsWindowTest, LargePictureScrollsAndSmallOneFillsTheBox) {
    std::vector<RibSprite> longRibbon(30, RibSprite{});
    // 20 ribbons of 30 elements make a picture of 832 by 572 pixels, larger than the 441 by 353
    // box in both directions, so both scroll bars are needed.
    std::vector<Ribbon> ribbons(20, Ribbon{longRibbon, 0});
    level.ribbonSet.ReplaceRibbons(ribbons);
    RefreshRibbonsWindow();
    // Lets the layout settle before the scroll bars are checked for visibility.
    QApplication::processEvents();
    EXPECT_EQ(Form2->PaintBox1->size(), QSize(30 * 26 + 52, 20 * 26 + 52));
    EXPECT_TRUE(Form2->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Form2->ScrollBox1->verticalScrollBar()->isVisible());
    // With tracking on, the picture moves while the scroll bar is being dragged and not only when
    // it is released.
    EXPECT_TRUE(Form2->ScrollBox1->horizontalScrollBar()->hasTracking());
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));

    // One short and wide: the height is raised to the scroll box's.
    level.ribbonSet.ReplaceRibbons({Ribbon{longRibbon, 0}});
    RefreshRibbonsWindow();
    // One ribbon needs 26 + 52 = 78 pixels of height, less than the box has, so the height becomes
    // 353 while the width stays 832.
    EXPECT_EQ(Form2->PaintBox1->size(), QSize(30 * 26 + 52, 353));
}

// A set whose picture would take more than the window's share is held as a
// band of lines around what the box shows: scrolled to its end, the box still
// shows the whole picture's lines there, and a click there selects there.
TEST_F(RibbonsWindowTest, ALargeSetIsDrawnAroundWhatTheBoxShows) {
    // Sprite and colour numbers change with both the ribbon and the position, so a band drawn a
    // few rows too high or too low would not match the expected lines.
    std::vector<Ribbon> ribbons(400);
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (int j = 0; j < 64; ++j) ribbons[i].AppendSprite(std::uint8_t(i + std::size_t(j)), std::uint8_t(i * 3 + std::size_t(j)));
    level.ribbonSet.ReplaceRibbons(ribbons);
    RefreshRibbonsWindow();
    QApplication::processEvents();
    const int w = 64 * 26 + 52, h = 400 * 26 + 52;
    // The widget keeps the full size, 1716 by 10452 pixels, so the scroll bars cover the whole set
    // even though the bitmap holds only part of it.
    EXPECT_EQ(Form2->PaintBox1->size(), QSize(w, h));
    // A quarter of the height is 2613 lines; staying below that shows that only a band is held.
    EXPECT_LT(pictures.ribbons.bitmap.Height(), h / 4);
    QScrollBar* bar = Form2->ScrollBox1->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // The point is given in the coordinates of the whole picture, y = 10353, so the click is right
    // only if the window does not mistake it for a line of the band.
    ClickAt(Form2->PaintBox1, QPoint(26 * 5 + 5, 26 * 398 + 5));
    QApplication::processEvents();
    EXPECT_EQ(level.ribbonSet.currentRibbon, 398u);

    // A separate set is drawn in full as the reference. The current ribbon is copied as well,
    // because the selection is part of the picture. The sprites are not copied, so this test must
    // leave the document's sprites alone.
    RibbonSet set;
    set.ribbons = level.ribbonSet.ribbons;
    set.currentRibbon = level.ribbonSet.currentRibbon;
    const RibbonsPicture whole(set);
    // The visible part in widget coordinates: the horizontal bar was not moved, so it starts at x
    // = 0, and the vertical bar's value gives the first line.
    const QRect shown(0, bar->value(), Form2->ScrollBox1->viewport()->width(), Form2->ScrollBox1->viewport()->height());
    const QImage image = Form2->PaintBox1->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
    // Differences are counted instead of checked one by one, so a failure gives a single number
    // and not a message for each pixel.
    int differing = 0;
    // The reference line is found at shown.top() + y because the grabbed image starts at 0.
    // Setting the top byte on both sides limits the comparison to the colour.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != (whole.bitmap.ScanLine(shown.top() + y)[x] | 0xFF000000u)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(RibbonsWindowTest, InsertingBeforeRibbon2KeepsEveryRowAndBlockOnItsRibbons) {
    BuildFourRibbons();
    // Copies are taken before the click: renumbering changes the indices in the level and the
    // block, but what they draw has to stay the same.
    const PictureCopy levelBefore(pictures.level.bitmap);
    const PictureCopy blockBefore(pictures.block.bitmap);

    ClickRibbon(2);
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);

    ASSERT_EQ(level.ribbonSet.Count(), 5u);
    // The new ribbon takes index 2 and is empty; the old ribbons 2 and 3 move up to 3 and 4.
    EXPECT_EQ(level.ribbonSet.ribbons[2].Size(), 0u);
    EXPECT_EQ(level.ribbonSet.currentRibbon, 3u);  // still the ribbon that was clicked
    // {1, 2, 3} becomes {1, 3, 4}: ribbon 1 lies before the insertion and keeps its number.
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{1, 3, 4}));
    EXPECT_EQ(level.rows[5], (std::vector<std::uint8_t>{4, 3}));
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1, 3, 4}));
    // Equal pixels show that the renumbered entries still reach the same ribbons, which the
    // numbers alone would not.
    EXPECT_TRUE(levelBefore.SameAs(pictures.level.bitmap));
    EXPECT_TRUE(blockBefore.SameAs(pictures.block.bitmap));
    ExpectWindowsShowTheModel();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(RibbonsWindowTest, DeletingARibbonInUseRemovesItsUsesAndRenumbers) {
    BuildFourRibbons();
    ClickRibbon(2);
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);

    ASSERT_EQ(level.ribbonSet.Count(), 3u);
    // The selection moves to the ribbon before the deleted one.
    EXPECT_EQ(level.ribbonSet.currentRibbon, 1u);
    // In {1, 2, 3} the 2 is removed and the 3 becomes 2, giving {1, 2}. In row 5, {3, 2} shrinks
    // to {2} in the same way.
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(level.rows[5], (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1, 2}));
    // Rows of 2 and 1 elements now: the level picture is 3 cells plus its margin wide.
    EXPECT_EQ(pictures.level.bitmap.Width(), 3 * 16 + 50);
    ExpectWindowsShowTheModel();

    // On the empty row nothing is deleted and nothing renumbered.
    ClickAt(Form2->PaintBox1, QPoint(5, 200));
    // The click at y = 200 is in row 200 / 26 = 7, below the three ribbons, so the selection is on
    // the empty row and there is nothing to delete.
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    EXPECT_EQ(level.ribbonSet.Count(), 3u);
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{1, 2}));
}

// A level loaded before its set names ribbons that do not exist yet; deleting
// with nothing to delete must leave those entries for the set to come.
TEST_F(RibbonsWindowTest, DeleteWithoutRibbonsKeepsEntriesForASetNotYetLoaded) {
    level.rows[0] = {0, 1, 2};
    SetOneBlock({0, 2});
    // The test depends on there being no ribbons at all while the level and the block already name
    // some.
    ASSERT_EQ(level.ribbonSet.Count(), 0u);
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    // Renumbering as if ribbon 0 had been deleted would turn this row into {0, 1} and lose an
    // entry for good.
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 2}));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
}

TEST_F(RibbonsWindowTest, InsertionThatWouldOverflowAnIndexIsRefused) {
    // Inserting before ribbon 1 raises every entry from 1 upwards. A level element is 8 bits, so
    // 255 has no successor; a block entry is 16 bits, so the same holds for 65535.
    struct Case {
        const char* what;
        bool inLevel;
    } cases[] = {{"level element 255", true}, {"block entry 65535", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRibbons({{{1, 0x38}}, {{2, 0x38}}});
        // In each case only one of the two holds the entry that cannot grow, so the refusal is
        // tested separately for the level and for the block.
        level.rows[0] = c.inLevel ? std::vector<std::uint8_t>{0, 255} : std::vector<std::uint8_t>{0};
        SetOneBlock(c.inLevel ? std::vector<std::uint16_t>{1} : std::vector<std::uint16_t>{1, 65535});
        dialogs.messages.clear();

        ClickRibbon(1);
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);

        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_FALSE(dialogs.messages[0].isEmpty());
        EXPECT_EQ(level.ribbonSet.Count(), 2u);
        EXPECT_EQ(level.ribbonSet.currentRibbon, 1u);
        EXPECT_EQ(level.rows[0].front(), 0);
        // The block's 1 would have become 2, so finding it unchanged shows that renumbering did
        // not stop halfway with some entries already moved.
        EXPECT_EQ(level.blockSet.blocks[0].ribbons.front(), 1);
    }
}

// The set file cannot store a block entry of 256: the ribbons window refuses
// to insert or delete a ribbon when renumbering would make one.
TEST_F(RibbonsWindowTest, EditThatWouldMakeBlockEntry256IsRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> entries;
        QPushButton* button;
    } cases[] = {
        {"insert before ribbon 255", {0, 255}, Form2->Button1},
        {"delete ribbon 0 under 257", {257, 1}, Form2->Button3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 300 ribbons make the entries 255 and 257 name ribbons that exist.
        std::vector<Ribbon> many(300);
        level.ribbonSet.ReplaceRibbons(many);
        SetOneBlock(c.entries);
        dialogs.messages.clear();

        // Ribbon 0 is selected in both cases, so the insertion raises every entry and the deletion
        // lowers those above 0: 255 + 1 and 257 - 1 both give 256.
        ClickRibbon(0);
        QTest::mouseClick(c.button, Qt::LeftButton);

        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(u"256")) << dialogs.messages[0].toStdString();
        EXPECT_EQ(level.ribbonSet.Count(), 300u);
        // The whole block is compared, because the other entry, 0 or 1, would also have moved by
        // one.
        EXPECT_EQ(level.blockSet.blocks[0].ribbons, c.entries);
    }
}

TEST_F(RibbonsWindowTest, NewDocumentAddRibbonThenAddSprite) {
    // The sprite selected here is the one that the add button is expected to put into the ribbon.
    level.ribbonSet.spriteSet.selected = 9;
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    ASSERT_EQ(level.ribbonSet.Count(), 1u);
    // An index equal to the count means the empty row after the last ribbon, so the selection is
    // still on no ribbon.
    EXPECT_EQ(level.ribbonSet.currentRibbon, 1u);
    EXPECT_EQ(PixelAt(pictures.ribbons.bitmap, 0, 26), clYellow);  // frame on the empty row
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));

    // Adding a sprite on the empty row makes a new ribbon for it, which is why the count rises to
    // 2 and ribbon 0 stays empty.
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
    ASSERT_EQ(level.ribbonSet.Count(), 2u);
    EXPECT_EQ(level.ribbonSet.ribbons[0].Size(), 0u);
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites, (std::vector<RibSprite>{{9, 0x38}}));
    EXPECT_EQ(level.ribbonSet.currentRibbon, 1u);
}

TEST_F(RibbonsWindowTest, SpriteButtonsRedrawTheLevelAndTheBlock) {
    SetRibbons({{{1, 0x38}}});
    level.rows[3] = {0};
    pictures.level.Render();
    // The block names the same ribbon as level row 3, so one click has to change both pictures.
    SetOneBlock({0});

    // Right of the last element: the frame on the cell after it, so the sprite is appended.
    ClickAt(Form2->PaintBox1, QPoint(200, 5));
    // x = 200 is in column 7, far beyond the single element; the cursor stops at 1, the position
    // just after it.
    EXPECT_EQ(level.ribbonSet.ribbons[0].cursor, 1u);
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
    EXPECT_EQ(level.ribbonSet.ribbons[0].Size(), 2u);
    // Two elements now: 2 * 16 + 50 = 82 pixels in the level, and 2 * 26 + 52 = 104 in the block,
    // whose cells are larger.
    EXPECT_EQ(pictures.level.bitmap.Width(), 2 * 16 + 50);
    EXPECT_EQ(pictures.block.bitmap.Width(), 2 * 26 + 52);
    ExpectWindowsShowTheModel();

    // At the end "Удалить спрайт" takes the last element.
    QTest::mouseClick(Form2->Button4, Qt::LeftButton);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, (std::vector<RibSprite>{{1, 0x38}}));
    EXPECT_EQ(pictures.block.bitmap.Width(), 26 + 52);
    ExpectWindowsShowTheModel();
}

TEST_F(RibbonsWindowTest, LoadingASetRefillsTheNamesAndRedrawsEveryPicture) {
    // The file: two ribbons and two named blocks.
    SetRibbons({{{1, 0x38}, {2, 0x47}}, {{3, 0x0A}}});
    // Block names are kept in code page 1251, so the Russian text is converted before it goes into
    // the blocks; the list is later compared as ordinary Qt text.
    std::string first, second;
    ASSERT_TRUE(Utf8ToCp1251("Первый", first));
    ASSERT_TRUE(Utf8ToCp1251("Второй", second));
    level.blockSet.blocks = {Block{{0, 1}, first, 0}, Block{{1}, second, 0}};
    dialogs.AnswerSave(Path(QStringLiteral("set.bin")));
    QTest::mouseClick(Form2->Button5, Qt::LeftButton);
    // Copied now, because the document is about to be filled with different ribbons.
    const std::vector<Ribbon> saved = level.ribbonSet.ribbons;

    // The document on screen: other ribbons, one block, all drawn.
    SetHalfInkSprite(5);
    // Ribbon 0 has three elements here and two in the file, so level row 0 and the block must look
    // different once the set is loaded.
    SetRibbons({{{5, 0x38}, {5, 0x38}, {5, 0x38}}});
    level.rows[0] = {0};
    pictures.level.Render();
    SetOneBlock({0, 0});
    // The blocks were set directly in the model, so the name list has to be filled by hand to
    // match them.
    Form5->FillNames();
    RefreshLevelWindow();
    RefreshBlocksWindow();
    // Grabbed before loading, to prove further down that the windows were really repainted.
    const QImage levelShown = Form1->PaintBox1->grab().toImage();
    const QImage blockShown = Form5->PaintBox1->grab().toImage();

    dialogs.AnswerOpen(Path(QStringLiteral("set.bin")));
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);  // the unsaved edits above go
    QTest::mouseClick(Form2->Button6, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(level.ribbonSet.Count(), 2u);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, saved[0].sprites);
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites, saved[1].sprites);
    EXPECT_EQ(ItemTexts(Form5->ListBox1), (QStringList{QStringLiteral("Первый"), QStringLiteral("Второй")}));
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    // The level and the block show the loaded ribbons, not the old ones.
    const DrawnLevel fresh(level.Data());
    EXPECT_TRUE(pictures.level.bitmap.SamePixels(fresh.pictures.level.bitmap));
    EXPECT_TRUE(pictures.block.bitmap.SamePixels(fresh.pictures.block.bitmap));
    // Had the old and new pictures looked alike, the comparisons above would pass without any
    // redrawing; this rules that out.
    EXPECT_NE(Form1->PaintBox1->grab().toImage(), levelShown);
    EXPECT_NE(Form5->PaintBox1->grab().toImage(), blockShown);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
}

TEST_F(RibbonsWindowTest, SetFileFailuresChangeNothing) {
    SetRibbons({{{1, 0x38}}});
    SetOneBlock({0});
    Form5->FillNames();
    const QString truncated = Path(QStringLiteral("short.bin"));
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    ASSERT_TRUE(WriteBytes(truncated, QByteArray("\x02\x00\x01\x00", 4)));  // two ribbons promised, half of one given

    // Each script queues the answers that its click will use up, and the flag says whether a
    // message must follow: cancelling is silent, a failure is not.
    struct Case {
        const char* what;
        std::function<void()> script;
        QPushButton* button;
        bool message;
    } cases[] = {
        {"cancelled load", [&] { dialogs.CancelOpen(); }, Form2->Button6, false},
        {"cancelled save", [&] { dialogs.CancelSave(); }, Form2->Button5, false},
        {"missing file", [&] { dialogs.AnswerOpen(Path(QStringLiteral("none.bin"))); }, Form2->Button6, true},
        {"truncated file",
         [&] {
             dialogs.AnswerOpen(truncated);
             dialogs.AnswerSaveChanges(SaveAnswer::Discard);  // the set above is unsaved
         },
         Form2->Button6, true},
        {"save into a missing folder", [&] { dialogs.AnswerSave(Path(QStringLiteral("no/set.bin"))); }, Form2->Button5,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        c.script();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages.size(), c.message ? 1 : 0);
        // The comparison goes through std::string because comparing two char pointers with ==
        // would compare addresses, not text.
        if (std::string(c.what) == "missing file") {
            EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("Файл не найден"));
        }
        // Checked after every case, so a failed load may not have replaced even the first ribbon
        // before it noticed the error.
        EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, (std::vector<RibSprite>{{1, 0x38}}));
        EXPECT_EQ(level.blockSet.blocks.size(), 1u);
        EXPECT_EQ(Form5->ListBox1->count(), 1);
    }
    // Saving into a folder that does not exist must not create the folder or the file.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("no/set.bin"))));
}

TEST_F(RibbonsWindowTest, CodeExportAppliesTheTextFileRuleAndRemembersTheFilter) {
    SetRibbons({{{1, 0x38}, {2, 0x47}}});
    // With filter 2 the name gets .txt unless it already ends in exactly that: kept.txt stays,
    // while upper.TXT becomes upper.TXT.txt because the case differs. With filter 1 the name is
    // used as typed.
    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
    } cases[] = {
        {"plain", 1, "plain"},         {"ribbons", 2, "ribbons.txt"}, {"kept.txt", 2, "kept.txt"},
        {"upper.TXT", 2, "upper.TXT.txt"}, {"a.b", 2, "a.b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.AnswerSave(Path(QString::fromUtf8(c.typed)), c.filterIndex);
        QTest::mouseClick(Form2->Button7, Qt::LeftButton);
        // The file is read under the expected name, so an extension that is missing or added by
        // mistake shows up as different contents.
        EXPECT_EQ(ReadBytes(Path(QString::fromUtf8(c.written))), QByteArray::fromStdString(level.ribbonSet.CodeText()));
    }
    // The dialog opens with the filter last chosen.
    ASSERT_EQ(dialogs.fileRequests.size(), std::size(cases));
    EXPECT_EQ(dialogs.fileRequests[0].filterIndex, 1);
    // The second export chose filter 2, so the third dialog must open with it, while the first one
    // opened with 1 before any choice was made.
    EXPECT_EQ(dialogs.fileRequests[2].filterIndex, 2);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("Все файлы (*.*)|*.*|Текстовый файл (*.txt)|*.txt"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The folder does not exist, so the export fails and must say so once; the message list was
    // empty until here.
    dialogs.AnswerSave(Path(QStringLiteral("no/ribbons")), 1);
    QTest::mouseClick(Form2->Button7, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

}  // namespace
