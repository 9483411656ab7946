#include "model/Block.h"

#include <algorithm>
#include <climits>

#include "model/RibbonSet.h"
#include "platform/Cp1251.h"

namespace {

int Px(long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }

}  // namespace

BlockSet::BlockSet() = default;

std::size_t BlockSet::RibbonWidth(std::uint32_t ribbonIndex) const {
    if (ribbonSet == nullptr || ribbonIndex >= ribbonSet->ribbons.size()) return 0;
    return ribbonSet->ribbons[ribbonIndex].Size();
}

void BlockSet::AddBlock() {
    const std::size_t at = std::min<std::size_t>(currentBlock, blocks.size());
    blocks.insert(blocks.begin() + std::ptrdiff_t(at), Block{});
    Render();  // the current block may now be another one
}

void BlockSet::DeleteBlock() {
    if (blocks.empty()) return;
    const std::size_t at = HasCurrentBlock() ? currentBlock : blocks.size() - 1;
    blocks.erase(blocks.begin() + std::ptrdiff_t(at));
    Render();
}

Status BlockSet::AddRibbon() {
    // Only an existing ribbon goes in, so every entry names one.
    if (!HasCurrentBlock() || ribbonSet == nullptr || !ribbonSet->HasCurrentRibbon()) return Status::Ok();
    if (ribbonSet->currentRibbon == kUnstorableEntry)
        return Status::Fail("Лента не добавлена: номер 256 нельзя сохранить в блоке, в файле набора это число "
                            "означает конец списка. Выберите другую ленту или переставьте эту");
    Block& b = blocks[currentBlock];
    const std::size_t at = std::min<std::size_t>(b.currentRow, b.ribbons.size());
    b.ribbons.insert(b.ribbons.begin() + std::ptrdiff_t(at), std::uint16_t(ribbonSet->currentRibbon));
    Redraw({{0, (long long)at * kPitch, picture::kFar, picture::kFar}});
    return Status::Ok();
}

void BlockSet::DeleteRibbon() {
    if (!HasCurrentBlock()) return;
    Block& b = blocks[currentBlock];
    if (b.currentRow >= b.ribbons.size()) return;
    b.ribbons.erase(b.ribbons.begin() + std::ptrdiff_t(b.currentRow));
    Redraw({{0, (long long)b.currentRow * kPitch, picture::kFar, picture::kFar}});
}

void BlockSet::SelectBlock(std::uint32_t index) {
    currentBlock = std::uint32_t(std::min<std::size_t>(index, blocks.size()));
    Render();
}

void BlockSet::SelectRowAt(std::uint32_t y) {
    if (!HasCurrentBlock()) return;
    Block& b = blocks[currentBlock];
    b.currentRow = std::uint32_t(std::min<std::size_t>(y / kPitch, b.ribbons.size()));
    Redraw({});
}

namespace {

std::string BlockName(const Block& b, std::size_t i) {
    return b.name.empty() ? "блок " + std::to_string(i + 1) : "блок «" + Cp1251ToUtf8(b.name) + "»";
}

}  // namespace

Status BlockSet::CanInsertRibbon(std::int32_t index) const {
    // Only an entry of 65535 at or above the insertion point would overflow,
    // and only one of 255 would become the unstorable 256.
    if (index < 0 || index > 65535) return Status::Ok();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& entries = blocks[i].ribbons;
        if (std::find(entries.begin(), entries.end(), std::uint16_t(65535)) != entries.end())
            return Status::Fail("Лента не добавлена: " + BlockName(blocks[i], i) +
                                " ссылается на ленту 65535, а номер ленты в блоке не может быть больше 65535");
        if (index <= kUnstorableEntry - 1 &&
            std::find(entries.begin(), entries.end(), std::uint16_t(kUnstorableEntry - 1)) != entries.end())
            return Status::Fail("Лента не добавлена: " + BlockName(blocks[i], i) +
                                " ссылается на ленту 255, она стала бы лентой 256, а этот номер нельзя сохранить "
                                "в блоке: в файле набора это число означает конец списка");
    }
    return Status::Ok();
}

Status BlockSet::CanDeleteRibbon(std::int32_t index) const {
    if (index < 0 || index > kUnstorableEntry) return Status::Ok();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& entries = blocks[i].ribbons;
        if (std::find(entries.begin(), entries.end(), std::uint16_t(kUnstorableEntry + 1)) != entries.end())
            return Status::Fail("Лента не удалена: " + BlockName(blocks[i], i) +
                                " ссылается на ленту 257, она стала бы лентой 256, а этот номер нельзя сохранить "
                                "в блоке: в файле набора это число означает конец списка");
    }
    return Status::Ok();
}

