/*
 * Sorts each change into the file parts it may touch, raises their counts, and remembers which
 * rows and ribbons it hit. Two clocks run side by side: rows are stamped with `sequence_`, ribbons
 * with the set part's own count. A reader keeps an earlier value of the matching clock and asks
 * what came after it.
 */
#include "model/ChangeJournal.h"

unsigned ContentPartsOf(const Change& change) {
    using What = Change::What;
    switch (change.what) {
        case What::kReplaced:
            return change.parts & part::kAll;
        case What::kSpriteRows:
            return part::kSprites;
        case What::kSpriteSelected:
        case What::kRibbonCursor:
        case What::kBlockCursor:
        case What::kLevelCursor:
        case What::kGameSpriteCursor:
        case What::kObjectCursor:
            return 0;
        case What::kGameSprites:
            return part::kGameSprites;
        case What::kObjects:
            return part::kObjects;
        case What::kLevelRows:
            return part::kLevel;
        default:
            // A kind without a case of its own lands here and counts as a change to the set.
            return part::kSet;  // the ribbons and the blocks
    }
}

void ChangeJournal::Changed(const Change& change) {
    // Raised before any stamp, so a change is greater than every Sequence() read before it.
    ++sequence_;
    using What = Change::What;
    // Inserting a ribbon renumbers the rows only through the level, which
    // then tells its rows without names.
    if (change.what == What::kLevelRows && !change.rows.empty()) {
        for (const auto& [row, slot] : change.rows)
            if (row >= 0 && std::size_t(row) < rowAt_.size()) rowAt_[std::size_t(row)] = sequence_;
    } else if (change.what == What::kLevelRows || change.what == What::kRibbonDeleted ||
               change.what == What::kReplaced) {
        allRowsAt_ = sequence_;
    }
    const unsigned parts = ContentPartsOf(change);
    for (std::size_t i = 0; i < part::kCount; ++i)
        if (parts & part::AtIndex(i)) ++counts_[i];
    if (!(parts & part::kSet)) return;
    const std::uint64_t at = Count(part::kSet);
    if (change.what == Change::What::kElementColour || change.what == Change::What::kRibbonCells) {
        ribbons_.emplace_back(at, change.index);
        if (ribbons_.size() > kKept) ribbons_.pop_front();
    } else {
        // Older ribbon entries are useless now: any `since` before this change gets false.
        otherSetChange_ = at;
        ribbons_.clear();
    }
}

bool ChangeJournal::RibbonsSince(std::uint64_t since, std::vector<std::size_t>& out) const {
    out.clear();
    // With counts 7..70 kept, `since` 6 can be answered and 5 cannot, as change 6 is gone.
    const std::uint64_t now = Count(part::kSet);
    if (otherSetChange_ > since) return false;
    // Every change after `since` must still be kept.
    if (now > since && (ribbons_.empty() || ribbons_.front().first > since + 1)) return false;
    // A ribbon changed twice is listed twice.
    for (const auto& [at, ribbon] : ribbons_)
        if (at > since) out.push_back(ribbon);
    return true;
}
