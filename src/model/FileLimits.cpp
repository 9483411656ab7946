/*
 * Works out how long a set file or a level file would be from the data in memory and turns a
 * length past kMaxFileBytes into a failure message. Set lengths come from SetTally when the
 * ribbons carry one that accepts the pair, otherwise from a full count; level lengths are counted
 * anew on each call. SetTally is told of edits through Changed, which adjusts its ribbon total or
 * marks a total stale, and Bytes recounts what is stale when asked. The growth checks add the
 * planned bytes to the present length, so they belong before the edit.
 */
#include "model/FileLimits.h"

#include <cstdio>

#include "model/Level.h"
#include "model/RussianNumbers.h"

namespace filelimits {

namespace {

// "37,7 МБ": a length past the bound, as a user compares it with the bound.
Text Megabytes(std::uint64_t bytes) {
    // One decimal is kept, so 1572864 bytes give "1,5". The largest 64-bit length needs 14 digits
    // before the point, which fits the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(bytes) / double(1 << 20));
    for (char* c = text; *c; ++c)
        if (*c == '.') *c = ',';
    return Text(VT_TEXT("FileLimits", "%1 МБ"), std::string(text));
}

// A length equal to the bound passes. The exact byte count goes into the message as well, because
// a file one byte over rounds to the same megabytes as the bound.
Status Check(std::uint64_t bytes, const Text& what, TextKey pattern) {
    if (bytes <= kMaxFileBytes) return Status::Ok();
    return Status::Fail(Text(pattern, what, Text::Count(bytes, nouns::kBytes), Megabytes(bytes),
                             std::to_string(kMaxFileBytes >> 20)));
}

}  // namespace

namespace {

std::uint64_t BlockFileBytes(const BlockSet& blocks) {
    std::uint64_t bytes = 0;
    for (const Block& b : blocks.blocks) bytes += BlockBytes(b.ribbons.size(), b.name.size());
    return bytes;
}

}  // namespace

// Expects the ribbons to be already edited: live holds the new state while sizes_ still holds the
// sizes last counted.
void SetTally::Changed(const Change& change) {
    using What = Change::What;
    const std::vector<Ribbon>& live = ribbons_.ribbons;
    switch (change.what) {
        case What::kReplaced:
            if (change.parts & part::kSet) ribbonsKnown_ = blocksKnown_ = false;
            return;
        case What::kBlockShown:
        case What::kBlockRows:
            // Blocks have no per-item sizes here, so a change to one drops the whole block total.
            blocksKnown_ = false;
            return;
        case What::kRibbonCells:
            if (!ribbonsKnown_) return;
            if (change.index >= live.size() || sizes_.size() != live.size()) {
                ribbonsKnown_ = false;
                return;
            }
            // The old size must leave the total before it is overwritten: going from 5 cells to 8
            // takes off RibbonBytes(5), then adds RibbonBytes(8).
            ribbonBytes_ -= RibbonBytes(sizes_[change.index]);
            sizes_[change.index] = std::uint32_t(live[change.index].Size());
            ribbonBytes_ += RibbonBytes(sizes_[change.index]);
            return;
        case What::kRibbonInserted:
        case What::kRibbonDeleted: {
            if (!ribbonsKnown_) return;
            const bool inserted = change.what == What::kRibbonInserted;
            const std::size_t i = change.index;
            // One ribbon more (fewer) than counted, at a place there is.
            if (sizes_.size() + (inserted ? 1 : 0) != live.size() + (inserted ? 0 : 1) ||
                i >= sizes_.size() + (inserted ? 1 : 0)) {
                // With 4 sizes counted, an insertion needs 5 live ribbons and an index of 0 to 4,
                // a deletion 3 live ribbons and an index of 0 to 3. Otherwise the sizes no longer
                // line up with the ribbons, and a recount is due.
                ribbonsKnown_ = false;
                return;
            }
            try {
                if (inserted) {
                    sizes_.insert(sizes_.begin() + std::ptrdiff_t(i), std::uint32_t(live[i].Size()));
                    ribbonBytes_ += RibbonBytes(sizes_[i]);
                } else {
                    ribbonBytes_ -= RibbonBytes(sizes_[i]);
                    sizes_.erase(sizes_.begin() + std::ptrdiff_t(i));
                }
            } catch (...) {
                ribbonsKnown_ = false;  // counted again at the next question
            }
            return;
        }
        default:
            return;  // cursors, colours, other parts: no length changes
    }
}

void SetTally::Recount() const {
    const std::vector<Ribbon>& live = ribbons_.ribbons;
    sizes_.resize(live.size());
    ribbonBytes_ = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        sizes_[i] = std::uint32_t(live[i].Size());
        ribbonBytes_ += RibbonBytes(sizes_[i]);
    }
    ribbonsKnown_ = true;
}

