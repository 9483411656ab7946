#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "model/Changes.h"
#include "model/LevelRows.h"
#include "model/Parts.h"

// The parts (part::) whose file content a change may have changed: none for
// a cursor or a selection moved.
unsigned ContentPartsOf(const Change& change);

// Counts the changes told to the document, part by part, and keeps the last
// ribbons whose elements changed, so that whoever keeps a figure of the
// document up to date (the history's unsaved test) works from what changed
// instead of walking the document after every edit.
class ChangeJournal : public ChangeListener {
public:
    // How many changes that may touch the part's file content were told.
    std::uint64_t Count(unsigned onePart) const { return counts_[part::Index(onePart)]; }
    // The ribbons whose elements changed after the set's count was `since`;
    // false when the set changed otherwise since then (ribbons put in or
    // taken out, blocks, the set replaced) or in more changes than are kept.
    bool RibbonsSince(std::uint64_t since, std::vector<std::size_t>& out) const;

    // A number that goes up with every change told, of any kind.
    std::uint64_t Sequence() const { return sequence_; }
    // Whether level row `row`'s elements may have changed after Sequence()
    // was `since`: a change naming the row, or one that may renumber or
    // replace every row (a ribbon deleted, the rows told without names, a
    // part replaced).
    bool RowChangedSince(std::size_t row, std::uint64_t since) const {
        return allRowsAt_ > since || (row < rowAt_.size() && rowAt_[row] > since);
    }

    void Changed(const Change& change) override;

private:
    std::uint64_t sequence_ = 0;
    std::uint64_t allRowsAt_ = 0;
    std::array<std::uint64_t, LevelRows::kCount> rowAt_{};  // the sequence at each row's last change
    static constexpr std::size_t kKept = 64;
    std::array<std::uint64_t, part::kCount> counts_{};
    std::uint64_t otherSetChange_ = 0;                           // the set's count at its last change of another kind
    std::deque<std::pair<std::uint64_t, std::size_t>> ribbons_;  // (set's count, ribbon)
};
