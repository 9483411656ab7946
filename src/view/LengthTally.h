#pragma once

#include <cstddef>
#include <map>
#include <vector>

// The lengths of a list of rows (the ribbons of a set, say) kept from the
// changes to them, so that the longest is known without walking the list:
// a click costs the same beside 65535 ribbons as beside 16. Each change
// costs a step of a balanced tree; putting a row in or taking one out also
// moves the lengths after it, as the list itself does.
class LengthTally {
public:
    template <class Rows, class LengthOf>
    void Reset(const Rows& rows, LengthOf lengthOf) {
        lengths_.clear();
        counts_.clear();
        lengths_.reserve(rows.size());
        for (const auto& r : rows) {
            lengths_.push_back(lengthOf(r));
            ++counts_[lengths_.back()];
        }
    }
    void Insert(std::size_t index, std::size_t length);
    void Erase(std::size_t index);
    void Set(std::size_t index, std::size_t length);

    std::size_t Count() const { return lengths_.size(); }
    std::size_t Longest() const { return counts_.empty() ? 0 : counts_.rbegin()->first; }

private:
    void Drop(std::size_t length);

    std::vector<std::size_t> lengths_;
    std::map<std::size_t, std::size_t> counts_;  // length -> how many rows have it
};
