// Projects in the windows: «Проект» in the level window (keys and context
// menu), opening as one all-or-nothing step, files from outside by their
// shape, the close question, recovery and the windows open at the last end.

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "model/Project.h"
#include "platform/FileIO.h"
#include "platform/RecoveryStore.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/ProjectActions.h"
#include "ui/Recovery.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// Turns Qt text into UTF-8, the form the model's file functions take and in which failed checks
// can print it.
std::string S(const QString& s) { return s.toStdString(); }

// Gives each test a small game and its project on disk, together with an empty document in the
// windows. Tests open, edit and save through the real windows and compare the global document with
// the bytes kept from set-up.
class ProjectWindowTest : public FormsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FormsTest::SetUp();
        // The open project is state shared by the whole program, so a test has to start without
        // one.
        ForgetProject();
        // A game: something in every part, saved in gfx/, and its project.
        QDir(dir.path()).mkpath(QStringLiteral("gfx"));
        SetHalfInkSprite(3);
        // Both ribbons show sprite 3, and the level row below names ribbons 0 and 1, which both
        // exist. The game is consistent, so opening it raises no question about missing ribbons.
        SetRibbons({{{3, 0x47}, {3, 0x0A}}, {{3, 0x38}}});
        level.rows[2] = {0, 1, 0};
        level.Replaced();
        ASSERT_TRUE(level.ribbonSet.spriteSet.SaveToFile(File("gfx/game.spr")));
        ASSERT_TRUE(level.SaveSetToFile(File("gfx/game.set")));
        ASSERT_TRUE(level.SaveToFile(File("gfx/game.lvl")));
        // The bytes are kept in memory as well as on disk, because tests rename, damage and
        // overwrite the files and still need the original to compare with or restore.
        spritesBytes = level.ribbonSet.spriteSet.SaveToBytes();
        levelBytes = level.SaveToBytes();
        ASSERT_TRUE(level.SaveSetToBytes(setBytes));
        Write("game.vantorel",
              "[files]\nsprites = gfx/game.spr\nset = gfx/game.set\nlevel = gfx/game.lvl\n"
              "[export level]\noutput = build/level.asm\nsyntax = pasmo\nlabel = LEVEL\n");
        // The windows start from an empty document.
        DestroyForms();
        // The windows are destroyed before the document is emptied and made again after it, so
        // none of them carries anything over from the game.
        ResetLevel();
        CreateForms();
        ShowAndWait(Form1);
    }
    void TearDown() override {
        // Dropped here too, so that the next fixture doesn't begin with this test's project open.
        ForgetProject();
        FormsTest::TearDown();
    }
    std::string File(const char* name) const { return S(QDir(dir.path()).filePath(QString::fromUtf8(name))); }
    QString Project() const { return QDir(dir.path()).filePath(QStringLiteral("game.vantorel")); }
    // ASSERT_TRUE returns from the function it stands in, so this has to be void, and a failed
    // write ends Write, not the test that called it.
    void Write(const char* name, std::string_view bytes) { ASSERT_TRUE(WriteFileAtomic(File(name), bytes)); }
    bool HoldsTheGame() const {
        std::string set;
        // Compares saved bytes, so cursors and selections, which the files don't hold, play no
        // part. A set that cannot be saved counts as a mismatch.
        return level.ribbonSet.spriteSet.SaveToBytes() == spritesBytes && level.SaveToBytes() == levelBytes &&
               level.SaveSetToBytes(set) && set == setBytes;
    }
    // The «Проект» submenu's action with this text.
    QAction* MenuAction(const QString& text) {
        // A submenu hangs on the paint box as an action that has a menu; plain actions are
        // skipped. The text must match exactly, including the single ellipsis character, and a
        // miss returns null, which the caller has to check.
        for (QAction* a : Form1->PaintBox1->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->text() == text) return b;
        return nullptr;
    }

    QTemporaryDir dir;
    // The game as its three files hold it, filled once in SetUp and only read afterwards.
    std::string spritesBytes, setBytes, levelBytes;
};

