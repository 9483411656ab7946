/*
 * Turns sprites, ribbons and level rows into the flat bytes a game reads, with 255 closing each
 * ribbon and each row, and level rows packed as runs.
 */
#include "model/ExportBytes.h"

#include <algorithm>

#include "model/Level.h"

namespace exportbytes {

std::vector<std::uint8_t> Sprites(const SpriteSet& set) {
    // Stops at sprite 0 without testing it, so a wholly empty set still gives one sprite of eight
    // bytes.
    int last = SpriteSet::kCount - 1;
    while (last > 0 && set.sprites[std::size_t(last)].IsEmpty()) --last;
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(last + 1) * 8);
    for (int n = 0; n <= last; ++n)
        for (std::uint8_t row : set.sprites[std::size_t(n)].rows) out.push_back(row);
    return out;
}

std::vector<std::uint8_t> Ribbons(const RibbonSet& set, std::size_t count) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < count && i < set.ribbons.size(); ++i) {
        for (const RibSprite& e : set.ribbons[i].sprites) {
            out.push_back(e.spriteIndex);
            out.push_back(e.attribute);
        }
        out.push_back(255);
    }
    return out;
}

std::vector<std::uint8_t> LevelRows(const Level& level, std::array<std::size_t, 24>* pairs) {
    std::vector<std::uint8_t> out;
    for (std::size_t r = 0; r < level.rows.size(); ++r) {
        const auto& row = level.rows[r];
        std::size_t count = 0;
        for (std::size_t i = 0; i < row.size();) {
            const std::uint8_t v = row[i];
            std::size_t n = 1;
            while (i + n < row.size() && row[i + n] == v) ++n;
            i += n;
            // A run length must fit one byte, so long runs are split: 300 equal elements become
            // (v, 255) and (v, 45), which count as two pairs.
            for (; n > 0; n -= std::min<std::size_t>(n, 255), ++count) {
                out.push_back(v);
                out.push_back(std::uint8_t(std::min<std::size_t>(n, 255)));
            }
        }
        // Written for an empty row too, so the reader can still count rows by their markers.
        out.push_back(255);
        if (pairs) (*pairs)[r] = count;
    }
    return out;
}

}  // namespace exportbytes
