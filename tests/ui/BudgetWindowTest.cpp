// The budget while designing: the level window's status bar and the map
// window show the figures of the project's exports for the document as it
// is after each edit, worked out on the worker thread, red when over.

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "model/BudgetFigures.h"
#include "model/CellPaint.h"
#include "model/LevelObjects.h"
#include "model/Project.h"
#include "platform/FileIO.h"
#include "ui/Budget.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/MapWindow.h"
#include "ui/ProjectActions.h"
#include "ui/Unit1.h"

namespace {

class BudgetWindowTest : public FormsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FormsTest::SetUp();
        ForgetProject();
        SetHalfInkSprite(3);
        SetRibbons({{{3, 0x47}, {3, 0x0A}}, {{3, 0x38}}});
        level.rows[2] = {0, 1, 0};
        level.Replaced();
        ASSERT_TRUE(level.ribbonSet.spriteSet.SaveToFile(File("game.spr")));
        ASSERT_TRUE(level.SaveSetToFile(File("game.set")));
        ASSERT_TRUE(level.SaveToFile(File("game.lvl")));
        ResetDocumentHistory();
    }
    // The project goes first and the watch is waited for, so that no measurement is still running
    // on the worker thread when the base class tears down.
    void TearDown() override {
        ForgetProject();
        BudgetWatch::Instance().WaitUntilCurrent();
        FormsTest::TearDown();
    }
    std::string File(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdString(); }
    // Opens a project with a budget of memory bytes over the files from SetUp, with a plain sprite
    // export and a level export packed with zx0. The file names in the text are relative, so the
    // project file is written into the same folder.
    void OpenGame(std::size_t memory) {
        const std::string text = "[files]\nsprites = game.spr\nset = game.set\nlevel = game.lvl\n"
                                 "[export sprites]\noutput = s.bin\nsyntax = bin\n"
                                 "[export level]\noutput = l.bin\nsyntax = bin\ncompress = zx0\n"
                                 "[budget]\nmemory = " + std::to_string(memory) + "\n";
        ASSERT_TRUE(WriteFileAtomic(File("game.vantorel"), text));
        ASSERT_TRUE(OpenProject(Form1, QString::fromStdString(File("game.vantorel"))));
    }
    // The figures of the document as it is, worked out here and now.
    static budget::Figures Now() {
        // A fresh Measurer works on the calling thread and brings nothing over from earlier
        // measurements, which makes the result a separate check on what the worker thread shows.
        return budget::Measurer().Measure(budget::Exports(ProjectSettings(), level, &level.Objects()),
                                          ProjectSettings().budgetBytes);
    }
    static QLabel* LabelIn(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("budget")); }

    QTemporaryDir dir;
};

