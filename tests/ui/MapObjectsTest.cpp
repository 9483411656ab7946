// Objects in «Карта» through the real window: the object tool places,
// selects, drags, nudges, copies and deletes, the panel edits properties by
// their types, every change one undo step; screens over their limit are
// marked on the map and in the overview strip.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include "FakeDialogs.h"
#include "model/CellPaint.h"
#include "ui/Edit.h"
#include "ui/MapObjects.h"
#include "ui/MapWindow.h"
#include "ui/Unit1.h"

namespace {

PropertyDef Def(const char* name, PropertyType type, int min = 0, int max = 255) {
    PropertyDef p;
    p.name = name;
    p.type = type;
    p.min = min;
    p.max = max;
    if (type == PropertyType::kChoice) p.choices = {"left", "right"};
    if (type == PropertyType::kText) p.length = 4;
    return p;
}

ObjectKinds Kinds() {
    ObjectKinds k;
    k.kinds.push_back({"enemy",
                       {Def("speed", PropertyType::kNumber, 1, 7), Def("end", PropertyType::kPoint),
                        Def("dir", PropertyType::kChoice), Def("boss", PropertyType::kFlag),
                        Def("name", PropertyType::kText)},
                       2});
    k.kinds.push_back({"key", {}, 0});
    return k;
}

class MapObjectsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (int r = 0; r < Level::kRows; ++r)
            ASSERT_TRUE(cell_paint::Paint(level, {{r, 0, 0, std::vector<cell_paint::Cell>(70, {1, 0x38})}}));
        ASSERT_TRUE(map_objects::SetKindsAndObjects(Kinds(), {}));
        ResetDocumentHistory();
        QTest::keyClick(Form1, Qt::Key_M, Qt::ControlModifier);
        map = TheMapWindow();
        map->SetZoom(2);
        map->SetTool(MapWindow::Tool::kObject);
        objects = map->Objects();
        QApplication::processEvents();
    }
    void TearDown() override {
        map_objects::SetKindsAndObjects({}, {});
        FormsTest::TearDown();
    }
    QPoint At(std::int32_t x, std::int32_t y) const { return map->CanvasPointOf({x, y}) + QPoint(1, 1); }
    void Click(std::int32_t x, std::int32_t y) { QTest::mouseClick(map->Canvas(), Qt::LeftButton, {}, At(x, y)); }
    static const std::vector<LevelObject>& List() { return map_objects::Objects().objects; }
    static std::pair<int, int> Position(std::size_t i) { return {List().at(i).x, List().at(i).y}; }

    MapWindow* map = nullptr;
    MapObjects* objects = nullptr;
};

