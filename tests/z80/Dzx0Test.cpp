#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

#include "codec/Zx0.h"
#include "codec/Zx0Cases.h"
#include "z80/Z80Machine.h"
#include "z80/dzx0_fast.h"
#include "z80/dzx0_small.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The routines as shipped are assembled at 0 (a game's INCLUDE places them at
// its own address). The output goes from 0x0100 up, the stream lies at the
// top of memory below the stack, which starts at 0xFFFE.
constexpr std::uint16_t kDestination = 0x0100;
constexpr std::uint32_t kStreamEnd = 0xFFE0;

struct Routine {
    const char* name;
    std::span<const std::uint8_t> code;
    std::size_t maxSize;
    bool writesItsCode;  // self-modifying
    int stackBytes;      // besides the return address
    bool changesIX;      // IX is one of its working registers
};

const Routine kRoutines[] = {
    {"dzx0_small", z80::dzx0_small, 76, false, 4, true},
    {"dzx0_fast", z80::dzx0_fast, 200, true, 2, false},
};

// A ZX0 stream written block by block, as the format describes it, so that
// the tests can say exactly which codes a stream holds.
class StreamWriter {
public:
    const Bytes& bytes() const { return out_; }
    std::size_t produced() const { return produced_; }

    void Literal(const Bytes& data) {
        if (!first_) Bit(false);
        first_ = false;
        Gamma(std::uint32_t(data.size()), false);
        out_.insert(out_.end(), data.begin(), data.end());
        produced_ += data.size();
    }
    void Repeat(std::uint32_t length) {  // from the last offset, only after literals
        Bit(false);
        Gamma(length, false);
        produced_ += length;
    }
    void NewOffset(std::uint32_t offset, std::uint32_t length) {  // length >= 2
        Bit(true);
        Gamma((offset - 1) / 128 + 1, true);
        out_.push_back(std::uint8_t((127 - (offset - 1) % 128) << 1));
        intoOffsetByte_ = true;
        Gamma(length - 1, false);
        produced_ += length;
    }
    void End() {
        Bit(true);
        Gamma(256, true);
    }

private:
    void Bit(bool b) {
        if (intoOffsetByte_) {
            out_.back() = std::uint8_t(out_.back() | (b ? 1 : 0));
            intoOffsetByte_ = false;
            return;
        }
        if (mask_ == 0) {
            mask_ = 0x80;
            bitByte_ = out_.size();
            out_.push_back(0);
        }
        if (b) out_[bitByte_] = std::uint8_t(out_[bitByte_] | mask_);
        mask_ = std::uint8_t(mask_ >> 1);
    }
    void Gamma(std::uint32_t v, bool invert) {
        for (int i = int(std::bit_width(v)) - 2; i >= 0; --i) {
            Bit(false);
            Bit((((v >> i) & 1) != 0) != invert);
        }
        Bit(true);
    }

    Bytes out_;
    std::size_t bitByte_ = 0;
    std::uint8_t mask_ = 0;
    bool intoOffsetByte_ = false;
    bool first_ = true;
    std::size_t produced_ = 0;
};

Bytes Random(std::size_t n, std::uint32_t seed) { return zx0cases::RandomBytes(n, seed); }

struct Outcome {
    bool returned = false;
    Bytes output;
    std::uint16_t hl = 0, de = 0;
    std::string problems;  // registers or memory the routine should have left alone
};

