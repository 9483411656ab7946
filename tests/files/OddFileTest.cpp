// Files of the wrong kind, special files, endless files and memory running
// out in a load: each is refused with a reason and the document stays whole.

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "FileTestSupport.h"
#include "model/Level.h"

using namespace filetest;
namespace fs = std::filesystem;

namespace {

// The path is relative to the test data folder, which the build passes in as VANTOREL_TEST_DATA.
std::string Data(const std::string& relative) { return ReadAll(std::string(VANTOREL_TEST_DATA) + "/" + relative); }

// Chooses the reader to call, not what the bytes really are; the wrong-kind cases depend on the
// two being different.
enum class Kind { kSprites, kLevel, kSet };

// Sends the bytes to the reader for kind. The default kRefuse makes a doubtful file come back as a
// failed status, which may ask for confirmation; kAccept is the caller's yes to that question.
Status LoadBytes(Level& level, Kind kind, std::string_view bytes, OddFile odd = OddFile::kRefuse) {
    switch (kind) {
        case Kind::kSprites: return level.ribbonSet.spriteSet.LoadFromBytes(bytes, odd);
        case Kind::kLevel: return level.LoadFromBytes(bytes, odd);
        case Kind::kSet: return level.LoadSetFromBytes(bytes, odd);
    }
    // Reached only by a value outside the enum; each named kind returns from the switch.
    return Status::Fail("?");
}

// The same choice as LoadBytes, but by path, so that the checks on the file itself, such as its
// type and its size, are run as well.
Status LoadFile(Level& level, Kind kind, const std::string& file, OddFile odd = OddFile::kRefuse) {
    switch (kind) {
        case Kind::kSprites: return level.ribbonSet.spriteSet.LoadFromFile(file, odd);
        case Kind::kLevel: return level.LoadFromFile(file, odd);
        case Kind::kSet: return level.LoadSetFromFile(file, odd);
    }
    return Status::Fail("?");
}

const char* Name(Kind kind) { return kind == Kind::kSprites ? "sprites" : kind == Kind::kLevel ? "level" : "set"; }

}  // namespace

