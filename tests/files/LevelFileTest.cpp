/*
 * Checks how a level is turned into bytes and read back. The format these tests pin down is 24
 * rows, one after another, each a run of 16-bit little-endian words closed by the word 256. Words
 * and EmptyRows build such bytes by hand for the reader, while the writer is held to golden files
 * and to round trips. Failed loads are checked by taking a Snapshot before the load and expecting
 * an empty Diff after it.
 */
#include <random>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "model/Level.h"

using namespace filetest;

namespace {

// Low byte first, whatever the byte order of the host: 256 becomes the bytes 00 01.
std::string Words(std::initializer_list<std::uint16_t> words) {
    std::string s;
    for (std::uint16_t w : words) {
        s.push_back(char(w & 0xFF));
        s.push_back(char(w >> 8));
    }
    return s;
}

// An empty row is nothing but its terminator, so n rows take 2 * n bytes.
std::string EmptyRows(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Words({256});
    return s;
}

}  // namespace

// An empty level is 24 terminators, 48 bytes; the three elements added below bring it to 27 words,
// 54 bytes.
TEST(LevelFile, WritesTheWorkedExamplesByteForByte) {
    DrawnLevel level;
    ExpectGolden("level_empty.bin", level.SaveToBytes());
    level.rows[0] = {3, 7};
    level.rows[2] = {0};
    ExpectGolden("level_example.bin", level.SaveToBytes());

    TempDir dir;
    ASSERT_TRUE(level.SaveToFile(dir.File("level.lvl")));
    EXPECT_EQ(ReadAll(dir.File("level.lvl")), Golden("level_example.bin"));
}

TEST(LevelFile, RoundTripKeepsEveryElementAndLeavesTheRestAlone) {
    DrawnLevel source;
    // The counter is an int because a byte would wrap from 255 to 0 and never reach 256.
    for (int v = 0; v < 256; ++v) source.rows[0].push_back(std::uint8_t(v));  // every index, 0 and 255 included
    for (int i = 0; i < 700; ++i) source.rows[11].push_back(std::uint8_t(255 - i % 3));
    // With the sample's ribbons this row is 2 + 2 + 3 + 3 + 3 = 13 cells wide; the sample has no
    // ribbon 255, so that element adds nothing.
    source.rows[23] = {0, 0, 2, 2, 2, 255};
    // rows 1-10 and 12-22 stay empty

    TempDir dir;
    const std::string path = dir.File("level");
    WriteAll(path, std::string(5000, 'x'));  // a longer file gets replaced, not overwritten in part
    ASSERT_TRUE(source.SaveToFile(path));
    // Two bytes for each element and for each of the 24 terminators, 1972 in all; leftovers of the
    // old 5000 bytes would show here.
    EXPECT_EQ(ReadAll(path).size(), 2 * (256 + 700 + 6 + 24));

    DrawnLevel target;
    FillSampleDocument(target);
    target.cursorRow = 11;
    target.cursorPos = 9999;
    DocState before = Snapshot(target);

    // The rows name ribbons the sample lacks, which by default raises a question instead of
    // loading.
    const Status st = target.LoadFromFile(path, OddFile::kAccept);
    ASSERT_TRUE(st) << st.message();
    EXPECT_EQ(target.rows, source.rows);
    // Only the rows change: the cursor, ribbons, blocks and sprites stay.
    DocState after = Snapshot(target);
    // Copying the new rows into the old state leaves Diff to compare everything else.
    before.data.rows = after.data.rows;
    EXPECT_EQ(Diff(before, after), "");
    // The picture was redrawn: with the sample's ribbons (widths 2, 0, 3, 1)
    // row 23 is now the widest at 13 cells.
    EXPECT_EQ(target.pictures.level.bitmap.Width(), 13 * 16 + 50);
}

