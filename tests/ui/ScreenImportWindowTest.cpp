/*
 * Drives the import of a Spectrum screen or a picture through the editor's windows, the choice
 * dialog and the undo step. Files made in memory go to a temporary folder, dialog answers are
 * queued before the action that uses them, and the tests then read back the questions, the
 * messages, the shared level and the pictures shown. The dialog is also built on its own to check
 * its starting state and its layout. The last test calls the import step directly and makes its
 * allocations fail one after another, comparing the document's bytes and the undo count each time.
 */
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "files/AllocationProbe.h"
#include "codec/Screen.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/ImportDialog.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

// A screen whose 768 cells use `patterns` different patterns (cell i takes
// pattern i % patterns, its first row the pattern's number), each cell in
// its own attribute.
QByteArray Screen(int patterns) {
    screen::Bytes scr{};
    for (int i = 0; i < 768; ++i) {
        const int p = i % patterns;
        // The low byte alone would make patterns 0 and 256 equal; the second row parts them, 0x80
        // against 0x81. Rows 2 to 6 are zero in every pattern, so no pattern is the inverse of
        // another and the number of distinct ones is exactly the number asked for.
        const std::uint8_t rows[8] = {std::uint8_t(p), std::uint8_t(p >> 8 | 0x80), 0, 0, 0, 0, 0, 0x55};
        // 13 is odd, so the attribute byte repeats only after 256 cells. Cell 0 gets 0 and cell 1
        // gets 13, the values the ribbon checks look for.
        screen::PutCell(scr, i % 32, i / 32, rows, std::uint8_t(i * 13));
    }
    // QByteArray copies the bytes here, so the result outlives the local array.
    return QByteArray(reinterpret_cast<const char*>(scr.data()), qsizetype(scr.size()));
}

// Shows the sprite window and supplies a temporary folder for the files to import. Each test
// starts with the level as the remembered output, because an accepted import changes that choice
// and one test leaves it at ribbons.
class ScreenImportWindowTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ShowAndWait(Form3);
        RememberImportOutput(ImportOutput::kLevel);
    }
    // Returns the full path to queue as the answer of the open dialog. The check is EXPECT because
    // the fatal ASSERT macros work only in functions returning void; a failed write is reported
    // and the test goes on.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ScreenImportWindowTest, ButtonSitsInTheFreePlaceAndMenusOfferTheImport) {
    EXPECT_EQ(Form3->ImportButton->text(), QStringLiteral("Импорт экрана…"));
    EXPECT_EQ(Form3->ImportButton->geometry(), QRect(272, 456, 105, 25));
    // The import button shares the form with these four, so moving or resizing any of them can
    // break the fixed geometry checked above.
    for (QPushButton* other : {Form3->Button1, Form3->Button2, Form3->Button3, Form3->Button4})
        EXPECT_FALSE(other->geometry().intersects(Form3->ImportButton->geometry())) << other->text().toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), Form3->size()).contains(Form3->ImportButton->geometry()));

    // A right click on the sheet opens its menu with the import; the level
    // picture's menu is made of the picture's own actions.
    EXPECT_EQ(Form3->ImportAction->text(), QStringLiteral("Импорт экрана…"));
    // The event carries both the sheet's own position and the global one, as a real right click
    // would. sendEvent returns only after the handler does, and the menu is then expected to be
    // open, so the handler has to show it without waiting for a choice.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), Form3->Sheet->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(Form3->Sheet, &event);
    EXPECT_TRUE(Form3->SheetMenu->isVisible());
    EXPECT_TRUE(Form3->SheetMenu->actions().contains(Form3->ImportAction));
    Form3->SheetMenu->hide();
    EXPECT_EQ(Form1->ImportAction->text(), QStringLiteral("Импорт экрана…"));
    // With this policy Qt builds the menu from the widget's actions() by itself, so it is enough
    // that the action is in that list.
    EXPECT_EQ(Form1->PaintBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(Form1->PaintBox1->actions().contains(Form1->ImportAction));
}