TEST_F(MapObjectsTest, PlaceMoveNudgeAndDeleteAreEachOneStep) {
    objects->SetPlaceKind(0);
    Click(13, 21);  // snapped to the cell's corner
    ASSERT_EQ(List().size(), 1u);
    EXPECT_EQ(Position(0), std::pair(8, 16));
    EXPECT_EQ(List()[0], objects::Make(Kinds(), 0, 8, 16));
    EXPECT_EQ(objects->Selected(), 0);
    EXPECT_EQ(DocumentHistory().UndoCount(), 1u);

    // A drag from inside the marker moves it, its path end with it: one step.
    map->CanvasPress(At(10, 18), Qt::LeftButton, {});
    map->CanvasMove(At(40, 30), Qt::LeftButton);
    map->CanvasMove(At(300, 60), Qt::LeftButton);
    EXPECT_EQ(Position(0), std::pair(8, 16));  // nothing changes before the release
    map->CanvasRelease(At(300, 60), Qt::LeftButton);
    EXPECT_EQ(Position(0), std::pair(296, 56));
    EXPECT_EQ(std::pair(List()[0].values[1].number, List()[0].values[1].y), std::pair(296, 56));
    EXPECT_EQ(DocumentHistory().UndoCount(), 2u);

    // Arrows by a pixel, Shift+arrows by a cell; the snap off places by the pixel.
    QTest::keyClick(map, Qt::Key_Right);
    QTest::keyClick(map, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Position(0), std::pair(297, 64));
    EXPECT_EQ(DocumentHistory().UndoCount(), 4u);
    objects->SetSnap(false);
    objects->SetPlaceKind(1);
    Click(5, 190);  // kept whole on the level's lines
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(Position(1), std::pair(5, 184));

    // Delete takes the selected one; undo brings each step back in turn.
    Click(6, 186);
    EXPECT_EQ(objects->Selected(), 1);
    QTest::keyClick(map, Qt::Key_Delete);
    ASSERT_EQ(List().size(), 1u);
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(List().size(), 2u);
    EXPECT_TRUE(UndoEdit());
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Position(0), std::pair(297, 56));
    EXPECT_TRUE(UndoEdit());
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Position(0), std::pair(8, 16));
    EXPECT_TRUE(UndoEdit());
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(RedoEdit());
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(MapObjectsTest, ArrowsMoveAnObjectOnlyWithTheObjectTool) {
    ASSERT_TRUE(cell_paint::Paint(level, {{0, 0, 0, {{2, 0x38}, {3, 0x38}, {4, 0x38}}}}));
    RedrawAndAnnounceDocument();
    ASSERT_GE(map->Palette()->count(), 3);
    objects->SetPlaceKind(1);
    Click(40, 40);
    ASSERT_EQ(List().size(), 1u);
    map->SetTool(MapWindow::Tool::kPencil);
    map->Palette()->setFocus();
    map->Palette()->setCurrentRow(0);
    QTest::keyClick(map->Palette(), Qt::Key_Down);
    EXPECT_EQ(map->Palette()->currentRow(), 1);
    EXPECT_EQ(Position(0), std::pair(40, 40));
    map->SetTool(MapWindow::Tool::kObject);
    QTest::keyClick(map->Palette(), Qt::Key_Down);
    EXPECT_EQ(Position(0), std::pair(40, 41));
}

TEST_F(MapObjectsTest, AnEnemysPathIsDrawnToItsEnd) {
    objects->SetPlaceKind(0);
    Click(16, 80);
    auto* end = objects->PropertyEditor(1);
    ASSERT_TRUE(end);
    end->findChild<QSpinBox*>(QStringLiteral("x"))->setValue(176);  // the path's end, 160 pixels right
    map->ShowColumn(0);
    QApplication::processEvents();
    const QImage with = map->Canvas()->grab().toImage();
    objects->SetShown(false);
    QApplication::processEvents();
    const QImage without = map->Canvas()->grab().toImage();
    // Along the line from the marker's middle to the end's: some pixels
    // drawn; none above or below it.
    int along = 0, beside = 0;
    for (std::int32_t x = 40; x < 170; ++x) {
        const QPoint on = map->CanvasPointOf({x, 84}), off = map->CanvasPointOf({x, 70});
        along += with.pixelColor(on) != without.pixelColor(on);
        beside += with.pixelColor(off) != without.pixelColor(off);
    }
    EXPECT_GT(along, 40);
    EXPECT_EQ(beside, 0);
}

