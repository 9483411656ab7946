/*
 * Drives the blocks window with simulated clicks and keys and checks that its name list, its
 * picture and the level's block set agree. Tests usually put a known document straight into the
 * shared level, bring the window up to date with FillNames or a refresh, act on the widgets, then
 * read the model, list and bitmap back. Which ribbon gets added depends on the ribbon set's
 * current ribbon, set by a click in Form2 or written directly. Questions and messages go to the
 * fake dialogs, which take prepared answers and record what was asked.
 */
#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "platform/Cp1251.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/Unit2.h"
#include "ui/Unit5.h"

namespace {

// Gives the Windows-1251 bytes that block names are stored in. Text that cannot be converted fails
// the running test without stopping it, and whatever is in out is returned.
std::string Cp1251(const char* utf8) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp1251(utf8, out));
    return out;
}

QStringList Names(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list << QString::fromUtf8(n);
    return list;
}

class BlocksWindowTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ShowAndWait(Form5);
    }

    // Replaces the whole block set without running any button code. A current equal to the number
    // of names means that no block is current, as with two names and 2. FillNames comes last
    // because the list is built from the values set before it.
    void SetBlocks(std::initializer_list<const char*> names, std::uint32_t current) {
        level.blockSet.blocks.clear();
        for (const char* n : names) level.blockSet.blocks.push_back(Block{{}, Cp1251(n), 0});
        level.blockSet.currentBlock = current;
        Form5->FillNames();
    }

    // The list shows the blocks' names in block order, with the current block selected.
    void ExpectListInStep() {
        QStringList names;
        for (const Block& b : level.blockSet.blocks) names << QString::fromStdString(Cp1251ToUtf8(b.name));
        EXPECT_EQ(ItemTexts(Form5->ListBox1), names);
        const auto selected = Form5->ListBox1->selectedItems();
        if (level.blockSet.HasCurrentBlock()) {
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(Form5->ListBox1->row(selected[0]), int(level.blockSet.currentBlock));
        } else {
            EXPECT_TRUE(selected.isEmpty());
        }
    }
};

TEST_F(BlocksWindowTest, LayoutAndTheFirstBlock) {
    EXPECT_EQ(Form5->windowTitle(), QStringLiteral("Блоки[*]"));
    EXPECT_EQ(Form5->size(), QSize(543, 446));
    EXPECT_EQ(Form5->ListBox1->geometry(), QRect(8, 8, 121, 369));
    EXPECT_EQ(Form5->ScrollBox1->geometry(), QRect(136, 8, 401, 369));
    struct Case {
        QPushButton* button;
        const char16_t* caption;
        QRect place;
    } cases[] = {
        {Form5->Button1, u"Добавить блок", {8, 384, 121, 25}},
        {Form5->Button2, u"Удалить блок", {8, 416, 121, 25}},
        {Form5->Button3, u"Добавить ленту", {136, 384, 121, 25}},
        {Form5->Button4, u"Удалить ленту", {136, 416, 121, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(c.button->geometry(), c.place) << c.button->text().toStdString();
    }

    QTest::mouseClick(Form5->Button1, Qt::LeftButton);
    ASSERT_EQ(level.blockSet.blocks.size(), 1u);
    EXPECT_EQ(level.blockSet.blocks[0].name, "\xC1\xEB\xEE\xEA");  // "Блок" in Windows-1251
    EXPECT_EQ(ItemTexts(Form5->ListBox1), QStringList{QStringLiteral("Блок")});
    // A block with no rows still gets a picture of two 26-pixel cells each way, 2 * 26 = 52.
    EXPECT_EQ(pictures.block.bitmap.Width(), 52);
    EXPECT_EQ(pictures.block.bitmap.Height(), 52);
    EXPECT_EQ(Form5->PaintBox1->size(), QSize(396, 364));
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));
    EXPECT_EQ(PaintedPixel(Form5->PaintBox1, 0, 0), clBtnShadow);  // no frame without rows
    ExpectListInStep();
}

