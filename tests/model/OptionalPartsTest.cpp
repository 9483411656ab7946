// The game sprites and the level's objects as parts of the document: edits
// through the Level's door, one undo step each, loads that are all or
// nothing, objects that follow the ribbons put into and taken out of rows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/DocumentParts.h"
#include "model/History.h"
#include "model/Level.h"
#include "model/Project.h"

namespace {

ObjectKinds Kinds() {
    ObjectKinds k;
    PropertyDef speed;
    speed.name = "speed";
    speed.min = 1;
    speed.max = 7;
    PropertyDef end;
    end.name = "end";
    end.type = PropertyType::kPoint;
    k.kinds.push_back({"enemy", {speed, end}, 0});
    return k;
}

GameSprite Hero() {
    GameSprite s = GameSprite::Blank("hero", 16, 8, 2);
    s.frames[1].pixels[3] = 0x5A;
    return s;
}

struct Heard : ChangeListener {
    std::vector<Change> changes;
    void Changed(const Change& c) override { changes.push_back(c); }
};

// A set of ribbons 2, 3 and 1 cells wide; row 1 holds ribbons 0 and 1.
void SmallLevel(Level& level) {
    DocumentData d;
    std::vector<Ribbon> ribbons(3);
    ribbons[0].sprites = {{0, 0x38}, {1, 0x38}};
    ribbons[1].sprites = {{2, 0x38}, {3, 0x38}, {4, 0x38}};
    ribbons[2].sprites = {{5, 0x38}};
    d.ribbons = ribbons;
    d.rows.Write()[1] = {0, 1};
    level.SetData(d);
    ASSERT_TRUE(level.SetObjects(Kinds(), {}));
}

// Puts an enemy at (x, y) whose path ends at (endX, y).
void PlaceEnemy(Level& level, std::int32_t x, std::int32_t y, std::int32_t endX) {
    ASSERT_TRUE(level.EditObjects([&](LevelObjects& list) {
        LevelObject o = objects::Make(level.Kinds(), 0, x, y);
        o.values[1] = {endX, y, {}};
        list.objects.push_back(o);
    }));
}

struct PartEdit {
    const char* name;
    unsigned part;
    std::function<Status(Level&)> edit;
};

const std::vector<PartEdit>& Edits() {
    static const std::vector<PartEdit> edits{
        {"a game sprite added", part::kGameSprites,
         [](Level& l) { return l.EditGameSprites([](GameSpriteList& g) { g.sprites.push_back(Hero()); }); }},
        {"an object placed", part::kObjects,
         [](Level& l) {
             return l.EditObjects(
                 [&](LevelObjects& o) { o.objects.push_back(objects::Make(l.Kinds(), 0, 100, 50)); });
         }},
    };
    return edits;
}

}  // namespace

// Each edit is one undo step that brings the whole document back, marks only
// its own part unsaved, and is told to listeners as that part's change.
TEST(OptionalParts, AnEditIsOneUndoStepOfItsPart) {
    for (const PartEdit& e : Edits()) {
        SCOPED_TRACE(e.name);
        Level level;
        ASSERT_TRUE(level.SetObjects(Kinds(), {}));
        History history(level);
        const DocumentData before = level.Data();
        Heard heard;
        level.notices.Listen(&heard);
        history.Begin();
        ASSERT_TRUE(e.edit(level));
        history.Commit();
        level.notices.Leave(&heard);
        const DocumentData after = level.Data();
        ASSERT_NE(before, after);
        ASSERT_EQ(heard.changes.size(), 1u);
        EXPECT_EQ(ContentPartsOf(heard.changes[0]), e.part);
        EXPECT_EQ(history.Unsaved(), e.part);
        const std::vector<Change> told = DocumentChanges(after, before);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].what, Change::What::kReplaced);
        EXPECT_EQ(told[0].parts, e.part);

        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(DocumentDifference(level.Data(), before), "");
        EXPECT_EQ(history.Unsaved(), 0u);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(DocumentDifference(level.Data(), after), "");
    }
}

