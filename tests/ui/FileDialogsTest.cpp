/*
 * Clicks the save and load buttons of three windows under scripted dialogs, then checks the files
 * on disk and the titles, filters and folders the dialogs were asked with. Answers are queued
 * before each click in the order the handler will want them: a file choice, the answer about
 * replacing it, and after a no another file choice. The recorded questions and requests add up
 * over a whole test, so the checks use running totals or the latest entry. All files live in a
 * temporary folder that belongs to one test.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/FileDialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

class FileDialogsTest : public FormsTest {
protected:
    void SetUp() override {
        // The base setup rebuilds the global document, so it has to run before the edits below or
        // they would be lost.
        FormsTest::SetUp();
        // One ribbon with one element, named by the first row of the level, so the level refers to
        // a ribbon that exists. The picture is rendered afterwards because these edits bypass the
        // window handlers.
        SetRibbons({{{0, 0x38}}});
        level.rows[0] = {0};
        pictures.level.Render();
    }
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// The code export writes "sprites.txt" when the text filter is chosen: the
// question must be about that file, not about the binary "sprites" typed.
TEST_F(FileDialogsTest, ReplaceQuestionNamesTheFileThatWillBeWritten) {
    const QString typed = Path(QStringLiteral("sprites"));
    const QString written = Path(QStringLiteral("sprites.txt"));
    // The two files get different contents, so the checks can tell which of them a save touched.
    ASSERT_TRUE(WriteBytes(typed, "binary sprite set"));
    ASSERT_TRUE(WriteBytes(written, "old code"));

    // "Нет" brings the dialog back; cancelling it then leaves both files.
    dialogs.AnswerSave(typed, 2);
    // One click uses all three answers: the name is confirmed, replacing is refused, and the
    // dialog that comes back is cancelled. Without the last answer the second dialog would fail
    // the test as unscripted.
    dialogs.AnswerYesNo(false);
    dialogs.CancelSave();
    QTest::mouseClick(Form3->Button3, Qt::LeftButton);
    EXPECT_EQ(dialogs.questions, QStringList{ReplaceQuestion(written)});
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("«sprites.txt»")));
    EXPECT_EQ(ReadBytes(typed), QByteArray("binary sprite set"));
    EXPECT_EQ(ReadBytes(written), QByteArray("old code"));
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[1].filterIndex, 2);  // back on the filter chosen
    // The dialog comes back in the folder of the refused name, though nothing was saved there.
    EXPECT_EQ(dialogs.fileRequests[1].folder, dir.path());

    // "Да" replaces the text file and only it.
    dialogs.AnswerSave(typed, 2);
    dialogs.AnswerYesNo(true);
    QTest::mouseClick(Form3->Button3, Qt::LeftButton);
    EXPECT_EQ(ReadBytes(written), QByteArray::fromStdString(level.ribbonSet.spriteSet.CodeText()));
    EXPECT_EQ(ReadBytes(typed), QByteArray("binary sprite set"));

    // With the all-files filter the typed name is the one asked about.
    dialogs.AnswerSave(typed, 1);
    dialogs.AnswerYesNo(false);
    dialogs.CancelSave();
    QTest::mouseClick(Form3->Button3, Qt::LeftButton);
    // The earlier saves left two questions in the list, so this one is the third.
    EXPECT_EQ(dialogs.questions.last(), ReplaceQuestion(typed));
    EXPECT_EQ(ReadBytes(typed), QByteArray("binary sprite set"));

    // A new file is written without a question.
    dialogs.AnswerSave(Path(QStringLiteral("new")), 2);
    // No yes-or-no answer is queued, so a question here would fail by itself; the total of three
    // below confirms that none was asked.
    QTest::mouseClick(Form3->Button3, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("new.txt"))));
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FileDialogsTest, EverySaveAsksBeforeReplacing) {
    const struct {
        const char* what;
        QPushButton* button;
    } saves[] = {
        {"level", Form1->Button5},      {"level code", Form1->Button7}, {"set", Form2->Button5},
        {"ribbon code", Form2->Button7}, {"sprite set", Form3->Button2}, {"sprite code", Form3->Button3},
    };
    // The name has no extension and is confirmed with filter 1, so every button writes to exactly
    // this path.
    const QString file = Path(QStringLiteral("kept"));
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        // Written again on each pass, because the previous button has replaced the file by then.
        ASSERT_TRUE(WriteBytes(file, "keep me"));
        dialogs.AnswerSave(file);
        dialogs.AnswerYesNo(false);
        dialogs.CancelSave();
        QTest::mouseClick(save.button, Qt::LeftButton);
        EXPECT_EQ(ReadBytes(file), QByteArray("keep me"));

        dialogs.AnswerSave(file);
        dialogs.AnswerYesNo(true);
        QTest::mouseClick(save.button, Qt::LeftButton);
        // Only the loss of the old bytes is checked, since each button writes a different format.
        EXPECT_NE(ReadBytes(file), QByteArray("keep me"));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// Each kind of file keeps its own folder, also for the next run; the title
// says which file the dialog is for.
TEST_F(FileDialogsTest, DialogsAreTitledAndOpenInTheFolderOfTheirKind) {
    // The folders are made first because the dialogs offer only a remembered folder that still
    // exists.
    QDir(dir.path()).mkpath(QStringLiteral("levels"));
    QDir(dir.path()).mkpath(QStringLiteral("sprites"));
    QDir(dir.path()).mkpath(QStringLiteral("src"));
    const QString levels = Path(QStringLiteral("levels"));
    const QString sprites = Path(QStringLiteral("sprites"));
    const QString src = Path(QStringLiteral("src"));

    // Three saves to new names, so no replace question comes up. They leave one remembered folder
    // each for levels, sprite sets and code.
    dialogs.AnswerSave(levels + QStringLiteral("/one.lev"));
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    dialogs.AnswerSave(sprites + QStringLiteral("/set.spr"));
    QTest::mouseClick(Form3->Button2, Qt::LeftButton);
    dialogs.AnswerSave(src + QStringLiteral("/level.asm"));
    QTest::mouseClick(Form1->Button7, Qt::LeftButton);

    // The code folder is shared: saving the level code in src also makes the ribbon and sprite
    // code dialogs open there. Ribbon sets and pictures have not been used yet, so an empty folder
    // is expected for them.
    const struct {
        QPushButton* button;
        FakeDialogs::Kind kind;
        const char* title;
        QString folder;
    } cases[] = {
        {Form1->Button6, FakeDialogs::Kind::Open, "Загрузить уровень", levels},
        {Form1->Button5, FakeDialogs::Kind::Save, "Сохранить уровень", levels},
        {Form1->Button7, FakeDialogs::Kind::Save, "Сохранить код уровня", src},
        {Form2->Button5, FakeDialogs::Kind::Save, "Сохранить набор лент и блоков", QString()},
        {Form2->Button6, FakeDialogs::Kind::Open, "Загрузить набор лент и блоков", QString()},
        {Form2->Button7, FakeDialogs::Kind::Save, "Сохранить код лент", src},
        {Form3->Button4, FakeDialogs::Kind::Open, "Загрузить набор спрайтов", sprites},
        {Form3->Button2, FakeDialogs::Kind::Save, "Сохранить набор спрайтов", sprites},
        {Form3->Button3, FakeDialogs::Kind::Save, "Сохранить код спрайтов", src},
        {Form3->Button1, FakeDialogs::Kind::Open, "Загрузить рисунок в спрайт 0", QString()},
    };
    // Every dialog is cancelled, so no case changes a remembered folder and the order of the rows
    // does not matter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.kind == FakeDialogs::Kind::Open)
            dialogs.CancelOpen();
        else
            dialogs.CancelSave();
        QTest::mouseClick(c.button, Qt::LeftButton);
        const auto& request = dialogs.fileRequests.back();
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.title, QString::fromUtf8(c.title));
        EXPECT_EQ(request.folder, c.folder);
    }

    // A folder that has gone is not offered.
    ASSERT_TRUE(QDir(sprites).removeRecursively());
    dialogs.CancelOpen();
    QTest::mouseClick(Form3->Button4, Qt::LeftButton);
    EXPECT_EQ(dialogs.fileRequests.back().folder, QString());
    // Losing the sprite folder leaves the stored level folder alone. Setup cleared the settings,
    // so this value can only come from the save made in this test.
    EXPECT_EQ(QSettings().value(QStringLiteral("folders/level")).toString(), levels);
}

}  // namespace