TEST_F(ScreenImportWindowTest, AScreenBecomesSpritesRibbonsAndLevelRowsInEveryWindow) {
    SetRibbons({{{0, 0x38}}});
    level.rows[3] = {0};
    // Behind row 3's ribbon: no other row has a ribbon boundary at column 1.
    level.cursorRow = 3;
    level.cursorPos = 1;
    // The ribbons, the row and the cursor were set directly in the level, not through a window, so
    // the picture is redrawn here before the import starts from it.
    pictures.level.Render();
    ShowAndWait(Form2);
    const QString path = Write(QStringLiteral("room.scr"), Screen(100));

    dialogs.AnswerOpen(path);
    dialogs.AnswerImport(ImportOutput::kLevel, false);
    QTest::mouseClick(Form3->ImportButton, Qt::LeftButton);

    // Fatal, because the next line takes a reference to the first question.
    ASSERT_EQ(dialogs.importQuestions.size(), 1u);
    const ImportQuestion& q = dialogs.importQuestions[0];
    EXPECT_EQ(q.columns, 32);
    EXPECT_EQ(q.rows, 24);
    EXPECT_TRUE(q.fromScreen);
    EXPECT_FALSE(q.shareInverse);  // a screen's patterns are kept as drawn
    EXPECT_EQ(dialogs.fileRequests[0].filter.left(20), QStringLiteral("Экраны и рисунки (*."));
    // Row 3 is the longest with one cell, column 0, so a picture 32 cells wide takes columns 1 to
    // 32. The other 23 rows are empty and need filling up to column 1.
    EXPECT_EQ(q.landing, QStringLiteral("В уровне: знакоместа 1–32, в конце самой длинной строки; "
                                        "23 строки короче дополнит пустая лента"));

    // The picture lands whole behind the longest row; the others get the
    // one-cell blank ribbon 25 first.
    ASSERT_EQ(level.ribbonSet.Count(), 26u);
    // The 24 picture rows become ribbons 1 to 24 after the existing ribbon 0, so level row r gets
    // ribbon r + 1: row 3 gets 4 and row 23 gets 24. The blank one comes last, as 25, which makes
    // 26 in all.
    EXPECT_EQ(level.rows[3], (std::vector<std::uint8_t>{0, 4}));
    EXPECT_EQ(level.rows[23], (std::vector<std::uint8_t>{25, 24}));
    // Sprite 0 stays in its ribbon; the 100 patterns take the next free sprites.
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[0], (RibSprite{1, 0}));
    EXPECT_EQ(level.ribbonSet.ribbons[1].sprites[1], (RibSprite{2, 13}));
    // Pattern p lands in sprite p + 1, so the last pattern, 99, is in sprite 100 and the one after
    // it must still be empty.
    EXPECT_EQ(level.ribbonSet.spriteSet.sprites[100].rows[0], 99);
    EXPECT_TRUE(level.ribbonSet.spriteSet.sprites[101].IsEmpty());

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("Новых спрайтов: 100"))) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_EQ(Form1->PaintBox1->width(), pictures.level.bitmap.Width());
    EXPECT_TRUE(ShowsBitmap(Form2->PaintBox1, pictures.ribbons.bitmap));
    EXPECT_TRUE(ShowsBitmap(Form3, pictures.sheet.Sheet()));
    // Ribbon 24 is the picture's bottom row, all 32 cells of it; the blank ribbon 25 would be one
    // cell wide.
    EXPECT_EQ(pictures.ribbons.ribbonBitmaps[24]->Width(), 32 * RibbonSet::kSmallCell);
}

