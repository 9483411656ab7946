#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <random>

#include "FakeDialogs.h"
#include "platform/FileIO.h"
#include "platform/RecoveryStore.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/Recovery.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// The three files the document saves to, byte for byte.
struct Files {
    std::string sprites, set, level;
    bool operator==(const Files&) const = default;
};

Files TakeFiles() {
    Files f;
    f.sprites = level.ribbonSet.spriteSet.SaveToBytes();
    EXPECT_TRUE(level.SaveSetToBytes(f.set));
    f.level = level.SaveToBytes();
    return f;
}

std::vector<QWidget*> Windows() { return {Form1, Form2, Form3, Form4, Form5}; }

// The windows that show the document. The colour dialog shows only its own
// remembered choice, and whether it has an element to colour.
std::vector<QWidget*> Pictured() { return {Form1, Form2, Form3, Form5}; }

// What every window shows, as the screen would.
std::vector<QImage> Grab() {
    QApplication::processEvents();
    std::vector<QImage> images;
    for (QWidget* w : Pictured()) images.push_back(w->grab().toImage());
    images.push_back(QImage(1, 1, QImage::Format_Mono));
    images.back().fill(Form4->ListBox1->isEnabled() ? 1 : 0);
    return images;
}

::testing::AssertionResult SameScreens(const std::vector<QImage>& got, const std::vector<QImage>& want) {
    for (std::size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i]) {
            if (qEnvironmentVariableIsSet("HISTORY_DUMP")) {
                got[i].save(QStringLiteral("/tmp/got%1.png").arg(i));
                want[i].save(QStringLiteral("/tmp/want%1.png").arg(i));
            }
            return ::testing::AssertionFailure()
                   << (i < Pictured().size() ? Pictured()[i] : Form4)->windowTitle().toStdString()
                   << " shows another picture";
        }
    return ::testing::AssertionSuccess();
}

std::string Bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(rng());
    return s;
}

// Edits through the real handlers of every window, with cursor moves and
// selections between them, picked at random.
class RandomUser {
public:
    RandomUser(unsigned seed, FakeDialogs& dialogs, const QString& folder) : rng_(seed), dialogs_(dialogs) {
        spriteFile_ = QDir(folder).filePath(QStringLiteral("sprites.bin"));
        setFile_ = QDir(folder).filePath(QStringLiteral("set.bin"));
        levelFile_ = QDir(folder).filePath(QStringLiteral("level.bin"));
        pictureFile_ = QDir(folder).filePath(QStringLiteral("picture.png"));
        EXPECT_TRUE(WriteFileAtomic(spriteFile_.toStdString(), Bytes(SpriteSet::kFileSize, seed)));
        Level other;
        std::vector<Ribbon> ribbons(12);
        for (std::size_t i = 0; i < ribbons.size(); ++i)
            for (std::size_t j = 0; j <= i % 5; ++j) ribbons[i].AppendSprite(std::uint8_t(i * 7 + j), std::uint8_t(i * 9));
        other.ribbonSet.ReplaceRibbons(ribbons);
        other.blockSet.blocks = {Block{{1, 2, 3}, "A", 0}, Block{{4, 11}, "B", 0}};
        std::string set;
        EXPECT_TRUE(other.SaveSetToBytes(set));
        EXPECT_TRUE(WriteFileAtomic(setFile_.toStdString(), set));
        for (int r = 0; r < Level::kRows; ++r) other.rows[std::size_t(r)] = {std::uint8_t(r % 12), 3, 5};
        EXPECT_TRUE(WriteFileAtomic(levelFile_.toStdString(), other.SaveToBytes()));
    }

    int Pick(int n) { return int(rng_() % unsigned(n)); }
    QPoint Somewhere(int w, int h) { return QPoint(Pick(w), Pick(h)); }

    // A load through its window; over unsaved changes of its part the
    // question before it is answered «Не сохранять».
    void Load(const QString& file, unsigned part) {
        dialogs_.AnswerOpen(file);
        if (DocumentHistory().Unsaved() & part) dialogs_.AnswerSaveChanges(SaveAnswer::Discard);
        switch (part) {
        case part::kSprites: Form3->Button4Click(); break;
        case part::kSet: Form2->Button6Click(); break;
        default: Form1->Button6Click(); break;
        }
    }

    void LoadAll() {
        Load(spriteFile_, part::kSprites);
        Load(setFile_, part::kSet);
        Load(levelFile_, part::kLevel);
    }