// A refused edit says why and leaves the part, and everything else, alone;
// so does a load of a damaged or unmatched file.
TEST(OptionalParts, RefusalsAndFailedLoadsChangeNothing) {
    Level level;
    ASSERT_TRUE(level.SetObjects(Kinds(), {}));
    ASSERT_TRUE(level.SetGameSprites({{Hero()}}));
    PlaceEnemy(level, 10, 10, 40);
    const DocumentData before = level.Data();
    Heard heard;
    level.notices.Listen(&heard);

    EXPECT_FALSE(level.EditGameSprites([](GameSpriteList& g) { g.sprites[0].width = 12; }));
    EXPECT_FALSE(level.EditGameSprites([](GameSpriteList& g) { g.sprites.resize(GameSpriteList::kMaxSprites + 1, Hero()); }));
    EXPECT_FALSE(level.EditObjects([](LevelObjects& o) { o.objects[0].values[0].number = 9; }));  // speed 1..7
    EXPECT_FALSE(level.EditObjects([](LevelObjects& o) { o.objects[0].kind = 4; }));
    EXPECT_FALSE(level.SetObjects({}, level.Objects()));  // objects of a kind the new kinds lack

    std::string sprites = gamesprites::SaveToBytes({{Hero()}});
    std::string objectsFile = objects::SaveToBytes(level.Kinds(), level.Objects());
    ObjectKinds other;
    other.kinds.push_back({"door", {}, 0});
    const std::string unmatched = objects::SaveToBytes(other, {{objects::Make(other, 0, 5, 5)}});
    const std::vector<std::pair<unsigned, std::string>> bad{
        {part::kGameSprites, sprites.substr(0, sprites.size() - 1)},
        {part::kGameSprites, "VGSP"},
        {part::kObjects, objectsFile.substr(0, objectsFile.size() - 2)},
        {part::kObjects, unmatched},
    };
    for (const auto& [p, bytes] : bad) {
        SCOPED_TRACE(PartEntry(p).key);
        const Status st = PartEntry(p).loadBytes(level, bytes, OddFile::kAccept);
        EXPECT_FALSE(st);
        EXPECT_FALSE(st.message().empty());
    }
    level.notices.Leave(&heard);
    EXPECT_TRUE(heard.changes.empty());
    EXPECT_EQ(DocumentDifference(level.Data(), before), "");
}

// Objects keep standing on what they stood on when ribbons go into or out
// of their row before them, in the same edit: one undo step restores both.
// Objects of other rows, and before the change, stay.
TEST(OptionalParts, ObjectsFollowRibbonsPutIntoAndTakenOutOfRows) {
    Level level;
    SmallLevel(level);
    // Row 1 (pixels 8..15): ribbon 0 on cells 0-1, ribbon 1 on cells 2-4.
    PlaceEnemy(level, 3 * 8 + 5, 9, 4 * 8);   // on ribbon 1, its path end too
    PlaceEnemy(level, 1 * 8, 12, 1 * 8);      // on ribbon 0, before the edits
    PlaceEnemy(level, 3 * 8, 20, 3 * 8);      // row 2: nothing changes there
    History history(level);
    const DocumentData start = level.Data();
    const auto xs = [&] {
        std::vector<std::int32_t> v;
        for (const LevelObject& o : level.Objects().objects) v.push_back(o.x);
        return v;
    };

    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::int32_t> x;
        std::int32_t end;  // the first enemy's path end
    };
    const std::vector<Case> cases{
        {"ribbon 2 put in before ribbon 1",
         [&] {
             level.ribbonSet.currentRibbon = 2;
             level.cursorRow = 1;
             level.cursorPos = 1;
             level.AddRibbon();
         },
         {4 * 8 + 5, 8, 24}, 5 * 8},
        {"ribbon 0 taken out of the row",
         [&] {
             level.cursorRow = 1;
             level.cursorPos = 0;
             level.DeleteRibbon();
         },
         {1 * 8 + 5, 0, 24}, 2 * 8},
        {"ribbon 0 deleted from the set",
         [&] {
             level.ribbonSet.currentRibbon = 0;
             ASSERT_TRUE(level.DeleteCurrentRibbon());
         },
         {1 * 8 + 5, 0, 24}, 2 * 8},
        {"a block of ribbon 2 put in at the row's start",
         [&] {
             level.blockSet.blocks = {Block{}};
             level.blockSet.blocks[0].ribbons = {2};
             level.blockSet.currentBlock = 0;
             level.cursorRow = 1;
             level.cursorPos = 0;
             level.AddBlock();
         },
         {4 * 8 + 5, 2 * 8, 24}, 5 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.SetData(start);
        history.Clear();
        history.Begin();
        c.edit();
        history.Commit();
        EXPECT_EQ(xs(), c.x);
        EXPECT_EQ(level.Objects().objects[0].values[1].number, c.end);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(*level.Data().objects, *start.objects);
        EXPECT_EQ(*level.Data().rows, *start.rows);
        EXPECT_FALSE(history.CanUndo());
    }
}

