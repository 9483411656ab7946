/*
 * Edits one strip of elements at its cursor, clamping a cursor past the end before it is used as
 * an index.
 */
#include "model/Ribbon.h"

#include <algorithm>

void Ribbon::PutSprite(std::uint8_t s) {
    const std::size_t at = std::min<std::size_t>(cursor, sprites.size());
    sprites.insert(sprites.begin() + std::ptrdiff_t(at), RibSprite{s, attribute::kDefault});
    cursor = std::uint32_t(at + 1);
}

void Ribbon::AppendSprite(std::uint8_t s, std::uint8_t attr) { sprites.push_back(RibSprite{s, attr}); }

void Ribbon::RemoveSprite() {
    if (sprites.empty()) return;
    const std::size_t at = cursor < sprites.size() ? cursor : sprites.size() - 1;
    sprites.erase(sprites.begin() + std::ptrdiff_t(at));
    // With 3 elements and the cursor at 3, the last one goes and the cursor becomes 2.
    if (sprites.size() < cursor) cursor = std::uint32_t(sprites.size());
}
