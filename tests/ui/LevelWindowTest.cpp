/*
 * Drives the level window Form1 through real clicks and mouse moves, then compares the global
 * level, the drawn picture, the status bar and the files on disk with expected values. A typical
 * test builds ribbons with AppendRibbon, presses a form button and checks both the data and the
 * pixels the paint box shows. Answers for file dialogs and questions are queued in dialogs before
 * the click that needs them, and the messages and requests recorded there are read afterwards.
 * Pixel arithmetic rests on 16-pixel cells and a picture 50 pixels wider than its longest row.
 */
#include <QDir>
#include <QImage>
#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "FakeDialogs.h"
#include "DrawnLevel.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Unit1.h"

namespace {

// Appends a ribbon of `width` copies of sprite 0 and makes it current.
std::uint32_t AppendRibbon(int width) {
    // The index is set to one past the last ribbon before the first AddSprite, so the sprites go
    // into a new ribbon instead of extending the one that was current. With a width of 0 no ribbon
    // would appear and currentRibbon would stay one past the end.
    RibbonSet& set = level.ribbonSet;
    set.currentRibbon = std::uint32_t(set.Count());
    for (int i = 0; i < width; ++i) EXPECT_TRUE(set.AddSprite().ok());
    return set.currentRibbon;
}

// A file that can't be opened yields a marker text instead of empty bytes, so a missing file can't
// pass for an empty one in a comparison.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed ASSERT here leaves this helper but not the calling test. The bytes are flushed when f
// is destroyed on return, so callers can read the file straight away.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The length is passed explicitly because saved levels contain zero bytes, at which a conversion
// from a plain C string would stop.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// The level window's client point of a paint-box point (no scrolling).
QPoint InWindow(QPoint boxPoint) { return Form1->PaintBox1->mapTo(Form1, boxPoint); }

// Googletest constructs a new fixture for each test, so dir starts empty every time and is removed
// with its contents when the test ends.
class LevelWindowTest : public FormsTest {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(LevelWindowTest, ShortLevelFillsTheScrollBoxAndShowsThePicture) {
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(537, 384));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    // Right of the 50-pixel picture the scroll box's own colour shows.
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 300, 100), clBtnShadow);
    // The yellow corner belongs to the cursor, which stands in the first cell of the empty row 0.
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 0, 0), clYellow);
    EXPECT_FALSE(Form1->ScrollBox1->horizontalScrollBar()->isVisible());
}

TEST_F(LevelWindowTest, WideLevelScrollsInStepsOf48) {
    AppendRibbon(40);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QApplication::processEvents();

    // 40 sprites of 16 pixels plus the 50 extra make 690. That exceeds the box's 537, so the paint
    // box grows with the picture and the bar's range is the difference, 153, which leaves room for
    // a full step of 48.
    EXPECT_EQ(pictures.level.bitmap.Width(), 690);
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(690, 384));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    QScrollBar* bar = Form1->ScrollBox1->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->singleStep(), 48);
    EXPECT_EQ(bar->maximum(), 690 - 537);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 48);
    EXPECT_EQ(Form1->PaintBox1->x(), -48);
    // The whole picture stays reachable above the scroll bar.
    EXPECT_GE(Form1->ScrollBox1->viewport()->height(), 384);
}

