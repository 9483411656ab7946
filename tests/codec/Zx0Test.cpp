#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <functional>
#include <random>

#include "codec/Zx0.h"
#include "codec/Zx0Cases.h"
#include "codec/Zx0Reference.h"
#include "zx0/Zx0Families.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Packed(const Bytes& data) {
    Bytes out;
    EXPECT_TRUE(zx0::Compress(data, out).ok());
    return out;
}

// Streams worked out by hand from the format, bit by bit, so that the writer's
// bit order, the inverted offset code, the offset byte and the end marker are
// pinned to the format rather than to our own reader.
TEST(Zx0, WritesTheFormatBitForBit) {
    struct Case {
        const char* text;
        Bytes stream;
    } cases[] = {
        // literal 1 ("1"), 'A', end: 1, gamma 256 with inverted bits (8 x "01"), "1"
        {"A", {0xD5, 0x41, 0x55, 0x60}},
        // literal 1, 'A', copy from the starting offset 1 ("0"), gamma 7 ("01011"), end
        {"AAAAAAAA", {0x97, 0x41, 0x55, 0x55, 0x80}},
        // literal 3 ("011"), "ABC", new offset ("1"), high code 1 ("1"), byte
        // (127 - 2) << 1 carrying the first length bit, the rest of gamma 2 ("01"), end
        {"ABCABC", {0x7B, 0x41, 0x42, 0x43, 0xFA, 0x55, 0x55, 0x80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Bytes data(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(Packed(data), c.stream);
        Bytes back;
        ASSERT_TRUE(zx0::Decompress(c.stream, back).ok());
        EXPECT_EQ(back, data);
    }
}

TEST(Zx0, RoundTripsEveryCase) {
    for (const auto& c : zx0cases::Table()) {
        SCOPED_TRACE(c.name);
        const Bytes stream = Packed(c.data);
        Bytes back{1, 2, 3};
        const Status st = zx0::Decompress(stream, back);
        ASSERT_TRUE(st.ok()) << st.message();
        EXPECT_EQ(back, c.data);
        if (c.data.empty()) {
            EXPECT_TRUE(stream.empty());
        }
    }
}

TEST(Zx0, RepeatsCostLittleAndOffsetsStopAtTheFormatsReach) {
    EXPECT_LE(Packed(Bytes(6912, 0)).size(), 8u);
    // 64 random bytes again from 32640 back are one copy; from 32641 back they
    // must go as literals.
    for (const auto& c : zx0cases::Table()) {
        if (c.name == "far copy 32640") {
            EXPECT_LT(Packed(c.data).size(), 64u + 20);
        }
        if (c.name == "far copy 32641") {
            EXPECT_GE(Packed(c.data).size(), 128u);
        }
    }
}

TEST(Zx0, RefusesMoreThanTheSpectrumHolds) {
    Bytes out{9};
    const Status st = zx0::Compress(Bytes(zx0::kMaxInput + 1, 0), out);
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find("65536"), std::string::npos);
    EXPECT_EQ(out, Bytes{9});
    EXPECT_TRUE(zx0::Compress(Bytes(zx0::kMaxInput, 0), out).ok());
}

// The fewest bits any ZX0 stream of `d` takes, trying every sequence of blocks
// the format allows. What follows a block depends only on the position, the
// last offset and whether the block was a literal run, so the search keeps the
// best rest of the stream for each of those.
int ShortestStreamBits(const Bytes& d) {
    const int n = int(d.size());
    auto gamma = [](int v) {
        int b = 0;
        while ((2 << b) <= v) ++b;
        return 2 * b + 1;
    };
    enum { Start, AfterLiteral, AfterCopy };
    constexpr int kInf = 1 << 29;
    std::vector<int> memo(std::size_t((n + 1) * (n + 1) * 3), -1), fresh(std::size_t(n + 1), -1);
    std::function<int(int, int, int)> rest;
    // Best rest of the stream that starts with a copy from a new offset.
    auto newOffset = [&](int pos) {
        int& r = fresh[std::size_t(pos)];
        if (r >= 0) return r;
        r = kInf;
        for (int off = 1; off <= pos && off <= int(zx0::kMaxOffset); ++off)
            for (int len = 1; pos + len <= n && d[std::size_t(pos + len - 1)] == d[std::size_t(pos + len - 1 - off)]; ++len)
                if (len >= 2)
                    r = std::min(r, 1 + gamma((off - 1) / 128 + 1) + 8 + gamma(len - 1) - 1 + rest(pos + len, off, AfterCopy));
        return r;
    };
    rest = [&](int pos, int off, int last) -> int {
        if (pos == n) return last == Start ? kInf : 1 + gamma(256);
        int& r = memo[std::size_t((pos * (n + 1) + off) * 3 + last)];
        if (r >= 0) return r;
        int best = kInf;
        if (last != AfterLiteral)
            for (int len = 1; pos + len <= n; ++len)
                best = std::min(best, (last == Start ? 0 : 1) + gamma(len) + 8 * len + rest(pos + len, off, AfterLiteral));
        if (last == AfterLiteral)
            for (int len = 1; pos + len <= n && off <= pos && d[std::size_t(pos + len - 1)] == d[std::size_t(pos + len - 1 - off)]; ++len)
                best = std::min(best, 1 + gamma(len) + rest(pos + len, off, AfterCopy));
        if (last != Start) best = std::min(best, newOffset(pos));
        return r = best;
    };
    return rest(0, 1, Start);
}

void ExpectShortest(const Bytes& d) {
    const Bytes stream = Packed(d);
    ASSERT_EQ(stream.size(), std::size_t(ShortestStreamBits(d) + 7) / 8) << ::testing::PrintToString(d);
    Bytes back;
    ASSERT_TRUE(zx0::Decompress(stream, back).ok());
    ASSERT_EQ(back, d);
}

TEST(Zx0, NoStreamIsShorterForAnySmallInput) {
    // Every input of 1..12 bytes over two letters, and 1..8 over three.
    for (int alphabet : {2, 3}) {
        const int longest = alphabet == 2 ? 12 : 8;
        for (int n = 1; n <= longest; ++n) {
            Bytes d(std::size_t(n), 0);
            for (;;) {
                ExpectShortest(d);
                if (::testing::Test::HasFatalFailure()) return;
                int i = 0;
                while (i < n && ++d[std::size_t(i)] == alphabet) d[std::size_t(i++)] = 0;
                if (i == n) break;
            }
        }
    }
}

TEST(Zx0, NoStreamIsShorterForRandomInputs) {
    std::mt19937 rng(16);
    for (int round = 0; round < 600; ++round) {
        const int n = 13 + int(rng() % 12);
        const int alphabet = 2 + int(rng() % 4);
        Bytes d(std::size_t(n), 0);
        for (auto& b : d) b = std::uint8_t(rng() % unsigned(alphabet));
        ExpectShortest(d);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Bytes doubled one by one ("ppqqrr..."): each second byte is a one-byte copy
// from offset 1.
Bytes Doubled(std::size_t pairs, std::mt19937& rng) {
    Bytes v;
    for (std::size_t i = 0; i < pairs; ++i) {
        const auto b = std::uint8_t(rng());
        v.push_back(b);
        v.push_back(b);
    }
    return v;
}

// Inputs where the last offset of a state many bits dearer than the best one
// pays off much later, through a long stretch of one-byte copies: the search
// may not drop a state for being far behind. Here the offset-1 state that
// spells out a repeated block instead of copying it wins again on the
// doubled bytes after it.
Bytes FarBehindOffsetWins(std::size_t block, std::size_t pairsAfter, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes v = Doubled(40, rng);
    const Bytes b = zx0cases::RandomBytes(block, seed + 1);
    v.insert(v.end(), b.begin(), b.end());
    v.insert(v.end(), b.begin(), b.end());
    const Bytes after = Doubled(pairsAfter, rng);
    v.insert(v.end(), after.begin(), after.end());
    return v;
}

Bytes ThueMorse(std::size_t n) {
    Bytes v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(std::popcount(i) & 1);
    return v;
}

Bytes Fibonacci(std::size_t n) {
    std::string a = "a", b = "ab";
    while (b.size() < n) a = std::exchange(b, b + a);
    Bytes v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = b[i] == 'a' ? 0 : 1;
    return v;
}

// The search keeps few states; the slow one it replaced kept every run at
// every offset. Both must find streams of the same length on inputs of every
// kind: repetitive ones (where most states are dropped), random ones, and the
// ones built to need a state that looks hopeless.
TEST(Zx0, AsShortAsTheExhaustiveSearch) {
    std::vector<std::pair<std::string, Bytes>> inputs;
    std::mt19937 rng(29);
    for (std::size_t n : {40, 300, 2000}) {
        for (int alphabet : {2, 3, 16}) inputs.push_back({"random " + std::to_string(alphabet), zx0cases::RandomBytes(n, std::uint32_t(n + alphabet), alphabet)});
        inputs.push_back({"Thue-Morse", ThueMorse(n)});
        inputs.push_back({"Fibonacci", Fibonacci(n)});
        inputs.push_back({"sparse", zx0cases::Sparse(n, std::uint32_t(n))});
        inputs.push_back({"tiles", zx0cases::Tiles(n, std::uint32_t(n))});
        inputs.push_back({"doubled", Doubled(n / 2, rng)});
    }
    for (std::size_t block : {8, 30, 60})
        for (std::size_t pairs : {20, 100, 400}) inputs.push_back({"far behind", FarBehindOffsetWins(block, pairs, std::uint32_t(block + pairs))});
    // Short random inputs of a few letters with runs: many near-equal states.
    for (int round = 0; round < 300; ++round) {
        Bytes d;
        const int n = 30 + int(rng() % 200);
        while (int(d.size()) < n) d.insert(d.end(), 1 + rng() % 5, std::uint8_t(rng() % 3));
        inputs.push_back({"runs", d});
    }
    for (const auto& [name, d] : inputs) {
        SCOPED_TRACE(name + " " + std::to_string(d.size()));
        const Bytes stream = Packed(d);
        EXPECT_EQ(stream.size(), zx0ref::Compress(d).size());
        Bytes back;
        ASSERT_TRUE(zx0::Decompress(stream, back).ok());
        ASSERT_EQ(back, d);
    }
}

// Pieces of every kind of data the compressor meets, 1 byte to 2.5 KB long,
// each packed as short as the exhaustive search packs it and unpacked whole.
// Sizes are drawn at random so that the short ones (where the start state,
// the end marker and the first literal weigh most) come up as often as long.
TEST(Zx0, AsShortAsTheExhaustiveSearchOnPiecesOfEveryKind) {
    std::mt19937 rng(41);
    const char* words[] = {"the ", "door ", "key ", "is ", "locked", ". ", "press ", "fire\n", "room ", "a ", "of "};
    auto text = [&](std::size_t n) {
        Bytes v;
        while (v.size() < n) {
            const char* w = words[rng() % std::size(words)];
            v.insert(v.end(), w, w + std::char_traits<char>::length(w));
        }
        v.resize(n);
        return v;
    };
    auto code = [&](std::size_t n) {  // opcodes of a few kinds, operands, routines again
        const std::uint8_t ops[] = {0x3E, 0x21, 0x7E, 0x77, 0x23, 0x10, 0x20, 0xC9, 0xCD, 0xFE, 0x32, 0x3A};
        Bytes v;
        while (v.size() < n) {
            if (v.size() > 16 && rng() % 8 == 0) {
                const std::size_t from = rng() % (v.size() - 8), len = 4 + rng() % 12;
                for (std::size_t i = 0; i < len; ++i) v.push_back(v[from + i]);
                continue;
            }
            v.push_back(ops[rng() % std::size(ops)]);
            if (rng() % 2) v.push_back(std::uint8_t(rng() % 3 ? 0x5C + rng() % 4 : rng()));
        }
        v.resize(n);
        return v;
    };
    for (int round = 0; round < 160; ++round) {
        const std::size_t n = round % 3 == 0 ? 1 + rng() % 40 : 1 + rng() % (round % 3 == 1 ? 600 : 2500);
        const auto seed = std::uint32_t(rng());
        Bytes d;
        std::string kind;
        switch (round % 8) {
            case 0: kind = "random", d = zx0cases::RandomBytes(n, seed); break;
            case 1: kind = "two letters", d = zx0cases::RandomBytes(n, seed, 2); break;
            case 2: kind = "sparse", d = zx0cases::Sparse(n, seed); break;
            case 3: kind = "tiles", d = zx0cases::Tiles(n, seed); break;
            case 4: kind = "text", d = text(n); break;
            case 5: kind = "code", d = code(n); break;
            case 6: kind = "doubled", d = Doubled((n + 1) / 2, rng); break;
            default: kind = "Fibonacci", d = Fibonacci(n); break;
        }
        SCOPED_TRACE(kind + " " + std::to_string(d.size()));
        const Bytes stream = Packed(d);
        EXPECT_EQ(stream.size(), zx0ref::Compress(d).size());
        Bytes back;
        ASSERT_TRUE(zx0::Decompress(stream, back).ok());
        ASSERT_EQ(back, d);
    }
}

// The families the compressor is timed on (bench/zx0/Zx0Families.h), whole
// at small sizes and cut from the middle of a larger sample, where runs and
// last-offset states are already under way when the piece begins.
TEST(Zx0, AsShortAsTheExhaustiveSearchOnTheBenchmarkFamilies) {
    struct Family {
        const char* name;
        zx0families::Bytes (*make)(std::size_t);
    } families[] = {
        {"screens", zx0families::Screens}, {"code", zx0families::Code},   {"random", zx0families::Random},
        {"text", zx0families::Text},       {"sparse", zx0families::Sparse}, {"two letters", zx0families::TwoLetters},
    };
    for (const Family& f : families) {
        const Bytes sample = f.make(8192);
        std::vector<Bytes> pieces = {f.make(300), f.make(1500), Bytes(sample.begin() + 3000, sample.begin() + 4800)};
        for (const Bytes& d : pieces) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(d.size()));
            const Bytes stream = Packed(d);
            EXPECT_EQ(stream.size(), zx0ref::Compress(d).size());
            Bytes back;
            ASSERT_TRUE(zx0::Decompress(stream, back).ok());
            ASSERT_EQ(back, d);
        }
    }
}

// ---- damaged streams ------------------------------------------------------

Status Unpack(const Bytes& stream, Bytes& out, std::size_t limit = zx0::kMaxInput) {
    out.assign(3, 0xEE);
    return zx0::Decompress(stream, out, limit);
}

TEST(Zx0, EveryCutShortStreamIsRefusedWithAReason) {
    for (const Bytes& data : {zx0cases::Tiles(2000, 3), zx0cases::RandomBytes(300, 4), Bytes(500, 7)}) {
        const Bytes stream = Packed(data);
        for (std::size_t cut = 1; cut < stream.size(); ++cut) {
            Bytes out;
            const Status st = Unpack(Bytes(stream.begin(), stream.begin() + std::ptrdiff_t(cut)), out);
            ASSERT_FALSE(st.ok()) << cut;
            EXPECT_FALSE(st.message().empty());
        }
    }
}

TEST(Zx0, DamagedStreamsSayWhatIsWrong) {
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t limit;
        const char* says;
    } cases[] = {
        // "ABCABC" with the copy reaching 4 bytes back after 3 were made.
        {"offset before the data", {0x7B, 0x41, 0x42, 0x43, 0xF8, 0x55, 0x55, 0x80}, 65536, "4 байт назад"},
        // "A", then an offset code of 9 data bits (512): past the end marker's.
        {"offset code past the end marker", {0xD5, 0x41, 0x55, 0x58}, 65536, "смещения"},
        {"length code without end", Bytes(20, 0x00), 65536, "длины"},
        {"only a bit byte", {0x80}, 65536, "обрываются"},
        {"more than allowed", Packed(Bytes(1000, 0xAA)), 999, "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        const Status st = Unpack(c.stream, out, c.limit);
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
        EXPECT_LE(out.size(), c.limit);
    }
    Bytes out{1};
    EXPECT_TRUE(zx0::Decompress({}, out).ok());
    EXPECT_TRUE(out.empty());
}

// Any byte of a stream changed to anything: the reader either refuses with a
// reason or makes no more than it may (the sanitizer build checks the memory).
TEST(Zx0, CorruptedStreamsStayInBounds) {
    const Bytes stream = Packed(zx0cases::Tiles(600, 5));
    std::mt19937 rng(6);
    for (std::size_t i = 0; i < stream.size(); ++i) {
        for (int v : {0x00, 0xFF, 0x55, int(rng() % 256)}) {
            Bytes damaged = stream;
            damaged[i] = std::uint8_t(v);
            Bytes out;
            const Status st = Unpack(damaged, out, 1000);
            if (!st.ok()) {
                EXPECT_FALSE(st.message().empty());
            }
            EXPECT_LE(out.size(), 1000u);
        }
    }
}

}  // namespace
