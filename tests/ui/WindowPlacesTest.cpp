/*
 * Checks where windows open, first as plain rectangle arithmetic in PlaceOnScreen, then with the
 * real forms. The form tests use QSettings as the memory between two runs: DestroyForms followed
 * by CreateForms plays the part of a restart. Places reach the settings either by showing, moving
 * and hiding the forms or by writing the keys directly.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "FakeDialogs.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/WindowPlaces.h"

namespace {

TEST(PlaceOnScreen, KeepsWindowsOnTheScreensAndMovesThemAsLittleAsItTakes) {
    const QList<QRect> one{{0, 0, 1920, 1080}};
    const QList<QRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // The expected point is the frame's new top left corner. Past the right edge, 1920 - 551 gives
    // x = 1369; past the bottom, 1080 - 537 gives y = 543. A frame across two screens goes to the
    // one holding more of it: at x = 1800 with width 454, 120 pixels lie on the first and 334 on
    // the second, so x becomes 1920. A frame too large for its screen keeps its top left corner
    // visible.
    const struct {
        const char* name;
        QRect frame;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {"inside", {548, 134, 551, 537}, one, {548, 134}},
        {"touching the edges", {0, 0, 1920, 1080}, one, {0, 0}},
        {"past the right edge", {1500, 134, 551, 537}, one, {1369, 134}},
        {"past the bottom", {100, 900, 551, 537}, one, {100, 543}},
        {"left of and above", {-300, -40, 551, 537}, one, {0, 0}},
        {"far away", {9000, 9000, 420, 484}, one, {1500, 596}},
        {"larger than the screen", {100, 100, 800, 700}, {{0, 0, 640, 480}}, {0, 0}},
        {"on the second screen", {2000, 100, 454, 429}, two, {2000, 100}},
        {"across both, mostly on the second", {1800, 100, 454, 429}, two, {1920, 100}},
        {"across both, mostly on the first", {1600, 100, 454, 429}, two, {1466, 100}},
        {"below the second screen", {2000, 1030, 454, 429}, two, {2000, 595}},
        {"no screens known", {9000, 9000, 10, 10}, {}, {9000, 9000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnScreen(c.frame, c.screens), c.expected);
    }
}

using WindowPlacesTest = FormsTest;

// Reads the global pointers at the moment of the call, so a list taken before DestroyForms must
// not be used after it. The order matches the arrays of places in the tests, which are paired with
// it by index.
QList<QWidget*> AllForms() { return {Form1, Form2, Form3, Form4, Form5}; }

TEST_F(WindowPlacesTest, FirstStartUsesTheWindowsOwnPlaces) {
    const QPoint places[] = {{548, 134}, {288, 96}, {589, 107}, {341, 314}, {882, 118}};
    const QList<QWidget*> forms = AllForms();
    for (int i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i]->windowTitle().toStdString());
        EXPECT_EQ(forms[i]->pos(), places[i]);
    }
}

// Each window comes back where it was when it was hidden, also the next time
// the program starts.
TEST_F(WindowPlacesTest, WindowsReopenWhereTheyWereLeft) {
    // All different, and different from the first-start places, so a mixed-up key or an ignored
    // setting would show.
    const QPoint moved[] = {{10, 20}, {30, 40}, {50, 60}, {70, 80}, {90, 100}};
    QList<QWidget*> forms = AllForms();
    for (int i = 0; i < forms.size(); ++i) {
        ShowAndWait(forms[i]);
        forms[i]->move(moved[i]);
        // Lets pending move events arrive before the windows are hidden.
        QApplication::processEvents();
    }
    for (QWidget* form : forms) form->hide();
    DestroyForms();
    CreateForms();
    forms = AllForms();
    for (int i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i]->windowTitle().toStdString());
        EXPECT_EQ(forms[i]->pos(), moved[i]);
    }
    // A window never shown keeps no place of its own.
    QSettings().remove(QStringLiteral("windows/colour"));
    // The recreated forms have not been shown since the entry was removed, so closing them down
    // must not write it back, and Form4 returns to its first-start place.
    DestroyForms();
    CreateForms();
    EXPECT_EQ(Form4->pos(), QPoint(341, 314));
}

TEST_F(WindowPlacesTest, AWindowLeftOffTheScreenComesBackOntoIt) {
    QSettings().setValue(QStringLiteral("windows/blocks"), QPoint(5000, -3000));  // a screen since unplugged
    QSettings().setValue(QStringLiteral("windows/ribbons"), QPoint(1700, 50));    // half off the right edge
    DestroyForms();
    CreateForms();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The casts give the braced list one element type; pointers to different form classes would
    // not deduce.
    for (QWidget* form : {static_cast<QWidget*>(Form5), static_cast<QWidget*>(Form2)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        // The frame's real extent is known only once the window is shown.
        ShowAndWait(form);
        EXPECT_TRUE(screen.contains(form->frameGeometry()))
            << form->frameGeometry().x() << "," << form->frameGeometry().y();
    }
    // Moved only as far as it takes: flush with the right edge, at its height.
    EXPECT_EQ(Form2->frameGeometry().right(), screen.right());
    // Only the horizontal position had to change, so the stored height of 50 stays.
    EXPECT_EQ(Form2->pos().y(), 50);
}

}  // namespace
