/*
 * Carries out the edits of the level's rows and keeps ribbons, blocks, rows and level objects in
 * step with one another. An edit changes the data first and then tells it on `notices`, where the
 * notices of the sprite, ribbon and block sets also arrive through passOn_. Row edits copy the old
 * rows while the level has objects, so that the objects can be moved by the difference afterwards.
 * AddRibbon and AddBlock refuse silently; the CanAdd functions put reasons into words. Whole
 * documents go in and out through the DocumentParts table.
 */
#include "model/Level.h"

#include "model/DocumentParts.h"

#include <algorithm>
#include <climits>

#include "model/FileLimits.h"

namespace {

// A row element is one byte: raising an element 255 would wrap it.
bool RowsBlockInsert(const std::array<std::vector<std::uint8_t>, Level::kRows>& rows, std::int64_t index) {
    // An insertion at a negative index renumbers nothing, and one past 255 lies above whatever a
    // row can name, so neither can wrap an element.
    if (index < 0 || index > 255) return false;
    // 255 is at or above each index left here, so a single such element would have to go up.
    return std::ranges::any_of(rows, [](const auto& row) { return std::ranges::find(row, 255) != row.end(); });
}

// Shared by CanInsertRibbon, which asks beforehand, and RibbonInserted, which tests again for
// itself.
constexpr TextKey kLevelFull =
    VT_TEXT("Level", "Лента не добавлена: уровень ссылается на ленту 255, а номер ленты в уровне не может быть больше 255");

}  // namespace

// The sets and notices receive addresses of this object's own members, so a Level has to stay
// where it was built.
Level::Level() {
    notices.Listen(&journal_);  // first: it hears every change before anything can fail
    notices.Listen(&setTally_);  // cannot fail either
    ribbonSet.tally = &setTally_;
    blockSet.ribbonSet = &ribbonSet;
    // Set before the first Listen below, since PassOn::Changed goes through this pointer.
    passOn_.to = &notices;
    ribbonSet.spriteSet.notices.Listen(&passOn_);
    ribbonSet.notices.Listen(&passOn_);
    blockSet.notices.Listen(&passOn_);
}

// The listeners are declared after the notices they listen to and so are destroyed before them.
// Leaving here, while everything still exists, keeps the lists from naming dead listeners.
Level::~Level() {
    notices.Leave(&journal_);
    notices.Leave(&setTally_);
    ribbonSet.spriteSet.notices.Leave(&passOn_);
    ribbonSet.notices.Leave(&passOn_);
    blockSet.notices.Leave(&passOn_);
}

void Level::Replaced(unsigned parts) { notices.Tell(Change::Replaced(parts)); }

// Each pair is a row and the first slot from which it differs. An empty list is told too:
// RibbonInserted renumbers elements without altering what is drawn.
void Level::TellRows(std::vector<std::pair<int, std::size_t>> changed) {
    Change change = Change::Of(Change::What::kLevelRows);
    change.rows = std::move(changed);
    notices.Tell(change);
}

// An index past the ribbon set is legal in a row and counts as no width, so the column sums below
// can run over it.
std::size_t Level::ElementWidth(std::uint8_t element) const {
    return element < ribbonSet.ribbons.size() ? ribbonSet.ribbons[element].Size() : 0;
}

std::size_t Level::RowWidth(int row) const {
    if (row < 0 || row >= kRows) return 0;
    return std::size_t(ColumnOfSlot(row, rows[std::size_t(row)].size()));
}

// Sums the widths of the elements before the slot. With widths 3 and 2, slot 0 starts at cell 0,
// slot 1 at 3, and slot 2 or beyond gives 5, the row's width.
std::uint64_t Level::ColumnOfSlot(int row, std::size_t slot) const {
    if (row < 0 || row >= kRows) return 0;
    const auto& r = rows[std::size_t(row)];
    std::uint64_t cell = 0;
    const std::size_t n = std::min(slot, r.size());
    for (std::size_t i = 0; i < n; ++i) cell += ElementWidth(r[i]);
    return cell;
}

