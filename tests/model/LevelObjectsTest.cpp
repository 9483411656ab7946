/*
 * Exercises the object list of a level through a made-up project of three kinds, which the tests
 * copy and alter to get projects that no longer match a saved file or are unsound. The sample list
 * goes through saving and loading, with the kinds passed to both, since a file is read against the
 * project's current kinds. The remaining tests check the kinds themselves, shift objects when
 * ribbons in a row change, and count objects per screen. Kinds, properties and values are
 * addressed by index, so reordering the fixtures changes what the expectations refer to.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/LevelObjects.h"

namespace {

// Leaves the type at PropertyDef's own default, and sets no starting value: a property added this
// way later loads as its minimum.
PropertyDef Number(std::string name, int min, int max) {
    PropertyDef p;
    p.name = std::move(name);
    p.min = min;
    p.max = max;
    return p;
}

// A choice is stored as an index into these three words, so 2 means "up". The text length counts
// bytes, not letters: four Cyrillic letters fill all 8.
PropertyDef Typed(std::string name, PropertyType type) {
    PropertyDef p;
    p.name = std::move(name);
    p.type = type;
    if (type == PropertyType::kChoice) p.choices = {"left", "right", "up"};
    if (type == PropertyType::kText) p.length = 8;
    return p;
}

// The number closing each kind is its limit per screen: three enemies pass and a fourth is
// refused. The 0 of "key" means no limit of its own, not that keys are forbidden.
ObjectKinds GameKinds() {
    ObjectKinds k;
    k.kinds.push_back({"enemy",
                       {Number("speed", 1, 7), Number("delta", -100, 1000), Typed("end", PropertyType::kPoint),
                        Typed("dir", PropertyType::kChoice)},
                       3});
    k.kinds.push_back({"key", {Typed("door", PropertyType::kText), Typed("hidden", PropertyType::kFlag)}, 0});
    k.kinds.push_back({"exit", {}, 1});
    return k;
}

// Values sit on the edges of their ranges: speed at its maximum, delta at its minimum, the last
// choice, a full text and x at 65535. The refusal test also relies on speed being 7, which a
// lowered maximum of 5 must reject.
LevelObjects Sample(const ObjectKinds& kinds) {
    LevelObjects list;
    LevelObject e = objects::Make(kinds, 0, 300, 40);
    e.values[0].number = 7;
    e.values[1].number = -100;
    e.values[2] = {520, 184, ""};
    e.values[3].number = 2;
    list.objects.push_back(e);
    LevelObject k = objects::Make(kinds, 1, 12, 191);
    k.values[0].text = "Ключ";  // 8 bytes of UTF-8, the whole length
    k.values[1].number = 1;
    list.objects.push_back(k);
    list.objects.push_back(objects::Make(kinds, 2, 65535, 0));
    return list;
}

TEST(LevelObjectsFile, SavedObjectsReadBackEqual) {
    const ObjectKinds kinds = GameKinds();
    ASSERT_TRUE(objects::CheckKinds(kinds).ok());
    const LevelObjects list = Sample(kinds);
    for (const LevelObject& o : list.objects) ASSERT_TRUE(objects::CheckObject(kinds, o).ok());
    const std::string bytes = objects::SaveToBytes(kinds, list);
    // Four letters of signature, then the version byte. The length is given explicitly so that the
    // comparison covers exactly these five bytes.
    EXPECT_EQ(bytes.substr(0, 5), std::string("VOBJ\x01", 5));
    LevelObjects back;
    ASSERT_TRUE(objects::LoadFromBytes(bytes, kinds, back).ok());
    EXPECT_EQ(back, list);
    EXPECT_EQ(back.objects[0].values[1].number, -100);  // the negative range reads back signed
}

TEST(LevelObjectsFile, ProjectKindsMayChangeOrderAndGainProperties) {
    const ObjectKinds kinds = GameKinds();
    const std::string bytes = objects::SaveToBytes(kinds, Sample(kinds));
    ObjectKinds later = kinds;
    std::swap(later.kinds[0], later.kinds[2]);  // exit first, enemy last
    // Must follow the swap of kinds, since index 2 is the enemy only after it. Now dir is property
    // 0 and speed is property 3, so the values below come out right only if the loader matches by
    // name, not by position.
    std::swap(later.kinds[2].properties[0], later.kinds[2].properties[3]);
    later.kinds[2].properties.push_back(Number("lives", 3, 9));
    LevelObjects back;
    ASSERT_TRUE(objects::LoadFromBytes(bytes, later, back).ok());
    const LevelObject& e = back.objects[0];
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.values[0].number, 2);  // dir
    EXPECT_EQ(e.values[3].number, 7);  // speed
    EXPECT_EQ(e.values[4].number, 3);  // a new property takes its default
    EXPECT_EQ(back.objects[2].kind, 0);
}

TEST(LevelObjectsFile, RefusalsSayWhyAndLeaveTheListAsItWas) {
    const ObjectKinds kinds = GameKinds();
    // One good file serves all the cases: some damage its bytes, the others keep it intact and
    // read it against altered kinds. Cutting 3 bytes off the end lands in the last object, the
    // exit, which the message numbers 2 because it counts from 0.
    const std::string good = objects::SaveToBytes(kinds, Sample(kinds));
    ObjectKinds noKey = kinds;
    noKey.kinds.erase(noKey.kinds.begin() + 1);
    ObjectKinds noHidden = kinds;
    noHidden.kinds[1].properties.pop_back();
    ObjectKinds flagSpeed = kinds;
    flagSpeed.kinds[0].properties[0].type = PropertyType::kFlag;
    ObjectKinds slower = kinds;
    slower.kinds[0].properties[0].max = 5;
    struct Case {
        const char* what;
        std::string bytes;
        const ObjectKinds* kinds;
        const char* says;
    } cases[] = {
        {"another file", "VSPR" + good.substr(4), &kinds, "VOBJ"},
        {"a later version", good.substr(0, 4) + "\x02" + good.substr(5), &kinds, "версии 2"},
        {"cut in the header", good.substr(0, 5), &kinds, "оборван"},
        {"cut in an object", good.substr(0, good.size() - 3), &kinds, "оборван на объекте 2"},
        {"bytes after the end", good + "x", &kinds, "ещё 1 байт"},
        {"a kind the project lacks", good, &noKey, "«key»"},
        {"a property the project lacks", good, &noHidden, "«hidden»"},
        {"a type that differs", good, &flagSpeed, "другого типа"},
        {"a value out of range", good, &slower, "«speed»"},
    };
    // The list starts filled, so a load that emptied it before failing would show in the last
    // comparison.
    for (const Case& c : cases) {
        LevelObjects list = Sample(kinds);
        const LevelObjects before = list;
        const Status st = objects::LoadFromBytes(c.bytes, *c.kinds, list);
        EXPECT_FALSE(st.ok()) << c.what;
        EXPECT_NE(st.message().find(c.says), std::string::npos) << c.what << ": " << st.message();
        EXPECT_EQ(list, before) << c.what;
    }
}

TEST(LevelObjectsKinds, UnsoundKindsAreNamed) {
    ObjectKinds twice = GameKinds();
    twice.kinds[2].name = "enemy";
    ObjectKinds badRange = GameKinds();
    // The maximum stays 7, so a minimum of 9 makes the range empty.
    badRange.kinds[0].properties[0].min = 9;
    ObjectKinds noChoices = GameKinds();
    noChoices.kinds[0].properties[3].choices.clear();
    ObjectKinds propertyTwice = GameKinds();
    propertyTwice.kinds[1].properties[1].name = "door";
    // std::pair deduces const char* from the literals, so the four pairs share one type despite
    // their different lengths, as the braced list requires.
    for (const auto& [k, says] : {std::pair{&twice, "«enemy»"}, std::pair{&badRange, "«speed»"},
                                  std::pair{&noChoices, "«dir»"}, std::pair{&propertyTwice, "«door»"}}) {
        const Status st = objects::CheckKinds(*k);
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.message().find(says), std::string::npos) << st.message();
    }
}

// Row 5 of a level holds ribbons of widths 4, 3, 2 (cells 0–3, 4–6, 7–8).
TEST(LevelObjectsFollow, ObjectsKeepTheirCellWhenRibbonsBeforeThemGoOrCome) {
    const ObjectKinds kinds = GameKinds();
    const std::vector<std::vector<std::uint8_t>> rows = {{}, {}, {}, {}, {}, {0, 1, 2}, {1}};
    const std::vector<std::uint32_t> widths = {4, 3, 2};
    LevelObjects list;
    // Returns an index rather than a reference: it survives later growth of the vector and names
    // the same object in the copies made below.
    auto at = [&](std::int32_t x, std::int32_t y) {
        list.objects.push_back(objects::Make(kinds, 2, x, y));
        return list.objects.size() - 1;
    };
    const std::size_t onFirst = at(3 * 8 + 5, 40);    // cell 3, in ribbon 0
    const std::size_t onMiddle = at(5 * 8 + 2, 44);   // cell 5, in ribbon 1
    const std::size_t onLast = at(7 * 8 + 1, 47);     // cell 7, in ribbon 2
    const std::size_t past = at(12 * 8, 40);          // past the row's end
    const std::size_t otherRow = at(7 * 8 + 1, 48);   // row 6 holds ribbon 1 only
    LevelObject enemy = objects::Make(kinds, 0, 0, 0);
    enemy.values[2] = {8 * 8 + 3, 41, ""};            // its path ends in ribbon 2
    list.objects.push_back(enemy);

    // Deleting ribbon 1 from the set takes its entry out of row 5 (and 6).
    LevelObjects after = list;
    // Takes the rows and widths as they were before the deletion. In row 5 ribbon 2 then begins at
    // cell 4 instead of 7, so x = 57 (cell 7, offset 1) becomes 33 (cell 4, offset 1). Points past
    // the row's end move left by the 3 cells lost, from 96 to 72.
    objects::Follow(after, kinds, objects::RibbonDeletedChanges(rows, widths, 1));
    EXPECT_EQ(after.objects[onFirst].x, 3 * 8 + 5);
    EXPECT_EQ(after.objects[onMiddle].x, 4 * 8 + 2);  // to where its ribbon began, offset in the cell kept
    EXPECT_EQ(after.objects[onLast].x, 4 * 8 + 1);
    EXPECT_EQ(after.objects[past].x, 9 * 8);
    EXPECT_EQ(after.objects[otherRow].x, 4 * 8 + 1);  // row 6 was 3 cells long and is empty now
    // Point properties follow their own row, apart from the object that owns them: the path's end
    // moves from cell 8 to 5, while the enemy itself stays in row 0.
    EXPECT_EQ(after.objects[5].values[2].number, 5 * 8 + 3);
    EXPECT_EQ(after.objects[5].x, 0);

    // A ribbon of 2 cells put before the last one pushes it and what follows.
    objects::RowChange put{5, {4, 3, 2}, {4, 3, 2, 2}, {0, 1, 3}};
    // Starts again from the original list. The change gives the row, its old widths, its new
    // widths and the new place of each old entry: the third moves from 2 to 3, so it begins at 4 +
    // 3 + 2 = cell 9 instead of 7.
    LevelObjects pushed = list;
    objects::Follow(pushed, kinds, {put});
    EXPECT_EQ(pushed.objects[onMiddle].x, 5 * 8 + 2);
    EXPECT_EQ(pushed.objects[onLast].x, 9 * 8 + 1);
    EXPECT_EQ(pushed.objects[past].x, 14 * 8);
    EXPECT_EQ(pushed.objects[otherRow].x, 7 * 8 + 1);  // another row
}

TEST(LevelObjectsLimits, TheFirstScreenOverALimitIsNamed) {
    ObjectKinds kinds = GameKinds();
    LevelObjects list;
    // A screen is 256 pixels wide, so x = 256, 266 and 276 all fall on screen 1, exactly at the
    // enemy limit of 3.
    for (int i = 0; i < 3; ++i) list.objects.push_back(objects::Make(kinds, 0, 256 + i * 10, 0));
    list.objects.push_back(objects::Make(kinds, 2, 600, 0));
    EXPECT_TRUE(objects::CheckLimits(kinds, list, 3).ok());
    // 511 is the last pixel column of screen 1, which makes this the fourth enemy there.
    list.objects.push_back(objects::Make(kinds, 0, 511, 0));
    Status st = objects::CheckLimits(kinds, list, 3);
    EXPECT_NE(st.message().find("На экране 1 объектов вида «enemy» 4"), std::string::npos) << st.message();
    // This limit counts objects of all kinds together. Screen 1 still holds three enemies and so
    // exceeds it too, but the three keys put on screen 0 must be reported first, although they
    // come last in the list.
    kinds.perScreenLimit = 2;
    list.objects.pop_back();
    list.objects.push_back(objects::Make(kinds, 1, 20, 0));
    list.objects.push_back(objects::Make(kinds, 1, 30, 0));
    list.objects.push_back(objects::Make(kinds, 1, 40, 0));
    st = objects::CheckLimits(kinds, list, 3);
    EXPECT_NE(st.message().find("На экране 0 объектов 3"), std::string::npos) << st.message();
}

}  // namespace
