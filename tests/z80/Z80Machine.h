#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct _z80_cpu_context;

// A 48K Spectrum as far as our Z80 programs can tell: 64 KB of flat memory,
// the keyboard on port 0xFE and a frame interrupt every 69888 T-states.
// No contention, no ULA timing: T-states are the CPU's own.
class Z80Machine {
public:
    static constexpr std::uint64_t kFrame = 69888;

    Z80Machine();
    ~Z80Machine();
    Z80Machine(const Z80Machine&) = delete;
    Z80Machine& operator=(const Z80Machine&) = delete;

    std::array<std::uint8_t, 65536> memory{};

    void Load(std::uint16_t address, std::span<const std::uint8_t> bytes);
    void SetReg(int reg, std::uint16_t value);  // reg: z80ex's Z80_REG_T
    std::uint16_t Reg(int reg) const;

    // Calls the routine at `address` as CALL would (the return address is a
    // sentinel on a stack below 0x0000) and runs until it returns. False when
    // it runs longer than `maxTStates`.
    bool Call(std::uint16_t address, std::uint64_t maxTStates = 100'000'000);
    // Runs from the current PC for `tStates`, taking frame interrupts when
    // the program enables them.
    void Run(std::uint64_t tStates);
    // Runs until PC == address (after at least one step); false on timeout.
    bool RunUntil(std::uint16_t address, std::uint64_t maxTStates);

    // Keyboard: row 0..7 as the high byte of port 0xFE selects it (row 0 is
    // CAPS SHIFT..V at A8, ... row 5 is P..Y at A13), bit 0..4 within it.
    void PressKey(int row, int bit, bool down);

    // Writes are recorded unless they fall in [writableFrom, writableTo).
    void AllowWrites(std::uint16_t from, std::uint32_t to) { writableFrom_ = from, writableTo_ = to; }
    const std::vector<std::uint16_t>& StrayWrites() const { return stray_; }

    std::uint64_t TStates() const { return tstates_; }

private:
    static std::uint8_t ReadMem(_z80_cpu_context*, std::uint16_t, int, void*);
    static void WriteMem(_z80_cpu_context*, std::uint16_t, std::uint8_t, void*);
    static std::uint8_t ReadPort(_z80_cpu_context*, std::uint16_t, void*);
    static void WritePort(_z80_cpu_context*, std::uint16_t, std::uint8_t, void*);
    static std::uint8_t ReadInt(_z80_cpu_context*, void*);
    void Step();

    _z80_cpu_context* cpu_;
    std::uint64_t tstates_ = 0;
    std::uint64_t nextFrame_ = kFrame;
    std::array<std::uint8_t, 8> keys_{};  // set bit = key down
    std::uint32_t writableFrom_ = 0, writableTo_ = 65536;
    std::vector<std::uint16_t> stray_;
};
