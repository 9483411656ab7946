/*
 * Edits a list of blocks, each an ordered list of ribbon numbers, and keeps those numbers right as
 * ribbons come and go in the ribbon set. Edits act at two cursors, the current block and that
 * block's current row; either may stand past the last item, where a row insertion appends. Each
 * change ends in a notice saying what to show again, from the whole block down to a cursor move.
 * Insertions into and deletions from the set have a check that alters nothing and a separate step
 * that renumbers the entries of every block.
 */
#include "model/Block.h"

#include <algorithm>

#include "model/FileLimits.h"
#include "model/RibbonSet.h"
#include "platform/Cp1251.h"

namespace {

Change Shown() { return Change::Of(Change::What::kBlockShown); }
// `row` is the first row that may look different; Change::kNone stands for no row at all.
Change RowsFrom(std::size_t row) { return Change::Of(Change::What::kBlockRows, 0, row); }

}  // namespace

BlockSet::BlockSet() = default;

void BlockSet::AddBlock() {
    // The clamp is needed because currentBlock can lie past the end, for instance after the last
    // block was deleted while current.
    const std::size_t at = std::min<std::size_t>(currentBlock, blocks.size());
    blocks.insert(blocks.begin() + std::ptrdiff_t(at), Block{});
    notices.Tell(Shown());  // the current block may now be another one
}

void BlockSet::DeleteBlock() {
    if (blocks.empty()) return;
    // With no current block the last one goes.
    const std::size_t at = HasCurrentBlock() ? currentBlock : blocks.size() - 1;
    blocks.erase(blocks.begin() + std::ptrdiff_t(at));
    notices.Tell(Shown());
}

Status BlockSet::AddRibbon() {
    // Only an existing ribbon goes in, so every entry names one.
    if (!HasCurrentBlock() || ribbonSet == nullptr || !ribbonSet->HasCurrentRibbon()) return Status::Ok();
    if (ribbonSet->currentRibbon == kUnstorableEntry)
        return Status::Fail(VT_TEXT("Block", "Лента не добавлена: номер 256 нельзя сохранить в блоке, в файле набора это "
                                             "число означает конец списка. Выберите другую ленту или переставьте эту"));
    // Both refusals come before the insertion, so a failed call leaves the block as it was.
    if (Status st = filelimits::CheckSetGrowth(*ribbonSet, *this, 2, VT_TEXT("Block", "Лента не добавлена")); !st)
        return st;
    Block& b = blocks[currentBlock];
    // The cursor itself stays put, so it ends up on the new entry, and the old one moves a row
    // down.
    const std::size_t at = std::min<std::size_t>(b.currentRow, b.ribbons.size());
    b.ribbons.insert(b.ribbons.begin() + std::ptrdiff_t(at), std::uint16_t(ribbonSet->currentRibbon));
    notices.Tell(RowsFrom(at));
    return Status::Ok();
}

// Steps the cursor down and lets AddRibbon insert there: with three entries and the cursor on row
// 1, the new entry becomes row 2 and the cursor stays on it. On the row past the end it simply
// appends.
Status BlockSet::AddRibbonBelow() {
    if (!HasCurrentBlock()) return Status::Ok();
    Block& b = blocks[currentBlock];
    const std::uint32_t frame = b.currentRow;
    const std::size_t before = b.ribbons.size();
    if (frame < before) b.currentRow = frame + 1;
    const Status s = AddRibbon();
    // The size is compared because AddRibbon also returns Ok when there is no ribbon to add; in
    // either case the cursor must go back.
    if (b.ribbons.size() == before) {
        b.currentRow = frame;
        return s;
    }
    notices.Tell(Change::Of(Change::What::kBlockCursor));
    return s;
}

void BlockSet::DeleteRibbon() {
    if (!HasCurrentBlock()) return;
    Block& b = blocks[currentBlock];
    if (b.currentRow >= b.ribbons.size()) return;
    b.ribbons.erase(b.ribbons.begin() + std::ptrdiff_t(b.currentRow));
    notices.Tell(RowsFrom(b.currentRow));
}

void BlockSet::SelectBlock(std::uint32_t index) {
    currentBlock = std::uint32_t(std::min<std::size_t>(index, blocks.size()));
    notices.Tell(Shown());
}

