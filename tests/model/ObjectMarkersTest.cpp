#include <gtest/gtest.h>

#include "view/ObjectMarkers.h"

namespace {

using markers::Pixel;

ObjectKinds Kinds(int allLimit = 0) {
    ObjectKinds k;
    PropertyDef speed;
    speed.name = "speed";
    speed.min = 1;
    speed.max = 7;
    PropertyDef end;
    end.name = "end";
    end.type = PropertyType::kPoint;
    PropertyDef back = end;
    back.name = "back";
    k.kinds.push_back({"enemy", {speed, end, back}, 2});
    k.kinds.push_back({"key", {}, 0});
    k.perScreenLimit = allLimit;
    return k;
}

TEST(ObjectMarkers, PlaceSnapsToCellsAndKeepsTheMarkerOnTheLevel) {
    const struct {
        std::int32_t x, y;
        bool cells;
        Pixel want;
    } cases[] = {
        {13, 21, false, {13, 21}},
        {13, 21, true, {8, 16}},
        {7, 7, true, {0, 0}},
        {-3, -1, false, {0, 0}},
        {-3, -1, true, {0, 0}},
        {300, 190, false, {300, 184}},  // the marker's 8 lines stay on the 192
        {300, 190, true, {296, 184}},
        {70000, 5, false, {65535, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markers::Place(c.x, c.y, c.cells), c.want) << c.x << ", " << c.y << (c.cells ? " cells" : "");
}

TEST(ObjectMarkers, HitTestFindsTheTopmostMarkerUnderThePixel) {
    const ObjectKinds k = Kinds();
    LevelObjects list;
    list.objects = {objects::Make(k, 1, 10, 10), objects::Make(k, 1, 14, 12), objects::Make(k, 1, 300, 0)};
    EXPECT_EQ(markers::HitTest(list, 10, 10), 0);
    EXPECT_EQ(markers::HitTest(list, 17, 17), 1);  // both cover it: the later is on top
    EXPECT_EQ(markers::HitTest(list, 21, 19), 1);  // the last pixel of the marker
    EXPECT_EQ(markers::HitTest(list, 22, 19), -1);
    EXPECT_EQ(markers::HitTest(list, 9, 10), -1);
    EXPECT_EQ(markers::HitTest(list, 307, 7), 2);
    EXPECT_EQ(markers::HitTest(LevelObjects{}, 0, 0), -1);
}

TEST(ObjectMarkers, MovingTakesThePathAlongAndStopsAtTheLevelsEdges) {
    const ObjectKinds k = Kinds();
    LevelObject e = objects::Make(k, 0, 100, 50);
    e.values[1] = {180, 60, ""};
    e.values[2] = {4, 190, ""};
    ASSERT_TRUE(markers::MoveBy(k, e, 8, -8));
    EXPECT_EQ(std::pair(e.x, e.y), std::pair(108, 42));
    EXPECT_EQ(std::pair(e.values[1].number, e.values[1].y), std::pair(188, 52));
    EXPECT_EQ(markers::PathEnd(k, e), (Pixel{188, 52}));  // the first point is the path's end
    // A point never leaves the level, even where the object still can move.
    ASSERT_TRUE(markers::MoveBy(k, e, -20, 1000));
    EXPECT_EQ(std::pair(e.x, e.y), std::pair(88, 184));  // cut at the bottom
    EXPECT_EQ(std::pair(e.values[1].number, e.values[1].y), std::pair(168, 191));
    EXPECT_EQ(std::pair(e.values[2].number, e.values[2].y), std::pair(0, 191));
    EXPECT_EQ(e.values[0].number, 1);  // no other property changes
    // Nothing to move at the corner.
    LevelObject corner = objects::Make(k, 1, 0, 0);
    EXPECT_FALSE(markers::MoveBy(k, corner, -1, -1));
    EXPECT_TRUE(objects::CheckObject(k, e).ok());
    EXPECT_EQ(markers::PathEnd(k, corner), std::nullopt);
}

TEST(ObjectMarkers, CopiesComeToThePlaceByTheirCommonCorner) {
    const ObjectKinds k = Kinds();
    std::vector<LevelObject> copied = {objects::Make(k, 1, 40, 30), objects::Make(k, 0, 24, 80)};
    copied[1].values[1] = {60, 100, ""};
    const auto placed = markers::PlacedCopies(k, copied, {1000, 8});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(std::pair(placed[0].x, placed[0].y), std::pair(1016, 8));
    EXPECT_EQ(std::pair(placed[1].x, placed[1].y), std::pair(1000, 58));
    EXPECT_EQ(std::pair(placed[1].values[1].number, placed[1].values[1].y), std::pair(1036, 78));
}

TEST(ObjectMarkers, ScreensOverTheirLimitsInAllOrOfOneKind) {
    ObjectKinds k = Kinds(3);
    LevelObjects list;
    auto put = [&](int kind, int x) { list.objects.push_back(objects::Make(k, std::uint8_t(kind), x, 0)); };
    put(0, 10), put(0, 20);                   // screen 0: two enemies, the most allowed
    put(0, 256), put(0, 300), put(0, 400);    // screen 1: three enemies, one too many
    put(1, 512), put(1, 520), put(0, 530), put(1, 540);  // screen 2: four in all
    put(1, 1024 + 255);                       // screen 4, past the screens asked for
    const std::vector<bool> want = {false, true, true, false, false};
    EXPECT_EQ(markers::ScreensOverLimit(k, list, 3), want);
    EXPECT_EQ(markers::ScreensOverLimit(k, list, 6).size(), 6u);
    // The marks agree with the tool's check, screen for screen.
    k.perScreenLimit = 0;
    EXPECT_EQ(markers::ScreensOverLimit(k, list, 5), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_FALSE(objects::CheckLimits(k, list, 5).ok());
    k.kinds[0].perScreenLimit = 0;
    EXPECT_EQ(markers::ScreensOverLimit(k, list, 5), std::vector<bool>(5, false));
    EXPECT_TRUE(objects::CheckLimits(k, list, 5).ok());
}

TEST(ObjectMarkers, InViewTakesMarkersAndPathsThatReachIn) {
    const ObjectKinds k = Kinds();
    LevelObjects list;
    list.objects = {objects::Make(k, 1, 100, 0), objects::Make(k, 0, 700, 0), objects::Make(k, 1, 250, 0)};
    list.objects[1].values[1] = {280, 0, ""};  // its path reaches back into the view
    EXPECT_EQ(markers::InView(k, list, 256, 256), (std::vector<std::size_t>{1, 2}));  // 250 + 8 reaches 256
    EXPECT_EQ(markers::InView(k, list, 0, 100), std::vector<std::size_t>{});
    EXPECT_EQ(markers::InView(k, list, 0, 101), std::vector<std::size_t>{0});
}

}  // namespace
