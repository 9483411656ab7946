// The open windows are noted as they open and close, so that after a crash
// (and the recovery that follows) the colour dialog and the sprite editor
// open again as they were, as after a normal end.

#include <QSettings>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/Forms.h"
#include "ui/GameSpriteWindow.h"
#include "ui/OpenWindows.h"
#include "ui/ProjectActions.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/BitmapView.h"
#include "ui/Unit5.h"

namespace {

class OpenWindowsTest : public FormsTest {
protected:
    void TearDown() override {
        TrackOpenWindows(false);
        FormsTest::TearDown();
    }
    static QStringList Noted() {
        QApplication::processEvents();
        return QSettings().value(OpenWindowsKey()).toStringList();
    }
    // A crash: nothing is closed or written; then a start as main() makes it.
    static void CrashAndStartAgain() {
        TrackOpenWindows(false);
        DestroyForms();
        ResetLevel();
        CreateForms();
        ShowAndWait(Form1);
        ReopenWindows();
        QApplication::processEvents();
    }
};

TEST_F(OpenWindowsTest, TheWindowsOpenAtACrashOpenAgain) {
    TrackOpenWindows();
    ShowAndWait(Form3);
    ClickAt(Form3->Sheet, QPoint(7 * 26 + 5, 5));  // sprite 7
    ShowAndWait(Form2);
    ShowAndWait(Form4);
    ShowAndWait(Form5);
    OpenSpriteEditor();
    OpenGameSpriteWindow();
    ASSERT_EQ(SpriteEditor->SpriteIndex(), 7);
    EXPECT_EQ(Noted(), (QStringList{QStringLiteral("ribbons"), QStringLiteral("sprites"), QStringLiteral("colour"),
                                    QStringLiteral("blocks"), QString::fromLatin1(kSpriteEditorKey),
                                    QString::fromLatin1(kGameSpriteWindowKey)}));
    // Closed by the user: noted at once; minimised or not, the rest stay.
    Form5->close();
    Form3->close();
    EXPECT_FALSE(Noted().contains(QStringLiteral("blocks")));

    CrashAndStartAgain();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_FALSE(Form5->isVisible());
    ASSERT_NE(SpriteEditor, nullptr);
    EXPECT_TRUE(SpriteEditor->isVisible());
    EXPECT_EQ(SpriteEditor->SpriteIndex(), 7);
    ASSERT_NE(TheGameSpriteWindow(), nullptr);
    EXPECT_TRUE(TheGameSpriteWindow()->isVisible());
}

// A normal end notes the windows as they stand when the close question is
// answered; their closing as the program ends changes nothing.
TEST_F(OpenWindowsTest, ANormalEndKeepsTheListOfItsLastMoment) {
    TrackOpenWindows();
    ShowAndWait(Form4);
    OpenSpriteEditor();
    ASSERT_TRUE(MayEndSession(Form1));
    Form4->hide();
    SpriteEditor->hide();
    EXPECT_EQ(Noted(), (QStringList{QStringLiteral("colour"), QString::fromLatin1(kSpriteEditorKey)}));
    CrashAndStartAgain();
    EXPECT_TRUE(Form4->isVisible());
    ASSERT_NE(SpriteEditor, nullptr);
    EXPECT_TRUE(SpriteEditor->isVisible());
}

}  // namespace
