/*
 * Checks how a level's set, meaning its ribbons and blocks, is written to bytes or a file and read
 * back. The bytes built here show the layout: 16-bit words, low byte first, give a ribbon count,
 * then each ribbon's sprite and attribute words up to an end mark of 256, then a block count, then
 * each block's ribbon numbers up to 256 and a name ended by a zero byte. Good input is compared
 * with golden files or a second round trip. Tests of refused input take a snapshot first and
 * expect no difference afterwards.
 */
#include <random>

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "FileTestSupport.h"
#include "model/ByteIO.h"
#include "model/Level.h"

using namespace filetest;

namespace {

// Builds file bytes by hand, low byte first whatever the host's byte order: Words({0x0103}) gives
// 03 01.
std::string Words(std::initializer_list<std::uint16_t> words) {
    std::string s;
    for (std::uint16_t w : words) {
        s.push_back(char(w & 0xFF));
        s.push_back(char(w >> 8));
    }
    return s;
}

// A set that uses every sprite index and every attribute value, empty and long
// lists, entries past 255 and Cyrillic names.
void FillRichSet(Level& level) {
    // Ribbon 1 is never filled, so the set has an empty ribbon between full ones; the round trip
    // test later expects its picture to have width 0.
    std::vector<Ribbon> ribbons(4);
    for (int v = 0; v < 256; ++v) ribbons[0].sprites.push_back({std::uint8_t(v), std::uint8_t(255 - v)});
    ribbons[2].sprites = {{0, 0x00}, {255, 0xFF}};
    // Both values wrap at 256, so element 300 is sprite 44 with attribute 132 (900 - 3 * 256).
    for (int i = 0; i < 600; ++i) ribbons[3].sprites.push_back({std::uint8_t(i), std::uint8_t(i * 3)});
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));

    Block tall;
    for (int i = 0; i < 400; ++i) tall.ribbons.push_back(std::uint16_t(i % 4));
    tall.name = Cp1251("Высокий блок №1");
    // The entries step from 255 to 257 because 256 is the end mark and saving refuses it as an
    // entry. 65535 checks that the largest word survives.
    level.blockSet.blocks = {
        Block{{0, 255, 257, 300, 65535}, Cp1251("Ёлка и ёжик: ЯЯя"), 0},
        Block{{}, "", 0},
        tall,
        Block{{3}, "plain", 0},
    };
}

}  // namespace

TEST(SetFile, WritesTheWorkedExamplesByteForByte) {
    DrawnLevel level;
    // Starting with old text shows that saving replaces the string's content instead of appending
    // to it.
    std::string bytes = "stale";
    ASSERT_TRUE(level.SaveSetToBytes(bytes));
    ExpectGolden("set_empty.bin", bytes);

    Ribbon r;
    r.sprites = {{3, 0x47}, {10, 0x38}};
    level.ribbonSet.ReplaceRibbons({r});
    level.blockSet.blocks = {Block{{0, 0}, Cp1251("Блок"), 0}};
    ASSERT_TRUE(level.SaveSetToBytes(bytes));
    ExpectGolden("set_example.bin", bytes);

    TempDir dir;
    ASSERT_TRUE(level.SaveSetToFile(dir.File("set")));
    EXPECT_EQ(ReadAll(dir.File("set")), Golden("set_example.bin"));
}

TEST(SetFile, LoadsTheWorkedExample) {
    DrawnLevel level;
    const Status st = level.LoadSetFromBytes(Golden("set_example.bin"));
    ASSERT_TRUE(st) << st.message();
    ASSERT_EQ(level.ribbonSet.ribbons.size(), 1u);
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, (std::vector<RibSprite>{{3, 0x47}, {10, 0x38}}));
    ASSERT_EQ(level.blockSet.blocks.size(), 1u);
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0, 0}));
    EXPECT_EQ(level.blockSet.blocks[0].name, "\xC1\xEB\xEE\xEA");

    // The level still holds the example set here, so loading the empty one must also clear the old
    // ribbons, their bitmaps and the blocks.
    ASSERT_TRUE(level.LoadSetFromBytes(Golden("set_empty.bin")));
    EXPECT_TRUE(level.ribbonSet.ribbons.empty());
    EXPECT_TRUE(level.pictures.ribbons.ribbonBitmaps.empty());
    EXPECT_TRUE(level.blockSet.blocks.empty());
}