TEST_F(ProjectWindowTest, OpensTheThreeFilesAsOneStepByKey) {
    // Taken before opening, to compare with the document after the undo at the end.
    const std::string empty = level.SaveToBytes();
    dialogs.AnswerOpen(Project());
    // The key press is handled before keyClick returns, so the dialog's answer has to be queued
    // already and the results can be checked right after.
    QTest::keyClick(Form1, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(dialogs.warnings.isEmpty()) << S(dialogs.warnings.join(u'\n'));
    EXPECT_EQ(dialogs.fileRequests.at(0).title, QStringLiteral("Открыть проект"));
    EXPECT_TRUE(HoldsTheGame());
    // Unsaved() is a set of part bits; zero means that sprites, set and level all count as saved.
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    // The relative entry has become a full path in the project's folder, and this is the file a
    // later save of the set goes to.
    EXPECT_EQ(SavedFileName(part::kSet), QString::fromStdString(File("gfx/game.set")));
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form5)})
        EXPECT_TRUE(w->windowTitle().contains(QStringLiteral(" — game"))) << S(w->windowTitle());
    // value(0) gives an empty string when the list is empty, so a missing entry fails the
    // comparison and not the access.
    EXPECT_EQ(RecentProjects().value(0), QFileInfo(Project()).absoluteFilePath());
    // One undo step takes the whole project back out.
    EXPECT_EQ(DocumentHistory().UndoCount(), 1u);
    // The level and the ribbons come from different files, yet one undo clears both, which shows
    // that the three loads were joined.
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(level.SaveToBytes(), empty);
    EXPECT_TRUE(level.ribbonSet.ribbons.empty());
}

