#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include "z80/Z80Machine.h"

// LD A,0x5A; LD (0x8000),A; IN A,(0xFE) with B=0xDF (row of P); RET
TEST(Z80Machine, CallsARoutineCountsTStatesAndReadsTheKeyboard) {
    Z80Machine m;
    const std::uint8_t code[] = {0x3E, 0x5A, 0x32, 0x00, 0x80, 0x06, 0xDF, 0x0E, 0xFE, 0xED, 0x78, 0xC9};
    m.Load(0x6000, code);
    m.AllowWrites(0x8000, 0x8001);
    m.PressKey(5, 0, true);  // P
    ASSERT_TRUE(m.Call(0x6000, 1000));
    EXPECT_EQ(m.memory[0x8000], 0x5A);
    EXPECT_TRUE(m.StrayWrites().empty());
    EXPECT_EQ(m.Reg(regAF) >> 8, 0xFE);  // bit 0 low: P is down
    EXPECT_EQ(m.TStates(), 7u + 13 + 7 + 7 + 12 + 10);
}