TEST_F(ScreenImportWindowTest, RefusalsAndBadFilesChangeNothingAndSayWhy) {
    // 300 patterns need 300 sprites; 256 are free.
    const QString tooMany = Write(QStringLiteral("busy.scr"), Screen(300));
    // One byte short of the 6912 of a full screen, 6144 of pixels and 768 of attributes.
    const QString shortScreen = Write(QStringLiteral("short.scr"), Screen(2).left(6911));
    // 20 points are two cells of 8 and 4 points over, so the width is refused and the message
    // offers 16 × 16, the largest whole-cell size that fits.
    const QString odd = Write(QStringLiteral("odd.png"), [] {
        QImage image(20, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }());
    // The eight signature bytes are a correct PNG start, but no valid chunk follows, so the file
    // looks like a picture and fails only when decoded.
    const QString unreadable = Write(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n broken"));

    // Taken before the first attempt and compared after the last, so a change made by any one of
    // the five attempts would show.
    const PictureCopy levelBefore(pictures.level.bitmap);
    const PictureCopy sheetBefore(pictures.sheet.Sheet());

    dialogs.AnswerOpen(tooMany);
    dialogs.AnswerImport(ImportOutput::kLevel, false);
    Form1->ImportAction->trigger();
    for (const QString& path : {shortScreen, odd, unreadable}) {
        dialogs.AnswerOpen(path);
        Form3->ImportAction->trigger();
    }
    // Cancelling the file choice must be silent: five attempts are made, but four messages are
    // expected below, in the order of the attempts.
    dialogs.CancelOpen();
    Form3->ImportClick();

    EXPECT_EQ(dialogs.importQuestions.size(), 1u);  // bad files never reach the choice
    ASSERT_EQ(dialogs.messages.size(), 4);
    // The screen is well formed, so this refusal comes after the choice dialog, unlike the three
    // bad files. The count of free sprites expected here is 255, even though the document has no
    // ribbons.
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("нужно 300 новых, а свободных только 255")));
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Импорт экрана не выполнен: «")));
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("6911 байт")));
    EXPECT_TRUE(dialogs.messages[2].contains(QStringLiteral("20 × 16 точек")));
    EXPECT_TRUE(dialogs.messages[2].contains(QStringLiteral("поместилось бы 16 × 16 точек")));
    EXPECT_TRUE(dialogs.messages[3].contains(QStringLiteral("broken.png")));
    EXPECT_EQ(level.ribbonSet.Count(), 0u);
    for (const auto& row : level.rows) EXPECT_TRUE(row.empty());
    EXPECT_TRUE(levelBefore.SameAs(pictures.level.bitmap));
    EXPECT_TRUE(sheetBefore.SameAs(pictures.sheet.Sheet()));
}

TEST_F(ScreenImportWindowTest, TheChoiceIsRememberedAndCancellingChangesNothing) {
    const QString path = Write(QStringLiteral("a.scr"), Screen(3));
    dialogs.AnswerOpen(path);
    // The answer differs from the level output offered, so the next question can show whether the
    // answer was remembered.
    dialogs.AnswerImport(ImportOutput::kRibbons, true);
    Form3->ImportClick();
    dialogs.AnswerOpen(path);
    dialogs.CancelImport();
    // Started from the other window on purpose: the remembered choice is shared by both, and
    // cancelling must leave it at ribbons.
    Form1->ImportClick();

    ASSERT_EQ(dialogs.importQuestions.size(), 2u);
    EXPECT_EQ(dialogs.importQuestions[0].output, ImportOutput::kLevel);
    EXPECT_EQ(dialogs.importQuestions[1].output, ImportOutput::kRibbons);
    EXPECT_EQ(RememberedImportOutput(), ImportOutput::kRibbons);
    // One ribbon for each of the 24 cell rows. No blank ribbon is added, since the level's rows
    // are not touched.
    EXPECT_EQ(level.ribbonSet.Count(), 24u);  // only the first import
    for (const auto& row : level.rows) EXPECT_TRUE(row.empty());
    EXPECT_EQ(dialogs.messages.size(), 1);

    // The remembered choice lives in this run's own folder, not the user's.
    const QString settingsFile = QSettings(QStringLiteral("Vantorel"), QStringLiteral("Vantorel")).fileName();
    EXPECT_FALSE(settingsFile.startsWith(QDir::homePath())) << settingsFile.toStdString();
}

// Builds the dialog from three questions without showing it. The level is offered at a height of
// 24 cells whatever the width, 512 included; at 23 cells its button is disabled, and a question
// that asks for the level falls back to ribbons.
TEST(ImportDialogTest, OffersTheLevelOnlyForAScreenHighPicture) {
    struct Case {
        ImportQuestion question;
        // A pointer to member, so each case can name the button that must be checked before any
        // dialog exists.
        QRadioButton* ImportDialog::*checked;
        bool levelEnabled;
        const char* size;
    } cases[] = {
        {{32, 24, true, ImportOutput::kLevel, false, {}}, &ImportDialog::LevelButton, true, "Экран Spectrum: 32 × 24 знакоместа."},
        {{512, 24, false, ImportOutput::kSprites, true, {}}, &ImportDialog::SpritesButton, true,
         "Картинка 4096 × 192 точки: 512 × 24 знакоместа."},
        {{4, 23, false, ImportOutput::kLevel, true, {}}, &ImportDialog::RibbonsButton, false,
         "Картинка 32 × 184 точки: 4 × 23 знакоместа."},
    };
    for (const Case& c : cases) {
        ImportDialog dialog(nullptr, c.question);
        EXPECT_EQ(dialog.SizeLabel->text(), QString::fromUtf8(c.size));
        EXPECT_TRUE((dialog.*c.checked)->isChecked());
        EXPECT_EQ(dialog.LevelButton->isEnabled(), c.levelEnabled);
        EXPECT_EQ(dialog.InverseBox->isChecked(), c.question.shareInverse);
        dialog.SpritesButton->setChecked(true);
        // Set to the opposite of the question's value, so the answer is shown to come from the box
        // and not from the question. Answer() reads the controls as they stand and gives accepted
        // as true with no click on OK.
        dialog.InverseBox->setChecked(!c.question.shareInverse);
        const ImportAnswer a = dialog.Answer();
        EXPECT_TRUE(a.accepted);
        EXPECT_EQ(a.output, ImportOutput::kSprites);
        EXPECT_EQ(a.shareInverse, !c.question.shareInverse);
    }
}