TEST_F(ProjectWindowTest, ABadProjectOpensNothingAndSaysWhichEntry) {
    // Each case names its damage, does it and gives a piece of the expected warning. The lambdas
    // run later, inside the loop, so one case's damage doesn't meet another's.
    const struct {
        const char* what;
        std::function<void()> spoil;
        QString says;
    } cases[] = {
        {"missing file", [&] { QFile::remove(QString::fromStdString(File("gfx/game.lvl"))); },
         QStringLiteral("строка 4: level = gfx/game.lvl")},
        {"a folder",
         [&] {
             // A folder takes the level file's name, so the path exists but cannot be read as a
             // file.
             QFile::remove(QString::fromStdString(File("gfx/game.lvl")));
             QDir(dir.path()).mkpath(QStringLiteral("gfx/game.lvl"));
         },
         QStringLiteral("level = gfx/game.lvl")},
        {"damaged project", [&] { Write("game.vantorel", "[files]\nsprites gfx/game.spr\n"); },
         QStringLiteral("строка 2")},
        {"unknown key", [&] { Write("game.vantorel", "[files]\ntiles = x\n"); },
         QStringLiteral("неизвестный ключ «tiles»")},
        // One file for two parts, under another name: saving the project
        // would write one part over the other.
        {"one file twice",
         [&] {
             QFile::remove(QString::fromStdString(File("gfx/same.lvl")));
             // The first argument is what the link points to, relative to the link's own folder:
             // gfx/same.lvl leads to gfx/game.spr. The two entries differ as text, so comparing
             // paths alone would not notice.
             ASSERT_TRUE(QFile::link(QStringLiteral("game.spr"), QString::fromStdString(File("gfx/same.lvl"))));
             Write("game.vantorel", "[files]\nsprites = gfx/game.spr\nset = gfx/game.set\nlevel = gfx/same.lvl\n");
         },
         QStringLiteral("строка 2: sprites = gfx/game.spr и строка 4: level = gfx/same.lvl — один и тот же файл")},
        // The level names ribbons the set lacks and the user says no: the
        // sprites and set, fine in themselves, stay out too.
        {"odd level declined",
         [&] {
             Level other;
             // The set has ribbons 0 and 1, so a row naming ribbon 7 makes opening ask, and the
             // answer queued below declines.
             other.rows[0] = {7};
             ASSERT_TRUE(other.SaveToFile(File("gfx/game.lvl")));
             dialogs.AnswerYesNo(false);
         },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        // Emptied for each case so that the count of one below refers to this case's warning
        // alone.
        dialogs.warnings.clear();
        const std::string before = level.SaveToBytes();
        EXPECT_FALSE(OpenProject(Form1, Project()));
        EXPECT_EQ(level.SaveToBytes(), before);
        EXPECT_TRUE(level.ribbonSet.ribbons.empty());
        // No undo step may appear, not even one for the parts that could be read before the bad
        // one.
        EXPECT_EQ(DocumentHistory().UndoCount(), 0u);
        EXPECT_TRUE(ProjectName().isEmpty());
        // The declined case expects no particular text: the refusal was the user's own answer, so
        // only the unchanged state is checked.
        if (!c.says.isEmpty()) {
            ASSERT_EQ(dialogs.warnings.size(), 1);
            EXPECT_TRUE(dialogs.warnings[0].contains(c.says)) << S(dialogs.warnings[0]);
        }
        // Put the game back for the next case.
        QDir(QString::fromStdString(File("gfx/game.lvl"))).removeRecursively();
        // After the folder case the level's path is a directory, which the line above removes;
        // otherwise it is a file, which goes here. The path has to be free of a directory before
        // the file can be written again.
        QFile::remove(QString::fromStdString(File("gfx/game.lvl")));
        Write("gfx/game.lvl", levelBytes);
        // Restored without the export section, which these cases don't look at. The link left in
        // gfx does no harm, as this project doesn't name it.
        Write("game.vantorel", "[files]\nsprites = gfx/game.spr\nset = gfx/game.set\nlevel = gfx/game.lvl\n");
    }
    // The odd level accepted: all three load.
    Level other;
    // The last round of the loop put the good level back, so the odd one is written once more.
    // This time the answer is yes, and the row keeps naming ribbon 7 beside a set of two ribbons.
    other.rows[0] = {7};
    ASSERT_TRUE(other.SaveToFile(File("gfx/game.lvl")));
    dialogs.AnswerYesNo(true);
    EXPECT_TRUE(OpenProject(Form1, Project()));
    EXPECT_EQ(level.rows[0], other.rows[0]);
    EXPECT_EQ(level.ribbonSet.ribbons.size(), 2u);
}

TEST_F(ProjectWindowTest, NewThenSaveAsWritesWhereTheUserChose) {
    ASSERT_TRUE(OpenProject(Form1, Project()));
    {
        // An unsaved change to the level gives the new-project command something to ask about. The
        // block ends the edit's life before the key press.
        Edit edit(part::kLevel);
        level.rows[5] = {1, 1};
        edit.Done();
    }
    // Ctrl+N asks first; "Не сохранять" empties the document.
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("в проекте «game»"))) << S(dialogs.questions[0]);
    EXPECT_TRUE(level.ribbonSet.ribbons.empty());
    EXPECT_TRUE(Form1->windowTitle().contains(QStringLiteral("Новый проект")));
    // The emptied level is tied to no file, so a later save has to ask for a name and cannot land
    // on the old game.
    EXPECT_TRUE(SavedFileName(part::kLevel).isEmpty());
    EXPECT_EQ(ReadBytes(QString::fromStdString(File("gfx/game.lvl"))).toStdString(), levelBytes);

    // Save as: the project's name, then each part's own save dialog.
    Form1->PaintBox1MouseDown(0, 0);
    QDir(dir.path()).mkpath(QStringLiteral("new"));
    // Answers are used in the order the dialogs appear: project, sprites, set, level.
    for (const char* name : {"new/two.vantorel", "new/two.spr", "new/two.set", "new/two.lvl"})
        dialogs.AnswerSave(QString::fromStdString(File(name)));
    QAction* saveAs = MenuAction(QStringLiteral("Сохранить проект как…"));
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << S(dialogs.warnings.join(u'\n'));
    project::Project written;
    ASSERT_TRUE(project::Read(File("new/two.vantorel"), written));
    // Paths in the written file are relative to the project's folder, new/, hence "two.spr" and
    // not "new/two.spr".
    EXPECT_EQ(written.files[part::Index(part::kSprites)].path, "two.spr");
    EXPECT_EQ(written.files[part::Index(part::kLevel)].path, "two.lvl");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(File("new/two.set"))));
    // Each part's dialog opened in the new project's folder on NAME.spr,
    // NAME.set, NAME.lvl, with a filter for its kind of file first.
    ASSERT_EQ(dialogs.fileRequests.size(), 4u);
    const struct {
        const char* proposed;
        const char* filter;
    } parts[] = {{"new/two.spr", "Набор спрайтов (*.spr)|*.spr|"},
                 {"new/two.set", "Набор лент и блоков (*.set)|*.set|"},
                 {"new/two.lvl", "Уровень (*.lvl)|*.lvl|"}};
    for (int i = 0; i < 3; ++i) {
        // Request 0 was for the project itself, so part i is found at i + 1.
        const FakeDialogs::FileRequest& r = dialogs.fileRequests[std::size_t(i) + 1];
        EXPECT_EQ(r.folder, QString::fromStdString(File(parts[i].proposed)));
        EXPECT_TRUE(r.filter.startsWith(QString::fromUtf8(parts[i].filter))) << S(r.filter);
        EXPECT_TRUE(r.filter.endsWith(QStringLiteral("Все файлы (*)|*"))) << S(r.filter);
        // Filters are counted from 1, so this is the first pair of the filter text, the one for
        // the part's own kind.
        EXPECT_EQ(r.filterIndex, 1);
    }
    EXPECT_TRUE(Form1->windowTitle().contains(QStringLiteral(" — two")));
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    // The old game is untouched.
    EXPECT_EQ(ReadBytes(QString::fromStdString(File("gfx/game.lvl"))).toStdString(), levelBytes);

    // A name typed without the extension gets it under the kind's filter,
    // and is taken as typed under «Все файлы».
    ASSERT_TRUE(NewProject(Form1));
    dialogs.fileRequests.clear();
    dialogs.AnswerSave(QString::fromStdString(File("new/four.vantorel")));
    // The second argument is the filter the user picked. Filter 1 turns "sprites" into
    // sprites.spr, filter 2 leaves set.bin alone, and four.lvl already ends in its extension, so
    // nothing is added to it.
    dialogs.AnswerSave(QString::fromStdString(File("new/sprites")), 1);
    dialogs.AnswerSave(QString::fromStdString(File("new/set.bin")), 2);
    dialogs.AnswerSave(QString::fromStdString(File("new/four.lvl")), 1);
    EXPECT_TRUE(SaveProject(Form1));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(File("new/sprites.spr"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(File("new/set.bin"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(File("new/four.lvl"))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(File("new/four.lvl.lvl"))));

    // A cancelled part dialog writes no project file.
    ASSERT_TRUE(NewProject(Form1));
    dialogs.AnswerSave(QString::fromStdString(File("new/three.vantorel")));
    // The cancel meets the sprites' dialog, the first after the project's own. The project file
    // must not exist afterwards although its name was already chosen, so it may be written only
    // once the parts have their places.
    dialogs.CancelSave();
    EXPECT_FALSE(SaveProject(Form1));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(File("new/three.vantorel"))));
}