// A level too long for the window's share is held as a band of columns
// around what the box shows: scrolled to its end, the box shows the whole
// picture's columns there, and a click there moves the cursor there.
TEST_F(LevelWindowTest, ALongLevelIsDrawnAroundWhatTheBoxShows) {
    // The level is edited as a copy of its data and handed back with SetData, so the window knows
    // nothing of it until RefreshLevelWindow runs.
    DocumentData d = level.Data();
    std::vector<Ribbon>& ribbons = d.ribbons.Write();
    ribbons.resize(8);
    // The eight ribbons get differing sprites and attributes; the largest sprite number is 7 * 32
    // + 15 = 239, which still fits a byte. Varied content matters because a band drawn at the
    // wrong column would otherwise look the same as the right one.
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (int j = 0; j < 16; ++j) ribbons[i].AppendSprite(std::uint8_t(i * 32 + std::size_t(j)), std::uint8_t(i * 9 + std::size_t(j)));
    DocumentData::Rows& rows = d.rows.Write();
    // Row r starts with ribbon r % 8, so neighbouring rows are shifted against each other and a
    // vertical mix-up shows too.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int k = 0; k < 256; ++k) rows[r].push_back(std::uint8_t((r + std::size_t(k)) % 8));
    level.SetData(d);
    RefreshLevelWindow();
    QApplication::processEvents();
    // 256 ribbons of 16 sprites of 16 pixels, plus 50, give 65586. The bitmap must stay below a
    // sixteenth of that, 4099 pixels, while the paint box keeps the full width for scrolling.
    const int w = 256 * 16 * 16 + 50;
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(w, 384));
    EXPECT_LT(pictures.level.bitmap.Width(), w / 16);
    QScrollBar* bar = Form1->ScrollBox1->horizontalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    // Here x is 65586 - 60 - 256 = 65270, and 65270 / 256 gives element 254; y is 53, and 53 / 16
    // gives row 3. The element ends at 65279 and the box shows columns from about 65049 on, so the
    // moved cursor lies inside the area compared below.
    level.SelectAt(std::uint32_t(w - 60 - 16 * 16), 16 * 3 + 5);  // row 3, its last element but one
    RefreshLevelWindow();
    QApplication::processEvents();
    EXPECT_EQ(level.cursorRow, 3u);
    EXPECT_EQ(level.cursorPos, 254u);

    auto whole = std::make_unique<DrawnLevel>(level.Data());
    // The scroll value is the paint-box column at the box's left edge, so this rectangle is in the
    // same coordinates as the whole picture.
    const QRect shown(bar->value(), 0, Form1->ScrollBox1->viewport()->width(), 384);
    const QImage image = Form1->PaintBox1->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
    // Differences are counted and checked once, since an expectation per pixel could flood the
    // log. Both sides get their top byte set so that only colour counts.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != (whole->pictures.level.bitmap.ScanLine(y)[shown.left() + x] | 0xFF000000u)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(LevelWindowTest, ClickMovesTheCursorAndRepaints) {
    AppendRibbon(3);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    // The table below depends on this layout: two ribbons of 48 pixels fill columns 0 to 95 of row
    // 0, and the end slot starts at 96.
    ASSERT_EQ(level.rows[0], (std::vector<std::uint8_t>{0, 0}));

    struct Case {
        const char* what;
        QPoint at;
        std::uint32_t row, pos;
        int cursorLeft, cursorWidth;  // in pixels
        Qt::MouseButton button = Qt::LeftButton;
    };
    // The cell right behind the last ribbon still selects that ribbon: x = 99 gives position 1,
    // and the end slot is reached from x = 112 on. On an empty row x doesn't matter, and the
    // cursor is one cell wide at the left edge.
    const Case cases[] = {
        {"inside the second ribbon", {3 * 16 + 20, 5}, 0, 1, 48, 48},
        {"inside the first ribbon", {16, 0}, 0, 0, 0, 48},
        {"first cell behind the last ribbon", {6 * 16 + 3, 15}, 0, 1, 48, 48},
        {"further right: the end slot", {7 * 16, 2}, 0, 2, 96, 16},
        {"an empty row", {200, 23 * 16 + 4}, 23, 0, 0, 16},
        {"right button too", {20, 2 * 16}, 2, 0, 0, 16, Qt::RightButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickAt(Form1->PaintBox1, c.at, c.button);
        EXPECT_EQ(level.cursorRow, c.row);
        EXPECT_EQ(level.cursorPos, c.pos);
        EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
        const int top = int(c.row) * 16;
        // The two opposite corners pin down the cursor's place and size. For the first case they
        // are (48, 0) and (95, 15).
        EXPECT_EQ(PaintedPixel(Form1->PaintBox1, c.cursorLeft, top), clYellow);
        EXPECT_EQ(PaintedPixel(Form1->PaintBox1, c.cursorLeft + c.cursorWidth - 1, top + 15), clYellow);
    }
}

