/*
 * Works out the attribute bytes saved with the sprites from the ribbons, and compares two document
 * values group by group to name where they differ.
 */
#include "model/DocumentData.h"

std::array<std::uint8_t, DocumentData::kSprites> SpriteFileAttributes(const std::vector<Ribbon>& ribbons) {
    std::array<std::uint8_t, DocumentData::kSprites> attributes;
    attributes.fill(attribute::kDefault);
    // Each write replaces the one before: if ribbon 0 gives sprite 5 attribute 7 and ribbon 2
    // later gives it 66, 66 stays.
    for (const Ribbon& r : ribbons)
        for (const RibSprite& e : r.sprites) attributes[e.spriteIndex] = e.attribute;
    return attributes;
}

std::string DocumentDifference(const DocumentData& a, const DocumentData& b) {
    std::string out;
    const auto check = [&out](bool same, const char* name) {
        if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    };
    // A member without a check here would let unequal documents give an empty text.
    check(a.spriteRows == b.spriteRows, "sprite rows");
    check(a.selectedSprite == b.selectedSprite && a.selectionShown == b.selectionShown, "selected sprite");
    check(a.ribbons == b.ribbons, "ribbons");
    check(a.currentRibbon == b.currentRibbon, "current ribbon");
    check(a.blocks == b.blocks, "blocks");
    check(a.currentBlock == b.currentBlock, "current block");
    check(a.rows == b.rows, "level rows");
    check(a.cursorRow == b.cursorRow && a.cursorPos == b.cursorPos, "level cursor");
    return out;
}