TEST_F(ProjectWindowTest, SaveKeepsTheExportSettingsAndTheCloseQuestionKnowsTheProject) {
    ASSERT_TRUE(OpenProject(Form1, Project()));
    {
        Edit edit(part::kLevel);
        level.rows[1] = {0};
        edit.Done();
    }
    dialogs.AnswerSaveChanges(SaveAnswer::Cancel);
    // close() returns false when the window refuses to close, which is what the Cancel answer has
    // to bring about. The edit is still unsaved for the save below.
    EXPECT_FALSE(Form1->close());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("в проекте «game»: уровень"))) << S(dialogs.questions[0]);
    QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
    EXPECT_EQ(ReadBytes(QString::fromStdString(File("gfx/game.lvl"))).toStdString(), level.SaveToBytes());
    project::Project p;
    ASSERT_TRUE(project::Read(S(Project()), p));
    // The project file is read back after the save: the relative path stands as it was written in
    // SetUp, and the export section with its label has survived.
    EXPECT_EQ(p.files[part::Index(part::kSet)].path, "gfx/game.set");
    EXPECT_TRUE(p.exports[part::Index(part::kLevel)].present);
    EXPECT_EQ(p.exports[part::Index(part::kLevel)].style.label, "LEVEL");
}

TEST_F(ProjectWindowTest, FilesFromOutsideOpenByTheirShape) {
    // Dropped onto the sprites window: the project.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Project())});
    // Qt offers a drop only to a widget that accepted the drag first. Both events are sent by hand
    // here, so each one's acceptance is checked separately. They only point at the data, which has
    // to outlive them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form3, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form3, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(HoldsTheGame());
    EXPECT_EQ(ProjectName(), QStringLiteral("game"));

    // The three files under other names, in any order, as one step.
    ASSERT_TRUE(NewProject(Form1));
    ForgetProject();
    // Makes sure the game is really gone; otherwise the check after the next open would prove
    // nothing.
    ASSERT_FALSE(HoldsTheGame());
    const std::size_t steps = DocumentHistory().UndoCount();
    // With .x at the end the names no longer tell the kinds apart, so the contents have to.
    for (const char* f : {"gfx/game.spr", "gfx/game.set", "gfx/game.lvl"})
        QFile::rename(QString::fromStdString(File(f)), QString::fromStdString(File(f)) + QStringLiteral(".x"));
    // The new project counts as unsaved against the files it replaced: the
    // open asks first, as a load does.
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);
    // The level comes first in the list although it names ribbons from the set. Just one question
    // and no warning follow, so the files are not judged in the order given.
    OpenFiles(Form1, {QString::fromStdString(File("gfx/game.lvl.x")), QString::fromStdString(File("gfx/game.spr.x")),
                      QString::fromStdString(File("gfx/game.set.x"))});
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("перед загрузкой"))) << S(dialogs.questions[0]);
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << S(dialogs.warnings.join(u'\n'));
    EXPECT_TRUE(HoldsTheGame());
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 1);

    // 2304 bytes that are also a level: the user is asked which. The level
    // names ribbon 1, which the set open now has: no question about that.
    Level wide;
    // The formula counts two bytes an entry: 2304 / 2 - 24 = 1128 entries take 2256 bytes and
    // leave 48 for the rest of the file.
    wide.rows[0].assign(2304 / 2 - 24, 1);
    // The case depends on this exact size. If the level format changed, the file would no longer
    // pass for sprites and the questions below would not come.
    ASSERT_EQ(wide.SaveToBytes().size(), 2304u);
    Write("both", wide.SaveToBytes());
    dialogs.AnswerYesNo(false);  // not the sprites
    dialogs.AnswerYesNo(true);   // the level
    OpenFiles(Form1, {QString::fromStdString(File("both"))});
    // One question is left from the open above; the other two ask about the kind, first sprites,
    // then level.
    ASSERT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(dialogs.questions[1].contains(QStringLiteral("набор спрайтов, уровень"))) << S(dialogs.questions[1]);
    EXPECT_EQ(level.rows[0].size(), wide.rows[0].size());

    // Refusals with words: noise, two levels.
    Write("noise", "not a Vantorel file");
    OpenFiles(Form1, {QString::fromStdString(File("noise"))});
    // Has to stop the test on failure, since last() must not be called on an empty list.
    ASSERT_FALSE(dialogs.warnings.isEmpty());
    EXPECT_TRUE(dialogs.warnings.last().contains(QStringLiteral("не похож"))) << S(dialogs.warnings.last());
    // The same level given twice makes two candidates for one part, which is refused and not
    // settled by taking either.
    OpenFiles(Form1, {QString::fromStdString(File("gfx/game.lvl.x")), QString::fromStdString(File("gfx/game.lvl.x"))});
    EXPECT_TRUE(dialogs.warnings.last().contains(QStringLiteral("оба"))) << S(dialogs.warnings.last());
}