// With widths 3 and 2 the starts are 0 and 3 and the row ends at 5. Column 2 gives slot 0, columns
// 4 and 5 give slot 1, and column 6 gives the end slot 2.
std::size_t Level::SlotAtColumn(int row, std::uint64_t column) const {
    if (row < 0 || row >= kRows) return 0;
    const auto& r = rows[std::size_t(row)];
    std::size_t slot = 0;
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        // Starts do not decrease along the row, so the last match wins. A dangling element shares
        // its start with the next one, which is then the one selected.
        if (start <= column) slot = i;
        start += ElementWidth(r[i]);
    }
    // `start` is now the row's width. The strict comparison lets the first cell behind the row
    // still select its last element.
    return start < column ? r.size() : slot;
}

Status Level::AddSprite() {
    // An element, and the ribbon it starts where none is current.
    const std::uint64_t added = 4 + (ribbonSet.HasCurrentRibbon() ? 0 : filelimits::RibbonBytes(0));
    // Tested before the ribbon set is touched, so a refusal for size leaves the document as it
    // was.
    if (Status st = filelimits::CheckSetGrowth(ribbonSet, blockSet, added, VT_TEXT("Level", "Спрайт не добавлен")); !st)
        return st;
    return ribbonSet.AddSprite();
}

void Level::DeleteSprite() { ribbonSet.DeleteSprite(); }

void Level::ElementChanged(std::size_t ribbon, std::size_t element, bool blocks) {
    ribbonSet.ElementChanged(ribbon, element, blocks);
}

void Level::SetElementAttribute(std::size_t ribbon, std::size_t element, std::uint8_t attribute, bool blocks) {
    // The ribbon is tested first because the second test indexes with it.
    if (ribbon >= ribbonSet.ribbons.size() || element >= ribbonSet.ribbons[ribbon].Size()) return;
    // Written before the notice goes out, so that listeners reading the element find the new
    // attribute.
    ribbonSet.ribbons[ribbon].sprites[element].attribute = attribute;
    ribbonSet.ElementChanged(ribbon, element, blocks);
}

void Level::SpriteChanged(std::uint8_t sprite) { ribbonSet.spriteSet.Select(sprite); }

// The notice goes out even when the point lies below the last row and the cursor stayed where it
// was.
void Level::SelectAt(std::uint32_t x, std::uint32_t y) {
    MoveCursor(x, y);
    CursorMoved();
}

void Level::CursorMoved() { notices.Tell(Change::Of(Change::What::kLevelCursor)); }

// Turns pixels into a row and a slot: with cells of 16, the point (50, 35) is column 3 of row 2.
// Silent, so AddBlock can use it as a slot finder without a notice for each row.
void Level::MoveCursor(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t row = y / kCell;
    const std::uint64_t col = x / kCell;
    if (row >= std::uint32_t(kRows)) return;
    cursorRow = row;
    cursorPos = std::uint32_t(SlotAtColumn(int(row), col));
}

namespace {

// Where each element of a row goes when `count` elements are put in at
// `at` (count > 0) or the one at `at` is taken out (count < 0).
std::vector<std::int32_t> SlotsAfter(std::size_t size, std::size_t at, int count) {
    // For four elements and `at` 1, putting in two gives 0, 3, 4, 5; taking one out gives 0, -1,
    // 1, 2, where -1 marks the element removed.
    std::vector<std::int32_t> kept(size);
    for (std::size_t i = 0; i < size; ++i)
        kept[i] = i < at ? std::int32_t(i) : count < 0 ? (i == at ? -1 : std::int32_t(i) - 1) : std::int32_t(i) + count;
    return kept;
}

}  // namespace