TEST_F(BlocksWindowTest, AddAndDeleteActOnTheSamePositionInListAndBlocks) {
    SetBlocks({"A", "B", "C"}, 0);
    ExpectListInStep();

    // The steps run in order, each starting from what the last one left. The current index is a
    // position and stays put while blocks shift around it: adding at 2 puts the new block there
    // and moves C to 3. Deleting C from {A, B, C} leaves 2, now one past the end, so nothing is
    // selected, a further delete changes nothing, and an add appends a block that becomes current.
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList list;
        std::uint32_t current;
    } steps[] = {
        {"press C", [] { ClickItem(Form5->ListBox1, 2); }, Names({"A", "B", "C"}), 2},
        {"add before C", [] { QTest::mouseClick(Form5->Button1, Qt::LeftButton); }, Names({"A", "B", "Блок", "C"}), 2},
        {"delete the new block", [] { QTest::mouseClick(Form5->Button2, Qt::LeftButton); }, Names({"A", "B", "C"}), 2},
        {"delete C, the last", [] { QTest::mouseClick(Form5->Button2, Qt::LeftButton); }, Names({"A", "B"}), 2},
        {"delete with nothing current", [] { QTest::mouseClick(Form5->Button2, Qt::LeftButton); }, Names({"A", "B"}), 2},
        {"add at the end", [] { QTest::mouseClick(Form5->Button1, Qt::LeftButton); }, Names({"A", "B", "Блок"}), 2},
        {"press A", [] { ClickItem(Form5->ListBox1, 0); }, Names({"A", "B", "Блок"}), 0},
        {"add at the top", [] { QTest::mouseClick(Form5->Button1, Qt::LeftButton); }, Names({"Блок", "A", "B", "Блок"}), 0},
        {"keyboard down", [] { QTest::keyClick(Form5->ListBox1, Qt::Key_Down); }, Names({"Блок", "A", "B", "Блок"}), 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(ItemTexts(Form5->ListBox1), s.list);
        EXPECT_EQ(level.blockSet.currentBlock, s.current);
        ExpectListInStep();
    }
}

TEST_F(BlocksWindowTest, RenamingKeepsOnlyNamesWindows1251CanHold) {
    SetBlocks({"A", "B"}, 0);
    // The cases build on each other: a refused or cancelled name leaves the bytes stored by an
    // earlier case. A nullopt answer is a cancelled dialog, while an empty QString is a real
    // answer that clears the name. The punctuation bytes are split into two literals because \xB9
    // followed directly by 1 would be read as one longer hex escape.
    struct Case {
        const char* what;
        std::optional<QString> answer;
        std::string stored;  // Windows-1251 bytes of block 1 afterwards
        QString message;     // a part of the message, or empty for none
    } cases[] = {
        {"Cyrillic", QStringLiteral("Лес"), Cp1251("Лес"), {}},
        {"emoji", QStringLiteral("Лес🌲"), Cp1251("Лес"), QStringLiteral("🌲")},
        {"Chinese", QStringLiteral("森林"), Cp1251("Лес"), QStringLiteral("森")},
        {"cancelled", std::nullopt, Cp1251("Лес"), {}},
        {"Windows-1251 punctuation", QStringLiteral("«№1»"), "\xAB\xB9" "1\xBB", {}},
        {"empty", QString(), "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        const QString before = Form5->ListBox1->item(1)->text();
        dialogs.AnswerInput(c.answer);
        DoubleClickItem(Form5->ListBox1, 1);
        ASSERT_FALSE(dialogs.inputs.empty());
        EXPECT_EQ(dialogs.inputs.back().defaultText, before);
        EXPECT_EQ(level.blockSet.blocks[1].name, c.stored);
        // Block 0 was current when the test began, so its unchanged name shows that the rename
        // goes to the row double-clicked.
        EXPECT_EQ(level.blockSet.blocks[0].name, "A");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].contains(c.message)) << dialogs.messages[0].toStdString();
        }
        ExpectListInStep();
    }
    EXPECT_EQ(dialogs.inputs.front().caption, QStringLiteral("Название блока"));
    EXPECT_EQ(dialogs.inputs.front().prompt, QStringLiteral("Введите название"));
}

