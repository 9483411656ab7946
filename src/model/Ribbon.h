#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "model/Attribute.h"

// One element of a ribbon: a sprite and the attribute it is drawn in.
struct RibSprite {
    std::uint8_t spriteIndex = 0;
    std::uint8_t attribute = attribute::kDefault;

    void SetInk(std::uint8_t v) { attribute = attribute::WithInk(attribute, v); }
    void SetPaper(std::uint8_t v) { attribute = attribute::WithPaper(attribute, v); }
    void SetBright(std::uint8_t v) { attribute = attribute::WithBright(attribute, v); }
    void SetFlash(std::uint8_t v) { attribute = attribute::WithFlash(attribute, v); }

    friend bool operator==(const RibSprite&, const RibSprite&) = default;
};

// Two byte-sized fields and nothing else: equal elements are equal bytes, so
// lists of them compare as memory (a set holds hundreds of thousands, and
// undo, redo and every save compare them).
static_assert(std::has_unique_object_representations_v<RibSprite>);

inline bool SameElements(const std::vector<RibSprite>& a, const std::vector<RibSprite>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RibSprite)) == 0);
}

// A strip of elements with a cursor in 0..size (size = after the last one).
struct Ribbon {
    std::vector<RibSprite> sprites;
    std::uint32_t cursor = 0;

    std::size_t Size() const { return sprites.size(); }
    // Inserts {s, 0x38} at the cursor and moves the cursor behind it.
    void PutSprite(std::uint8_t s);
    // Appends after the last element; the cursor stays.
    void AppendSprite(std::uint8_t s, std::uint8_t attr);
    // Removes the element at the cursor, or the last one at the end.
    void RemoveSprite();

    friend bool operator==(const Ribbon& a, const Ribbon& b) {
        return a.cursor == b.cursor && SameElements(a.sprites, b.sprites);
    }
};
