// The binary readers' memory grows with the bytes a file really holds, never
// with the counts it claims. Hangs are left to the per-test timeout; what is
// measured here is the most memory a load has live at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "CountingAllocator.h"
#include "model/Level.h"
#include "model/Sprite.h"

namespace {

// What a reader may hold beyond the file: a few copies of the data it read,
// plus room for messages and small pictures.
constexpr std::size_t kPerFileByte = 4;
constexpr std::size_t kSlack = 64 * 1024;

std::size_t Allowance(std::size_t fileSize) { return kPerFileByte * fileSize + kSlack; }

const std::string& RandomBytes100MB() {
    static const std::string bytes = [] {
        std::string s(100u << 20, '\0');
        std::mt19937_64 gen(20240611);
        for (std::size_t i = 0; i + 8 <= s.size(); i += 8) {
            const std::uint64_t v = gen();
            for (int b = 0; b < 8; ++b) s[i + b] = char(v >> (8 * b));
        }
        return s;
    }();
    return bytes;
}

// A document with something in it, so a failed load has something to keep.
void FillDocument(Level& level) {
    std::vector<Ribbon> ribbons(3);
    ribbons[0].AppendSprite(1, 0x38);
    ribbons[2].AppendSprite(2, 0x47);
    ribbons[2].AppendSprite(3, 0x38);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.blockSet.blocks.assign(1, Block{{0, 2}, "b", 0});
    level.rows[0] = {0, 2, 1};
}

std::string SetBytes(const Level& level) {
    std::string out;
    EXPECT_TRUE(level.SaveSetToBytes(out).ok());
    return out;
}

TEST(ReaderBounds, SetFileCountsBeyondItsDataAreRefusedWithoutAllocating) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"65535 ribbons claimed, nothing behind", "\xFF\xFF"s},
        {"65535 ribbons claimed, one empty one there", "\xFF\xFF\x00\x01"s},
        {"65535 ribbons claimed, one cut inside a pair", "\xFF\xFF\x05\x00"s},
        {"no ribbons, 65535 blocks claimed, nothing behind", "\x00\x00\xFF\xFF"s},
        {"no ribbons, 65535 blocks claimed, one without its name's end", "\x00\x00\xFF\xFF\x01\x00\x00\x01name"s},
        {"65535 of each, each list cut at once", "\xFF\xFF\x00\x01\xFF\xFF"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        FillDocument(level);
        const std::string before = SetBytes(level);

        counting::StartMeasure();
        const Status st = level.LoadSetFromBytes(c.bytes, OddFile::kAccept);
        const std::size_t peak = counting::PeakExtraBytes();

        EXPECT_FALSE(st.ok());
        EXPECT_LE(peak, Allowance(c.bytes.size()));
        EXPECT_EQ(SetBytes(level), before);
    }
}

TEST(ReaderBounds, RandomLevelFileOf100MB) {
    const std::string& bytes = RandomBytes100MB();
    Level level;
    FillDocument(level);
    const auto rowsBefore = level.rows;

    counting::StartMeasure();
    const Status st = level.LoadFromBytes(bytes, OddFile::kAccept);
    const std::size_t peak = counting::PeakExtraBytes();

    EXPECT_LE(peak, Allowance(bytes.size()));
    if (!st.ok()) {
        EXPECT_EQ(level.rows, rowsBefore) << st.message();
    }
}

TEST(ReaderBounds, RandomSetFileOf100MB) {
    const std::string& bytes = RandomBytes100MB();
    Level level;
    FillDocument(level);
    const std::string before = SetBytes(level);

    counting::StartMeasure();
    const Status st = level.LoadSetFromBytes(bytes, OddFile::kAccept);
    const std::size_t peak = counting::PeakExtraBytes();

    EXPECT_LE(peak, Allowance(bytes.size()));
    if (!st.ok()) {
        EXPECT_EQ(SetBytes(level), before) << st.message();
    }
}

TEST(ReaderBounds, SpriteSetFileLooksOnlyAtItsFixedSize) {
    const std::string& bytes = RandomBytes100MB();
    SpriteSet set;

    counting::StartMeasure();
    EXPECT_TRUE(set.LoadFromBytes(bytes, OddFile::kAccept).ok());
    const std::size_t peak = counting::PeakExtraBytes();

    EXPECT_LE(peak, Allowance(SpriteSet::kFileSize));
    EXPECT_EQ(set.SaveToBytes().substr(0, 2048), bytes.substr(0, 2048));
}

}  // namespace