TEST(SetFile, RoundTripReplacesRibbonsAndBlocksOnly) {
    DrawnLevel source;
    FillRichSet(source);
    TempDir dir;
    const std::string path = dir.File("set");
    // The old file is far longer than the set, which takes only a few kilobytes. If saving left
    // its tail in place, the byte comparison at the end of this test would fail.
    WriteAll(path, std::string(100000, 'x'));
    {
        const Status st = source.SaveSetToFile(path);
        ASSERT_TRUE(st) << st.message();
    }

    DrawnLevel target;
    FillSampleDocument(target);
    // Non-zero values, so a load that reset them would show up in the comparison. Both still name
    // entries that exist in the loaded set, which has four ribbons and four blocks.
    target.ribbonSet.currentRibbon = 3;
    target.blockSet.currentBlock = 2;
    DocState before = Snapshot(target);
    const Status st = target.LoadSetFromFile(path);
    ASSERT_TRUE(st) << st.message();

    // Cursors and current rows are not in the file: they come back as 0.
    std::vector<Ribbon> wantRibbons = source.ribbonSet.ribbons;
    for (Ribbon& r : wantRibbons) r.cursor = 0;
    EXPECT_EQ(target.ribbonSet.ribbons, wantRibbons);
    EXPECT_EQ(target.blockSet.blocks, source.blockSet.blocks);
    ASSERT_EQ(target.pictures.ribbons.ribbonBitmaps.size(), 4u);

    // Everything else stays as it was: current ribbon and block, the level
    // rows, the sprite pixels and sheet.
    DocState after = Snapshot(target);
    // The three parts a load may replace are copied from the new state into the old one, so the
    // comparison that follows reports only changes outside them.
    before.data.ribbons = after.data.ribbons;
    before.ribbonBitmaps = after.ribbonBitmaps;
    before.data.blocks = after.data.blocks;
    EXPECT_EQ(Diff(before, after), "");

    // And the loaded set saves back to the same bytes.
    std::string again;
    ASSERT_TRUE(target.SaveSetToBytes(again));
    EXPECT_EQ(again, ReadAll(path));

    // A ribbon's small picture is drawn (16 pixels per element) when the
    // level shows the ribbon.
    target.rows[0] = {3, 1};
    target.pictures.level.Render();
    EXPECT_EQ(target.pictures.ribbons.ribbonBitmaps[3]->Width(), 600 * 16);
    EXPECT_EQ(target.pictures.ribbons.ribbonBitmaps[1]->Width(), 0);
}

TEST(SetFile, ReaderTakesLowBytesOfElementWordsAndIgnoresTrailingBytes) {
    // A second word equal to the end mark is an attribute like any other;
    // the sixth element lies past the first four read at once, and the high
    // bytes of the first and the seventh fall in each half of the first
    // eight taken at once.
    const std::string bytes = Words({1, 0x0103, 0xFF47, 1, 2, 3, 4, 5, 6, 7, 256, 9, 0x0A, 0x0208, 0x8011, 11, 12, 13,
                                     14, 256, 1, 0xFFFF, 256}) +
                              std::string("n\0", 2) + "junk after the last block";
    DrawnLevel level;
    const Status st = level.LoadSetFromBytes(bytes, OddFile::kAccept);
    ASSERT_TRUE(st) << st.message();
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites,
              (std::vector<RibSprite>{{3, 0x47}, {1, 2}, {3, 4}, {5, 6}, {7, 0}, {9, 0x0A}, {8, 0x11}, {11, 12}, {13, 14}}));
    EXPECT_EQ(level.blockSet.blocks[0].ribbons, (std::vector<std::uint16_t>{0xFFFF}));
    EXPECT_EQ(level.blockSet.blocks[0].name, "n");
}

TEST(SetFile, ShortFileIsRefusedAtEveryLengthAndChangesNothing) {
    DrawnLevel source;
    Ribbon a, b;
    a.sprites = {{1, 2}};
    // Nine elements, so the cuts also fall inside and after the first eight. The whole file is 62
    // bytes.
    b.sprites = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}};
    source.ribbonSet.ReplaceRibbons({a, b});
    source.blockSet.blocks = {Block{{1, 0}, Cp1251("Ящик"), 0}, Block{{}, "", 0}};
    std::string file;
    ASSERT_TRUE(source.SaveSetToBytes(file));

    DrawnLevel target;
    FillSampleDocument(target);
    const DocState before = Snapshot(target);
    // The loop stops one byte short of the full file, so even the longest prefix, which lacks only
    // the last block name's zero byte, must be refused. The same target serves every length, and
    // any change left by one round fails the test.
    for (std::size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        const Status st = target.LoadSetFromBytes(std::string_view(file).substr(0, n));
        ASSERT_FALSE(st);
        EXPECT_NE(st.message().find(n == 0 ? "пуст" : "обрывается"), std::string::npos) << st.message();
        ASSERT_EQ(Diff(before, Snapshot(target)), "");
    }
}