// Puts the current ribbon in before the element at the cursor and steps past it, so repeated calls
// lay ribbons down in order.
void Level::AddRibbon() {
    // The cast to a byte further down would turn ribbon 256 into 0.
    if (!ribbonSet.HasCurrentRibbon() || ribbonSet.currentRibbon > 255) return;
    if (cursorRow >= std::uint32_t(kRows)) return;
    auto& row = rows[cursorRow];
    // The cursor may lie past the row's end, for instance after SwapParts brought in shorter rows;
    // the ribbon is then appended.
    const std::size_t p = std::min<std::size_t>(cursorPos, row.size());
    const bool follow = !objects_->objects.empty();
    std::array<std::vector<std::uint8_t>, kRows> before;
    std::array<std::vector<std::int32_t>, kRows> kept;
    std::array<bool, kRows> touched{};
    // Both have to be taken before the insertion. Without objects the row is not copied at all.
    if (follow) {
        before[cursorRow] = row;
        kept[cursorRow] = SlotsAfter(row.size(), p, 1);
        touched[cursorRow] = true;
    }
    row.insert(row.begin() + std::ptrdiff_t(p), std::uint8_t(ribbonSet.currentRibbon));
    cursorPos = std::uint32_t(p + 1);
    TellRows({{int(cursorRow), p}});
    // Comes after the insertion because ObjectsFollowRows reads `rows` as the state afterwards.
    if (follow) ObjectsFollowRows(before, kept, touched);
}

// Inside a row the cursor stays and the next element slides under it. From the end slot it steps
// back first: in a row of three with the cursor at 3, element 2 goes and the cursor is again at
// the end.
void Level::DeleteRibbon() {
    if (cursorRow >= std::uint32_t(kRows)) return;
    auto& row = rows[cursorRow];
    // Also keeps size() - 1 below from wrapping.
    if (row.empty()) return;
    if (cursorPos >= row.size()) cursorPos = std::uint32_t(row.size() - 1);
    const bool follow = !objects_->objects.empty();
    std::array<std::vector<std::uint8_t>, kRows> before;
    std::array<std::vector<std::int32_t>, kRows> kept;
    std::array<bool, kRows> touched{};
    if (follow) {
        before[cursorRow] = row;
        kept[cursorRow] = SlotsAfter(row.size(), cursorPos, -1);
        touched[cursorRow] = true;
    }
    row.erase(row.begin() + std::ptrdiff_t(cursorPos));
    TellRows({{int(cursorRow), cursorPos}});
    if (follow) ObjectsFollowRows(before, kept, touched);
}

// Puts entry k of the current block into row cursorRow + k, finding the slot in each row from one
// common x position. Entries that would fall below the last row are left out.
void Level::AddBlock() {
    if (!blockSet.HasCurrentBlock()) return;
    if (cursorRow >= std::uint32_t(kRows)) return;
    const std::uint32_t r0 = cursorRow;
    const std::uint32_t p0 = cursorPos;
    // The extra cell matters for a cursor on the end slot. With widths 3 and 2 that slot is at
    // cell 5, where SlotAtColumn would still choose the last ribbon; cell 6 gives the end slot, so
    // the block is appended.
    const std::uint64_t probe = ColumnOfSlot(int(r0), p0) * kCell + kCell;
    const std::uint32_t probeX = std::uint32_t(std::min<std::uint64_t>(probe, UINT32_MAX));
    const auto& entries = blockSet.blocks[blockSet.currentBlock].ribbons;
    std::vector<std::pair<int, std::size_t>> changed;
    const bool follow = !objects_->objects.empty();
    std::array<std::vector<std::uint8_t>, kRows> before;
    std::array<std::vector<std::int32_t>, kRows> kept;
    std::array<bool, kRows> touched{};
    for (std::size_t k = 0; k < entries.size() && r0 + k < std::size_t(kRows); ++k) {
        // Overwrites the cursor in each round; r0 and p0 hold the original for the lines after the
        // loop.
        MoveCursor(probeX, std::uint32_t((r0 + k) * kCell));
        if (entries[k] > 255) continue;  // a level row cannot name it
        auto& row = rows[r0 + k];
        const std::size_t at = std::min<std::size_t>(cursorPos, row.size());
        if (follow) {
            before[r0 + k] = row;
            kept[r0 + k] = SlotsAfter(row.size(), at, 1);
            touched[r0 + k] = true;
        }
        row.insert(row.begin() + std::ptrdiff_t(at), std::uint8_t(entries[k]));
        changed.emplace_back(int(r0 + k), at);
    }
    cursorRow = r0;
    // Steps one slot right of the starting position, with a guard against wrapping to 0.
    cursorPos = p0 == UINT32_MAX ? p0 : p0 + 1;
    // One notice for all the rows, sent once the whole block is in place.
    TellRows(std::move(changed));
    if (follow) ObjectsFollowRows(before, kept, touched);
}