    void Act() {
        switch (Pick(25)) {
        case 0: Form1->PaintBox1MouseDown(Pick(300), Pick(384)); break;
        case 1: Form1->Button3Click(); break;
        case 2: Form1->Button4Click(); break;
        case 3: Form1->Button9Click(); break;
        case 4: Form2->PaintBox1MouseDown(Somewhere(200, 400)); break;
        case 5: Form2->Button1Click(); break;
        case 6: Form2->Button2Click(); break;
        case 7: Form2->Button3Click(); break;
        case 8: Form2->Button4Click(); break;
        case 9: Form3->FormMouseDown(Somewhere(418, 418)); break;
        case 10: Form3->FormDblClick(); break;
        case 11: {
            QImage picture(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) picture.setPixel(x, y, Pick(2) ? 0xFF000000u : 0xFFFFFFFFu);
            EXPECT_TRUE(picture.save(pictureFile_));
            dialogs_.AnswerOpen(pictureFile_);
            Form3->Button1Click();
            break;
        }
        case 12:
        case 13:
            Form4->ListBox1->setCurrentRow(Pick(8));
            Form4->ListBox1Click();
            break;
        case 14:
            Form4->ListBox2->setCurrentRow(Pick(8));
            Form4->ListBox2Click();
            break;
        case 15:
            Form4->CheckBox1->setChecked(!Form4->CheckBox1->isChecked());
            Form4->CheckBox1Click();
            break;
        case 16: Form5->Button1Click(); break;
        case 17: Form5->Button2Click(); break;
        case 18: Form5->Button3Click(); break;
        case 19: Form5->Button4Click(); break;
        case 20:
            if (Form5->ListBox1->count() > 0) {
                Form5->ListBox1->setCurrentRow(Pick(Form5->ListBox1->count()));
                Form5->ListBox1MouseDown();
            }
            break;
        case 21:
            if (Form5->ListBox1->count() > 0 && !Form5->ListBox1->selectedItems().isEmpty()) {
                dialogs_.AnswerInput(QStringLiteral("Имя %1").arg(Pick(100)));
                Form5->ListBox1DblClick();
            }
            break;
        case 22: Form5->PaintBox1MouseDown(Somewhere(100, 200)); break;
        case 23:
            switch (Pick(3)) {
            case 0: SpriteEditor->Invert(); break;
            case 1: SpriteEditor->Rotate(); break;
            default: SpriteEditor->ShiftLeft(); break;
            }
            break;
        default:
            switch (Pick(3)) {
            case 0: Load(spriteFile_, part::kSprites); break;
            case 1: Load(setFile_, part::kSet); break;
            default: Load(levelFile_, part::kLevel); break;
            }
        }
    }

private:
    std::mt19937 rng_;
    FakeDialogs& dialogs_;
    QString spriteFile_, setFile_, levelFile_, pictureFile_;
};

class HistoryWindowsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (QWidget* w : Windows()) ShowAndWait(w);
    }
};

}  // namespace

