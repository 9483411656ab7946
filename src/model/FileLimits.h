#pragma once

#include <cstdint>
#include <string_view>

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

// The length of the file the set, and the level, would save as.
std::uint64_t SetFileBytes(const RibbonSet& ribbons, const BlockSet& blocks);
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