// The limit on the level's size is tested here and not in AddRibbon, so ask this before calling
// it.
Status Level::CanAddRibbon() const {
    if (!ribbonSet.HasCurrentRibbon())
        return Status::Fail(VT_TEXT("Level", "Лента не добавлена: выберите ленту в окне «Ленты»"));
    if (ribbonSet.currentRibbon > 255)
        return Status::Fail(Text(VT_TEXT("Level", "Лента не добавлена: выбрана лента %1, а строка уровня может назвать "
                                                  "только ленты от 0 до 255"),
                                 ribbonSet.currentRibbon));
    return filelimits::CheckLevelGrowth(*this, filelimits::kLevelElementBytes, VT_TEXT("Level", "Лента не добавлена"));
}

// Stricter than AddBlock, which would place what fits: here a block that cannot go in whole is
// refused.
Status Level::CanAddBlock() const {
    if (!blockSet.HasCurrentBlock()) return Status::Fail(VT_TEXT("Level", "Блок не добавлен: выберите блок в окне «Блоки»"));
    const auto& entries = blockSet.blocks[blockSet.currentBlock].ribbons;
    if (entries.empty()) return Status::Fail(VT_TEXT("Level", "Блок не добавлен: в блоке нет лент"));
    // From row 22 there is room for two rows, 22 and 23. A cursor outside the level gives 0
    // instead of a wrapped difference.
    const std::size_t room = cursorRow < std::uint32_t(kRows) ? std::size_t(kRows) - cursorRow : 0;
    if (entries.size() > room)
        return Status::Fail(Text(VT_TEXT("Level", "Блок не добавлен: он не помещается между строкой курсора и низом "
                                                  "уровня (строк в блоке: %1, места: %2)"),
                                 entries.size(), room));
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k] > 255)
            return Status::Fail(Text(VT_TEXT("Level", "Блок не добавлен: в его строке %1 лента %2, а строка уровня может "
                                                      "назвать только ленты от 0 до 255"),
                                     k, int(entries[k])));
    return filelimits::CheckLevelGrowth(*this, filelimits::kLevelElementBytes * entries.size(),
                                        VT_TEXT("Level", "Блок не добавлен"));
}

Status Level::CanInsertRibbon(std::uint32_t index) const {
    if (Status can = ribbonSet.CanAddRibbon(); !can) return can;
    if (Status st = filelimits::CheckSetGrowth(ribbonSet, blockSet, filelimits::RibbonBytes(0),
                                                 VT_TEXT("Level", "Лента не добавлена"));
        !st)
        return st;
    if (RowsBlockInsert(rows, index)) return Status::Fail(Text(kLevelFull));
    // Clamped because an index above INT32_MAX would turn negative in the cast.
    return blockSet.CanInsertRibbon(std::int32_t(std::min<std::uint32_t>(index, INT32_MAX)));
}

Status Level::RibbonInserted(std::int32_t index) {
    // Looked at across all rows before the first element changes, which makes a refusal leave
    // everything as it was.
    if (RowsBlockInsert(rows, index)) return Status::Fail(Text(kLevelFull));
    // Inserting at 3 turns a row 2, 3, 5 into 2, 4, 6.
    if (index >= 0) {
        for (auto& row : rows)
            for (std::uint8_t& e : row)
                if (e >= index) ++e;
    }
    // Every element still names the ribbon it named, and the new ribbon is
    // empty: what is drawn stays as it is.
    TellRows({});
    return Status::Ok();
}