// The cursor on a column where every row has a ribbon boundary: the
// dialog says so and the picture goes in there, the rest moving right.
TEST_F(ScreenImportWindowTest, AtACursorOnABoundaryOfEveryRowThePictureGoesInThere) {
    SetRibbons({{{0, 0x38}, {0, 0x38}}, {{0, 0x07}}});
    for (auto& row : level.rows) row = {0, 1};
    level.cursorRow = 7;
    // The position counts ribbons, not cells: ribbon 0 is two cells wide, so position 1 is column
    // 2 and the landing line says 2–33.
    level.cursorPos = 1;
    pictures.level.Render();
    ShowAndWait(Form1);
    dialogs.AnswerOpen(Write(QStringLiteral("room.scr"), Screen(10)));
    dialogs.AnswerImport(ImportOutput::kLevel, false);
    Form1->ImportAction->trigger();

    ASSERT_EQ(dialogs.importQuestions.size(), 1u);
    EXPECT_EQ(dialogs.importQuestions[0].landing,
              QStringLiteral("В уровне: знакоместа 2–33 каждой строки, у курсора; дальше всё сдвинется вправо"));
    // The picture's ribbons follow the two existing ones as 2 to 25, so row r gets r + 2 between
    // its old ribbons. Every row already reaches column 2, so no blank ribbon is made and the
    // count is 2 + 24.
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{0, 2, 1}));
    EXPECT_EQ(level.rows[23], (std::vector<std::uint8_t>{0, 25, 1}));
    EXPECT_EQ(level.ribbonSet.Count(), 26u);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("сдвинулось вправо на 32 знакоместа")))
        << dialogs.messages[0].toStdString();
}

// The landing line sits left of the buttons, in the room the dialog had
// there, and follows the choice.
TEST(ImportDialogTest, TheLandingLineFollowsTheChoiceBesideTheButtons) {
    ImportQuestion question{32, 24, true, ImportOutput::kLevel, false, {}};
    question.landing = QStringLiteral("В уровне: знакоместа 8–39, в конце самой длинной строки; "
                                      "23 строки короче дополнит пустая лента");
    ImportDialog dialog(nullptr, question);
    // The same question with an empty landing text gives the reference dialog; any difference in
    // geometry then comes from the line alone.
    ImportQuestion plain = question;
    plain.landing.clear();
    ImportDialog without(nullptr, plain);
    // Both dialogs are shown and the events processed before measuring, because geometry is
    // settled only once a widget is shown.
    dialog.show();
    without.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.LandingLabel->text(), question.landing);
    // Every control where it stands without the line, the dialog as wide.
    EXPECT_EQ(dialog.width(), without.width());
    for (auto control : {&ImportDialog::SizeLabel}) EXPECT_EQ((dialog.*control)->geometry(), (without.*control)->geometry());
    for (auto button : {&ImportDialog::SpritesButton, &ImportDialog::RibbonsButton, &ImportDialog::LevelButton})
        EXPECT_EQ((dialog.*button)->geometry(), (without.*button)->geometry());
    EXPECT_EQ(dialog.InverseBox->geometry(), without.InverseBox->geometry());
    // Only the position of the OK button is compared, not its size.
    EXPECT_EQ(dialog.OkButton->geometry().x(), without.OkButton->geometry().x());
    EXPECT_EQ(dialog.OkButton->geometry().y(), without.OkButton->geometry().y());
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.OkButton, dialog.CancelButton, dialog.InverseBox})
        EXPECT_FALSE(dialog.LandingLabel->geometry().intersects(w->geometry()));
    EXPECT_TRUE(QRect(QPoint(0, 0), dialog.size()).contains(dialog.LandingLabel->geometry()))
        << dialog.width() << "x" << dialog.height() << " " << dialog.LandingLabel->geometry().x() << ","
        << dialog.LandingLabel->geometry().y() << " " << dialog.LandingLabel->width() << "x"
        << dialog.LandingLabel->height();
    // The label may have to wrap; heightForWidth gives the height the text needs at the actual
    // width, so a smaller label would cut it off.
    EXPECT_GE(dialog.LandingLabel->height(), dialog.LandingLabel->heightForWidth(dialog.LandingLabel->width()))
        << "the whole text shows";

    dialog.RibbonsButton->setChecked(true);
    EXPECT_EQ(dialog.LandingLabel->text(), QStringLiteral("Уровень не меняется: ленты встают в конец набора."));
    dialog.SpritesButton->setChecked(true);
    EXPECT_EQ(dialog.LandingLabel->text(), QStringLiteral("Уровень и ленты не меняются."));
    // Going back to the level must bring back the question's own text, so the dialog has to keep
    // it while the other choices show theirs.
    dialog.LevelButton->setChecked(true);
    EXPECT_EQ(dialog.LandingLabel->text(), question.landing);
}

}  // namespace