TEST_F(MapObjectsTest, CopyAndPasteUnderThePointer) {
    objects->SetPlaceKind(0);
    Click(64, 64);
    ASSERT_EQ(List().size(), 1u);
    QTest::keyClick(map, Qt::Key_C, Qt::ControlModifier);
    map->CanvasMove(At(500, 100), Qt::NoButton);
    QTest::keyClick(map, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(List().size(), 2u);
    EXPECT_EQ(Position(1), std::pair(496, 96));
    EXPECT_EQ(std::pair(List()[1].values[1].number, List()[1].values[1].y), std::pair(496, 96));
    EXPECT_EQ(objects->Selected(), 1);
    EXPECT_EQ(DocumentHistory().UndoCount(), 2u);
    // The cells' clipboard is not the objects': the pencil's paste changes no object.
    map->SetTool(MapWindow::Tool::kPencil);
    QTest::keyClick(map, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(MapObjectsTest, ThePanelEditsEachTypeAsOneStep) {
    objects->SetPlaceKind(0);
    Click(16, 8);
    ASSERT_EQ(objects->Selected(), 0);
    auto* speed = qobject_cast<QSpinBox*>(objects->PropertyEditor(0));
    auto* end = objects->PropertyEditor(1);
    auto* dir = qobject_cast<QComboBox*>(objects->PropertyEditor(2));
    auto* boss = qobject_cast<QCheckBox*>(objects->PropertyEditor(3));
    auto* name = qobject_cast<QLineEdit*>(objects->PropertyEditor(4));
    ASSERT_TRUE(speed && end && dir && boss && name);
    EXPECT_EQ(speed->minimum(), 1);
    EXPECT_EQ(speed->maximum(), 7);
    EXPECT_EQ(name->maxLength(), 4);
    const std::size_t steps = DocumentHistory().UndoCount();
    speed->setValue(6);
    end->findChild<QSpinBox*>(QStringLiteral("x"))->setValue(200);
    dir->setCurrentIndex(1);
    emit dir->activated(1);
    boss->setChecked(true);
    name->setText(QStringLiteral("Bob"));
    emit name->editingFinished();
    const LevelObject& o = List()[0];
    EXPECT_EQ(o.values[0].number, 6);
    EXPECT_EQ(std::pair(o.values[1].number, o.values[1].y), std::pair(200, 8));
    EXPECT_EQ(o.values[2].number, 1);
    EXPECT_EQ(o.values[3].number, 1);
    EXPECT_EQ(o.values[4].text, "Bob");
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 5);
    // The same value again is no step; undo shows the earlier value in the panel.
    emit name->editingFinished();
    EXPECT_EQ(DocumentHistory().UndoCount(), steps + 5);
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(name->text(), QString());
    EXPECT_TRUE(boss->isChecked());
}

TEST_F(MapObjectsTest, NewKindsOfTheSameCountGiveThePanelTheirOwnEditors) {
    objects->SetPlaceKind(0);
    Click(16, 8);
    ASSERT_TRUE(qobject_cast<QSpinBox*>(objects->PropertyEditor(0)));
    // Another project's kinds: as many, the first with other properties.
    ObjectKinds other = Kinds();
    other.kinds[0].properties = {Def("name", PropertyType::kText), Def("fast", PropertyType::kFlag)};
    LevelObjects list;
    list.objects = {objects::Make(other, 0, 16, 8)};
    ASSERT_TRUE(map_objects::SetKindsAndObjects(other, list));
    objects->Select(0);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(objects->PropertyEditor(0)));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(objects->PropertyEditor(1)));
    EXPECT_EQ(objects->PropertyEditor(2), nullptr);
}

TEST_F(MapObjectsTest, AScreenOverItsLimitIsMarkedOnTheMapAndTheStrip) {
    objects->SetPlaceKind(0);
    Click(256 + 8, 8);
    Click(256 + 40, 8);
    EXPECT_EQ(objects->ScreensOver(), (std::vector<bool>{false, false}));
    Click(256 + 80, 8);  // a third enemy on screen 1; two are allowed
    EXPECT_EQ(objects->ScreensOver(), (std::vector<bool>{false, true}));
    // The map shows screen 1 under a red veil and screen 0 as it was.
    map->SetZoom(1);
    map->ShowColumn(0);
    QApplication::processEvents();
    const QImage shown = map->Canvas()->grab().toImage();
    const QColor inOver = shown.pixelColor(map->CanvasPointOf({256 + 120, 100}));
    const QColor inFine = shown.pixelColor(map->CanvasPointOf({120, 100}));
    EXPECT_GT(inOver.red() - inOver.blue(), inFine.red() - inFine.blue() + 20);
    const QImage strip = map->Overview()->grab().toImage();
    bool marked = false;
    for (int x = 0; x < strip.width(); ++x) marked |= strip.pixelColor(x, strip.height() - 2) == QColor(255, 40, 40);
    EXPECT_TRUE(marked);
    // Undo takes the mark away.
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(objects->ScreensOver(), (std::vector<bool>{false, false}));
    // Hidden markers: the veil stays, the markers go.
    objects->SetShown(false);
    QApplication::processEvents();
    const QImage hidden = map->Canvas()->grab().toImage();
    EXPECT_NE(hidden.pixelColor(map->CanvasPointOf({256 + 9, 9})), shown.pixelColor(map->CanvasPointOf({256 + 9, 9})));
}

}  // namespace