TEST(LevelFile, ReaderTakesLowByteOfOddWordsAndStopsAfterTheLastRow) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::uint8_t> row0;
    };
    // Only the exact word 256 (0x0100) ends a row: 0x0101 shares its high byte and still loads as
    // element 1.
    const Case cases[] = {
        {"high byte set", Words({0x0203, 0xFF00, 0x0101, 0xFFFF, 256}) + EmptyRows(23), {3, 0, 1, 255}},
        {"bytes after the 24th row", Words({5, 256}) + EmptyRows(23) + "trailing junk", {5}},
        {"odd byte after the 24th row", Words({6, 256}) + EmptyRows(23) + "x", {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnLevel level;
        // An old element in a row that the file leaves empty shows that a load replaces rows and
        // does not merge them.
        level.rows[4] = {9};
        const Status st = level.LoadFromBytes(c.bytes, OddFile::kAccept);
        ASSERT_TRUE(st) << st.message();
        EXPECT_EQ(level.rows[0], c.row0);
        EXPECT_TRUE(level.rows[4].empty());
    }
}

TEST(LevelFile, ShortFileIsRefusedAtEveryLengthAndChangesNothing) {
    DrawnLevel source;
    source.rows[0] = {1, 2};
    source.rows[7] = {0, 255, 4};
    source.rows[23] = {3};
    const std::string file = source.SaveToBytes();

    DrawnLevel target;
    FillSampleDocument(target);
    const DocState before = Snapshot(target);
    // The whole file is 30 words, 60 bytes, so the cuts run from 0 to 59 and fall both between
    // words and inside them. Even the longest lacks half of the last terminator.
    for (std::size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        const Status st = target.LoadFromBytes(std::string_view(file).substr(0, n));
        ASSERT_FALSE(st);
        EXPECT_NE(st.message().find(n == 0 ? "пуст" : "обрывается"), std::string::npos) << st.message();
        ASSERT_EQ(Diff(before, Snapshot(target)), "");
    }
}

TEST(LevelFile, ShortFileMessageNamesTheRow) {
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"\x05", "Файл уровня обрывается в строке 1 из 24"},
        {EmptyRows(7) + Words({1, 2}), "Файл уровня обрывается в строке 8 из 24"},
        {EmptyRows(23) + Words({1}) + "\x00", "Файл уровня обрывается в строке 24 из 24"},
        {"", "Файл уровня пуст"},
    };
    for (const Case& c : cases) {
        DrawnLevel level;
        EXPECT_EQ(level.LoadFromBytes(c.bytes).message(), c.message);
    }
}

TEST(LevelFile, RandomBytesNeverCrashAndEitherLoadWholeOrChangeNothing) {
    // The fixed seed gives the same files on each run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    DrawnLevel level;
    FillSampleDocument(level);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // A complete file needs 24 terminators, about 72 words at one in three, so lengths of 0 to
        // 119 give both complete and short files.
        const int words = int(rng() % 120);
        for (int i = 0; i < words; ++i) {
            // Terminators often enough that some files are complete.
            const std::uint16_t w = rng() % 3 == 0 ? 256 : std::uint16_t(rng());
            bytes += Words({w});
        }
        if (rng() % 2) bytes.push_back(char(rng()));
        // Taken anew each round, because a successful load leaves its rows in the level for the
        // next one.
        const DocState before = Snapshot(level);
        const Status st = level.LoadFromBytes(bytes, OddFile::kAccept);
        if (st) {
            ++loaded;
            Level again;
            ASSERT_TRUE(again.LoadFromBytes(level.SaveToBytes()));
            EXPECT_EQ(again.rows, level.rows);
        } else {
            ASSERT_EQ(Diff(before, Snapshot(level)), "") << st.message();
        }
    }
    // Without this the test would pass even if no file ever got as far as the round trip above.
    EXPECT_GT(loaded, 0);
}

TEST(LevelFile, FailedLoadOfMissingFileOrFolderChangesNothing) {
    TempDir dir;
    DrawnLevel level;
    FillSampleDocument(level);
    const DocState before = Snapshot(level);
    for (const std::string& path : {dir.File("missing"), dir.path()}) {
        const Status st = level.LoadFromFile(path);
        EXPECT_FALSE(st);
        EXPECT_FALSE(st.message().empty());
        EXPECT_EQ(Diff(before, Snapshot(level)), "");
    }
}
