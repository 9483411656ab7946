/*
 * Clicks the level window's two add buttons with selections that a level can or cannot take. A
 * level row stores ribbon numbers as bytes, so both tests make 300 ribbons to have some beyond
 * 255. Each table entry sets the selection directly in the shared level, clicks, and compares the
 * recorded warning word for word; a null reason means the click must succeed. A refusal must leave
 * the level exactly as it was.
 */
#include <QPushButton>
#include <QTest>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/Unit1.h"

namespace {

using RefusalsTest = FormsTest;

// Ribbons 0 .. count-1, each one element wide.
void MakeRibbons(std::size_t count) {
    std::vector<Ribbon> ribbons(count, Ribbon{{{0, 0x38}}, 0});
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
}

TEST_F(RefusalsTest, LevelAddRibbonSaysWhyItAddsNothing) {
    MakeRibbons(300);
    const struct {
        std::uint32_t current;
        const char* reason;  // null: added
    } cases[] = {
        {256, "Лента не добавлена: выбрана лента 256, а строка уровня может назвать только ленты от 0 до 255"},
        {299, "Лента не добавлена: выбрана лента 299, а строка уровня может назвать только ленты от 0 до 255"},
        {300, "Лента не добавлена: выберите ленту в окне «Ленты»"},  // the empty row after the last
        {255, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        dialogs.messages.clear();
        dialogs.warnings.clear();
        level.ribbonSet.currentRibbon = c.current;
        const auto before = level.SaveToBytes();
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        if (c.reason) {
            EXPECT_EQ(dialogs.warnings, QStringList{QString::fromUtf8(c.reason)});
            EXPECT_EQ(level.SaveToBytes(), before);
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            // The accepted case has to stay last: rows are not cleared between cases, and row 0
            // must hold nothing but this 255.
            EXPECT_EQ(level.rows[0], std::vector<std::uint8_t>{255});
        }
    }
}

TEST_F(RefusalsTest, LevelAddBlockRefusesWholeBlocksItCannotStamp) {
    MakeRibbons(300);
    // Block entries are 16 bits wide, level entries 8. In the first case both 256 and 299 are too
    // large and the reason names the first, at position 1. In the second, rows 22 and 23 are the
    // last two, too few for three entries.
    const struct {
        const char* name;
        std::vector<std::uint16_t> rows;
        std::uint32_t cursorRow;
        const char* reason;  // null: stamped
    } cases[] = {
        {"entry above 255", {4, 256, 299, 255}, 0,
         "Блок не добавлен: в его строке 1 лента 256, а строка уровня может назвать только ленты от 0 до 255"},
        {"below the level's last row", {1, 2, 3}, 22,
         "Блок не добавлен: он не помещается между строкой курсора и низом уровня (строк в блоке: 3, места: 2)"},
        {"empty block", {}, 0, "Блок не добавлен: в блоке нет лент"},
        {"fits exactly", {1, 2}, 22, nullptr},
        {"all entries 0 to 255", {0, 255}, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from empty rows lets a refusal be checked as nothing stamped at all, not even
        // the valid 4 that comes before 256.
        for (auto& row : level.rows) row.clear();
        dialogs.messages.clear();
        dialogs.warnings.clear();
        SetOneBlock(c.rows);
        level.cursorRow = c.cursorRow;
        level.cursorPos = 0;
        QTest::mouseClick(Form1->Button9, Qt::LeftButton);
        if (c.reason) {
            EXPECT_EQ(dialogs.warnings, QStringList{QString::fromUtf8(c.reason)});
            for (const auto& row : level.rows) EXPECT_TRUE(row.empty());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            // Entry k goes to row cursorRow + k, so {1, 2} at row 22 fills rows 22 and 23.
            for (std::size_t k = 0; k < c.rows.size(); ++k)
                EXPECT_EQ(level.rows[c.cursorRow + k], std::vector<std::uint8_t>{std::uint8_t(c.rows[k])});
        }
    }

    // No block chosen.
    dialogs.warnings.clear();
    // The last case left a block in the set; without one the button has nothing to stamp.
    level.blockSet.blocks.clear();
    QTest::mouseClick(Form1->Button9, Qt::LeftButton);
    EXPECT_EQ(dialogs.warnings, QStringList{QStringLiteral("Блок не добавлен: выберите блок в окне «Блоки»")});
}

}  // namespace