// Each file here would load "successfully" as something it is not.
TEST(OddFile, WrongKindAsksFirstAndChangesNothing) {
    // The numbers in facts add up: a sprite set of 2304 bytes read as a set ends after 4 bytes
    // with no ribbons and no blocks, leaving 2300; the set read as a level ends its 24 rows after
    // 146 of 156 bytes, leaving 10. An empty facts list means that only the refusal and the
    // unchanged document are checked.
    struct Case {
        const char* name;
        std::string bytes;
        Kind loader;
        std::vector<std::string> facts;  // words the refusal must hold
    } cases[] = {
        {"sprite set as a set", Data("golden/sprite_set_new.bin"), Kind::kSet,
         {"2304 байта", "первые 4 байта", "2300 байт", "лент: 0", "блоков: 0", "файл спрайтов"}},
        {"empty set then text", Data("regressions/fuzz_set_file/set-then-text.bin"), Kind::kSet,
         {"первые 4 байта", "не прочитаны"}},
        {"set of 24 ribbons as a level", Data("regressions/fuzz_level_file/set-24-ribbons.bin"), Kind::kLevel,
         {"156 байт", "первые 146 байт", "ещё 10 байт", "файл набора лент и блоков"}},
        {"level as a sprite set", Data("golden/level_example.bin"), Kind::kSprites,
         {"не похож на файл спрайтов", "2304 байта", "файл уровня"}},
        {"road sprites as a set", Data("road/road.spr"), Kind::kSet, {"2304 байта"}},
        {"road level as a set", Data("road/road.lvl"), Kind::kSet, {}},
        {"road set as a level", Data("road/road.set"), Kind::kLevel, {}},
        {"road level as sprites", Data("road/road.lvl"), Kind::kSprites, {"файл уровня"}},
        {"road set as sprites", Data("road/road.set"), Kind::kSprites, {"файл набора"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnLevel level;
        FillSampleDocument(level);
        const DocState before = Snapshot(level);
        const Status st = LoadBytes(level, c.loader, c.bytes);
        ASSERT_FALSE(st.ok());
        for (const std::string& fact : c.facts) EXPECT_NE(st.message().find(fact), std::string::npos) << st.message();
        EXPECT_EQ(Diff(before, Snapshot(level)), "");
        // Asked and refused, or damaged for this reader: either way the
        // caller may go on only where a question was meant.
        if (!st.needsConfirmation()) continue;
        // The same bytes must now load, which shows that the question was the only thing in the
        // way.
        const Status accepted = LoadBytes(level, c.loader, c.bytes, OddFile::kAccept);
        EXPECT_TRUE(accepted.ok()) << accepted.message();
    }
}

// Loads here use the default kRefuse, so a mere question makes the status fail too.
TEST(OddFile, FilesTheProgramWritesAreNeverQuestioned) {
    struct Case {
        const char* file;
        Kind loader;
    } cases[] = {
        {"golden/sprite_set_new.bin", Kind::kSprites}, {"golden/sprite_set_example.bin", Kind::kSprites},
        {"golden/level_empty.bin", Kind::kLevel},      {"golden/level_example.bin", Kind::kLevel},
        {"golden/set_empty.bin", Kind::kSet},          {"golden/set_example.bin", Kind::kSet},
        {"road/road.spr", Kind::kSprites},             {"road/road.set", Kind::kSet},
        {"road/road.lvl", Kind::kLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DrawnLevel level;
        // Levels go into a document without ribbons: level_example.bin names ribbon 7, and the
        // sample has only 0 to 3, so filling it in would raise the question about missing ribbons.
        if (c.loader != Kind::kLevel) FillSampleDocument(level);
        const Status st = LoadBytes(level, c.loader, Data(c.file));
        EXPECT_TRUE(st.ok()) << st.message();
    }
    // A level after the set it was made with.
    Level road;
    // The set goes first, so the level's ribbon numbers are checked against the ribbons it was
    // made with.
    ASSERT_TRUE(road.LoadSetFromBytes(Data("road/road.set")).ok());
    const Status st = road.LoadFromBytes(Data("road/road.lvl"));
    EXPECT_TRUE(st.ok()) << st.message();
}

TEST(OddFile, LevelNamingRibbonsTheSetLacksAsks) {
    DrawnLevel source;
    // Only 5 lies outside the sample's ribbons; 0 and 2 are there, so the question has to pick out
    // the right one.
    source.rows[0] = {0, 5, 2};
    const std::string bytes = source.SaveToBytes();

    DrawnLevel level;
    FillSampleDocument(level);  // ribbons 0-3
    const DocState before = Snapshot(level);
    const Status st = level.LoadFromBytes(bytes);
    ASSERT_TRUE(st.needsConfirmation()) << st.message();
    EXPECT_NE(st.message().find("ленту 5"), std::string::npos) << st.message();
    EXPECT_NE(st.message().find("0–3"), std::string::npos) << st.message();
    EXPECT_EQ(Diff(before, Snapshot(level)), "");

    // A level is often loaded before its set: with no ribbons yet, no question.
    DrawnLevel fresh;
    EXPECT_TRUE(fresh.LoadFromBytes(bytes).ok());
    EXPECT_EQ(fresh.rows[0], source.rows[0]);
}

TEST(OddFile, QuestionNamesTheFile) {
    TempDir dir;
    const std::string path = dir.File("level.lvl");
    WriteAll(path, Data("regressions/fuzz_level_file/set-24-ribbons.bin"));
    DrawnLevel level;
    // This level has no ribbons, so the question comes from the 10 bytes left after the last row
    // and not from ribbon numbers.
    const Status st = level.LoadFromFile(path);
    ASSERT_TRUE(st.needsConfirmation()) << st.message();
    // rfind with position 0 can match only at the start, so the message has to open with the
    // file's name and size.
    EXPECT_EQ(st.message().rfind("Файл «" + path + "» (156 байт)", 0), 0u) << st.message();
    EXPECT_TRUE(level.LoadFromFile(path, OddFile::kAccept).ok());
}

// Loads read regular files only: a FIFO with no writer must not block, a
// device must not be read until memory runs out, and saves must not replace
// either with a regular file.
TEST(SpecialFile, LoadsAndSavesRefuseWithAReason) {
    TempDir dir;
    const std::string fifo = dir.File("fifo");
    // Opening a FIFO to read normally waits until someone opens it to write, and nobody does here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string zeroLink = dir.File("zero");
    // The link itself is harmless to look at; the reader has to judge what it leads to, a device
    // that never reaches an end.
    fs::create_symlink("/dev/zero", zeroLink);
    // A hang would be a failure too: the child is stopped after a few seconds.
    const std::string problem = RunInChild([&]() -> std::string {
        // The default action of SIGALRM ends the child, and RunInChild reports that as a problem,
        // so a blocked open fails this test instead of hanging the whole run.
        alarm(10);
        for (const std::string& path : {fifo, zeroLink, std::string("/dev/null")}) {
            for (Kind kind : {Kind::kSprites, Kind::kLevel, Kind::kSet}) {
                DrawnLevel level;
                FillSampleDocument(level);
                const DocState before = Snapshot(level);
                const Status st = LoadFile(level, kind, path);
                // A question counts as a failure too, since a caller could answer yes and start
                // reading the device.
                if (st.ok() || st.needsConfirmation()) return path + ": " + Name(kind) + " load was not refused";
                if (st.message().find("обычный файл") == std::string::npos) return "no reason: " + st.message();
                // Problems travel back as text because a gtest failure recorded in a child process
                // would not reach the parent.
                if (const std::string d = Diff(before, Snapshot(level)); !d.empty()) return "changed: " + d;
            }
            Sprite sprite;
            // Pictures have a loader of their own, so it is tried on the same three paths; only
            // the refusal is checked, not its words.
            if (sprite.LoadFromPicture(path).ok()) return path + ": picture load was not refused";
        }
        DrawnLevel level;
        // A save that writes a new file and renames it over the target would put a regular file in
        // place of the special one.
        for (const std::string& path : {fifo, std::string("/dev/null")}) {
            const Status st = level.SaveToFile(path);
            if (st.ok()) return path + ": save was not refused";
            if (st.message().find("обычный файл") == std::string::npos) return "no reason: " + st.message();
        }
        return "";
    });
    EXPECT_EQ(problem, "");
    // The word struct is needed because a function named stat exists as well.
    struct stat st {};
    // lstat looks at the directory entry itself without following links, so this sees whether the
    // FIFO is still the one made above.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(SpecialFile, LinkToARegularFileLoadsAndSavesThroughTheLink) {
    TempDir dir;
    const std::string real = dir.File("real.lvl");
    const std::string link = dir.File("link.lvl");
    DrawnLevel source;
    source.rows[3] = {1, 2};
    ASSERT_TRUE(source.SaveToFile(real).ok());
    fs::create_symlink(real, link);
    DrawnLevel level;
    ASSERT_TRUE(level.LoadFromFile(link).ok());
    EXPECT_EQ(level.rows[3], source.rows[3]);
    // A change made after loading gives the save different bytes to write, so the comparison below
    // cannot pass on the old contents.
    level.rows[4] = {7};
    ASSERT_TRUE(level.SaveToFile(link).ok());
    // Renaming a new file over the link would leave a regular file here and the old bytes in
    // real.lvl; both checks are needed to tell that the save went through.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(real), level.SaveToBytes());
}

TEST(SpecialFile, LevelAndSetFilesHaveAnUpperBound) {
    TempDir dir;
    const std::string huge = dir.File("huge");
    {
        // resize_file works only on a file that exists, so an empty one is made first.
        WriteAll(huge, "");
        fs::resize_file(huge, fileshape::kMaxDocumentFileBytes + 1);  // sparse: no disk used
    }
    for (Kind kind : {Kind::kLevel, Kind::kSet}) {
        SCOPED_TRACE(Name(kind));
        DrawnLevel level;
        FillSampleDocument(level);
        const DocState before = Snapshot(level);
        // kAccept shows that the bound is not a question: agreeing to an odd file does not lift
        // it.
        const Status st = LoadFile(level, kind, huge, OddFile::kAccept);
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.message().find("32 МБ"), std::string::npos) << st.message();
        EXPECT_EQ(Diff(before, Snapshot(level)), "");
    }
}

// Every allocation of a load fails in turn: each load either completes or
// says "не хватает памяти" with the document exactly as it was.
TEST(OutOfMemory, EveryLoadIsAllOrNothing) {
    DrawnLevel source;
    FillSampleDocument(source);
    // Sprites, ribbons, block and rows get values of their own here, so that a load which stops
    // halfway leaves something for Diff to find.
    for (auto& s : source.ribbonSet.spriteSet.sprites) s.rows.fill(0x5A);
    std::vector<Ribbon> ribbons(6);
    // Ribbon i gets i + 2 elements, so the six have lengths 2 to 7.
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (int j = 0; j < int(i) + 2; ++j) ribbons[i].sprites.push_back({std::uint8_t(j), 0x47});
    source.ribbonSet.ReplaceRibbons(ribbons);
    source.blockSet.blocks = {Block{{5, 4}, "new", 0}};
    // Ribbon 5 is missing from the sample, which has 0 to 3, so the level loads below pass kAccept
    // to get past the question.
    source.rows[7] = {5, 5, 1};
    std::string set;
    ASSERT_TRUE(source.SaveSetToBytes(set).ok());
    TempDir dir;
    const std::string setFile = dir.File("set"), levelFile = dir.File("level"), spriteFile = dir.File("sprites");
    // Bytes and files are made before a fault is set, so their allocations are not counted.
    const std::string levelBytes = source.SaveToBytes(), spriteBytes = source.ribbonSet.spriteSet.SaveToBytes();
    WriteAll(setFile, set);
    WriteAll(levelFile, levelBytes);
    WriteAll(spriteFile, spriteBytes);

    // A sprite set from bytes may draw into pictures that already exist and
    // allocate nothing at all.
    struct Case {
        const char* name;
        std::function<Status(Level&)> load;
        // False only permits a load without allocations; it does not demand one.
        bool allocates = true;
    } cases[] = {
        {"sprite set bytes", [&](Level& l) { return l.ribbonSet.spriteSet.LoadFromBytes(spriteBytes); }, false},
        {"level bytes", [&](Level& l) { return l.LoadFromBytes(levelBytes, OddFile::kAccept); }},
        {"set bytes", [&](Level& l) { return l.LoadSetFromBytes(set); }},
        {"sprite set file", [&](Level& l) { return l.ribbonSet.spriteSet.LoadFromFile(spriteFile); }},
        {"level file", [&](Level& l) { return l.LoadFromFile(levelFile, OddFile::kAccept); }},
        {"set file", [&](Level& l) { return l.LoadSetFromFile(setFile); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new sample because the last pass of the loop below loads
        // successfully and changes the level.
        DrawnLevel level;
        FillSampleDocument(level);
        const DocState before = Snapshot(level);
        int failures = 0;
        // There is no upper bound on k: the loop ends at the first load that finishes before
        // reaching allocation k. A load that makes 3 allocations fails at k = 0, 1 and 2 and
        // completes at k = 3.
        for (std::size_t k = 0;; ++k) {
            // Declared outside the block because both values are needed after the fault is gone.
            Status st = Status::Ok();
            bool fired = false;
            {
                // The fault fires once and then turns itself off, so the load can still allocate
                // its error message. Leaving the block turns off a fault that did not fire, before
                // Snapshot and the assertions allocate for themselves.
                AllocationFault fault(k);
                st = c.load(level);
                // Read while the fault object still exists.
                fired = fault.Fired();
            }
            // Not fired means that the load ran with all the memory it asked for, so it has to
            // succeed.
            if (!fired) {
                EXPECT_TRUE(st.ok()) << st.message();
                break;
            }
            ++failures;
            // Catches a load that swallows bad_alloc and carries on with part of its data.
            ASSERT_FALSE(st.ok()) << "allocation " << k << " failed, yet the load reported success";
            EXPECT_NE(st.message().find("не хватает памяти"), std::string::npos) << st.message();
            // Stops at the first difference, because the next pass reuses this level and relies on
            // it still matching before.
            ASSERT_EQ(Diff(before, Snapshot(level)), "") << "allocation " << k;
        }
        if (c.allocates) {
            // Without a single failure the loop would have proved nothing about running out of
            // memory.
            EXPECT_GT(failures, 0);
        }
    }
}