TEST_F(LevelWindowTest, EditingButtonsChangeTheLevelAndRepaint) {
    const std::uint32_t wide = AppendRibbon(30);
    const std::uint32_t narrow = AppendRibbon(2);
    // Ribbons join the block from the bottom up, so wide has to be added before narrow. The order
    // shows when the block is inserted: narrow lands in row 0 and wide in row 1.
    level.blockSet.AddBlock();
    level.ribbonSet.currentRibbon = wide;
    ASSERT_TRUE(level.blockSet.AddRibbon().ok());
    level.ribbonSet.currentRibbon = narrow;
    ASSERT_TRUE(level.blockSet.AddRibbon().ok());  // the block is now narrow over wide

    QTest::mouseClick(Form1->Button3, Qt::LeftButton);  // "Добавить ленту"
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{std::uint8_t(narrow)}));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));

    QTest::mouseClick(Form1->Button9, Qt::LeftButton);  // "Добавить блок" at the row's end
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{std::uint8_t(narrow), std::uint8_t(narrow)}));
    EXPECT_EQ(level.rows[1], (std::vector<std::uint8_t>{std::uint8_t(wide)}));
    // Row 1 is now the longest, giving 530 pixels. That is still under 537, so the paint box keeps
    // the size of the scroll box.
    EXPECT_EQ(pictures.level.bitmap.Width(), 30 * 16 + 50);
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(537, 384));
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));

    // y = 21 falls in row 1 and x = 5 in its wide ribbon, so the delete button removes that one.
    // Row 0 with its four sprites then sets the width, 114 pixels.
    ClickAt(Form1->PaintBox1, {5, 16 + 5});
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);  // "Удалить ленту"
    EXPECT_TRUE(level.rows[1].empty());
    EXPECT_EQ(pictures.level.bitmap.Width(), 4 * 16 + 50);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
}

TEST_F(LevelWindowTest, StatusBarShowsGameCoordinates) {
    // QString::arg replaces every occurrence of the lowest marker, so the first argument fills
    // both Y fields.
    const QString portal = QStringLiteral("Портал[Y=%1:X=%2]    Предмет[Y=%1:X=%3]");
    QWindow* window = Form1->windowHandle();
    struct Case {
        QPoint at;
        QString text;
    };
    // Y is the row times 8, the item's X is the column, and the portal's X is 15 less. For (300,
    // 50): 50 / 16 = 3 gives Y 24, 300 / 16 = 18 is the item's X and 3 the portal's.
    const Case hover[] = {
        {{300, 50}, portal.arg(24).arg(3).arg(18)},
        {{255, 383}, portal.arg(184).arg(0).arg(15)},
        {{0, 0}, portal.arg(0).arg(-15).arg(0)},
    };
    for (const Case& c : hover) {
        SCOPED_TRACE(c.text.toStdString());
        QTest::mouseMove(window, InWindow(c.at));
        EXPECT_EQ(Form1->StatusBar1->currentMessage(), c.text);
    }

    // With a button held the box keeps the mouse outside itself; division
    // truncates toward zero.
    QTest::mousePress(window, Qt::LeftButton, {}, InWindow({20, 20}));
    // Truncation makes -10 / 16 zero, so X stays 0, while -20 / 16 and -17 / 16 give -1. Points
    // beyond the picture aren't clamped: y = 500 gives 31 * 8 = 248.
    const Case held[] = {
        {{-10, 50}, portal.arg(24).arg(-15).arg(0)},
        {{-20, -17}, portal.arg(-8).arg(-16).arg(-1)},
        {{600, 500}, portal.arg(248).arg(22).arg(37)},
    };
    for (const Case& c : held) {
        SCOPED_TRACE(c.text.toStdString());
        QTest::mouseMove(window, InWindow(c.at));
        EXPECT_EQ(Form1->StatusBar1->currentMessage(), c.text);
    }
    // The release ends the mouse grab, so no held button carries over into later tests.
    QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow({600, 500}));
}

