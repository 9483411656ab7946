/*
 * Cuts a picture into one-bit 8 × 8 tiles and, separately, picks sprite numbers no ribbon uses;
 * neither function keeps state or changes its arguments.
 */
#include "model/SpriteCells.h"

#include "model/Sprite.h"
#include "platform/Colors.h"

namespace spritecells {

std::vector<Rows> Cells(const TBitmap& picture) {
    std::vector<Rows> out;
    // A picture 20 wide gives cells at 0 and 8 only, since 16 + 8 passes the edge; one under 8
    // either way gives none.
    for (int top = 0; top + 8 <= picture.Height(); top += 8)
        for (int left = 0; left + 8 <= picture.Width(); left += 8) {
            Rows rows{};
            for (int y = 0; y < 8; ++y) {
                const TColor* line = picture.ScanLine(top + y) + left;
                for (int x = 0; x < 8; ++x) {
                    const TColor c = line[x];
                    // Alpha counts only when the bitmap is marked transparent.
                    const bool opaque = !picture.Transparent() || AlphaOf(c) >= 128;
                    // The division drops the remainder: a sum of 380 gives 126, ink; 381 gives
                    // 127, paper.
                    if (opaque && (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3 < 127) rows[std::size_t(y)] |= std::uint8_t(0x80 >> x);
                }
            }
            out.push_back(rows);
        }
    return out;
}

std::vector<int> FreeSprites(const std::vector<Ribbon>& ribbons, int first, std::size_t count) {
    std::array<bool, SpriteSet::kCount> shown{};
    for (const Ribbon& r : ribbons)
        for (const RibSprite& e : r.sprites) shown[e.spriteIndex] = true;
    std::vector<int> out;
    // A negative `first` starts at 0; the result may hold fewer than `count`, even none.
    for (int i = std::max(first, 0); i < SpriteSet::kCount && out.size() < count; ++i)
        if (!shown[std::size_t(i)]) out.push_back(i);
    return out;
}

}  // namespace spritecells
