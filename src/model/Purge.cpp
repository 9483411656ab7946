/*
 * Finds ribbons and sprites that nothing uses and removes them from a level. The search is
 * read-only, and the purge turns its ascending lists into new entry numbers. All edits go into a
 * copy of the document data, handed back in one step at the end, so a refusal leaves the level
 * untouched.
 */
#include "model/Purge.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/Level.h"

UnusedParts FindUnused(const Level& level) {
    UnusedParts out;
    const auto& ribbons = level.ribbonSet.ribbons;
    // Entries past the last ribbon name nothing, so the marking below skips them.
    std::vector<bool> shown(ribbons.size(), false);
    for (const auto& row : level.rows)
        for (std::uint8_t e : row)
            if (e < shown.size()) shown[e] = true;
    for (const Block& b : level.blockSet.blocks)
        for (std::uint16_t e : b.ribbons)
            if (e < shown.size()) shown[e] = true;
    std::array<bool, SpriteSet::kCount> held{};
    for (std::size_t r = 0; r < ribbons.size(); ++r) {
        if (!shown[r]) {
            out.ribbons.push_back(int(r));
            continue;
        }
        // Only shown ribbons reach this, so a sprite held solely by unused ribbons counts as
        // unused too.
        for (const RibSprite& e : ribbons[r].sprites) held[e.spriteIndex] = true;
    }
    const auto& sprites = level.ribbonSet.spriteSet.sprites;
    for (int i = 0; i < SpriteSet::kCount; ++i)
        if (!held[std::size_t(i)] && !sprites[std::size_t(i)].IsEmpty()) out.sprites.push_back(i);
    return out;
}

Status PurgeUnused(Level& level, UnusedParts* done) {
    const UnusedParts unused = FindUnused(level);
    if (done) *done = {};
    if (unused.Empty()) return Status::Ok();
    // An entry's new number: less the deleted ribbons below it.
    const auto renumbered = [&](std::size_t e) {
        // With ribbons 2 and 5 deleted, entry 3 becomes 2 and entry 7 becomes 5.
        return e - std::size_t(std::lower_bound(unused.ribbons.begin(), unused.ribbons.end(), int(e)) - unused.ribbons.begin());
    };
    for (const Block& b : level.blockSet.blocks)
        for (std::uint16_t e : b.ribbons)
            if (renumbered(e) == BlockSet::kUnstorableEntry)
                return Status::Fail(Text(VT_TEXT("Purge",
                                                 "Неиспользуемое не убрано: запись блока «лента %1» стала бы "
                                                 "256, а файл набора такую не хранит"),
                                         int(e)));
    DocumentData d = level.Data();
    std::vector<Ribbon> kept;
    kept.reserve(d.ribbons->size() - unused.ribbons.size());
    for (std::size_t r = 0; r < d.ribbons->size(); ++r)
        if (!std::binary_search(unused.ribbons.begin(), unused.ribbons.end(), int(r))) kept.push_back((*d.ribbons)[r]);
    d.ribbons = std::move(kept);
    for (auto& row : d.rows.Write())
        for (std::uint8_t& e : row) e = std::uint8_t(renumbered(e));
    for (Block& b : d.blocks.Write())
        for (std::uint16_t& e : b.ribbons) e = std::uint16_t(renumbered(e));
    // A deleted current ribbon passes the selection to the next survivor: of five ribbons with 1
    // and 3 deleted, current 3 becomes 2, the old 4. The limit is the new count, the empty row.
    d.currentRibbon = std::uint32_t(std::min<std::size_t>(renumbered(d.currentRibbon), d.ribbons->size()));
    if (!unused.sprites.empty()) {
        auto& sprites = d.spriteRows.Write();
        // Sprites are blanked in place and keep their numbers, so ribbon elements need no
        // renumbering.
        for (int s : unused.sprites) sprites[std::size_t(s)] = {};
    }
    level.SetData(std::move(d));
    if (done) *done = unused;
    return Status::Ok();
}