Status BlockSet::RibbonInserted(std::int32_t index) {
    Status can = CanInsertRibbon(index);
    if (!can) return can;
    if (index >= 0) {
        for (Block& b : blocks)
            for (std::uint16_t& e : b.ribbons)
                if (e >= index) ++e;
    }
    // Every entry still names the ribbon it named, and the new ribbon is
    // empty: what is drawn stays as it is.
    Redraw({});
    return Status::Ok();
}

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
            for (std::size_t i = b.ribbons.size(); i-- > 0;) {
                if (b.ribbons[i] == index)
                    b.ribbons.erase(b.ribbons.begin() + std::ptrdiff_t(i));
                else if (b.ribbons[i] > index)
                    --b.ribbons[i];
            }
        }
    }
    if (!HasCurrentBlock()) return Render();
    if (firstGone == SIZE_MAX) return Redraw({});
    Redraw({{0, (long long)firstGone * kPitch, picture::kFar, picture::kFar}});
}

void BlockSet::PictureSize(int& w, int& h) const {
    if (!HasCurrentBlock()) {
        w = h = 0;
        return;
    }
    const Block& b = blocks[currentBlock];
    std::size_t longest = 0;
    for (std::uint16_t e : b.ribbons) longest = std::max(longest, RibbonWidth(e));
    w = Px((long long)longest * kPitch + 52);
    h = Px((long long)b.ribbons.size() * kPitch + 52);
}

picture::Box BlockSet::CursorBox() const {
    if (!HasCurrentBlock()) return {};
    const Block& b = blocks[currentBlock];
    if (b.ribbons.empty()) return {};
    const std::uint32_t r = b.currentRow;
    const long long w = r < b.ribbons.size() ? (long long)RibbonWidth(b.ribbons[r]) * kPitch : kPitch;
    const long long top = (long long)r * kPitch;
    return {0, top, w + 2, top + 28};
}

// Bands of 26 rows as in the ribbons picture, one per entry of the block.
void BlockSet::RenderArea(const picture::Box& box) {
    if (!drawPictures) return;
    const TRect a = picture::Inside(bitmap, box);
    if (a.Left >= a.Right || a.Top >= a.Bottom || !HasCurrentBlock()) return;
    bitmap.AddDamage(a);
    const TColor bg = clBtnShadow;
    const auto& entries = blocks[currentBlock].ribbons;
    for (long long band = a.Top / kPitch; band * kPitch < a.Bottom; ++band) {
        const long long top = band * kPitch;
        if (band >= (long long)entries.size()) {
            picture::FillBox(bitmap, a.Left, top, a.Right, a.Bottom, bg, a);
            break;
        }
        picture::FillBox(bitmap, a.Left, top, a.Right, top + 2, bg, a);
        const std::uint16_t entry = entries[std::size_t(band)];
        const long long n = (long long)RibbonWidth(entry);
        picture::BigCellRows(
            bitmap, top + 2, n,
            [this, entry](std::size_t j) -> const RibSprite& { return ribbonSet->ribbons[entry].sprites[j]; },
            ribbonSet->spriteSet, a, bg);
    }
    picture::Outline(bitmap, CursorBox(), clYellow, a);
}

void BlockSet::Render() {
    if (!drawPictures) return;
    int w, h;
    PictureSize(w, h);
    bitmap.Reallocate(w, h);
    RenderArea({0, 0, picture::kFar, picture::kFar});
    drawnCursor_ = CursorBox();
    bitmap.AddDamageAll();
}

void BlockSet::Redraw(std::initializer_list<picture::Box> changed) {
    if (!drawPictures) return;
    if (!HasCurrentBlock()) return Render();
    int w, h;
    PictureSize(w, h);
    picture::Redraw(bitmap, w, h, changed, drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

void BlockSet::RibbonChanged(std::size_t ribbon, std::size_t from, bool widthChanged) {
    if (!HasCurrentBlock()) return;
    const auto& entries = blocks[currentBlock].ribbons;
    std::vector<picture::Box> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] != ribbon) continue;
        const long long top = (long long)i * kPitch, left = (long long)from * kPitch;
        if (widthChanged)
            rows.push_back({left, top, picture::kFar, top + kPitch});
        else
            rows.push_back({left, top + 2, left + kPitch, top + kPitch});  // the whole cell
    }
    if (rows.empty()) return;
    // The cursor and the size follow the ribbon's width.
    Redraw({});
    for (const picture::Box& b : rows) RenderArea(b);
}