// Hundreds of edits through the handlers; undoing all of them gives the
// first document back (files byte for byte, every window pixel for pixel),
// and redoing all of them the last one. Each state on the way back has the
// files it had.
TEST_F(HistoryWindowsTest, UndoAllAndRedoAllThroughEveryWindow) {
    QTemporaryDir dir;
    OpenSpriteEditor();  // once: opening it later would change which window is active
    // A level that names ribbons the set has lost asks first: load it.
    dialogs.AnswerEveryYesNo(true);
    for (unsigned seed : {7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomUser user(seed, dialogs, dir.path());
        user.LoadAll();
        DocumentHistory().Clear();
        std::vector<QImage> firstScreens;
        std::vector<Files> files(1);

        for (int i = 0; i < 1000 && files.size() <= 200; ++i) {
            // Cursor moves before the first edit belong to the state undo
            // returns to.
            if (!DocumentHistory().CanUndo()) {
                RedrawAndAnnounceDocument();
                firstScreens = Grab();
                files[0] = TakeFiles();
            }
            user.Act();
            files.resize(DocumentHistory().UndoCount() + 1);
            files.back() = TakeFiles();
        }
        ASSERT_GT(files.size(), 200u) << "too few of the actions were steps";
        RedrawAndAnnounceDocument();
        files.back() = TakeFiles();
        const std::vector<QImage> lastScreens = Grab();

        for (std::size_t k = files.size() - 1; k-- > 0;) {
            ASSERT_TRUE(UndoEdit());
            ASSERT_TRUE(TakeFiles() == files[k]) << "after undoing to step " << k;
        }
        EXPECT_FALSE(UndoEdit());
        EXPECT_TRUE(SameScreens(Grab(), firstScreens));
        EXPECT_EQ(DocumentHistory().Unsaved(), 0u);  // as loaded

        while (RedoEdit()) {
        }
        EXPECT_TRUE(TakeFiles() == files.back());
        EXPECT_TRUE(SameScreens(Grab(), lastScreens));
    }
}

TEST_F(HistoryWindowsTest, RefusedAndFailedEditsLeaveNoStep) {
    Form5->Button1Click();  // one step to keep for redo
    ASSERT_TRUE(UndoEdit());
    // A load of a missing file, a damaged set file, a picture that is no
    // picture, and a delete with nothing to delete.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.bin"));
    ASSERT_TRUE(WriteFileAtomic(bad.toStdString(), std::string("\x05\x00", 2)));
    dialogs.AnswerOpen(bad);
    Form2->Button6Click();
    dialogs.AnswerOpen(bad);
    Form3->Button1Click();
    dialogs.AnswerOpen(bad);
    Form1->Button6Click();
    Form2->Button4Click();
    Form1->Button4Click();
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_FALSE(DocumentHistory().CanUndo());
    EXPECT_TRUE(DocumentHistory().CanRedo());
}

TEST_F(HistoryWindowsTest, ColourClicksOnOneElementAreOneStep) {
    Form2->Button2Click();  // a ribbon with one element
    Form2->PaintBox1MouseDown(QPoint(5, 5));
    const std::size_t before = DocumentHistory().UndoCount();
    for (int k : {1, 2, 3}) {
        Form4->ListBox1->setCurrentRow(k);
        Form4->ListBox1Click();
    }
    Form4->ListBox2->setCurrentRow(5);
    Form4->ListBox2Click();
    EXPECT_EQ(DocumentHistory().UndoCount(), before + 1);
    Form2->PaintBox1MouseDown(QPoint(5, 5));  // the same element, chosen again
    Form4->ListBox1->setCurrentRow(6);
    Form4->ListBox1Click();
    EXPECT_EQ(DocumentHistory().UndoCount(), before + 2);
    ASSERT_TRUE(UndoEdit());
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, attribute::kDefault);
}

// The keys work in every window, the colour dialog included.
TEST_F(HistoryWindowsTest, UndoAndRedoKeysInEveryWindow) {
    for (QWidget* w : Windows()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        Form5->Button1Click();
        const std::size_t blocks = level.blockSet.blocks.size();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(level.blockSet.blocks.size(), blocks - 1);
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(level.blockSet.blocks.size(), blocks);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(level.blockSet.blocks.size(), blocks);
    }
}

TEST_F(HistoryWindowsTest, TitlesCarryTheModifiedMarkWhileTheirPartsAreUnsaved) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Уровень[*]"));
    for (QWidget* w : Windows()) EXPECT_FALSE(w->isWindowModified());
    Form1->Button9Click();  // no block: nothing happens, nothing is unsaved
    EXPECT_FALSE(Form1->isWindowModified());

    Form5->Button1Click();
    EXPECT_TRUE(Form1->isWindowModified());
    EXPECT_TRUE(Form2->isWindowModified());
    EXPECT_TRUE(Form5->isWindowModified());
    EXPECT_FALSE(Form3->isWindowModified());

    QTemporaryDir dir;
    dialogs.AnswerSave(dir.filePath(QStringLiteral("set.bin")));
    Form2->Button5Click();
    EXPECT_FALSE(Form1->isWindowModified());
    Form5->Button1Click();
    EXPECT_TRUE(Form5->isWindowModified());
    ASSERT_TRUE(UndoEdit());  // back at what was saved
    EXPECT_FALSE(Form5->isWindowModified());
    ASSERT_TRUE(UndoEdit());  // before the save
    EXPECT_TRUE(Form5->isWindowModified());
}

class CloseQuestionTest : public HistoryWindowsTest {
protected:
    void SetUp() override {
        HistoryWindowsTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        Form5->Button1Click();  // the set changes
        Form1->PaintBox1MouseDown(0, 0);
        Form2->Button2Click();  // the set again
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        QApplication::setQuitOnLastWindowClosed(true);
        HistoryWindowsTest::TearDown();
    }
    QTemporaryDir dir;
};

