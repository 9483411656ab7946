#pragma once

#include <bit>
#include <cstddef>

// The document's parts, one per file it is saved in, as bits of a set: a
// value of `part::` names one part or several. A part's index (its bit's
// place) is its row in the parts table (DocumentParts) and its slot in every
// per-part array; the parts load in that order, the sprites first.
//
// kRequired are the three parts every document has and every project names;
// kOptional parts (the game sprites, the level's objects) have a file only
// once the maker gives them content or a name: projects list them only then,
// the recovery copy keeps them only while they hold something, and the save
// questions name them only when they changed.
namespace part {
enum : unsigned {
    kSprites = 1,
    kSet = 2,
    kLevel = 4,
    kGameSprites = 8,
    kObjects = 16,
    kRequired = kSprites | kSet | kLevel,
    kOptional = kGameSprites | kObjects,
    kAll = kRequired | kOptional,
};
inline constexpr std::size_t kCount = 5;

// The index of one part (part::kSet gives 1).
constexpr std::size_t Index(unsigned onePart) { return std::size_t(std::countr_zero(onePart)); }
// The part at index `index`.
constexpr unsigned AtIndex(std::size_t index) { return 1u << index; }
constexpr bool IsOptional(unsigned onePart) { return (onePart & kOptional) != 0; }

static_assert(kAll == (1u << kCount) - 1);
}  // namespace part
