// A later start hands its files to the running editor through a local
// socket: two editors in one process here, the second only as the start
// that hands over.

#include <QDir>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/Edit.h"
#include "ui/FileNames.h"
#include "ui/SingleEditor.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit5.h"

namespace {

class SingleEditorTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        socket = dir.filePath(QStringLiteral("editor.socket"));
        ASSERT_TRUE(door.Listen(socket));
        // A level file of one row, as another level the user opens.
        Level other;
        other.rows[4] = {0, 0, 0};
        levelFile = dir.filePath(QStringLiteral("other.lvl"));
        ASSERT_TRUE(WriteBytes(levelFile, QByteArray::fromStdString(other.SaveToBytes())));
    }

    // Lets the running editor take and open what was handed over.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    QTemporaryDir dir;
    QString socket;
    QString levelFile;
    EditorDoor door{&OpenFromLaterStart};
};

// The running editor opens the files, asking about unsaved work as its own
// opens do, and comes to the front.
TEST_F(SingleEditorTest, TheRunningEditorOpensTheFilesAndComesForward) {
    SetRibbons({{{1, 0x38}}});
    level.ribbonSet.currentRibbon = 0;
    ResetDocumentHistory();
    Form1->Button3Click();  // an unsaved change of the level
    ASSERT_TRUE(DocumentHistory().Unsaved() & part::kLevel);
    const std::string changed = level.SaveToBytes();
    ShowAndWait(Form2);
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));

    // «Отмена»: the files are taken, nothing is loaded.
    dialogs.AnswerSaveChanges(SaveAnswer::Cancel);
    EXPECT_TRUE(HandToRunningEditor({levelFile}, socket));
    Settle();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("несохранённые"))) << dialogs.questions[0].toStdString();
    EXPECT_EQ(level.SaveToBytes(), changed);
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1)) << "the level window is brought to the front";
    EXPECT_TRUE(Form2->isVisible());

    // «Не сохранять», and the name relative to the later start's own folder.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);
    const bool taken = HandToRunningEditor({QStringLiteral("other.lvl")}, socket);
    QDir::setCurrent(here);
    EXPECT_TRUE(taken);
    Settle();
    EXPECT_EQ(level.rows[4], (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join(u'\n').toStdString();

    // A start without files only brings the editor forward.
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_TRUE(HandToRunningEditor({}, socket));
    Settle();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_EQ(dialogs.questions.size(), 2);
}

// Nobody listening, something else at the socket's place, or a stranger's
// message: no hand-over, nothing opened, and the door still works after.
TEST_F(SingleEditorTest, WithoutARunningEditorOrWithGarbageNothingIsOpened) {
    EXPECT_FALSE(HandToRunningEditor({levelFile}, dir.filePath(QStringLiteral("none.socket"))));
    EXPECT_FALSE(HandToRunningEditor({levelFile}, levelFile)) << "a file that is not a socket";
    EXPECT_FALSE(HandToRunningEditor({levelFile}, QString()));

    for (const QByteArray& junk : {QByteArrayLiteral("12\nnot-vantorel\0x"), QByteArrayLiteral("99999999999\n"),
                                   QByteArray(100, 'x')}) {
        QLocalSocket stranger;
        stranger.connectToServer(socket);
        ASSERT_TRUE(stranger.waitForConnected(1000));
        stranger.write(junk);
        stranger.flush();
        Settle();
        stranger.abort();
    }
    Settle();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_NE(level.rows[4], (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_TRUE(HandToRunningEditor({levelFile}, socket));
    Settle();
    EXPECT_EQ(level.rows[4], (std::vector<std::uint8_t>{0, 0, 0}));
}

// An editor that did not end normally leaves its socket behind: the next
// editor listens in its place.
TEST_F(SingleEditorTest, ASocketLeftBehindIsTakenOver) {
    EditorDoor second{&OpenFromLaterStart};
    EXPECT_TRUE(second.Listen(socket));
    EXPECT_TRUE(HandToRunningEditor({levelFile}, socket));
    Settle();
    EXPECT_EQ(level.rows[4], (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(EditorCommandLine, NewInstanceIsAnOptionNotAFile) {
    struct Case {
        std::vector<const char*> args;
        bool newInstance;
        QStringList files;
    } cases[] = {
        {{"vantorel", "a.lvl"}, false, {QStringLiteral("a.lvl")}},
        {{"vantorel", "--new-instance", "a.lvl"}, true, {QStringLiteral("a.lvl")}},
        {{"vantorel", "a.lvl", "--new-instance"}, true, {QStringLiteral("a.lvl")}},
        {{"vantorel", "--", "--new-instance"}, false, {QStringLiteral("--new-instance")}},
        {{"vantorel"}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(NewInstanceAsked(int(argv.size()), argv.data()), c.newInstance) << c.args.size();
        EXPECT_EQ(CommandLineFiles(int(argv.size()), argv.data()), c.files) << c.args.size();
    }
}

}  // namespace