// Each row of the table saves and loads its part; the optional parts, once
// loaded into a fresh document (the objects against the project's kinds),
// are the same values.
TEST(OptionalParts, EachOptionalPartRoundTripsThroughItsRow) {
    Level from;
    ASSERT_TRUE(from.SetObjects(Kinds(), {}));
    ASSERT_TRUE(from.SetGameSprites({{Hero(), GameSprite::Blank("bat", 8, 8)}}));
    PlaceEnemy(from, 300, 100, 350);
    from.SelectGameSprite(1);
    Level to;
    ASSERT_TRUE(to.SetObjects(Kinds(), {}));
    for (unsigned p : {unsigned(part::kGameSprites), unsigned(part::kObjects)}) {
        SCOPED_TRACE(PartEntry(p).key);
        std::string bytes;
        ASSERT_TRUE(PartEntry(p).saveBytes(from, bytes));
        EXPECT_EQ(fileshape::KindsByShape(bytes), std::vector<unsigned>{p});
        EXPECT_FALSE(PartEntry(p).sameContent(to, from.Data()));
        ASSERT_TRUE(PartEntry(p).loadBytes(to, bytes, OddFile::kRefuse));
        EXPECT_TRUE(PartEntry(p).sameContent(to, from.Data()));
        EXPECT_FALSE(PartEntry(p).isEmpty(to));
    }
    EXPECT_EQ(*to.Data().gameSprites, *from.Data().gameSprites);
    EXPECT_EQ(*to.Data().objects, *from.Data().objects);
    EXPECT_TRUE(PartEntry(part::kGameSprites).isEmpty(Level()));
}

// A project names the optional parts' files only when they have one; a
// project of the three files formats as it always has.
TEST(OptionalParts, ProjectsListTheOptionalFilesOnlyWhenThereAreAny) {
    const std::string three =
        "# Vantorel project: names relative to this file's folder\n[files]\nsprites = a.spr\nset = a.set\nlevel = a.lvl\n";
    project::Project p;
    ASSERT_TRUE(project::Parse(three, p));
    EXPECT_EQ(project::Format(p), three);

    const std::string five = three + "gamesprites = gfx/hero.vgs\nobjects = one.vob\n";
    ASSERT_TRUE(project::Parse(five, p));
    EXPECT_EQ(p.files[part::Index(part::kGameSprites)].path, "gfx/hero.vgs");
    EXPECT_EQ(p.files[project::kObjectsFile].path, "one.vob");
    EXPECT_EQ(project::Format(p), five);

    // The objects' file named in [objects] is the same entry; twice is refused.
    ASSERT_TRUE(project::Parse(three + "\n[objects]\nfile = two.vob\n", p));
    EXPECT_EQ(p.files[project::kObjectsFile].path, "two.vob");
    const Status twice = project::Parse(three + "objects = one.vob\n[objects]\nfile = two.vob\n", p);
    EXPECT_FALSE(twice);
    EXPECT_NE(twice.message().find("строка 8"), std::string::npos) << twice.message();
}
