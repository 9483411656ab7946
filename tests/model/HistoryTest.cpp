#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DrawnLevel.h"
#include "model/History.h"
#include "model/Level.h"

namespace {

// Everything undo must bring back: the three files and every cursor and
// selection (which no file holds).
struct Cursors {
    std::vector<std::uint32_t> ribbonCursors;
    std::vector<std::uint32_t> blockRows;
    std::uint32_t currentRibbon = 0, currentBlock = 0, cursorRow = 0, cursorPos = 0;
    std::int32_t selected = 0;
    bool selectionShown = false;
    bool operator==(const Cursors&) const = default;
};

struct Doc {
    std::string sprites, set, level;
    Cursors cursors;
    bool operator==(const Doc&) const = default;
};

Doc Take(const Level& level) {
    Doc d;
    d.sprites = level.ribbonSet.spriteSet.SaveToBytes();
    EXPECT_TRUE(level.SaveSetToBytes(d.set));
    d.level = level.SaveToBytes();
    Cursors& c = d.cursors;
    for (const Ribbon& r : level.ribbonSet.ribbons) c.ribbonCursors.push_back(r.cursor);
    for (const Block& b : level.blockSet.blocks) c.blockRows.push_back(b.currentRow);
    c.currentRibbon = level.ribbonSet.currentRibbon;
    c.currentBlock = level.blockSet.currentBlock;
    c.cursorRow = level.cursorRow;
    c.cursorPos = level.cursorPos;
    c.selected = level.ribbonSet.spriteSet.selected;
    c.selectionShown = level.ribbonSet.spriteSet.selectionShown;
    return d;
}

// The document loaded from its files into a new program, cursors set and
// every picture rendered: what the windows must show after undo or redo.
std::unique_ptr<DrawnLevel> Loaded(const Doc& d) {
    auto level = std::make_unique<DrawnLevel>();
    EXPECT_TRUE(level->ribbonSet.spriteSet.LoadFromBytes(d.sprites));
    EXPECT_TRUE(level->LoadSetFromBytes(d.set));
    EXPECT_TRUE(level->LoadFromBytes(d.level));
    const Cursors& c = d.cursors;
    for (std::size_t i = 0; i < c.ribbonCursors.size(); ++i) level->ribbonSet.ribbons[i].cursor = c.ribbonCursors[i];
    for (std::size_t i = 0; i < c.blockRows.size(); ++i) level->blockSet.blocks[i].currentRow = c.blockRows[i];
    level->ribbonSet.currentRibbon = c.currentRibbon;
    level->blockSet.currentBlock = c.currentBlock;
    level->cursorRow = c.cursorRow;
    level->cursorPos = c.cursorPos;
    level->ribbonSet.spriteSet.selected = c.selected;
    level->ribbonSet.spriteSet.selectionShown = c.selectionShown;
    TellDocumentReplaced(*level);
    return level;
}

::testing::AssertionResult SamePictures(const DrawnLevel& got, const DrawnLevel& want) {
    const std::pair<const TBitmap*, const TBitmap*> pictures[] = {
        {&got.pictures.level.bitmap, &want.pictures.level.bitmap},
        {&got.pictures.ribbons.bitmap, &want.pictures.ribbons.bitmap},
        {&got.pictures.block.bitmap, &want.pictures.block.bitmap},
        {&got.pictures.sheet.Sheet(), &want.pictures.sheet.Sheet()},
    };
    const char* names[] = {"level", "ribbons", "blocks", "sheet"};
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        if (!pictures[i].first->SamePixels(*pictures[i].second))
            return ::testing::AssertionFailure() << "the " << names[i] << " picture differs";
    for (std::size_t i = 0; i < want.ribbonSet.ribbons.size(); ++i) {
        // Small pictures are drawn when the level first shows their ribbon:
        // where both documents hold one, they agree.
        const TBitmap* a = got.pictures.ribbons.ribbonBitmaps[i].get();
        const TBitmap* b = want.pictures.ribbons.ribbonBitmaps[i].get();
        if (a && b && !a->SamePixels(*b)) return ::testing::AssertionFailure() << "ribbon picture " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Model-level edits as the windows make them, picked at random. Cursor moves
// come between them and are not steps of their own.
class Editor {
public:
    explicit Editor(unsigned seed) : rng(seed) {}

    int Pick(int n) { return int(rng() % unsigned(n)); }

    void MoveSomething() {
        switch (Pick(4)) {
        case 0: level.ribbonSet.SelectAt(rng() % 300, rng() % 400); break;
        case 1: level.ribbonSet.spriteSet.SelectAt(Pick(420), Pick(420)); break;
        case 2: level.SelectAt(rng() % 600, rng() % 400); break;
        default: level.blockSet.SelectBlock(std::uint32_t(Pick(int(level.blockSet.blocks.size()) + 1)));
        }
    }

    void EditSomething() {
        RibbonSet& rs = level.ribbonSet;
        switch (Pick(14)) {
        case 0: {
            TBitmap picture(8, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) picture.ScanLine(y)[x] = Pick(2) ? clBlack : clWhite;
            EXPECT_TRUE(rs.spriteSet.sprites[std::size_t(rs.spriteSet.selected)].LoadFromPicture(picture));
            rs.spriteSet.Select(rs.spriteSet.selected);
            break;
        }
        case 1: {
            const auto at = std::uint32_t(std::min<std::size_t>(rs.currentRibbon, rs.Count()));
            if (!level.CanInsertRibbon(at) || !rs.AddRibbon()) break;
            (void)level.blockSet.RibbonInserted(std::int32_t(rs.currentRibbon - 1));
            (void)level.RibbonInserted(std::int32_t(rs.currentRibbon - 1));
            break;
        }
        case 2:
        case 3: (void)rs.AddSprite(); break;
        case 4: rs.DeleteSprite(); break;
        case 5: {
            const auto k = std::int32_t(rs.currentRibbon);
            const std::size_t before = rs.Count();
            rs.DeleteRibbon();
            if (rs.Count() < before) {
                level.blockSet.RibbonDeleted(k);
                level.RibbonDeleted(k);
            }
            break;
        }
        case 6:
            if (rs.HasCurrentRibbon() && rs.ribbons[rs.currentRibbon].cursor < rs.ribbons[rs.currentRibbon].Size()) {
                rs.ribbons[rs.currentRibbon].sprites[rs.ribbons[rs.currentRibbon].cursor].attribute =
                    std::uint8_t(rng());
                rs.ElementChanged(rs.currentRibbon, rs.ribbons[rs.currentRibbon].cursor);
            }
            break;
        case 7: {
            const std::size_t at = std::min<std::size_t>(level.blockSet.currentBlock, level.blockSet.blocks.size());
            level.blockSet.AddBlock();
            level.blockSet.blocks[at].name = "B" + std::to_string(Pick(100));
            break;
        }
        case 8: level.blockSet.DeleteBlock(); break;
        case 9: (void)level.blockSet.AddRibbon(); break;  // ribbon 256 is refused
        case 10: level.blockSet.DeleteRibbon(); break;
        case 11: level.AddRibbon(); break;
        case 12: level.DeleteRibbon(); break;
        default: level.AddBlock(); break;
        }
    }

    std::mt19937 rng;
    DrawnLevel level;
};

}  // namespace

TEST(History, NothingToUndoOrRedoChangesNothing) {
    Level level;
    History history(level);
    const Doc before = Take(level);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(Take(level), before);
}

// Undo all the way gives the first document back, its files byte for byte
// and its pictures as a fresh load draws them; redo all the way gives the
// last one. Every state on the way back is checked too.
// Both ways of making steps: Checkpoint, which looks at everything, and
// Begin/Commit, which takes the level's rows the change journal names.
TEST(History, UndoAndRedoWalkBackAndForthThroughRandomEdits) {
    for (const bool halves : {false, true})
    for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (halves ? ", Begin/Commit" : ", Checkpoint"));
        Editor e(seed);
        History history(e.level);
        std::vector<Doc> states{Take(e.level)};
        for (int i = 0; i < 250; ++i) {
            if (e.Pick(3) == 0) e.MoveSomething();
            states.back() = Take(e.level);  // cursor moves belong to the state the edit starts from
            if (!halves) {
                history.Checkpoint();
                e.EditSomething();
                states.push_back(Take(e.level));
                continue;
            }
            const std::size_t steps = history.UndoCount();
            history.Begin();
            e.EditSomething();
            history.Commit();
            // An edit that changed no file makes no step.
            if (history.UndoCount() > steps)
                states.push_back(Take(e.level));
            else
                ASSERT_EQ(Take(e.level).level, states.back().level) << "edit " << i << " made no step";
        }
        for (std::size_t k = states.size() - 1; k-- > 0;) {
            ASSERT_TRUE(history.Undo());
            ASSERT_EQ(Take(e.level), states[k]) << "after undo to state " << k;
            if (k % 50 == 0) {
                ASSERT_TRUE(SamePictures(e.level, *Loaded(states[k]))) << "state " << k;
            }
        }
        EXPECT_FALSE(history.Undo());
        for (std::size_t k = 1; k < states.size(); ++k) {
            ASSERT_TRUE(history.Redo());
            ASSERT_EQ(Take(e.level), states[k]) << "after redo to state " << k;
        }
        EXPECT_TRUE(SamePictures(e.level, *Loaded(states.back())));
        EXPECT_FALSE(history.Redo());
    }
}

