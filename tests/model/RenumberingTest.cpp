#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "model/Level.h"

// Ribbons are inserted and deleted through the level's own insert and
// delete, as the ribbons window does, interleaved with level and block edits. Every ribbon carries a unique
// identity in its first element, so after each step we can tell whether each
// level element and block entry still names the same ribbon as before.

namespace {

int IdOf(const Ribbon& r) {
    if (r.sprites.empty()) return -1;
    return r.sprites[0].spriteIndex | (r.sprites[0].attribute << 8);
}

struct Snapshot {
    std::array<std::vector<int>, Level::kRows> rows;
    std::vector<std::vector<int>> blocks;
    bool operator==(const Snapshot&) const = default;
};

class Road {
public:
    Road() {
        std::vector<Ribbon> start;
        for (int i = 0; i < 250; ++i) start.push_back(NewRibbon());
        level.ribbonSet.ReplaceRibbons(start);
    }

    Ribbon NewRibbon() {
        const int id = nextId++;
        Ribbon r;
        r.AppendSprite(std::uint8_t(id & 0xFF), std::uint8_t(id >> 8));
        const int extra = int(rng() % 3);
        for (int j = 0; j < extra; ++j) r.AppendSprite(std::uint8_t(rng() % 256), 0x38);
        return r;
    }

    // Ids of what every element names; fails the test on an index that names
    // no ribbon (nothing here loads files, so none may dangle).
    Snapshot Take() {
        Snapshot s;
        const auto& rs = level.ribbonSet.ribbons;
        for (int r = 0; r < Level::kRows; ++r)
            for (std::uint8_t e : level.rows[std::size_t(r)]) {
                EXPECT_LT(e, rs.size()) << "level row " << r;
                s.rows[std::size_t(r)].push_back(e < rs.size() ? IdOf(rs[e]) : -2);
            }
        for (const Block& b : level.blockSet.blocks) {
            s.blocks.emplace_back();
            for (std::uint16_t e : b.ribbons) {
                EXPECT_LT(e, rs.size()) << "block entry";
                s.blocks.back().push_back(e < rs.size() ? IdOf(rs[e]) : -2);
            }
        }
        return s;
    }

    bool LevelNames255() const {
        for (const auto& row : level.rows)
            if (std::find(row.begin(), row.end(), 255) != row.end()) return true;
        return false;
    }

    bool BlocksName(std::uint16_t entry) const {
        for (const Block& b : level.blockSet.blocks)
            if (std::find(b.ribbons.begin(), b.ribbons.end(), entry) != b.ribbons.end()) return true;
        return false;
    }

    // "Добавить ленту" of the ribbons window.
    void InsertRibbon() {
        RibbonSet& rs = level.ribbonSet;
        const Snapshot before = Take();
        const std::uint32_t at = std::uint32_t(std::min<std::size_t>(rs.currentRibbon, rs.Count()));
        const std::size_t count = rs.Count();
        const Status done = level.InsertRibbon();
        if (!done) {
            ++refused;
            EXPECT_FALSE(done.message().empty());
            EXPECT_TRUE((LevelNames255() || BlocksName(255)) && at <= 255) << done.message();
            EXPECT_EQ(rs.Count(), count);
            EXPECT_EQ(Take(), before);
            return;
        }
        const std::uint32_t inserted = rs.currentRibbon - 1;
        ASSERT_EQ(inserted, at);
        EXPECT_TRUE(rs.ribbons[inserted].sprites.empty());
        rs.ribbons[inserted] = NewRibbon();
        ++inserts;
        EXPECT_EQ(Take(), before);
    }

    // "Удалить ленту" of the ribbons window.
    void DeleteRibbon() {
        RibbonSet& rs = level.ribbonSet;
        Snapshot expected = Take();
        const std::uint32_t k = rs.currentRibbon;
        if (k < rs.Count() && !level.blockSet.CanDeleteRibbon(std::int32_t(k))) {
            EXPECT_TRUE(BlocksName(257) && k <= 256);
            EXPECT_FALSE(level.DeleteCurrentRibbon().ok());
            EXPECT_EQ(Take(), expected);
            ++refused;
            return;
        }
        if (k < rs.Count()) {
            const int gone = IdOf(rs.ribbons[k]);
            for (auto& row : expected.rows) std::erase(row, gone);
            for (auto& b : expected.blocks) std::erase(b, gone);
            ++deletes;
        }
        ASSERT_TRUE(level.DeleteCurrentRibbon().ok());
        EXPECT_EQ(Take(), expected);
    }

    // A sprite added on the empty row appends a ribbon: nothing moves.
    void AppendBySprite() {
        RibbonSet& rs = level.ribbonSet;
        const Snapshot before = Take();
        rs.currentRibbon = std::uint32_t(rs.Count());
        ASSERT_TRUE(rs.AddSprite().ok());
        rs.ribbons[rs.currentRibbon] = NewRibbon();
        EXPECT_EQ(Take(), before);
    }

    void PickRibbon() {
        // Often the ribbon that level rows can just still name.
        const std::uint32_t row = rng() % 8 == 0 ? 255 : std::uint32_t(rng() % (level.ribbonSet.Count() + 2));
        level.ribbonSet.SelectAt(std::uint32_t(rng() % 120), row * 26 + 5);
    }

    void Step() {
        switch (rng() % 15) {
            case 0:
            case 1:
                InsertRibbon();
                break;
            case 2:
            case 3:
                DeleteRibbon();
                break;
            case 4:
                AppendBySprite();
                break;
            case 5:
                PickRibbon();
                break;
            case 6:
                level.SelectAt(std::uint32_t(rng() % 600), std::uint32_t(rng() % 400));
                break;
            case 7:
            case 8:
                level.AddRibbon();
                break;
            case 9:
                level.DeleteRibbon();
                break;
            case 10:
                level.AddBlock();
                break;
            case 11:
                level.blockSet.AddBlock();
                level.blockSet.SelectBlock(std::uint32_t(rng() % 6));
                break;
            case 12:
                level.blockSet.SelectRowAt(std::uint32_t(rng() % 200));
                (void)level.blockSet.AddRibbon();  // ribbon 256 is refused
                break;
            case 13:
                level.blockSet.SelectRowAt(std::uint32_t(rng() % 200));
                level.blockSet.DeleteRibbon();
                break;
            case 14:
                if (rng() % 4 == 0) level.blockSet.DeleteBlock();
                break;
        }
    }

    Level level;
    std::mt19937 rng{20240611};
    int nextId = 0;
    int inserts = 0, deletes = 0, refused = 0;
};

}  // namespace

TEST(Renumbering, EveryIndexKeepsNamingItsRibbonThroughInsertionsAndDeletions) {
    Road road;
    for (int step = 0; step < 700; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        road.Step();
        road.Take();  // every index names an existing ribbon
        if (HasFailure()) break;
    }
    // The road went where it should: both directions, and past the refusal.
    EXPECT_GT(road.inserts, 50);
    EXPECT_GT(road.deletes, 50);
    EXPECT_GT(road.refused, 0);
    EXPECT_GT(road.level.ribbonSet.Count(), 0u);
}
