// The unsaved test follows the document's changes rather than walking it:
// within a run of colour clicks (no step between them) it must still see a
// colour put back as unchanged, also when more ribbons changed than the
// change journal keeps.

#include <gtest/gtest.h>

#include "model/History.h"
#include "model/Level.h"

namespace {

void SetColour(Level& level, std::size_t ribbon, std::uint8_t attribute) {
    level.ribbonSet.ribbons[ribbon].sprites[0].attribute = attribute;
    level.ElementChanged(ribbon, 0);
}

}  // namespace

TEST(Unsaved, FollowsARunOfColourChangesBackToTheSavedColours) {
    Level level;
    std::vector<Ribbon> ribbons(100);
    for (Ribbon& r : ribbons) r.AppendSprite(1, 0x38);
    level.ribbonSet.ReplaceRibbons(ribbons);
    History history(level);
    ASSERT_EQ(history.Unsaved(), 0u);

    // One step: the first click makes it, the others join it.
    const auto click = [&](std::size_t ribbon, std::uint8_t attribute) {
        history.Begin(7);
        SetColour(level, ribbon, attribute);
        history.Commit();
    };
    click(40, 0x47);
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet));
    click(40, 0x38);
    EXPECT_EQ(history.Unsaved(), 0u) << "the saved colour is back";
    click(40, 0x01);
    click(41, 0x02);
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet));
    click(40, 0x38);
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet)) << "ribbon 41 still differs";
    click(41, 0x38);
    EXPECT_EQ(history.Unsaved(), 0u);

    // More changed ribbons between two questions than the journal keeps.
    for (std::size_t r = 0; r < 90; ++r) click(r, 0x07);
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet));
    for (std::size_t r = 0; r < 90; ++r) click(r, 0x38);
    EXPECT_EQ(history.Unsaved(), 0u);
    for (std::size_t r = 0; r < 90; ++r) click(r, 0x07);
    for (std::size_t r = 1; r < 90; ++r) click(r, 0x38);
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet)) << "ribbon 0 still differs";

    // A block edit is no ribbon change: the whole set is looked at again.
    for (std::size_t r = 0; r < 1; ++r) click(r, 0x38);
    EXPECT_EQ(history.Unsaved(), 0u);
    history.Begin();
    level.blockSet.AddBlock();
    history.Commit();
    EXPECT_EQ(history.Unsaved(), unsigned(part::kSet));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.Unsaved(), 0u);
}