// Runs `routine` on `stream` (which must fit below kStreamEnd) and reads back
// `outputSize` bytes; records any write outside the output and the routine
// (when it may write its own code), stack use past the documented depth and
// any promised register that changed.
Outcome Run(const Routine& routine, const Bytes& stream, std::size_t outputSize) {
    const std::uint32_t streamAt = kStreamEnd - std::uint32_t(stream.size());
    Z80Machine m;
    m.memory.fill(0xC7);
    m.Load(0, routine.code);
    m.Load(std::uint16_t(streamAt), stream);
    const std::uint32_t writableFrom = routine.writesItsCode ? 0 : kDestination;
    m.AllowWrites(std::uint16_t(writableFrom), kDestination + std::uint32_t(outputSize));
    m.SetReg(regHL, std::uint16_t(streamAt));
    m.SetReg(regDE, kDestination);
    const std::pair<int, std::uint16_t> kept[] = {{regIX, 0x1357}, {regIY, 0x2468}, {regAF_, 0x1122},
                                                  {regBC_, 0x3344}, {regDE_, 0x5566}, {regHL_, 0x7788},
                                                  {regI, 0x3F}};
    for (auto [reg, value] : kept) m.SetReg(reg, value);

    Outcome o;
    o.returned = m.Call(0, 400'000'000);
    o.output.assign(m.memory.begin() + kDestination, m.memory.begin() + kDestination + long(outputSize));
    o.hl = m.Reg(regHL);
    o.de = m.Reg(regDE);
    for (auto [reg, value] : kept)
        if (m.Reg(reg) != value && !(reg == regIX && routine.changesIX)) o.problems += "register " + std::to_string(reg) + " changed; ";
    if (m.Reg(regIFF1) || m.Reg(regIFF2)) o.problems += "interrupts enabled; ";
    if (!m.StrayWrites().empty())
        o.problems += std::to_string(m.StrayWrites().size()) + " bytes written outside, first at " +
                      std::to_string(m.StrayWrites().front()) + "; ";
    // Between the routine's code and the output lies memory it may not touch.
    for (std::size_t a = routine.code.size(); a < kDestination; ++a)
        if (m.memory[a] != 0xC7) {
            o.problems += "wrote at " + std::to_string(a) + "; ";
            break;
        }
    // The stack: the return address at 0xFFFE, the routine's own use below.
    const int deepest = 0xFFFE - routine.stackBytes;
    for (int a = 0xFFF0; a < deepest; ++a)
        if (m.memory[std::size_t(a)] != 0xC7) {
            o.problems += "stack used below " + std::to_string(deepest) + "; ";
            break;
        }
    return o;
}

// Both routines against our C++ decoder on one stream the decoder accepts.
void ExpectSameAsDecoder(const Bytes& stream, bool checkEnd = true) {
    Bytes expected;
    ASSERT_TRUE(zx0::Decompress(stream, expected).ok());
    ASSERT_FALSE(expected.empty());
    ASSERT_LE(kDestination + expected.size() + stream.size(), kStreamEnd);
    for (const Routine& r : kRoutines) {
        SCOPED_TRACE(r.name);
        const Outcome o = Run(r, stream, expected.size());
        ASSERT_TRUE(o.returned);
        EXPECT_TRUE(o.output == expected);
        EXPECT_EQ(o.de, kDestination + expected.size());
        if (checkEnd) {
            EXPECT_EQ(o.hl, kStreamEnd);
        }
        EXPECT_EQ(o.problems, "");
    }
}

TEST(Dzx0, FitTheirDocumentedSizes) {
    for (const Routine& r : kRoutines) {
        SCOPED_TRACE(r.name);
        EXPECT_LE(r.code.size(), r.maxSize);
        EXPECT_GT(r.code.size(), 30u);
    }
}

