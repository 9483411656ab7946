/*
 * Edits the ribbon list and its selection, and tells listeners about each change once it is made.
 * A currentRibbon equal to the ribbon count stands for the empty row after the last ribbon, and
 * the methods here accept that state. Adding a sprite there goes through AddRibbon first.
 */
#include "model/RibbonSet.h"

#include <algorithm>

#include "model/DocumentData.h"

RibbonSet::RibbonSet() = default;

void RibbonSet::SelectAt(std::uint32_t x, std::uint32_t y) {
    // At a pitch of 26, the point (30, 60) gives row 2, column 1.
    const std::uint32_t row = y / kPitch;
    const std::uint32_t column = x / kPitch;
    if (row >= ribbons.size()) {
        currentRibbon = std::uint32_t(ribbons.size());
    } else {
        Ribbon& r = ribbons[row];
        r.cursor = std::uint32_t(std::min<std::size_t>(column, r.Size()));
        currentRibbon = row;
    }
    notices.Tell(Change::Of(Change::What::kRibbonCursor));
}

Status RibbonSet::CanAddRibbon() const {
    if (ribbons.size() >= kMaxRibbons)
        return Status::Fail(
            VT_TEXT("RibbonSet", "Лента не добавлена: в наборе уже 65535 лент, больше набор не вмещает"));
    return Status::Ok();
}

Status RibbonSet::AddRibbon() {
    if (Status can = CanAddRibbon(); !can) return can;
    const std::size_t idx = std::min<std::size_t>(currentRibbon, ribbons.size());
    ribbons.insert(ribbons.begin() + std::ptrdiff_t(idx), Ribbon{});
    // The ribbon that was current stays current, one place lower. From the empty row the selection
    // is again the empty row: with 3 ribbons, the new one gets index 3 and currentRibbon becomes
    // 4.
    currentRibbon = std::uint32_t(idx + 1);
    notices.Tell(Change::Of(Change::What::kRibbonInserted, idx));
    return Status::Ok();
}

void RibbonSet::DeleteRibbon() {
    // Also nothing on the empty row: the callers renumber with this index,
    // which then matches nothing.
    if (!HasCurrentRibbon()) return;
    // The index is kept because the notice must carry the deleted position, while currentRibbon
    // moves to the ribbon before it, or stays 0.
    const std::size_t k = currentRibbon;
    ribbons.erase(ribbons.begin() + std::ptrdiff_t(k));
    if (currentRibbon > 0) --currentRibbon;
    notices.Tell(Change::Of(Change::What::kRibbonDeleted, k));
}

void RibbonSet::ElementChanged(std::size_t index, std::size_t element, bool blocks) {
    if (index >= ribbons.size() || element >= ribbons[index].Size()) return;
    Change change = Change::Of(Change::What::kElementColour, index, element);
    change.blocks = blocks;
    notices.Tell(change);
}

Status RibbonSet::AddSprite() {
    if (!HasCurrentRibbon()) {
        // Checked ahead of AddRibbon, which has the same limit, so that the message speaks of the
        // sprite.
        if (ribbons.size() >= kMaxRibbons)
            return Status::Fail(VT_TEXT(
                "RibbonSet", "Спрайт не добавлен: в наборе уже 65535 лент, новую ленту для него создать нельзя"));
        Status added = AddRibbon();
        if (!added) return added;
        // AddRibbon left the selection on the empty row; stepping back names the ribbon just made.
        --currentRibbon;
    }
    Ribbon& r = ribbons[currentRibbon];
    // Taken before PutSprite, which moves the cursor past the new element.
    const std::size_t at = std::min<std::size_t>(r.cursor, r.Size());
    r.PutSprite(std::uint8_t(spriteSet.selected & 0xFF));
    notices.Tell(Change::Of(Change::What::kRibbonCells, currentRibbon, at));
    return Status::Ok();
}

void RibbonSet::DeleteSprite() {
    if (!HasCurrentRibbon()) return;
    Ribbon& r = ribbons[currentRibbon];
    if (r.Size() == 0) return;
    // Mirrors RemoveSprite: with 4 elements and the cursor at 4, the last one, 3, goes.
    const std::size_t at = std::min<std::size_t>(r.cursor, r.Size() - 1);
    r.RemoveSprite();
    notices.Tell(Change::Of(Change::What::kRibbonCells, currentRibbon, at));
}

// The new ribbons are put in and told; if memory runs out on the way, the
// old ribbons go back, are told again, and the exception goes on to the
// caller.
void RibbonSet::ReplaceRibbons(std::vector<Ribbon> newRibbons, const std::function<void()>& alsoDraw) {
    for (Ribbon& r : newRibbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
    const Change replaced = Change::Replaced(part::kSet);
    // After the swap newRibbons holds the old list, so going back is another swap and needs no
    // memory.
    ribbons.swap(newRibbons);
    try {
        notices.Tell(replaced);
        if (alsoDraw) alsoDraw();
    } catch (...) {
        ribbons.swap(newRibbons);
        try {
            notices.Tell(replaced);
        } catch (...) {
            // The old ribbons are back; their pictures follow at the next drawing.
        }
        throw;
    }
}