std::uint64_t SetTally::Bytes() const {
    // Comparing the counts catches ribbons added or removed without notice, but not a ribbon that
    // changed length, so such edits must be reported to Changed.
    if (!ribbonsKnown_ || sizes_.size() != ribbons_.ribbons.size()) Recount();
    if (!blocksKnown_) {
        blockBytes_ = BlockFileBytes(blocks_);
        blocksKnown_ = true;
    }
    return kSetCountsBytes + ribbonBytes_ + blockBytes_;
}

std::uint64_t SetFileBytes(const RibbonSet& ribbons, const BlockSet& blocks) {
    if (ribbons.tally && ribbons.tally->Of(ribbons, blocks)) return ribbons.tally->Bytes();
    return SetFileBytesCounted(ribbons, blocks);
}

std::uint64_t SetFileBytesCounted(const RibbonSet& ribbons, const BlockSet& blocks) {
    std::uint64_t bytes = kSetCountsBytes;
    for (const Ribbon& r : ribbons.ribbons) bytes += RibbonBytes(r.Size());
    return bytes + BlockFileBytes(blocks);
}

std::uint64_t LevelFileBytes(const Level& level) {
    std::uint64_t bytes = 0;
    // A row of 10 elements counts as 11, and an empty row still counts as one.
    for (const auto& row : level.rows) bytes += kLevelElementBytes * (row.size() + 1);  // its elements, its end
    return bytes;
}

Status CheckSetFile(std::uint64_t bytes, const Text& what) {
    return Check(bytes, what,
                 VT_TEXT("FileLimits", "%1: файл набора лент и блоков занял бы %2 (%3), а файл набора не бывает "
                                       "больше %4 МБ: такой набор не загрузить обратно ни редактору, ни "
                                       "vantorel-cli"));
}

Status CheckLevelFile(std::uint64_t bytes, const Text& what) {
    return Check(bytes, what,
                 VT_TEXT("FileLimits", "%1: файл уровня занял бы %2 (%3), а файл уровня не бывает больше %4 МБ: "
                                       "такой уровень не загрузить обратно ни редактору, ни vantorel-cli"));
}

Status CheckSetGrowth(const RibbonSet& ribbons, const BlockSet& blocks, std::uint64_t added, const Text& what) {
    return CheckSetFile(SetFileBytes(ribbons, blocks) + added, what);
}

Status CheckLevelGrowth(const Level& level, std::uint64_t added, const Text& what) {
    return CheckLevelFile(LevelFileBytes(level) + added, what);
}

Status CanAddBlock(const RibbonSet& ribbons, const BlockSet& blocks, std::size_t nameBytes) {
    if (blocks.blocks.size() >= BlockSet::kMaxBlocks)
        return Status::Fail(Text(VT_TEXT("FileLimits", "Блок не добавлен: в наборе уже %1, а файл набора вмещает не "
                                                       "больше %2"),
                                 Text::Count(blocks.blocks.size(), nouns::kBlocks), BlockSet::kMaxBlocks));
    // The new block is counted with no ribbons, only its name.
    return CheckSetGrowth(ribbons, blocks, BlockBytes(0, nameBytes), VT_TEXT("FileLimits", "Блок не добавлен"));
}

}  // namespace filelimits