TEST(History, ANewEditDropsTheRedoSteps) {
    Level level;
    History history(level);
    history.Checkpoint();
    level.blockSet.AddBlock();
    history.Checkpoint();
    level.blockSet.AddBlock();
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(history.CanRedo());
    history.Checkpoint();
    level.AddBlock();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(History, RefusedOrEmptyEditsLeaveNoStepAndKeepRedo) {
    Level level;
    History history(level);
    history.Checkpoint();
    level.blockSet.AddBlock();
    ASSERT_TRUE(history.Undo());

    history.Begin();  // refused: nothing changed, and the caller says so
    history.Cancel();
    history.Begin();  // found nothing to do: deleting a sprite of no ribbon
    level.ribbonSet.DeleteSprite();
    history.Commit();
    history.Begin();  // only a cursor moved
    level.SelectAt(100, 100);
    history.Commit();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    history.Begin();
    level.blockSet.AddBlock();
    history.Commit();
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_FALSE(history.CanRedo());
}

TEST(History, ARunOfEditsOnOneElementIsOneStep) {
    Level level;
    level.ribbonSet.ReplaceRibbons({Ribbon{{{1, 0x38}, {2, 0x38}}, 0}});
    History history(level);
    auto colour = [&](std::uint64_t run, std::size_t element, std::uint8_t attr) {
        history.Begin(run);
        level.ribbonSet.ribbons[0].sprites[element].attribute = attr;
        history.Commit();
    };
    colour(1, 0, 0x01);
    colour(1, 0, 0x02);
    colour(1, 0, 0x03);
    EXPECT_EQ(history.UndoCount(), 1u);
    colour(2, 1, 0x04);  // another element: a step of its own
    EXPECT_EQ(history.UndoCount(), 2u);
    history.EndRun();  // e.g. the cursor left and came back
    colour(2, 1, 0x05);
    EXPECT_EQ(history.UndoCount(), 3u);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[1].attribute, 0x38);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, 0x03);
    colour(1, 0, 0x07);  // after an undo the same run starts a new step
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites[0].attribute, 0x03);
}