TEST_F(ProjectWindowTest, TheWindowsOpenAtTheLastEndOpenAgain) {
    ShowAndWait(Form2);
    ShowAndWait(Form5);
    Form5->move(70, 80);
    // Lets the move take effect before the window positions are recorded.
    QApplication::processEvents();
    // Ending the session records which windows are open. The windows are hidden only after it, or
    // they would be recorded as closed.
    ASSERT_TRUE(MayEndSession(Form1));
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form5)}) w->hide();
    DestroyForms();
    CreateForms();
    // The forms are new objects, so their visibility and the position checked below can come only
    // from what was recorded.
    ReopenWindows();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(Form5->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(Form5->pos(), QPoint(70, 80));
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form5)}) w->hide();
}

TEST_F(ProjectWindowTest, RecoveryKeepsTheProject) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Set before recovery starts, so the copies go to the test's own folder.
    SetRecoveryRoot(root.path());
    StartRecovery(Form1);
    ASSERT_TRUE(OpenProject(Form1, Project()));
    {
        Edit edit(part::kLevel);
        level.rows[1] = {0};
        edit.Done();
    }
    // Has the copy written now, so that it is there to be read on the next line.
    FlushRecovery();
    std::string named;
    ASSERT_TRUE(RecoveryStore::ReadPart(S(RecoveryFolder()), "project.bin", named));
    EXPECT_EQ(QString::fromStdString(named), QFileInfo(Project()).absoluteFilePath());
    const std::string edited = level.SaveToBytes();
    EndRecovery();
    // From here the state is that of a fresh start: no project, an empty document and new windows.
    ForgetProject();
    DestroyForms();
    ResetLevel();
    CreateForms();
    ShowAndWait(Form1);
    {
        // A run that "crashed": its copy stays behind, unlocked.
        RecoveryStore crashed(S(root.path()));
        ASSERT_TRUE(crashed.Open());
        // The copy holds the level and the project's path but no sprites or set, so only the level
        // is replaced by edited content.
        ASSERT_TRUE(crashed.WriteCopy({{"level.bin", edited}, {"project.bin", named}}));
    }
    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    EXPECT_EQ(level.SaveToBytes(), edited);
    EXPECT_EQ(ProjectName(), QStringLiteral("game"));
    EXPECT_EQ(SavedFileName(part::kLevel), QString::fromStdString(File("gfx/game.lvl")));
    // Masked to the level's bit, as the other parts are not in question. The recovered level is
    // newer than gfx/game.lvl and has to count as unsaved, or closing would lose it without
    // asking.
    EXPECT_EQ(DocumentHistory().Unsaved() & part::kLevel, unsigned(part::kLevel));
    EXPECT_TRUE(Form1->windowTitle().contains(QStringLiteral(" — game")));
    EndRecovery();
    // The root is a temporary folder that disappears with this test, so the setting must not
    // outlast it.
    SetRecoveryRoot(QString());
}