TEST_F(BlocksWindowTest, DoubleClickWithNoBlockCurrentAsksNothing) {
    SetBlocks({"A", "B"}, 2);
    // The point at y 300 is in the empty part of the list, well below its two rows, so the double
    // click lands on no item.
    QTest::mouseDClick(Form5->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 300));
    EXPECT_TRUE(dialogs.inputs.empty());
    EXPECT_EQ(level.blockSet.blocks[0].name, "A");
    EXPECT_EQ(level.blockSet.blocks[1].name, "B");
}

TEST_F(BlocksWindowTest, RowsAreAddedSelectedAndRemovedThroughThePicture) {
    ShowAndWait(Form2);
    SetHalfInkSprite(1);
    SetRibbons({{{1, 0x38}}, {{1, 0x38}, {1, 0x47}}});
    SetOneBlock({0});
    Form5->FillNames();
    RefreshBlocksWindow();

    // Rows are 26 pixels high, so y 100 falls in row 3, but the current row is held to 1, the
    // block's row count.
    ClickAt(Form5->PaintBox1, QPoint(300, 100));  // below the last row: the append position
    EXPECT_EQ(level.blockSet.blocks[0].currentRow, 1u);
    // The frame around one cell in row 1 runs from (0, 26) to (27, 53), so these two pixels are
    // its opposite corners.
    EXPECT_EQ(PixelAt(pictures.block.bitmap, 0, 26), clYellow);
    EXPECT_EQ(PixelAt(pictures.block.bitmap, 27, 26 + 27), clYellow);
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));

    ClickAt(Form2->PaintBox1, QPoint(5, 26 + 5));  // ribbon 1 current
    // The append position equals the row count, so inserting at row 1 puts ribbon 1 after ribbon
    // 0, and the frame, still on row 1, now surrounds the new row.
    QTest::mouseClick(Form5->Button3, Qt::LeftButton);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(PixelAt(pictures.block.bitmap, 2 * 26 + 1, 26), clYellow);  // the frame spans ribbon 1's two cells
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));

    ClickAt(Form5->PaintBox1, QPoint(5, 5));
    EXPECT_EQ(level.blockSet.blocks[0].currentRow, 0u);
    QTest::mouseClick(Form5->Button4, Qt::LeftButton);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1}));
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));

    // The empty row of the ribbons window names no ribbon: nothing is added.
    ClickAt(Form2->PaintBox1, QPoint(5, 200));
    QTest::mouseClick(Form5->Button3, Qt::LeftButton);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1}));
}

TEST_F(BlocksWindowTest, Ribbon256IsNotAddedToABlock) {
    // With 300 ribbons both 256 and 257 exist, so the refusal below comes from the number 256 and
    // not from a missing ribbon.
    std::vector<Ribbon> many(300);
    level.ribbonSet.ReplaceRibbons(many);
    SetOneBlock({0});
    Form5->FillNames();
    level.ribbonSet.currentRibbon = 256;
    QTest::mouseClick(Form5->Button3, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(u"256")) << dialogs.messages[0].toStdString();
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0}));

    level.ribbonSet.currentRibbon = 257;  // beyond it everything is storable again
    QTest::mouseClick(Form5->Button3, Qt::LeftButton);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{257, 0}));
    EXPECT_EQ(dialogs.messages.size(), 1);
}

}  // namespace

namespace {

// Sends the key to the widget with focus, or to the window itself if none has it. The window is
// made active first because Qt matches window shortcuts only in the active window.
void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key(key), modifiers);
}

// Finds an action by its caption, cutting off the shortcut text after the tab. The whole caption
// must match, so «Добавить ленту» does not find «Добавить ленту ниже». Returns null when nothing
// matches, which callers assert on before use.
QAction* MenuEntry(QWidget* widget, const QString& text) {
    for (QAction* a : widget->actions())
        if (a->text().section(u'\t', 0, 0) == text) return a;
    return nullptr;
}

