#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "FakeDialogs.h"
#include "ui/BitmapView.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

using StartupTest = FormsTest;

TEST_F(StartupTest, OnlyTheLevelWindowShowsAndItShowsTheEmptyLevel) {
    ASSERT_TRUE(Form1 && Form2 && Form3 && Form4 && Form5);
    const struct {
        QWidget* form;
        const char* title;
    } forms[] = {{Form1, "Уровень"}, {Form2, "Ленты"}, {Form3, "Спрайты"}, {Form4, "Цвет спрайта"}, {Form5, "Блоки"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.title);
        EXPECT_TRUE(f.form->isWindow());
        // The caption, then the place of the unsaved-work mark.
        EXPECT_EQ(f.form->windowTitle(), QString::fromUtf8(f.title) + QStringLiteral("[*]"));
        EXPECT_EQ(f.form->isVisible(), f.form == Form1);
    }

    EXPECT_EQ(Form1->size(), QSize(551, 537));
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Form1->pos(), QPoint(548, 134));

    // Rendered at creation: background and the one-cell cursor at the top left.
    EXPECT_EQ(pictures.level.bitmap.Width(), 50);
    EXPECT_EQ(pictures.level.bitmap.Height(), 384);
    EXPECT_TRUE(ShowsBitmap(Form1->PaintBox1, pictures.level.bitmap));
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 0, 0), clYellow);
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 15, 15), clYellow);
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 8, 8), clBtnShadow);
    EXPECT_EQ(PaintedPixel(Form1->PaintBox1, 8, 30), clBtnShadow);
}

TEST_F(StartupTest, WindowButtonsShowTheOtherWindows) {
    const struct {
        QPushButton* button;
        QWidget* form;
    } cases[] = {{Form1->Button1, Form2}, {Form1->Button2, Form3}, {Form1->Button8, Form5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->windowTitle().toStdString());
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(c.form->isVisible());
    }
    EXPECT_FALSE(Form4->isVisible());
}

// Runs the application's loop until it ends or `ms` pass; returns whether it
// ended by itself.
bool RunLoopEnds(int ms) {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(ms);
    QCoreApplication::exec();
    return !timedOut;
}

TEST_F(StartupTest, ClosingTheLevelWindowEndsTheProgramWhileOthersAreOpen) {
    ShowAndWait(Form2);
    ShowAndWait(Form3);
    ShowAndWait(Form5);
    QTimer::singleShot(0, Form1, [] { Form1->close(); });
    EXPECT_TRUE(RunLoopEnds(5000));
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form5)})
        EXPECT_FALSE(form->isVisible()) << form->windowTitle().toStdString();
}

TEST_F(StartupTest, ExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    // Thrown from a button's handler during real event delivery, then from a
    // timer; the loop must still reach the last timer that ends it.
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Сбой в обработчике"); });
    QTimer::singleShot(0, &button, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
    QTimer::singleShot(0, &button, [] { throw 42; });
    QTimer::singleShot(0, &button, [] { QCoreApplication::exit(0); });
    EXPECT_TRUE(RunLoopEnds(5000));
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("Сбой в обработчике"), QString()}));

    // The level window still works afterwards.
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_TRUE(Form2->isVisible());
}

// The editor shows the level window first and builds the other four right
// after its first paint. In between, the level window's buttons and keys
// work without the others; then they all exist, as after CreateForms.
TEST_F(StartupTest, TheOtherWindowsAreBuiltRightAfterTheLevelWindowsFirstPaint) {
    DestroyForms();
    ResetLevel();
    CreateMainForm();
    ASSERT_TRUE(Form1);
    EXPECT_FALSE(Form2 || Form3 || Form4 || Form5);

    struct PaintSeen : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
    } seen;
    Form1->PaintBox1->installEventFilter(&seen);
    int runs = 0;
    bool paintedFirst = false;
    AfterFirstPaint(Form1->PaintBox1, [&] {
        ++runs;
        paintedFirst = seen.painted;
        CreateOtherForms();
    });
    for (QPushButton* button : {Form1->Button3, Form1->Button9, Form1->Button4, Form1->Button1, Form1->Button2,
                                Form1->Button8})
        button->click();
    EXPECT_EQ(runs, 0);

    ShowAndWait(Form1);
    QTRY_COMPARE(runs, 1);
    EXPECT_TRUE(paintedFirst);
    ASSERT_TRUE(Form2 && Form3 && Form4 && Form5);
    QTest::keyClick(Form1, Qt::Key_Right);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_TRUE(Form2->isVisible());
    Form1->PaintBox1->update();
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
    Form1->PaintBox1->removeEventFilter(&seen);
}

// A window that is never painted (shown minimised, say) does not hold the
// task back for long.
TEST_F(StartupTest, TheTaskAfterTheFirstPaintRunsEvenIfNoPaintComes) {
    QWidget hidden;
    int runs = 0;
    AfterFirstPaint(&hidden, [&runs] { ++runs; });
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}

}  // namespace