TEST_F(LevelWindowTest, SaveAndLoadTheLevel) {
    AppendRibbon(2);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const std::string saved = level.SaveToBytes();
    const QString file = Path(QStringLiteral("уровень.lev"));

    dialogs.AnswerSave(file);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    EXPECT_EQ(ReadAll(file), Bytes(saved));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].filter.isEmpty());

    // A longer row with the cursor at its end: after the load the cursor
    // keeps its slot and is drawn at the now shorter row's end.
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    ASSERT_EQ(level.cursorPos, 3u);
    dialogs.AnswerOpen(file);
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);  // the unsaved edits above go
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    EXPECT_EQ(level.SaveToBytes(), saved);
    EXPECT_EQ(level.cursorPos, 3u);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    // The loaded row holds one ribbon of 32 pixels, so the cursor is drawn in columns 32 to 47
    // although cursorPos is still 3.
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 32, 0), clYellow);
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 47, 15), clYellow);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests[1].filter.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LevelWindowTest, CancelledDialogsDoNothing) {
    AppendRibbon(1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const std::string before = level.SaveToBytes();
    dialogs.CancelSave();
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    dialogs.CancelOpen();
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    dialogs.CancelSave();
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    EXPECT_EQ(level.SaveToBytes(), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Neither the level save nor the code export may leave even an empty file behind after a
    // cancel.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(LevelWindowTest, LoadRefusesMissingAndDamagedFiles) {
    AppendRibbon(1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const std::string before = level.SaveToBytes();
    const QString damaged = Path(QStringLiteral("damaged.lev"));
    // The explicit length keeps the leading zero bytes, which would otherwise end the string at
    // once.
    WriteAll(damaged, QByteArray("\x00\x00\x00\x01", 4));  // stops after the first row

    dialogs.AnswerOpen(Path(QStringLiteral("missing.lev")));
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages, QStringList{QStringLiteral("Файл не найден")});

    dialogs.AnswerOpen(damaged);
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);  // the unsaved edits above go
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    // Messages accumulate over the test, so the second failure is expected at index 1, behind the
    // one for the missing file.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Не удалось загрузить уровень: ")))
        << dialogs.messages[1].toStdString();

    EXPECT_EQ(level.SaveToBytes(), before);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
}

TEST_F(LevelWindowTest, CodeExportAppliesTheTextFileRule) {
    AppendRibbon(1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const QByteArray code = Bytes(level.CodeText());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("v1.2")));

    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
    };
    // Filter 2 adds .txt unless the name already ends in exactly that, with case counting, so
    // level.TXT becomes level.TXT.txt. Filter 1 leaves the name as typed.
    const Case cases[] = {
        {"level", 2, "level.txt"},
        {"level.TXT", 2, "level.TXT.txt"},
        {"level.asm", 2, "level.asm.txt"},
        {"level.txt", 2, "level.txt"},
        {"v1.2/level", 2, "v1.2/level.txt"},  // a dot in a folder is no extension
        {"level", 1, "level"},
        {"level.asm", 1, "level.asm"},
    };
    int previousIndex = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" with filter ") + std::to_string(c.filterIndex));
        // A new folder per case means the file count below sees this case's output alone, and no
        // existing file gets in the way of level.txt, which several cases write.
        QTemporaryDir out;
        ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("v1.2")));
        dialogs.AnswerSave(out.filePath(QString::fromUtf8(c.typed)), c.filterIndex);
        QTest::mouseClick(Form1->Button7, Qt::LeftButton);

        const auto& request = dialogs.fileRequests.back();
        EXPECT_EQ(request.filter, CodeExportFilter());
        EXPECT_EQ(request.filterIndex, previousIndex);  // opens on the filter chosen last
        previousIndex = c.filterIndex;
        EXPECT_EQ(ReadAll(out.filePath(QString::fromUtf8(c.written))), code);
        const QStringList files = QDir(out.path()).entryList(QDir::Files) +
                                  QDir(out.filePath(QStringLiteral("v1.2"))).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LevelWindowTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    AppendRibbon(1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const QString file = Path(QStringLiteral("old.lev"));
    const QByteArray old("old contents");
    WriteAll(file, old);

    // Writes past 16 bytes fail, as on a full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error the program can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Lowering just the soft limit lets the process raise it again afterwards without special
    // rights.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    dialogs.AnswerSave(file);
    dialogs.AnswerYesNo(true);  // replace the old file
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    // The limit holds for the whole process, so it is lifted before the checks, where a failure
    // might have to write a report.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadAll(file), old);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Не удалось сохранить уровень: ")))
        << dialogs.messages[0].toStdString();

    // The code export says so too; a folder cannot be written over.
    dialogs.AnswerSave(dir.path(), 1);
    // Filter 1 keeps the folder's path unchanged; filter 2 would append .txt and so name a
    // different target that could be written.
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Не удалось сохранить код: ")))
        << dialogs.messages[1].toStdString();
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

}  // namespace