// The block index is used as it is, so a block must be current when this is called.
std::uint32_t Frame() { return level.blockSet.blocks[level.blockSet.currentBlock].currentRow; }

// «Добавить ленту ниже» builds a block top to bottom: each row goes below the
// frame, which moves onto it; «Добавить ленту» still inserts at the frame.
TEST_F(BlocksWindowTest, AddRibbonBelowBuildsTopToBottom) {
    SetRibbons({{{1, 0x38}}, {{2, 0x38}}, {{3, 0x38}}, {{4, 0x38}}});
    SetOneBlock({});
    Form5->FillNames();
    // Focus is put on a button so that the keys below have to work as window shortcuts, without
    // the picture having focus.
    Form5->Button1->setFocus();
    QAction* below = MenuEntry(Form5->PaintBox1, QStringLiteral("Добавить ленту ниже"));
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(below->text().endsWith(u"\tShift+Ins")) << below->text().toStdString();
    EXPECT_EQ(Form5->PaintBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_NE(MenuEntry(Form5->PaintBox1, QStringLiteral("Добавить ленту")), nullptr);

    for (std::uint32_t ribbon : {0u, 1u}) {
        level.ribbonSet.currentRibbon = ribbon;
        PressKey(Form5, Qt::Key_Insert, Qt::ShiftModifier);
    }
    level.ribbonSet.currentRibbon = 2;
    below->trigger();
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(Frame(), 2u);
    EXPECT_TRUE(ShowsBitmap(Form5->PaintBox1, pictures.block.bitmap));

    // From a row in the middle the new row goes right under it.
    ClickAt(Form5->PaintBox1, QPoint(5, 0 * BlockSet::kPitch + 3));
    // The click framed row 0, so ribbon 3 lands at row 1 and pushes ribbons 1 and 2 down to rows 2
    // and 3.
    level.ribbonSet.currentRibbon = 3;
    PressKey(Form5, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 3, 1, 2}));
    EXPECT_EQ(Frame(), 1u);
    // One undo step: the row goes and the frame is back on row 0.
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(Frame(), 0u);

    // Nothing to insert (the ribbons window's empty row): the frame stays.
    level.ribbonSet.currentRibbon = 4;
    // Ribbon 4 is one past the last of the four. The frame is put on the middle row, so that a
    // move either way would show.
    ClickAt(Form5->PaintBox1, QPoint(5, 1 * BlockSet::kPitch + 3));
    PressKey(Form5, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(Frame(), 1u);

    // «Добавить ленту» inserts at the frame, which stays: rows added one
    // after another come out in reverse.
    SetOneBlock({});
    for (std::uint32_t ribbon : {0u, 1u}) {
        level.ribbonSet.currentRibbon = ribbon;
        PressKey(Form5, Qt::Key_Insert);
    }
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{1, 0}));
    EXPECT_EQ(Frame(), 0u);
}

// «Добавить блок» with the set full: 65535 blocks, the most the set file
// counts, take no 65536th (the set could not be saved); the refusal says so
// and nothing changes.
TEST_F(BlocksWindowTest, AFullSetTakesNoMoreBlocks) {
    level.blockSet.blocks.assign(BlockSet::kMaxBlocks, Block{});
    level.blockSet.currentBlock = 0;
    // The blocks were assigned directly, so the count is taken only now; finding it unchanged
    // after the click shows that a refusal leaves no undo step.
    const std::size_t steps = DocumentHistory().UndoCount();
    QTest::mouseClick(Form5->Button1, Qt::LeftButton);
    EXPECT_EQ(level.blockSet.blocks.size(), BlockSet::kMaxBlocks);
    EXPECT_EQ(DocumentHistory().UndoCount(), steps);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("в наборе уже 65535 блоков")))
        << dialogs.messages[0].toStdString();
    std::string bytes;
    // The full set itself still saves, so the limit is not one too high.
    EXPECT_TRUE(level.SaveSetToBytes(bytes));
}

}  // namespace
