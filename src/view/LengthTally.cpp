/*
 * Edits the list of lengths and the count per length together, so that the counts add up to the
 * rows.
 */
#include "view/LengthTally.h"

#include <algorithm>

void LengthTally::Drop(std::size_t length) {
    auto it = counts_.find(length);
    // An entry at zero must go, as Longest reads the greatest key: 5 and 9 without the 9 give 5.
    if (it != counts_.end() && --it->second == 0) counts_.erase(it);
}

void LengthTally::Insert(std::size_t index, std::size_t length) {
    index = std::min(index, lengths_.size());
    lengths_.insert(lengths_.begin() + std::ptrdiff_t(index), length);
    ++counts_[length];
}

void LengthTally::Erase(std::size_t index) {
    if (index >= lengths_.size()) return;
    Drop(lengths_[index]);
    lengths_.erase(lengths_.begin() + std::ptrdiff_t(index));
}

void LengthTally::Set(std::size_t index, std::size_t length) {
    if (index >= lengths_.size() || lengths_[index] == length) return;
    Drop(lengths_[index]);
    lengths_[index] = length;
    ++counts_[length];
}