TEST(SetFile, ShortFileMessageSaysWhere) {
    struct Case {
        std::string bytes;
        const char* message;
    };
    // Numbers in the messages count from 1. In {10, 256, 256, 5} the first two ribbons are empty
    // and the third has a sprite word but no attribute, hence ribbon 3 of 10. In {0, 5, 1, 256}
    // plus a zero byte, block 1 is complete with an empty name and the data ends where block 2
    // should start.
    const Case cases[] = {
        {"", "Файл набора пуст"},
        {"\x01", "Файл набора обрывается в числе лент"},
        {Words({10, 256, 256, 5}), "Файл набора обрывается в ленте 3 из 10"},
        {Words({2, 256, 256}), "Файл набора обрывается перед числом блоков"},
        {Words({0, 5, 1, 256}) + std::string(1, '\0'), "Файл набора обрывается в блоке 2 из 5"},
        {Words({0, 1, 256}) + "name", "Файл набора обрывается в имени блока 1 из 1: нет завершающего нулевого байта"},
    };
    for (const Case& c : cases) {
        DrawnLevel level;
        EXPECT_EQ(level.LoadSetFromBytes(c.bytes).message(), c.message);
    }
}

TEST(SetFile, HugeClaimedCountsCostNothingWithoutTheirData) {
    DrawnLevel level;
    FillSampleDocument(level);
    const DocState before = Snapshot(level);
    // The data runs out in the first ribbon, in the first block, and in the second block after one
    // empty ribbon and one empty block.
    for (const std::string& bytes : {Words({65535}), Words({0, 65535}), Words({1, 256, 65535, 256}) + std::string(1, '\0')}) {
        AllocationProbe probe;
        const Status st = level.LoadSetFromBytes(bytes);
        EXPECT_FALSE(st);
        EXPECT_NE(st.message().find("из 65535"), std::string::npos) << st.message();
        // Reserving even one byte for each of the 65535 claimed items would exceed this bound.
        EXPECT_LT(probe.Largest(), 4096u) << "allocation follows the claimed count, not the data";
        EXPECT_EQ(Diff(before, Snapshot(level)), "");
    }
}

TEST(SetFile, RandomBytesNeverCrashAndEitherLoadWholeOrChangeNothing) {
    std::mt19937 rng(99);
    DrawnLevel level;
    FillSampleDocument(level);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int words = int(rng() % 80);
        for (int i = 0; i < words; ++i) {
            // A quarter of the words are end marks and a quarter are small numbers from 0 to 3.
            // With fully random words, lists would hardly ever end and counts would nearly always
            // exceed the data.
            const unsigned pick = rng() % 8;
            const std::uint16_t w = pick < 2 ? 256 : pick < 4 ? std::uint16_t(rng() % 4) : std::uint16_t(rng());
            bytes += Words({w});
        }
        if (rng() % 2) bytes.push_back('\0');
        // Taken anew each round, because a successful load changes the level that the next round
        // starts from.
        const DocState before = Snapshot(level);
        const Status st = level.LoadSetFromBytes(bytes, OddFile::kAccept);
        if (st) {
            ++loaded;
            std::string saved;
            // Saving must work here since a loaded list cannot contain 256, which would have ended
            // it, and a loaded name cannot contain a zero byte.
            ASSERT_TRUE(level.SaveSetToBytes(saved)) << "a loaded set saves again";
            Level again;
            ASSERT_TRUE(again.LoadSetFromBytes(saved));
            EXPECT_EQ(again.ribbonSet.ribbons, level.ribbonSet.ribbons);
            EXPECT_EQ(again.blockSet.blocks, level.blockSet.blocks);
        } else {
            ASSERT_EQ(Diff(before, Snapshot(level)), "") << st.message();
        }
    }
    // Guards the success branch: if every round were refused, its checks would never have run.
    EXPECT_GT(loaded, 0);
}