// A crash copy whose level cannot be read: the sprites and set come back
// into the project, the level is named as lost and stays tied to no file,
// and saving the project never puts the empty level in the project's level
// file (it asks where the level goes; cancelled, nothing of the level is
// written).
TEST_F(ProjectWindowTest, APartLostInRecoveryIsNotTiedToTheProjectsFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    Level edited;
    ASSERT_TRUE(edited.ribbonSet.spriteSet.LoadFromBytes(spritesBytes, OddFile::kAccept));
    // Changing one sprite makes the copy differ from gfx/game.spr, so the checks can tell
    // recovered sprites from ones read out of the project's file.
    edited.ribbonSet.spriteSet.sprites[5].rows = {1, 2, 3, 4, 5, 6, 7, 8};
    {
        RecoveryStore crashed(S(root.path()));
        ASSERT_TRUE(crashed.Open());
        // The level's part is a single byte, which cannot be read as a level, while the sprites
        // and the set are sound.
        ASSERT_TRUE(crashed.WriteCopy({{"sprites.bin", edited.ribbonSet.spriteSet.SaveToBytes()},
                                       {"set.bin", setBytes},
                                       {"level.bin", std::string("\x05", 1)},
                                       {"project.bin", S(QFileInfo(Project()).absoluteFilePath())}}));
    }
    SetRecoveryRoot(root.path());
    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    EXPECT_EQ(ProjectName(), QStringLiteral("game"));
    EXPECT_EQ(level.ribbonSet.spriteSet.sprites[5].rows, edited.ribbonSet.spriteSet.sprites[5].rows);
    EXPECT_EQ(SavedFileName(part::kSprites), QString::fromStdString(File("gfx/game.spr")));
    // The sprites are tied to their project file again but the level is not. An empty level tied
    // to gfx/game.lvl would replace the user's good one at the next save.
    EXPECT_TRUE(SavedFileName(part::kLevel).isEmpty());
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral("Не восстановлен уровень")))
        << S(dialogs.warnings[0]);
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral("gfx/game.lvl"))) << S(dialogs.warnings[0]);

    dialogs.CancelSave();
    EXPECT_FALSE(SaveProject(Form1));
    // One dialog only: the project, the sprites and the set already have their files, so the level
    // alone needs a place.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Сохранить уровень"));
    EXPECT_EQ(ReadBytes(QString::fromStdString(File("gfx/game.lvl"))).toStdString(), levelBytes);
    // The save as a whole reports failure because of the cancel, yet the recovered sprites have
    // reached their file.
    EXPECT_EQ(ReadBytes(QString::fromStdString(File("gfx/game.spr"))).toStdString(),
              edited.ribbonSet.spriteSet.SaveToBytes());
    EndRecovery();
    SetRecoveryRoot(QString());
}

}  // namespace