// Every gamma length class for each kind of block, the offsets at the edges
// of the low part and of the format's reach, the last offset kept across
// blocks and the end marker after each kind of block.
TEST(Dzx0, GiveBackHandMadeStreams) {
    struct HandMade {
        std::string name;
        StreamWriter w;
    };
    std::vector<HandMade> table;
    auto add = [&](std::string name) -> StreamWriter& { return table.emplace_back(HandMade{std::move(name), {}}).w; };

    // Literal runs and copies of every length class: 1, 2..3, 4..7, ... up to
    // 16 value bits, either side of each boundary.
    for (int bits = 0; bits <= 15; ++bits)
        for (int delta : {-1, 0}) {
            const std::uint32_t len = (std::uint32_t(2) << bits) + std::uint32_t(delta);
            if (len <= 30000) {
                StreamWriter& w = add("literals " + std::to_string(len));
                w.Literal(Random(len, len));
                w.End();
            }
            if (len <= 60000) {
                StreamWriter& w = add("last offset, length " + std::to_string(len));
                w.Literal(Random(3, len));
                w.Repeat(len);  // from offset 1
                w.End();
            }
            if (len >= 2 && len <= 60000) {
                StreamWriter& w = add("new offset, length " + std::to_string(len));
                w.Literal(Random(7, len));
                w.NewOffset(5, len);
                w.End();
            }
        }
    // The same lengths with the bit byte running out at each step of their
    // gamma code: a first literal run of 1, 2, 4 or 8 bytes moves every
    // later code by two bits.
    for (std::uint32_t head : {1u, 2u, 4u, 8u})
        for (std::uint32_t len : {2u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 32u, 33u, 64u, 65u, 128u, 129u, 256u, 257u}) {
            StreamWriter& w = add("after " + std::to_string(head) + " literals, length " + std::to_string(len));
            w.Literal(Random(head, head * 1000 + len));
            w.Repeat(len);
            w.NewOffset(head, len);
            w.Literal(Random(len, len));
            w.End();
        }
    {
        StreamWriter& w = add("literal of 1");
        w.Literal({0x5A});
        w.End();
    }
    {
        StreamWriter& w = add("longest repeat 60000");
        w.Literal({0x11});
        w.Repeat(60000);
        w.End();
    }
    // Offsets: both sides of each step of the high part, up to the farthest.
    for (std::uint32_t offset : {1u, 2u, 3u, 127u, 128u, 129u, 255u, 256u, 257u, 383u, 384u, 385u, 1000u, 4096u,
                                 8191u, 8192u, 16384u, 16385u, 32511u, 32512u, 32513u, 32639u, 32640u}) {
        for (std::uint32_t len : {2u, 3u, 300u}) {
            StreamWriter& w = add("offset " + std::to_string(offset) + ", length " + std::to_string(len));
            const Bytes head = Random(std::min<std::uint32_t>(offset, 200), offset + len);
            w.Literal(head);
            if (offset > head.size()) w.NewOffset(1, offset - std::uint32_t(head.size()));  // fill up to the offset
            w.NewOffset(offset, len);
            w.End();
        }
    }
    // The last offset: kept from a new offset across literals, replaced by
    // the next new offset, and new offsets back to back.
    {
        StreamWriter& w = add("last offset after a new one");
        w.Literal(Random(40, 1));
        w.NewOffset(37, 5);
        w.Literal(Random(3, 2));
        w.Repeat(9);  // offset 37 again
        w.NewOffset(2, 2);
        w.Literal(Random(1, 3));
        w.Repeat(4);  // offset 2
        w.End();
    }
    {
        StreamWriter& w = add("new offsets back to back");
        w.Literal(Random(300, 4));
        w.NewOffset(300, 2);
        w.NewOffset(129, 3);
        w.NewOffset(1, 260);
        w.NewOffset(128, 7);
        w.Literal(Random(2, 5));
        w.Repeat(3);  // offset 128
        w.End();
    }
    {
        StreamWriter& w = add("end after a copy from the last offset");
        w.Literal(Random(2, 6));
        w.Repeat(2);
        w.End();
    }
    {
        StreamWriter& w = add("end after a new offset");
        w.Literal(Random(2, 7));
        w.NewOffset(2, 2);
        w.End();
    }

    for (const auto& h : table) {
        SCOPED_TRACE(h.name);
        ASSERT_EQ(h.w.bytes().empty(), false);
        ExpectSameAsDecoder(h.w.bytes());
        if (HasFatalFailure()) return;
    }
}

TEST(Dzx0, GiveBackWhatTheCompressorMakes) {
    int ran = 0;
    std::vector<zx0cases::Case> cases = zx0cases::Table();
    std::mt19937 rng(26);
    for (int i = 0; i < 12; ++i) {
        const std::size_t n = 1 + rng() % 5000;
        cases.push_back({"random " + std::to_string(i), Random(n, rng())});
        cases.push_back({"tiles " + std::to_string(i), zx0cases::Tiles(n, rng())});
        cases.push_back({"sparse " + std::to_string(i), zx0cases::Sparse(n, rng())});
        cases.push_back({"few letters " + std::to_string(i), zx0cases::RandomBytes(n, rng(), 1 + int(rng() % 4))});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.data.empty()) continue;  // an empty export has no stream to decompress
        Bytes stream;
        ASSERT_TRUE(zx0::Compress(c.data, stream).ok());
        if (kDestination + c.data.size() + stream.size() > kStreamEnd) {
            // Output and stream together larger than the machine.
            EXPECT_GT(c.data.size() + stream.size(), 60000u);
            continue;
        }
        ExpectSameAsDecoder(stream);
        if (HasFatalFailure()) return;
        ++ran;
    }
    EXPECT_GE(ran, 100);
}

