/*
 * Drives a z80ex CPU whose callbacks get this object as their user pointer, so the core works
 * directly on its memory and key state. Time advances only in Step, which also raises the frame
 * interrupt; Run, RunUntil and Call loop over it.
 */
#include "z80/Z80Machine.h"

#include <z80ex/z80ex.h>

Z80Machine::Z80Machine()
    : cpu_(z80ex_create(&ReadMem, this, &WriteMem, this, &ReadPort, this, &WritePort, this, &ReadInt, this)) {}

Z80Machine::~Z80Machine() { z80ex_destroy(cpu_); }

void Z80Machine::Load(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) memory[std::uint16_t(address + i)] = bytes[i];
}

void Z80Machine::SetReg(int reg, std::uint16_t value) { z80ex_set_reg(cpu_, Z80_REG_T(reg), value); }
std::uint16_t Z80Machine::Reg(int reg) const { return z80ex_get_reg(cpu_, Z80_REG_T(reg)); }

void Z80Machine::Step() {
    tstates_ += std::uint64_t(z80ex_step(cpu_));
    if (tstates_ >= nextFrame_) {
        // Counting from the previous deadline keeps overshoot from accumulating: a step ending at
        // 69890 still leaves the next interrupt due at 139776.
        nextFrame_ += kFrame;
        tstates_ += std::uint64_t(z80ex_int(cpu_));
    }
}

bool Z80Machine::Call(std::uint16_t address, std::uint64_t maxTStates) {
    constexpr std::uint16_t kSentinel = 0xFFF0;
    // The return address sits at 0xFFFE, just below the wrap to 0x0000.
    memory[0xFFFE] = kSentinel & 0xFF;
    memory[0xFFFF] = kSentinel >> 8;
    SetReg(regSP, 0xFFFE);
    SetReg(regPC, address);
    return RunUntil(kSentinel, maxTStates);
}

void Z80Machine::Run(std::uint64_t tStates) {
    const std::uint64_t end = tstates_ + tStates;
    while (tstates_ < end) Step();
}

bool Z80Machine::RunUntil(std::uint16_t address, std::uint64_t maxTStates) {
    const std::uint64_t end = tstates_ + maxTStates;
    do {
        Step();
        // z80ex steps over a prefix byte separately, so a match counts only once the whole
        // instruction is done.
        if (Reg(regPC) == address && !z80ex_last_op_type(cpu_)) return true;
    } while (tstates_ < end);
    return false;
}

void Z80Machine::PressKey(int row, int bit, bool down) {
    if (down)
        keys_[row] = std::uint8_t(keys_[row] | (1u << bit));
    else
        keys_[row] = std::uint8_t(keys_[row] & ~(1u << bit));
}

std::uint8_t Z80Machine::ReadMem(_z80_cpu_context*, std::uint16_t addr, int, void* self) {
    return static_cast<Z80Machine*>(self)->memory[addr];
}

void Z80Machine::WriteMem(_z80_cpu_context*, std::uint16_t addr, std::uint8_t value, void* self) {
    auto* m = static_cast<Z80Machine*>(self);
    // An out-of-range write is logged yet still performed, so the program runs on. The exemption
    // from 0xFFF0 up also covers the first seven words pushed under Call's return address.
    if (addr < m->writableFrom_ || addr >= m->writableTo_) {
        // The call's own return address is not a stray write.
        if (addr < 0xFFF0) m->stray_.push_back(addr);
    }
    m->memory[addr] = value;
}

std::uint8_t Z80Machine::ReadPort(_z80_cpu_context*, std::uint16_t port, void* self) {
    auto* m = static_cast<Z80Machine*>(self);
    if (port & 1) return 0xFF;
    std::uint8_t down = 0;
    // Each zero bit in the high byte selects a row, and selected rows combine. Port 0xDFFE picks
    // row 5; with bit 0 held it reads 0xFE.
    for (int row = 0; row < 8; ++row)
        if (!(port & (0x100u << row))) down |= m->keys_[row];
    return std::uint8_t(~down & 0x1F) | 0xE0;  // bits 5..7 read high
}

void Z80Machine::WritePort(_z80_cpu_context*, std::uint16_t, std::uint8_t, void*) {}

// In interrupt mode 2 this byte is the low half of the vector address.
std::uint8_t Z80Machine::ReadInt(_z80_cpu_context*, void*) { return 0xFF; }