void BlockSet::SelectRowAt(std::uint32_t y) {
    if (!HasCurrentBlock()) return;
    Block& b = blocks[currentBlock];
    // A click below the last entry lands on the row just past it, where AddRibbon appends.
    b.currentRow = std::uint32_t(std::min<std::size_t>(y / kPitch, b.ribbons.size()));
    notices.Tell(Change::Of(Change::What::kBlockCursor));
}

namespace {

Text BlockName(const Block& b, std::size_t i) {
    return b.name.empty() ? Text(VT_TEXT("Block", "блок %1"), i + 1) : Text(VT_TEXT("Block", "блок «%1»"), Cp1251ToUtf8(b.name));
}

}  // namespace

Status BlockSet::CanInsertRibbon(std::int32_t index) const {
    // Only an entry of 65535 at or above the insertion point would overflow,
    // and only one of 255 would become the unstorable 256.
    if (index < 0 || index > 65535) return Status::Ok();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& entries = blocks[i].ribbons;
        if (std::find(entries.begin(), entries.end(), std::uint16_t(65535)) != entries.end())
            return Status::Fail(Text(VT_TEXT("Block", "Лента не добавлена: %1 ссылается на ленту 65535, а номер ленты в "
                                                      "блоке не может быть больше 65535"),
                                     BlockName(blocks[i], i)));
        // Inserting at 255 or lower moves entry 255 up; inserting at 256 leaves it alone.
        if (index <= kUnstorableEntry - 1 &&
            std::find(entries.begin(), entries.end(), std::uint16_t(kUnstorableEntry - 1)) != entries.end())
            return Status::Fail(Text(VT_TEXT("Block", "Лента не добавлена: %1 ссылается на ленту 255, она стала бы лентой "
                                                      "256, а этот номер нельзя сохранить в блоке: в файле набора это "
                                                      "число означает конец списка"),
                                     BlockName(blocks[i], i)));
    }
    return Status::Ok();
}

Status BlockSet::CanDeleteRibbon(std::int32_t index) const {
    // Deleting ribbon 256 or a lower one turns 257 into 256; deleting 257 itself removes the
    // entry.
    if (index < 0 || index > kUnstorableEntry) return Status::Ok();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& entries = blocks[i].ribbons;
        if (std::find(entries.begin(), entries.end(), std::uint16_t(kUnstorableEntry + 1)) != entries.end())
            return Status::Fail(Text(VT_TEXT("Block", "Лента не удалена: %1 ссылается на ленту 257, она стала бы лентой "
                                                      "256, а этот номер нельзя сохранить в блоке: в файле набора это "
                                                      "число означает конец списка"),
                                     BlockName(blocks[i], i)));
    }
    return Status::Ok();
}

Status BlockSet::RibbonInserted(std::int32_t index) {
    // Checked again before the first entry changes, so a refusal never leaves the blocks half
    // renumbered.
    Status can = CanInsertRibbon(index);
    if (!can) return can;
    if (index >= 0) {
        // Inserting at 5 turns entries 3, 5, 7 into 3, 6, 8.
        for (Block& b : blocks)
            for (std::uint16_t& e : b.ribbons)
                if (e >= index) ++e;
    }
    // Every entry still names the ribbon it named, and the new ribbon is
    // empty: what is drawn stays as it is.
    notices.Tell(RowsFrom(Change::kNone));
    return Status::Ok();
}

// Has no way to refuse, so CanDeleteRibbon has to be asked first.
void BlockSet::RibbonDeleted(std::int32_t index) {
    // Rows of the current block above the first one that goes keep their
    // ribbons (renumbered, but the same).
    std::size_t firstGone = SIZE_MAX;
    if (HasCurrentBlock() && index >= 0) {
        const auto& entries = blocks[currentBlock].ribbons;
        for (std::size_t i = 0; i < entries.size() && firstGone == SIZE_MAX; ++i)
            if (entries[i] == index) firstGone = i;
    }
    if (index >= 0) {
        for (Block& b : blocks) {
            // Runs backwards so that an erasure does not shift entries still to be visited.
            // Deleting ribbon 5 from 5, 3, 5, 8 leaves 3, 7.
            for (std::size_t i = b.ribbons.size(); i-- > 0;) {
                if (b.ribbons[i] == index)
                    b.ribbons.erase(b.ribbons.begin() + std::ptrdiff_t(i));
                else if (b.ribbons[i] > index)
                    --b.ribbons[i];
            }
        }
    }
    if (!HasCurrentBlock()) return notices.Tell(Shown());
    notices.Tell(RowsFrom(firstGone == SIZE_MAX ? Change::kNone : firstGone));
}