TEST_F(BudgetWindowTest, BothWindowsShowTheFiguresOfTheDocumentAfterEachEdit) {
    QLabel* bar = LabelIn(Form1->StatusBar1);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
    EXPECT_FALSE(bar->isVisibleTo(Form1));  // no project, no budget

    OpenGame(20000);
    ShowMapWindow();
    QLabel* map = LabelIn(TheMapWindow());
    ASSERT_TRUE(map);
    // The seed is fixed, so the same cells and tiles come up in each run.
    std::mt19937 rng(44);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        // A stroke of the map's pencil over random cells with a random tile.
        TheMapWindow()->SetBrushTile({std::uint8_t(1 + rng() % 5), std::uint8_t(rng() & 0x7F)});
        const int row = int(rng() % Level::kRows);
        // y lies two pixels inside the chosen row of 8-pixel cells: at zoom 2, row 3 gives 3 * 8 *
        // 2 + 2 = 50.
        const int x = 4 + int(rng() % 200), y = row * 8 * TheMapWindow()->Zoom() + 2;
        QTest::mouseClick(TheMapWindow()->Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
        const budget::Figures want = Now();
        ASSERT_TRUE(BudgetWatch::Instance().Shown());
        EXPECT_EQ(*BudgetWatch::Instance().Shown(), want);
        EXPECT_EQ(bar->text(), BudgetWatch::Text(want));
        EXPECT_EQ(map->text(), bar->text());
        EXPECT_TRUE(bar->isVisibleTo(Form1));
        EXPECT_TRUE(bar->styleSheet().isEmpty());
    }
    // A stroke still held is not measured half made: only once it ends.
    const budget::Figures held = Now();
    TheMapWindow()->SetBrushTile({9, 0x45});
    const QPoint from(4, 2 * 8 * TheMapWindow()->Zoom() + 2), to(200, 2 * 8 * TheMapWindow()->Zoom() + 2);
    TheMapWindow()->CanvasPress(from, Qt::LeftButton, {});
    TheMapWindow()->CanvasMove(to, Qt::LeftButton);
    BudgetWatch::Instance().Refresh();  // as another window's announcement would
    // The figures are expected not to change, so there is no new result to wait for; a fixed pause
    // gives the worker time to show one if it were going to.
    QTest::qWait(300);
    EXPECT_EQ(*BudgetWatch::Instance().Shown(), held);
    TheMapWindow()->CanvasRelease(to, Qt::LeftButton);
    ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
    EXPECT_EQ(*BudgetWatch::Instance().Shown(), Now());
    // Had the stroke not changed the figures, the comparison with held while it was in progress
    // would have proved nothing.
    EXPECT_NE(Now(), held);

    // Undo brings the earlier figures back.
    const budget::Figures last = Now();
    // The stroke was drawn in the map window and is undone from Form1, as both edit one document
    // with one history.
    QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
    EXPECT_EQ(*BudgetWatch::Instance().Shown(), Now());
    EXPECT_NE(Now(), last);

    // Far too little: red, with what is over.
    dialogs.AnswerSaveChanges(SaveAnswer::Discard);
    // The strokes are unsaved, so opening asks about them and takes the answer prepared above. The
    // exports then exceed a limit of 1 byte.
    OpenGame(1);
    ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
    EXPECT_TRUE(BudgetWatch::Instance().Shown()->Over());
    EXPECT_TRUE(bar->styleSheet().contains(QStringLiteral("color")));
    EXPECT_EQ(bar->text(), BudgetWatch::Text(Now()));
    DestroyMapWindow();
}

TEST_F(BudgetWindowTest, ObjectsPlacedOnTheMapCountInTheBudget) {
    const std::string kinds = "[kind enemy]\nspeed = number 1 7\nend = point\n";
    project::Project parsed;
    // The text is parsed once with dummy file names just to get the object kinds, which are needed
    // to write a game.vob without objects before opening the project that lists it.
    ASSERT_TRUE(project::Parse("[files]\nsprites = a\nset = b\nlevel = c\n" + kinds, parsed));
    ASSERT_TRUE(objects::SaveToFile(File("game.vob"), parsed.objectKinds, {}));
    ASSERT_TRUE(WriteFileAtomic(File("game.vantorel"),
                                "[files]\nsprites = game.spr\nset = game.set\nlevel = game.lvl\nobjects = game.vob\n" +
                                    kinds +
                                    "[export objects]\noutput = o.bin\nsyntax = bin\ncompress = zx0\n"
                                    "[budget]\nmemory = 1000\n"));
    ASSERT_TRUE(OpenProject(Form1, QString::fromStdString(File("game.vantorel"))));
    ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
    const std::size_t before = BudgetWatch::Instance().Shown()->used;
    ShowMapWindow();
    MapWindow* map = TheMapWindow();
    map->SetTool(MapWindow::Tool::kObject);
    // The clicks land at x 16, 56 and 96 on the map, far enough apart to place three separate
    // objects.
    for (int n = 0; n < 3; ++n)
        QTest::mouseClick(map->Canvas(), Qt::LeftButton, {}, map->CanvasPointOf({16 + 40 * n, 24}) + QPoint(1, 1));
    ASSERT_EQ(level.Objects().objects.size(), 3u);
    ASSERT_TRUE(BudgetWatch::Instance().WaitUntilCurrent());
    const budget::Figures shown = *BudgetWatch::Instance().Shown();
    EXPECT_EQ(shown, Now());
    // The project has a single export section, so the figures hold a single row.
    ASSERT_EQ(shown.rows.size(), 1u);
    EXPECT_EQ(shown.rows[0].name, "objects");
    EXPECT_EQ(shown.rows[0].plain, 2u + 1 + 3 * 6);  // one screen's offset, its count, three records of 6
    EXPECT_GT(shown.used, before);
    DestroyMapWindow();
}

}  // namespace
