#pragma once

#include <cstdint>
#include <vector>

#include "model/Attribute.h"

// One element of a ribbon: a sprite and the attribute it is drawn in.
struct RibSprite {
    std::uint8_t spriteIndex = 0;
    std::uint8_t attribute = attribute::kDefault;

    void SetInk(std::uint8_t v) { attribute = std::uint8_t((attribute & 0xF8) | v); }
    void SetPaper(std::uint8_t v) { attribute = std::uint8_t((attribute & 0xC7) | (v << 3)); }
    void SetBright(std::uint8_t v) { attribute = std::uint8_t((attribute & 0xBF) | (v << 6)); }
    void SetFlash(std::uint8_t v) { attribute = std::uint8_t((attribute & 0x7F) | (v << 7)); }

    friend bool operator==(const RibSprite&, const RibSprite&) = default;
};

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

    friend bool operator==(const Ribbon&, const Ribbon&) = default;
};