// Streams of random blocks, and compressed data with bits flipped: whatever
// our decoder accepts, the routines give back alike.
TEST(Dzx0, GiveBackRandomAndDamagedStreams) {
    std::mt19937 rng(2026);
    auto length = [&] {  // mostly short, now and then long
        const int bits = int(rng() % 16 == 0 ? rng() % 10 : rng() % 4);
        return std::uint32_t(1 + rng() % (2u << bits));
    };
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE("random blocks " + std::to_string(i));
        StreamWriter w;
        bool afterLiteral = true;
        w.Literal(Random(length(), rng()));
        for (int blocks = int(rng() % 40); blocks > 0 && w.produced() < 20000; --blocks) {
            const unsigned pick = rng() % 3;
            if (pick == 0 && !afterLiteral) {
                w.Literal(Random(length(), rng()));
                afterLiteral = true;
            } else if (pick == 1 && afterLiteral) {
                w.Repeat(length());
                afterLiteral = false;
            } else {
                const auto reach = std::uint32_t(std::min<std::size_t>(w.produced(), zx0::kMaxOffset));
                const std::uint32_t offset = rng() % 2 ? 1 + rng() % std::min(reach, 300u) : 1 + rng() % reach;
                w.NewOffset(offset, 1 + length());
                afterLiteral = false;
            }
        }
        w.End();
        ExpectSameAsDecoder(w.bytes());
        if (HasFatalFailure()) return;
    }

    int damaged = 0;
    for (int i = 0; i < 400; ++i) {
        const Bytes data = i % 2 ? zx0cases::Tiles(200 + rng() % 2000, rng()) : zx0cases::Sparse(100 + rng() % 3000, rng());
        Bytes stream = zx0::Compress(data);
        for (int flips = 1 + int(rng() % 3); flips > 0; --flips) stream[rng() % stream.size()] ^= std::uint8_t(1u << (rng() % 8));
        Bytes expected;
        if (!zx0::Decompress(stream, expected, 30000).ok() || expected.empty()) continue;
        SCOPED_TRACE("damaged stream " + std::to_string(i));
        ExpectSameAsDecoder(stream, false);  // bytes after the end marker are not read
        if (HasFatalFailure()) return;
        ++damaged;
    }
    EXPECT_GE(damaged, 30);
}

// What a game does: INCLUDE the file at its own address. Both assemblers give
// the same bytes, and the routine works where it was put.
TEST(Dzx0, AssembleAlikeAnywhere) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantorel-dzx0-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    StreamWriter w;
    w.Literal(Random(50, 1));
    w.NewOffset(33, 40);
    w.Literal(Random(3, 2));
    w.Repeat(300);
    w.End();
    Bytes expected;
    ASSERT_TRUE(zx0::Decompress(w.bytes(), expected).ok());

    for (const Routine& r : kRoutines) {
        SCOPED_TRACE(r.name);
        const std::string source = std::string(VANTOREL_SOURCE_DIR) + "/src/z80/" + r.name + ".asm";
        const std::uint16_t origin = 0x9C37;
        const std::filesystem::path wrapper = dir / (std::string(r.name) + "_at.asm");
        {
            std::ofstream f(wrapper);
            f << "\tORG " << origin << "\n\tINCLUDE \"" << source << "\"\n";
        }
        const std::filesystem::path pasmoOut = dir / "pasmo.bin", z80asmOut = dir / "z80asm.bin";
        std::filesystem::remove(pasmoOut);
        std::filesystem::remove(z80asmOut);
        ASSERT_EQ(std::system(("pasmo --bin \"" + wrapper.string() + "\" \"" + pasmoOut.string() + "\"").c_str()), 0);
        ASSERT_EQ(std::system(("z80asm -o \"" + z80asmOut.string() + "\" \"" + wrapper.string() + "\"").c_str()), 0);
        auto read = [](const std::filesystem::path& p) {
            std::ifstream f(p, std::ios::binary);
            return Bytes(std::istreambuf_iterator<char>(f), {});
        };
        const Bytes byPasmo = read(pasmoOut), byZ80asm = read(z80asmOut);
        EXPECT_EQ(byPasmo, byZ80asm);
        ASSERT_EQ(byPasmo.size(), r.code.size());

        Z80Machine m;
        m.memory.fill(0xC7);
        m.Load(origin, byPasmo);
        const std::uint16_t streamAt = 0x8000;
        m.Load(streamAt, w.bytes());
        const auto before = m.memory;
        m.SetReg(regHL, streamAt);
        m.SetReg(regDE, kDestination);
        ASSERT_TRUE(m.Call(origin));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), m.memory.begin() + kDestination));
        EXPECT_EQ(m.Reg(regHL), streamAt + w.bytes().size());
        // Nothing changed but the output, the routine's own code and the stack.
        for (std::size_t a = 0; a < 0xFFF0; ++a) {
            const bool output = a >= kDestination && a < kDestination + expected.size();
            const bool code = r.writesItsCode && a >= origin && a < origin + byPasmo.size();
            if (!output && !code && m.memory[a] != before[a]) {
                ADD_FAILURE() << "wrote at " << a;
                break;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
