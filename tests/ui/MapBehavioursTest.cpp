// Tile behaviours from the map window: the palette's menu names the
// project's values with the tile's own checked, a choice goes into the
// project's [tile behaviours] (saved with the project, asked about at the
// close), and the map shows them over the cells when asked.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "model/CellPaint.h"
#include "model/Project.h"
#include "platform/FileIO.h"
#include "ui/Edit.h"
#include "ui/MapBehaviours.h"
#include "ui/MapWindow.h"
#include "ui/ProjectActions.h"
#include "ui/Unit1.h"

namespace {

class MapBehavioursTest : public FormsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FormsTest::SetUp();
        ForgetProject();
        SetHalfInkSprite(3);
        SetRibbons({{{3, 0x47}, {3, 0x0A}}});
        level.rows[2] = {0, 0};
        level.Replaced();
        ASSERT_TRUE(level.ribbonSet.spriteSet.SaveToFile(File("game.spr")));
        ASSERT_TRUE(level.SaveSetToFile(File("game.set")));
        ASSERT_TRUE(level.SaveToFile(File("game.lvl")));
        ResetDocumentHistory();
        ASSERT_TRUE(WriteFileAtomic(File("game.vantorel"),
                                    "[files]\nsprites = game.spr\nset = game.set\nlevel = game.lvl\n"
                                    "[behaviours]\nsolid = 1\ndeadly = 2\nladder = 4\n"
                                    "[tile behaviours]\n3 10 = ladder\n"));
        ASSERT_TRUE(OpenProject(Form1, QString::fromStdString(File("game.vantorel"))));
        QTest::keyClick(Form1, Qt::Key_M, Qt::ControlModifier);
        map = TheMapWindow();
        map->SetZoom(2);
        QApplication::processEvents();
    }
    void TearDown() override {
        ForgetProject();
        FormsTest::TearDown();
    }
    std::string File(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdString(); }
    // The menu's values as it offers them, the checked one marked.
    static QStringList Offered(cell_paint::Cell tile) {
        std::unique_ptr<QMenu> menu(map_behaviours::MakeMenu(nullptr, tile));
        QStringList texts;
        for (QAction* a : menu->actions().at(0)->menu()->actions())
            texts << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
        return texts;
    }

    QTemporaryDir dir;
    MapWindow* map = nullptr;
};

TEST_F(MapBehavioursTest, ThePalettesMenuSetsATilesBehaviourInTheProject) {
    const cell_paint::Cell solidTile{3, 0x47}, ladderTile{3, 0x0A};
    ASSERT_EQ(map->Palette()->count(), 2);
    EXPECT_EQ(Offered(ladderTile), (QStringList{QStringLiteral("Нет"), QStringLiteral("solid (1)"), QStringLiteral("deadly (2)"), QStringLiteral("*ladder (4)")}));
    EXPECT_EQ(Offered(solidTile).at(0), QStringLiteral("*Нет"));

    ASSERT_TRUE(map_behaviours::Set(map, solidTile, 1));
    ASSERT_TRUE(map_behaviours::Set(map, ladderTile, 0));
    EXPECT_EQ(map_behaviours::Of(solidTile), 1);
    EXPECT_EQ(map_behaviours::Of(ladderTile), 0);
    EXPECT_EQ(Offered(solidTile).at(1), QStringLiteral("*solid (1)"));
    EXPECT_EQ(DocumentHistory().Unsaved(), 0u);  // the document is as it was; the project is not

    // The close question names the project file, and saving writes the behaviours.
    dialogs.AnswerSaveChanges(SaveAnswer::Save);
    ASSERT_TRUE(MayEndSession(Form1));
    project::Project saved;
    ASSERT_TRUE(project::Read(File("game.vantorel"), saved));
    EXPECT_EQ(saved.tileBehaviours, (std::map<std::uint16_t, std::uint8_t>{{3 << 8 | 0x47, 1}}));
    EXPECT_TRUE(MayEndSession(Form1));  // nothing left to ask about
}

TEST_F(MapBehavioursTest, TheMapShowsBehavioursWhenAsked) {
    // Row 2: cell 0 without a behaviour (3, 0x47), cell 1 a ladder (3, 0x0A).
    map->ShowColumn(0);
    const QPoint plain(4, 2 * 16 + 12), ladder(16 + 4, 2 * 16 + 12);
    QApplication::processEvents();
    const QImage before = map->Canvas()->grab().toImage();
    map->BehavioursBox()->setChecked(true);
    QApplication::processEvents();
    const QImage after = map->Canvas()->grab().toImage();
    EXPECT_NE(after.pixelColor(ladder), before.pixelColor(ladder));
    EXPECT_EQ(after.pixelColor(plain), before.pixelColor(plain));
    // Without a project nothing can be set, and the refusal says why.
    ForgetProject();
    EXPECT_FALSE(map_behaviours::Set(map, {3, 0x47}, 1));
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral("проект")));
}

}  // namespace
