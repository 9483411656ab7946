#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/Edit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit5.h"

// A load over unsaved changes of the part it replaces asks first, with the
// close question's buttons; in every window that loads, by key and by button.

namespace {

std::string SetBytes() {
    std::string bytes;
    EXPECT_TRUE(level.SaveSetToBytes(bytes));
    return bytes;
}

// One window's load: what it replaces and how the user starts it.
struct Loader {
    const char* name;
    unsigned part;
    QWidget* (*window)();
    QPushButton* (*button)();
    std::string (*bytes)();  // the part as its file holds it
    void (*change)();        // an edit of the part through its window
};

const Loader kLoaders[] = {
    {"level", part::kLevel, [] { return static_cast<QWidget*>(Form1); }, [] { return Form1->Button6; },
     [] { return level.SaveToBytes(); }, [] { Form1->Button3Click(); }},
    {"set", part::kSet, [] { return static_cast<QWidget*>(Form2); }, [] { return Form2->Button6; }, SetBytes,
     [] { Form5->Button1Click(); }},
    {"sprites", part::kSprites, [] { return static_cast<QWidget*>(Form3); }, [] { return Form3->Button4; },
     [] { return level.ribbonSet.spriteSet.SaveToBytes(); },
     [] {
         Edit edit(part::kSprites);
         level.ribbonSet.spriteSet.sprites[5].rows[0] = 0x81;
         edit.Done();
         RedrawAndAnnounceDocument();
     }},
};

class LoadQuestionTest : public FormsTest, public ::testing::WithParamInterface<Loader> {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form5)})
            ShowAndWait(w);
        // A ribbon to put into the level; the document then counts as saved.
        SetRibbons({{{1, 0x38}}});
        level.ribbonSet.currentRibbon = 0;
        ResetDocumentHistory();
        RedrawAndAnnounceDocument();
        file = dir.filePath(QStringLiteral("file.bin"));
        fileBytes = GetParam().bytes();
        ASSERT_TRUE(WriteBytes(file, QByteArray::fromStdString(fileBytes)));
    }

    // The load as the user starts it: Ctrl+O in the window, or its button.
    void Load(bool byKey) {
        QWidget* window = GetParam().window();
        if (byKey) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_O, Qt::ControlModifier);
        } else {
            QTest::mouseClick(GetParam().button(), Qt::LeftButton);
        }
    }

    void Change() {
        GetParam().change();
        ASSERT_NE(GetParam().bytes(), fileBytes);
        ASSERT_TRUE(DocumentHistory().Unsaved() & GetParam().part);
    }

    QTemporaryDir dir;
    QString file;
    std::string fileBytes;
};

TEST_P(LoadQuestionTest, AsksOnlyWhenThePartItReplacesIsUnsaved) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+O" : "button");
        // Nothing unsaved: no question.
        dialogs.AnswerOpen(file);
        Load(byKey);
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(GetParam().bytes(), fileBytes);

        // Another part's changes are not this load's business.
        for (const Loader& other : kLoaders)
            if (other.part != GetParam().part) other.change();
        dialogs.AnswerOpen(file);
        Load(byKey);
        EXPECT_TRUE(dialogs.questions.isEmpty());
        while (UndoEdit()) {
        }
    }
}

TEST_P(LoadQuestionTest, CancelLoadsNothingAndDontSaveLoads) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+O" : "button");
        dialogs.questions.clear();
        Change();
        const std::string changed = GetParam().bytes();
        const std::size_t steps = DocumentHistory().UndoCount();

        dialogs.AnswerOpen(file);
        dialogs.AnswerSaveChanges(SaveAnswer::Cancel);
        Load(byKey);
        ASSERT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(dialogs.questions[0],
                  QStringLiteral("Есть несохранённые изменения: %1. Сохранить их перед загрузкой?")
                      .arg(PartNames(GetParam().part)));
        EXPECT_EQ(GetParam().bytes(), changed);
        EXPECT_EQ(DocumentHistory().UndoCount(), steps);
        EXPECT_TRUE(dialogs.warnings.isEmpty());

        dialogs.AnswerOpen(file);
        dialogs.AnswerSaveChanges(SaveAnswer::Discard);
        Load(byKey);
        EXPECT_EQ(GetParam().bytes(), fileBytes);
        EXPECT_EQ(DocumentHistory().Unsaved() & GetParam().part, 0u);
        ASSERT_TRUE(UndoEdit());  // the changes are still one step away
        EXPECT_EQ(GetParam().bytes(), changed);
        ASSERT_TRUE(RedoEdit());
    }
}

TEST_P(LoadQuestionTest, SaveWritesThePartFirstAndLoadsOnlyWhenTheSaveWorked) {
    Change();
    const std::string changed = GetParam().bytes();
    const QString saved = dir.filePath(QStringLiteral("saved.bin"));

    // A cancelled save dialog, then a save that fails: no load either time.
    dialogs.AnswerOpen(file);
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    dialogs.CancelSave();
    Load(false);
    dialogs.AnswerOpen(file);
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    dialogs.AnswerSave(dir.filePath(QStringLiteral("no such folder/x.bin")));
    Load(true);
    EXPECT_EQ(GetParam().bytes(), changed);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].startsWith(QStringLiteral("Не удалось сохранить")));

    // The part has no file yet: the save dialog asks for one, then the load goes on.
    dialogs.AnswerOpen(file);
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    dialogs.AnswerSave(saved);
    Load(false);
    EXPECT_EQ(ReadBytes(saved).toStdString(), changed);
    EXPECT_EQ(GetParam().bytes(), fileBytes);

    // Changed again: saved to the file it was loaded from, without a dialog.
    Change();
    const std::string again = GetParam().bytes();
    const QString second = dir.filePath(QStringLiteral("second.bin"));
    ASSERT_TRUE(WriteBytes(second, QByteArray::fromStdString(changed)));
    dialogs.AnswerOpen(second);
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    Load(true);
    EXPECT_EQ(ReadBytes(file).toStdString(), again);
    EXPECT_EQ(GetParam().bytes(), changed);
    EXPECT_EQ(DocumentHistory().Unsaved() & GetParam().part, 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LoadQuestionTest, ::testing::ValuesIn(kLoaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