TEST_F(CloseQuestionTest, NothingUnsavedClosesWithoutAQuestion) {
    Form1->Button9Click();
    while (UndoEdit()) {
    }
    EXPECT_TRUE(Form1->close());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(CloseQuestionTest, CancelKeepsTheProgramOpen) {
    dialogs.AnswerSaveChanges(SaveAnswer::Cancel);
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form2->isVisible());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("набор лент и блоков")));
    EXPECT_FALSE(dialogs.questions[0].contains(QStringLiteral("уровень")));
    EXPECT_EQ(level.blockSet.blocks.size(), 1u);
}

TEST_F(CloseQuestionTest, DontSaveCloses) {
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);
    EXPECT_TRUE(Form1->close());
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

// Each changed part is saved: to its file where it has one, through the
// save dialog where it has none.
TEST_F(CloseQuestionTest, SaveWritesEveryChangedPartThenCloses) {
    const QString levelFile = dir.filePath(QStringLiteral("level.bin"));
    dialogs.AnswerSave(levelFile);
    Form1->Button5Click();
    Form1->Button3Click();  // the level changes after its save
    ASSERT_EQ(DocumentHistory().Unsaved(), unsigned(part::kSet | part::kLevel));

    const QString setFile = dir.filePath(QStringLiteral("set.bin"));
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    dialogs.AnswerSave(setFile);
    EXPECT_TRUE(Form1->close());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("набор лент и блоков и уровень")));
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);  // the level's own save, then the set's
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(levelFile.toStdString(), bytes));
    EXPECT_EQ(bytes, level.SaveToBytes());
    ASSERT_TRUE(ReadFileBytes(setFile.toStdString(), bytes));
    std::string set;
    ASSERT_TRUE(level.SaveSetToBytes(set));
    EXPECT_EQ(bytes, set);
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
}

TEST_F(CloseQuestionTest, AFailedOrCancelledSaveKeepsTheProgramOpen) {
    const Files before = TakeFiles();
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    dialogs.AnswerSave(dir.filePath(QStringLiteral("no such folder/set.bin")));
    EXPECT_FALSE(Form1->close());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Не удалось сохранить набор лент и блоков")));

    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    dialogs.CancelSave();
    EXPECT_FALSE(Form1->close());

    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(TakeFiles() == before);
    EXPECT_EQ(DocumentHistory().Unsaved(), unsigned(part::kSet));
    EXPECT_TRUE(DocumentHistory().CanUndo());
}

// ---- Recovery ----

namespace {

// The same edits in the child that is killed and in the test that checks
// what it left.
void ScriptedEdits() {
    Form5->Button1Click();
    Form2->Button1Click();
    Form3->FormMouseDown(QPoint(30, 4));
    Form2->Button2Click();
    Form2->Button2Click();
    Form4->ListBox2->setCurrentRow(2);
    Form4->ListBox2Click();
    Form1->Button3Click();
    Form5->Button3Click();
    Form1->Button9Click();
}

QStringList Folders(const QString& root) { return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

class RecoveryTest : public HistoryWindowsTest {
protected:
    void SetUp() override {
        HistoryWindowsTest::SetUp();
        ASSERT_TRUE(root.isValid());
        SetRecoveryRoot(root.path());
    }
    void TearDown() override {
        EndRecovery();
        SetRecoveryRoot(QString());
        HistoryWindowsTest::TearDown();
    }
    // A new program: fresh windows over a fresh document.
    void Restart() {
        DestroyForms();
        ResetLevel();
        CreateForms();
        ShowAndWait(Form1);
    }
    QTemporaryDir root;
};

}  // namespace

// The child edits through the windows, its copy is written, and it is
// killed; the next start offers the copy and restores it as unsaved work.
TEST_F(RecoveryTest, WorkOfAKilledProcessIsRestored) {
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--recovery-child"), root.path()});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("ready") && child.waitForReadyRead(20000)) out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready")) << out.toStdString() << child.readAllStandardError().toStdString();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(Folders(root.path()).size(), 1);

    ScriptedEdits();
    const Files expected = TakeFiles();
    Restart();

    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    const Files got = TakeFiles();
    EXPECT_EQ(got.set, expected.set);
    EXPECT_EQ(got.level, expected.level);
    // Attributes are working colours that rendering changes; the rows are
    // the sprites.
    EXPECT_EQ(got.sprites.substr(0, 2048), expected.sprites.substr(0, 2048));
    EXPECT_EQ(DocumentHistory().Unsaved(), unsigned(part::kRequired));
    EXPECT_TRUE(Form1->isWindowModified());
    EXPECT_FALSE(DocumentHistory().CanUndo());
    // The leftover is gone; this editor's own copy took its place.
    const QStringList folders = Folders(root.path());
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(QDir(root.path()).filePath(folders[0]), RecoveryFolder());
    EXPECT_EQ(RecoveryStore::Describe(RecoveryFolder().toStdString()).parts.size(), 3u);

    EndRecovery();  // a clean exit
    EXPECT_TRUE(Folders(root.path()).isEmpty());
}