TEST(History, UnsavedPartsFollowContentAndUndo) {
    Level level;
    History history(level);
    EXPECT_EQ(history.Unsaved(), 0u);

    history.Checkpoint();
    level.blockSet.AddBlock();
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet));
    history.MarkSaved(part::kSet);
    EXPECT_EQ(history.Unsaved(), 0u);

    history.Checkpoint();
    level.ribbonSet.spriteSet.sprites[5].rows[0] = 0xFF;
    history.Checkpoint();
    level.rows[3] = {1, 2};
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSprites | part::kLevel));
    // Cursors are in no file.
    level.SelectAt(0, 0);
    level.blockSet.blocks[0].currentRow = 3;
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSprites | part::kLevel));

    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.Unsaved(), 0u);  // back at the saved state
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet));  // before the save

    history.MarkUnsaved(part::kLevel);
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet | part::kLevel));
    history.MarkSaved(part::kAll);
    EXPECT_EQ(history.Unsaved(), 0u);
}

TEST(History, KeepsAtMostMaxStepsDroppingTheOldest) {
    Level level;
    History history(level, History::Limits{.maxSteps = 50, .maxBytes = std::size_t(1) << 30});
    for (int i = 0; i < 70; ++i) {
        history.Checkpoint();
        level.rows[0].push_back(std::uint8_t(i));
    }
    EXPECT_EQ(history.UndoCount(), 50u);
    while (history.Undo()) {
    }
    EXPECT_EQ(level.rows[0].size(), 20u);  // the first 20 steps are gone
}

