#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/Changes.h"
#include "model/FileShape.h"
#include "platform/Status.h"

class BlockSet;
class Level;
class RibbonSet;

// How long the document's files are, against the bound their readers put on
// them (fileshape::kMaxDocumentFileBytes), in one place: the set's and the
// level's writers refuse a file past it, and every edit that grows the set
// or the level asks here first and is refused, with the numbers, before it
// changes anything. So the editor never makes a document that a load, its
// own or vantorel-cli's, would refuse.
namespace filelimits {

inline constexpr std::uint64_t kMaxFileBytes = fileshape::kMaxDocumentFileBytes;

// What each piece takes in its file: a ribbon of `elements` sprites (a word
// pair each, then the end word), a block of `entries` ribbons named with
// `nameBytes` (a word each, the end word, the name and its 0), the two
// counts of the set file; a level element (a word).
constexpr std::uint64_t RibbonBytes(std::uint64_t elements) { return 4 * elements + 2; }
constexpr std::uint64_t BlockBytes(std::uint64_t entries, std::uint64_t nameBytes) {
    return 2 * entries + 2 + nameBytes + 1;
}
inline constexpr std::uint64_t kSetCountsBytes = 4;
inline constexpr std::uint64_t kLevelElementBytes = 2;

// The length of the set file a ribbon set and a block set would save as,
// kept from the changes told about them, so that an edit that grows a set of
// 65,535 ribbons asks what it would come to as cheaply as one of 16. Each
// ribbon's element count is kept; a change of a ribbon's elements, a ribbon
// put in or taken out, costs a step; the blocks, which are few and change
// seldom, are counted again at the next question after any change of
// theirs; anything else (a part replaced, several ribbons at once, a change
// that does not fit what is kept) counts everything again at the next
// question. A Level holds one over its sets, listening to its notices.
class SetTally : public ChangeListener {
public:
    SetTally(const RibbonSet& ribbons, const BlockSet& blocks) : ribbons_(ribbons), blocks_(blocks) {}
    void Changed(const Change& change) override;
    // Whether it counts these two.
    bool Of(const RibbonSet& ribbons, const BlockSet& blocks) const {
        return &ribbons == &ribbons_ && &blocks == &blocks_;
    }
    std::uint64_t Bytes() const;

private:
    void Recount() const;

    const RibbonSet& ribbons_;
    const BlockSet& blocks_;
    mutable bool ribbonsKnown_ = false;
    mutable bool blocksKnown_ = false;
    mutable std::vector<std::uint32_t> sizes_;  // per ribbon, its elements
    mutable std::uint64_t ribbonBytes_ = 0;
    mutable std::uint64_t blockBytes_ = 0;
};

// The length of the file the set, and the level, would save as. With the
// tally of a Level (RibbonSet::tally) the set's comes from it; the walk
// over every ribbon and block is SetFileBytesCounted.
std::uint64_t SetFileBytes(const RibbonSet& ribbons, const BlockSet& blocks);
std::uint64_t SetFileBytesCounted(const RibbonSet& ribbons, const BlockSet& blocks);
std::uint64_t LevelFileBytes(const Level& level);

// Whether a set (level) file of `bytes` can be read back; the refusal starts
// with `what` ("Импорт отменён") and gives the length and the bound.
Status CheckSetFile(std::uint64_t bytes, const Text& what);
Status CheckLevelFile(std::uint64_t bytes, const Text& what);

// An edit that adds `added` bytes to the set's (the level's) file.
Status CheckSetGrowth(const RibbonSet& ribbons, const BlockSet& blocks, std::uint64_t added, const Text& what);
Status CheckLevelGrowth(const Level& level, std::uint64_t added, const Text& what);

// A new block named with `nameBytes`: the set file counts its blocks in a
// word (BlockSet::kMaxBlocks) and must stay within the bound.
Status CanAddBlock(const RibbonSet& ribbons, const BlockSet& blocks, std::size_t nameBytes);

}  // namespace filelimits