// Deleting ribbon 3 turns a row 1, 3, 5, 3, 2 into 1, 4, 2 and reports slot 1. The cursor is not
// moved here, so it may end up past its row's end; the row edits clamp it.
void Level::RibbonDeleted(std::int32_t index) {
    std::vector<std::pair<int, std::size_t>> changed;
    for (int r = 0; r < kRows; ++r) {
        auto& row = rows[std::size_t(r)];
        std::size_t first = SIZE_MAX;
        // Walks backwards so that an erase shifts only elements already dealt with, and so that
        // `first` ends as the lowest slot removed. A negative index skips the loop.
        for (std::size_t i = row.size(); index >= 0 && i-- > 0;) {
            if (row[i] == index) {
                row.erase(row.begin() + std::ptrdiff_t(i));
                first = i;
            } else if (row[i] > index) {
                --row[i];
            }
        }
        // Elements before the first one removed keep their ribbons.
        if (first != SIZE_MAX) changed.emplace_back(r, first);
    }
    TellRows(std::move(changed));
}

Status Level::InsertRibbon() {
    // The clamp turns a current index beyond the set into the position after its last ribbon.
    const auto at = std::uint32_t(std::min<std::size_t>(ribbonSet.currentRibbon, ribbonSet.Count()));
    // Refused before anything moves, so the rows and blocks never fall out
    // of step with the ribbons.
    if (Status can = CanInsertRibbon(at); !can) return can;
    // The last step that can refuse, so it has to come before the renumbering.
    if (Status added = ribbonSet.AddRibbon(); !added) return added;
    // AddRibbon leaves the current ribbon just behind the new one, hence the one less.
    const auto inserted = std::int32_t(ribbonSet.currentRibbon - 1);
    (void)blockSet.RibbonInserted(inserted);  // both checked above
    (void)RibbonInserted(inserted);
    return Status::Ok();
}

Status Level::DeleteCurrentRibbon() {
    // Without a current ribbon nothing is renumbered: the rows and blocks may
    // name ribbons of a set not loaded yet.
    if (!ribbonSet.HasCurrentRibbon()) return Status::Ok();
    // Read before DeleteRibbon, as the renumbering and the objects need the index the ribbon had.
    const auto k = std::int32_t(ribbonSet.currentRibbon);
    // Renumbering must not make a block entry that the set file cannot store.
    if (Status can = blockSet.CanDeleteRibbon(k); !can) return can;
    std::vector<std::uint32_t> widths;
    std::vector<std::vector<std::uint8_t>> rowsBefore;
    // Once the ribbon is deleted its width can no longer be looked up, and the objects' move
    // depends on it, so widths and rows are copied first.
    if (!objects_->objects.empty()) {
        for (const Ribbon& r : ribbonSet.ribbons) widths.push_back(std::uint32_t(r.Size()));
        rowsBefore.assign(rows.begin(), rows.end());
    }
    ribbonSet.DeleteRibbon();
    blockSet.RibbonDeleted(k);
    RibbonDeleted(k);
    // rowsBefore holds all the rows or none, so it being filled means there are objects to move.
    if (!rowsBefore.empty()) ObjectsFollowDeletedRibbon(k, rowsBefore, widths);
    return Status::Ok();
}

void Level::ObjectsFollowRows(const std::array<std::vector<std::uint8_t>, kRows>& before,
                              const std::array<std::vector<std::int32_t>, kRows>& kept,
                              const std::array<bool, kRows>& touched) {
    // The widths are the ribbons': the edits that come here change rows only.
    const auto width = [this](std::uint8_t e) { return std::uint32_t(ElementWidth(e)); };
    // objects::Follow works with widths in cells, not ribbon indices, so the rows are translated
    // before and after the edit.
    std::vector<objects::RowChange> changes;
    for (std::size_t r = 0; r < std::size_t(kRows); ++r) {
        if (!touched[r]) continue;
        objects::RowChange c;
        c.row = r;
        for (std::uint8_t e : before[r]) c.before.push_back(width(e));
        for (std::uint8_t e : rows[r]) c.after.push_back(width(e));
        c.kept = kept[r];
        changes.push_back(std::move(c));
    }
    if (changes.empty()) return;
    // Moves a copy, because the list behind objects_ may be shared with document values given out
    // by Data. An edit that shifts no object ends without a notice.
    LevelObjects moved = *objects_;
    objects::Follow(moved, *objectKinds_, changes);
    if (moved == *objects_) return;
    objects_ = std::move(moved);
    notices.Tell(Change::Of(Change::What::kObjects, Change::kNone));
}