TEST(History, StaysWithinItsMemoryBoundAndKeepsTheNewestStep) {
    Level level;
    // Set directly: nothing here renders, and the pictures would be large.
    level.ribbonSet.ribbons.assign(64, Ribbon{std::vector<RibSprite>(256), 0});
    const std::size_t bound = std::size_t(2) << 20;
    History history(level, History::Limits{.maxSteps = 1000, .maxBytes = bound});
    for (int i = 0; i < 200; ++i) {
        history.Checkpoint();
        level.ribbonSet.ribbons[std::size_t(i % 64)].sprites[0].spriteIndex = std::uint8_t(i);
        ASSERT_LE(history.Bytes(), bound);
    }
    EXPECT_GT(history.UndoCount(), 10u);
    EXPECT_LT(history.UndoCount(), 200u);

    History tiny(level, History::Limits{.maxSteps = 1000, .maxBytes = 1});
    tiny.Checkpoint();
    tiny.Checkpoint();
    EXPECT_EQ(tiny.UndoCount(), 1u);
}

// The bound is about memory as the heap spends it: a ribbon of one element
// costs its place in the ribbon array and a whole heap block for the element
// (32 bytes at the least on the systems we build for), not the 2 bytes of data.
TEST(History, CountsEverySmallAllocationAtItsHeapSize) {
    Level level;
    constexpr std::size_t kRibbons = 1000;
    level.ribbonSet.ribbons.assign(kRibbons, Ribbon{std::vector<RibSprite>(1), 0});
    History history(level);
    history.Checkpoint();
    level.ribbonSet.ribbons[0].sprites[0].attribute = 1;
    const std::size_t one = history.Bytes();
    history.Checkpoint();  // a second copy of the ribbons; the other parts are shared
    const std::size_t perRibbon = (history.Bytes() - one) / kRibbons;
    EXPECT_GE(perRibbon, sizeof(Ribbon) + 32);
    EXPECT_LE(perRibbon, sizeof(Ribbon) + 48);

    // Empty ribbons allocate nothing for their elements.
    Level empty;
    empty.ribbonSet.ribbons.assign(kRibbons, Ribbon{});
    History emptyHistory(empty);
    emptyHistory.Checkpoint();
    empty.ribbonSet.ribbons.emplace_back();
    const std::size_t before = emptyHistory.Bytes();
    emptyHistory.Checkpoint();
    EXPECT_LE((emptyHistory.Bytes() - before) / (kRibbons + 1), sizeof(Ribbon) + 1);
}

// The default bound holds 500 steps of a large document: 256 ribbons of 64
// elements with edits spread over the ribbons, the level and the sprites.
TEST(History, DefaultBoundHoldsFiveHundredStepsOfALargeDocument) {
    Level level;
    level.ribbonSet.ribbons.assign(256, Ribbon{std::vector<RibSprite>(64), 0});
    for (auto& row : level.rows) row.assign(128, 7);
    History history(level);
    for (int i = 0; i < 500; ++i) {
        history.Checkpoint();
        switch (i % 3) {
        case 0: level.ribbonSet.ribbons[std::size_t(i % 256)].sprites[0].attribute = std::uint8_t(i); break;
        case 1: level.rows[std::size_t(i % 24)][0] = std::uint8_t(i); break;
        default: level.ribbonSet.spriteSet.sprites[std::size_t(i % 256)].rows[0] = std::uint8_t(i); break;
        }
    }
    EXPECT_EQ(history.UndoCount(), 500u);
    EXPECT_LE(history.Bytes(), History::Limits{}.maxBytes);
}

// A step that edits one row of a long level holds that row, not the level,
// and undo and redo give back every row.
TEST(History, AStepOfOneRowInALongLevelHoldsThatRow) {
    Level level;
    level.ribbonSet.ribbons.assign(4, Ribbon{std::vector<RibSprite>(2), 0});
    for (auto& row : level.rows) row.assign(8192, 1);
    level.ribbonSet.currentRibbon = 3;
    History history(level);
    const DocumentData first = level.Data();
    std::vector<std::size_t> bytes;
    for (int k = 0; k < 4; ++k) {
        history.Begin();
        level.SelectAt(std::uint32_t(16 * k), std::uint32_t(16 * (5 + k)));
        level.AddRibbon();
        history.Commit();
        bytes.push_back(history.Bytes());
    }
    ASSERT_EQ(history.UndoCount(), 4u);
    const DocumentData last = level.Data();
    // The first step holds the whole level; each later one a row more.
    for (std::size_t k = 1; k < bytes.size(); ++k) {
        EXPECT_GT(bytes[k] - bytes[k - 1], 8192u);
        EXPECT_LT(bytes[k] - bytes[k - 1], 3 * 8192u);
    }
    while (history.Undo()) {
    }
    EXPECT_EQ(DocumentDifference(level.Data(), first), "");
    while (history.Redo()) {
    }
    EXPECT_EQ(DocumentDifference(level.Data(), last), "");
}
