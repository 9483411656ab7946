/*
 * Checks the ribbon's cursor edits, the bit fields of a sprite's colour attribute, and copying by
 * value. The edit cases sit in one table: each applies a small function to a ribbon and compares
 * sprites and cursor with the expected result, so a new edit case needs just another row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Ribbon.h"

namespace {

constexpr RibSprite A{1, 0x41}, B{2, 0x42}, C{3, 0x43};

Ribbon Make(std::vector<RibSprite> sprites, std::uint32_t cursor) {
    Ribbon r;
    r.sprites = std::move(sprites);
    r.cursor = cursor;
    return r;
}

}  // namespace

TEST(Ribbon, EditsAtTheCursor) {
    struct Case {
        const char* name;
        Ribbon before;
        void (*edit)(Ribbon&);
        Ribbon after;
    } cases[] = {
        {"put into empty", Make({}, 0), [](Ribbon& r) { r.PutSprite(5); }, Make({{5, 0x38}}, 1)},
        {"put at start", Make({A, B}, 0), [](Ribbon& r) { r.PutSprite(9); }, Make({{9, 0x38}, A, B}, 1)},
        {"put at end", Make({A, B}, 2), [](Ribbon& r) { r.PutSprite(9); }, Make({A, B, {9, 0x38}}, 3)},
        {"puts go left to right", Make({A}, 0),
         [](Ribbon& r) {
             r.PutSprite(7);
             r.PutSprite(8);
         },
         Make({{7, 0x38}, {8, 0x38}, A}, 2)},
        {"remove inner", Make({A, B, C}, 1), [](Ribbon& r) { r.RemoveSprite(); }, Make({A, C}, 1)},
        {"remove first", Make({A, B, C}, 0), [](Ribbon& r) { r.RemoveSprite(); }, Make({B, C}, 0)},
        {"remove at end takes the last", Make({A, B}, 2), [](Ribbon& r) { r.RemoveSprite(); }, Make({A}, 1)},
        {"remove last inner", Make({A, B}, 1), [](Ribbon& r) { r.RemoveSprite(); }, Make({A}, 1)},
        {"remove from empty", Make({}, 0), [](Ribbon& r) { r.RemoveSprite(); }, Make({}, 0)},
        {"remove only one", Make({A}, 1), [](Ribbon& r) { r.RemoveSprite(); }, Make({}, 0)},
        {"append keeps cursor", Make({A}, 0), [](Ribbon& r) { r.AppendSprite(3, 0x47); }, Make({A, {3, 0x47}}, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Edits a copy, so the table's own ribbon keeps its starting state.
        Ribbon r = c.before;
        c.edit(r);
        EXPECT_EQ(r.sprites, c.after.sprites);
        EXPECT_EQ(r.cursor, c.after.cursor);
    }
}

TEST(RibSprite, ColourSettersChangeOnlyTheirBits) {
    // 0x38 is ink 0 on paper 7: ink takes bits 0-2, paper bits 3-5, bright bit 6 and flash bit 7.
    RibSprite e{3, 0x38};
    e.SetInk(2);
    EXPECT_EQ(e.attribute, 0x3A);
    // The old paper must be cleared first: 0x3A without bits 3-5 is 0x02, and paper 1 adds 0x08,
    // giving 0x0A.
    e.SetPaper(1);
    EXPECT_EQ(e.attribute, 0x0A);
    e.SetBright(1);
    EXPECT_EQ(e.attribute, 0x4A);
    e.SetFlash(1);
    EXPECT_EQ(e.attribute, 0xCA);
    e.SetFlash(0);
    EXPECT_EQ(e.attribute, 0x4A);
    e.SetBright(0);
    e.SetInk(7);
    e.SetPaper(0);
    EXPECT_EQ(e.attribute, 0x07);
    EXPECT_EQ(e.spriteIndex, 3);
}

TEST(Ribbon, CopiesAreIndependent) {
    Ribbon a = Make({A, B}, 1);
    Ribbon b = a;
    EXPECT_EQ(a, b);
    // The cursor is 1, so 9 goes in between A and B and sprites[0] is still the copy of A that
    // SetInk changes next.
    b.PutSprite(9);
    b.sprites[0].SetInk(5);
    EXPECT_EQ(a.sprites, (std::vector<RibSprite>{A, B}));
    EXPECT_EQ(a.cursor, 1u);
    a.RemoveSprite();
    EXPECT_EQ(b.sprites.size(), 3u);
}