// Takes the widths from before the deletion, unlike ObjectsFollowRows, since the set has already
// lost the ribbon and renumbered those after it.
void Level::ObjectsFollowDeletedRibbon(std::int32_t index, const std::vector<std::vector<std::uint8_t>>& rowsBefore,
                                       const std::vector<std::uint32_t>& widthsBefore) {
    if (index < 0 || index > 255) return;  // no row names it
    const auto changes = objects::RibbonDeletedChanges(rowsBefore, widthsBefore, std::uint8_t(index));
    if (changes.empty()) return;
    LevelObjects moved = *objects_;
    objects::Follow(moved, *objectKinds_, changes);
    if (moved == *objects_) return;
    objects_ = std::move(moved);
    notices.Tell(Change::Of(Change::What::kObjects, Change::kNone));
}

DocumentData Level::Data(std::initializer_list<const DocumentData*> like) const {
    DocumentData d;
    for (const DocumentPart& p : DocumentParts()) p.take(*this, d, like);
    return d;
}

// Passing true to exchange takes cursors and selections along, where SwapParts passes false and
// leaves them. All parts are in place before the single notice.
void Level::SetData(DocumentData d) {
    for (const DocumentPart& p : DocumentParts()) p.exchange(*this, d, true);
    Replaced(part::kAll);
}

// Works in two passes: the first writes the data, the second tells the changes, so a listener that
// reads other parts finds them restored as well.
void Level::Restore(const DocumentData& to, const std::vector<Change>& changes) {
    using What = Change::What;
    for (const Change& c : changes) {
        if (c.what == What::kReplaced) {
            // exchange swaps the document's old part into its argument, so it is given a copy and
            // `to` stays intact.
            DocumentData whole = to;
            for (const DocumentPart& p : DocumentParts())
                if (c.parts & p.part) p.exchange(*this, whole, true);
        } else if (c.what == What::kSpriteRows) {
            ribbonSet.spriteSet.sprites[c.index].rows = (*to.spriteRows)[c.index];
        } else if (c.what == What::kElementColour) {
            // For a colour change c.index is the ribbon and c.from the element within it.
            ribbonSet.ribbons[c.index].sprites[c.from] = (*to.ribbons)[c.index].sprites[c.from];
        }
    }
    // Sprite and colour changes are told through their own sets, whose listeners hear them too;
    // passOn_ brings them to `notices`.
    for (const Change& c : changes) {
        if (c.what == What::kSpriteRows)
            ribbonSet.spriteSet.Select(int(c.index));
        else if (c.what == What::kElementColour)
            ribbonSet.ElementChanged(c.index, c.from, c.blocks);
        else
            notices.Tell(c);
    }
}

// Relies on exchange being its own inverse: running `swap` a second time returns both the document
// and `next` to what they were.
void Level::SwapParts(DocumentData& next, unsigned parts) {
    const auto swap = [&] {
        for (const DocumentPart& p : DocumentParts())
            if (parts & p.part) p.exchange(*this, next, false);
    };
    // The cursors stay; a row now shorter than its cursor is read as its end
    // slot.
    swap();
    // Listeners redraw inside Replaced and may run out of memory there, after the parts have
    // already changed hands.
    try {
        Replaced(parts);
    } catch (...) {
        swap();
        try {
            Replaced(parts);
        } catch (...) {
            // The old document is back; its pictures follow at the next drawing.
        }
        // Passes on the first failure, so the caller learns that the load did not happen; a second
        // one while redrawing the old parts is swallowed above.
        throw;
    }
}
