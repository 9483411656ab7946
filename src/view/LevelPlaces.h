#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Level.h"

// Where the level shows each ribbon, kept beside its picture: every row's
// first cell of each slot (so a slot's place is read, not summed along the
// row) and, for each ribbon a row can name, the slots showing it. A colour
// or sprite change then finds its cells in what it changed, however long
// the rows are. Rows are worked out again when they change; the whole when
// the ribbons' widths do.
class LevelPlaces {
public:
    void Rebuild(const Level& level);
    void RebuildRow(const Level& level, int row);
    // Whether every row still has the length it was worked out for.
    bool Fits(const Level& level) const;

    // The first cell of slot `slot` of `row` (the row's width from its end on).
    std::uint64_t Column(int row, std::size_t slot) const;
    std::uint64_t Width(int row) const { return columns_[std::size_t(row)].back(); }
    // The first slot whose cells reach past cell `column`.
    std::size_t FirstSlotPast(int row, std::uint64_t column) const;
    // The slots of `row` that show ribbon `ribbon`, left to right.
    const std::vector<std::uint32_t>& SlotsOf(std::uint8_t ribbon, int row) const {
        return slots_[ribbon][std::size_t(row)];
    }

private:
    std::array<std::vector<std::uint64_t>, Level::kRows> columns_{};  // one more than the row's slots
    std::array<std::array<std::vector<std::uint32_t>, Level::kRows>, 256> slots_{};
};