TEST_F(RecoveryTest, CopiesFollowEditsAndSavesWithinASecond) {
    StartRecovery(Form1);
    EXPECT_TRUE(dialogs.questions.isEmpty());  // nothing left over
    const std::string folder = RecoveryFolder().toStdString();
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(RecoveryWritePending());
    Form5->Button1Click();
    EXPECT_TRUE(RecoveryWritePending());  // written by a timer, not per edit
    EXPECT_FALSE(RecoveryStore::Describe(folder).exists);
    FlushRecovery();
    EXPECT_EQ(RecoveryStore::Describe(folder).parts.size(), 3u);
    std::string set, copy;
    ASSERT_TRUE(level.SaveSetToBytes(set));
    ASSERT_TRUE(RecoveryStore::ReadPart(folder, "set.bin", copy));
    EXPECT_EQ(copy, set);
    // Nothing unsaved any more: no copy.
    ASSERT_TRUE(UndoEdit());
    FlushRecovery();
    EXPECT_FALSE(RecoveryStore::Describe(folder).exists);
}

// Another editor's folder is live: it is neither offered nor touched. A
// leftover with a damaged file is restored as far as it reads, reported,
// and left in place.
TEST_F(RecoveryTest, OtherEditorsAreLeftAloneAndDamagedCopiesStay) {
    RecoveryStore other(root.path().toStdString());
    ASSERT_TRUE(other.Open());
    ASSERT_TRUE(other.WriteCopy({{"level.bin", level.SaveToBytes()}}));

    const QString leftover = QDir(root.path()).filePath(QStringLiteral("000000000000001-1"));
    ASSERT_TRUE(QDir().mkpath(leftover));
    Level saved;
    saved.rows[0] = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomic(QDir(leftover).filePath(QStringLiteral("level.bin")).toStdString(), saved.SaveToBytes()));
    ASSERT_TRUE(WriteFileAtomic(QDir(leftover).filePath(QStringLiteral("set.bin")).toStdString(), "\x03"));

    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    ASSERT_EQ(dialogs.questions.size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("set.bin")));
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("в копии нет набора спрайтов")));
    EXPECT_EQ(level.rows[0], saved.rows[0]);  // what could be read was restored
    EXPECT_EQ(DocumentHistory().Unsaved(), unsigned(part::kLevel));
    EXPECT_TRUE(QFileInfo::exists(QDir(leftover).filePath(QStringLiteral("set.bin"))));

    EndRecovery();
    EXPECT_EQ(RecoveryStore::Describe(other.Folder()).parts, std::vector<std::string>{"level.bin"});
    EXPECT_TRUE(QFileInfo::exists(leftover));
    other.Close();
}

TEST_F(RecoveryTest, DecliningALeftoverDiscardsIt) {
    const QString leftover = QDir(root.path()).filePath(QStringLiteral("000000000000001-1"));
    ASSERT_TRUE(QDir().mkpath(leftover));
    ASSERT_TRUE(WriteFileAtomic(QDir(leftover).filePath(QStringLiteral("level.bin")).toStdString(), "x"));
    dialogs.AnswerYesNo(false);
    StartRecovery(Form1);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);
}

// Run by the recovery test in a child process, which it kills.
int RecoveryChildMain(const QString& root) {
    FakeDialogs dialogs;
    SetDialogs(&dialogs);
    SetRecoveryRoot(root);
    CreateForms();
    StartRecovery(Form1);
    ScriptedEdits();
    FlushRecovery();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}