// What the file cannot hold is refused with a reason; nothing is written.
TEST(SetFile, SaveRefusesWhatWouldReadBackWrong) {
    struct Case {
        const char* what;
        std::function<void(Level&)> make;
        const char* inMessage;
    };
    // 65536 is one more than a 16-bit count can hold; its low word is 0, so the file would claim
    // to have no items. The name with a zero inside would read back as just "a", with the rest
    // taken for further data.
    const Case cases[] = {
        {"entry 256", [](Level& l) { l.blockSet.blocks = {Block{{3, 256}, Cp1251("Стена"), 0}}; }, "256"},
        {"0 in a name", [](Level& l) { l.blockSet.blocks = {Block{{}, "", 0}, Block{{1}, std::string("a\0b", 3), 0}}; },
         "блока 2 из 2"},
        {"65536 ribbons", [](Level& l) { l.ribbonSet.ribbons.resize(65536); }, "65536 лент"},
        {"65536 blocks", [](Level& l) { l.blockSet.blocks.resize(65536); }, "65536 блоков"},
    };
    TempDir dir;
    const std::string path = dir.File("set");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path, "old set");
        DrawnLevel level;
        c.make(level);
        std::string out = "untouched";
        const Status st = level.SaveSetToBytes(out);
        EXPECT_FALSE(st);
        EXPECT_NE(st.message().find(c.inMessage), std::string::npos) << st.message();
        EXPECT_EQ(out, "untouched");
        // The refusal must come before the existing file is touched, so the old set on disk
        // survives a failed save.
        EXPECT_FALSE(level.SaveSetToFile(path));
        EXPECT_EQ(ReadAll(path), "old set");
    }

    // The largest counts the file can hold still save.
    Level most;
    most.ribbonSet.ribbons.resize(65535);
    most.blockSet.blocks.resize(65535);
    std::string out;
    ASSERT_TRUE(most.SaveSetToBytes(out));
    EXPECT_EQ(out.substr(0, 2), "\xFF\xFF");
    // An empty ribbon takes 2 bytes, its end mark; an empty block takes 3, its end mark and the
    // name's zero byte. With two count words that makes 327679 bytes.
    EXPECT_EQ(out.size(), 2 + 65535 * 2 + 2 + 65535 * 3);
}

TEST(SetFile, FailedLoadOfMissingFileOrFolderChangesNothing) {
    TempDir dir;
    DrawnLevel level;
    FillSampleDocument(level);
    const DocState before = Snapshot(level);
    // The folder does exist, so this covers a path that is present but cannot be read as a file,
    // as well as one that is absent.
    for (const std::string& path : {dir.File("missing"), dir.path()}) {
        const Status st = level.LoadSetFromFile(path);
        EXPECT_FALSE(st);
        EXPECT_FALSE(st.message().empty());
        EXPECT_EQ(Diff(before, Snapshot(level)), "");
    }
}

// 18 KB of set file describe a ribbons picture of 78052 x 78052 pixels (24 GB):
// one ribbon of 3000 sprites among 3000 empty ones. The load goes through
// whole, and the picture keeps its height with its width cut to the limit.
TEST(SetFile, SmallFileDescribingAHugePictureLoadsWithinTheLimit) {
    std::string file;
    LeWriter w(file);
    w.Word(3001);
    for (int i = 0; i < 3000; ++i) {
        w.Word(1);
        w.Word(0x38);
    }
    // Ends the long ribbon. Each of the 3000 words after it is an end mark with nothing before it,
    // which makes one empty ribbon.
    w.Word(256);
    for (int i = 0; i < 3000; ++i) w.Word(256);
    w.Word(1);
    w.Word(0);
    w.Word(256);
    w.Bytes("A");
    w.Byte(0);

    DrawnLevel level;
    ASSERT_TRUE(level.LoadSetFromBytes(file));
    EXPECT_EQ(level.ribbonSet.Count(), 3001u);
    ASSERT_EQ(level.blockSet.blocks.size(), 1u);
    EXPECT_EQ(level.blockSet.blocks[0].name, "A");
    const TBitmap& picture = level.pictures.ribbons.bitmap;
    // Height grows by 26 pixels per ribbon plus 52, so the long ribbon does not affect it and only
    // the width has to give way.
    EXPECT_EQ(picture.Height(), 3001 * 26 + 52);
    // The cast keeps the product from overflowing a 32-bit int: at full width it would be about 6
    // billion pixels.
    EXPECT_LE((long long)picture.Width() * picture.Height(), TBitmap::kMaxPixels);
    EXPECT_GT(picture.Width(), 26);  // the first sprites are still drawn
}