namespace {

// The document's three files as bytes: all a step could change.
std::string DocumentBytes() {
    std::string set;
    EXPECT_TRUE(level.SaveSetToBytes(set).ok());
    return level.ribbonSet.spriteSet.SaveToBytes() + set + level.SaveToBytes();
}

// Memory running out anywhere in the import, its undo step included: the
// document and the history as they were, with words, never "std::bad_alloc".
TEST_F(ScreenImportWindowTest, RunningOutOfMemoryChangesNothingAndAddsNoStep) {
    // The cells are read once, before any fault is set, so the failures fall on the import step
    // and not on decoding the screen.
    CellGrid grid;
    ASSERT_TRUE(screen_import::CellsFromData(Screen(40).toStdString(), true, grid).ok());
    SetRibbons({{{1, 0x38}, {0, 0x47}}});
    level.rows[3] = {0, 0};
    pictures.sheet.Sheet();
    const std::string before = DocumentBytes();
    const std::size_t steps = DocumentHistory().UndoCount();
    int failures = 0;
    // Pass k makes a later allocation fail than the pass before. The loop ends at the first k the
    // import never reaches, and that pass leaves the finished import in place for the checks after
    // the loop.
    for (std::size_t k = 0;; ++k) {
        Status st = Status::Ok();
        bool fired = false;
        ImportReport report;
        {
            // The fault lives only in this block. The undo, the messages and DocumentBytes() below
            // allocate too and must run after it is gone.
            AllocationFault fault(k);
            st = ImportAsStep(grid, {ImportOutput::kLevel, false, {}}, report);
            fired = fault.Fired();
        }
        if (!fired) {
            ASSERT_TRUE(st.ok()) << st.message();
            break;
        }
        ++failures;
        if (st.ok()) {
            // Memory ran out after the step was recorded: the step undoes it whole.
            ASSERT_EQ(DocumentHistory().UndoCount(), steps + 1) << "allocation " << k;
            ASSERT_TRUE(UndoEdit());
        } else {
            EXPECT_NE(st.message().find("не хватает памяти"), std::string::npos) << st.message();
        }
        // Also what makes the passes comparable: the next one has to start from the same document
        // and history.
        ASSERT_EQ(DocumentBytes(), before) << "allocation " << k;
        ASSERT_EQ(DocumentHistory().UndoCount(), steps) << "allocation " << k;
    }
    // Guards the loop itself: if the fault never fired, it would end at k = 0 and prove nothing.
    EXPECT_GT(failures, 10);
    EXPECT_EQ(level.ribbonSet.Count(), 26u);
    // Ribbon 0 is two cells wide, so row 3 holds four cells and its picture ribbon, 1 + 3 = 4,
    // comes after them. The empty row 0 reaches the same column through ribbon 25, here four cells
    // wide, followed by picture ribbon 1.
    EXPECT_EQ(level.rows[3], (std::vector<std::uint8_t>{0, 0, 4}));
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{25, 1}));
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(DocumentBytes(), before);
}

}  // namespace
