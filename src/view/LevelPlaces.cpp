/*
 * Keeps running sums of element widths for each row, so lookups by slot or by cell read a table; a
 * row must have been through RebuildRow before Column, Width or FirstSlotPast reads it.
 */
#include "view/LevelPlaces.h"

#include <algorithm>

void LevelPlaces::Rebuild(const Level& level) {
    for (int r = 0; r < Level::kRows; ++r) RebuildRow(level, r);
}

void LevelPlaces::RebuildRow(const Level& level, int row) {
    const auto& elements = level.rows[std::size_t(row)];
    for (auto& ribbon : slots_) ribbon[std::size_t(row)].clear();
    std::vector<std::uint64_t>& columns = columns_[std::size_t(row)];
    columns.resize(elements.size() + 1);
    std::uint64_t cell = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        columns[i] = cell;
        cell += level.ElementWidth(elements[i]);
        slots_[elements[i]][std::size_t(row)].push_back(std::uint32_t(i));
    }
    columns[elements.size()] = cell;
}

// Only lengths are compared, so a row whose elements changed in place still fits.
bool LevelPlaces::Fits(const Level& level) const {
    for (int r = 0; r < Level::kRows; ++r)
        if (columns_[std::size_t(r)].size() != level.rows[std::size_t(r)].size() + 1) return false;
    return true;
}

std::uint64_t LevelPlaces::Column(int row, std::size_t slot) const {
    const auto& columns = columns_[std::size_t(row)];
    return columns[std::min(slot, columns.size() - 1)];
}

// Searches the slots' ends: widths 3, 0, 2 end at 3, 3, 5, so column 3 gives slot 2. From the
// row's end on it gives the slot count.
std::size_t LevelPlaces::FirstSlotPast(int row, std::uint64_t column) const {
    const auto& columns = columns_[std::size_t(row)];
    return std::size_t(std::upper_bound(columns.begin() + 1, columns.end(), column) - (columns.begin() + 1));
}
