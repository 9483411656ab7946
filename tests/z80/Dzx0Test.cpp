#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include "codec/Zx0.h"
#include "codec/Zx0Cases.h"
#include "z80/Z80Machine.h"
#include "z80/dzx0.h"

namespace {

// The routine as shipped is assembled at 0 (a game's INCLUDE places it at its
// own address). The output goes from 0x0100 up, the stream lies at the top of
// memory below the stack.
constexpr std::uint16_t kDestination = 0x0100;
constexpr std::uint32_t kStreamEnd = 0xFFE0;

TEST(Dzx0, FitsItsDocumentedSize) { EXPECT_EQ(z80::dzx0.size(), 68u); }

TEST(Dzx0, GivesBackEveryCaseWritingOnlyTheDestination) {
    int ran = 0;
    for (const auto& c : zx0cases::Table()) {
        SCOPED_TRACE(c.name);
        if (c.data.empty()) continue;  // an empty export has no stream to decompress
        std::vector<std::uint8_t> stream;
        ASSERT_TRUE(zx0::Compress(c.data, stream).ok());
        if (kDestination + c.data.size() + stream.size() > kStreamEnd) {
            // Output and stream together larger than the machine.
            EXPECT_GT(c.data.size() + stream.size(), 60000u);
            continue;
        }
        const std::uint32_t streamAt = kStreamEnd - std::uint32_t(stream.size());
        Z80Machine m;
        m.memory.fill(0xC7);
        m.Load(0, z80::dzx0);
        m.Load(std::uint16_t(streamAt), stream);
        m.AllowWrites(kDestination, kDestination + std::uint32_t(c.data.size()));
        m.SetReg(regHL, std::uint16_t(streamAt));
        m.SetReg(regDE, kDestination);
        ASSERT_TRUE(m.Call(0, 200'000'000));
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), m.memory.begin() + kDestination));
        EXPECT_TRUE(m.StrayWrites().empty()) << m.StrayWrites().size() << " bytes written outside, first at "
                                            << (m.StrayWrites().empty() ? 0 : m.StrayWrites().front());
        EXPECT_EQ(m.Reg(regHL), kStreamEnd);
        EXPECT_EQ(m.Reg(regDE), kDestination + c.data.size());
        ++ran;
    }
    EXPECT_GE(ran, 50);
}

}  // namespace
