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
    Render();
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
    Render();
    return Status::Ok();
}

void BlockSet::DeleteRibbon() {
    if (!HasCurrentBlock()) return;
    Block& b = blocks[currentBlock];
    if (b.currentRow >= b.ribbons.size()) return;
    b.ribbons.erase(b.ribbons.begin() + std::ptrdiff_t(b.currentRow));
    Render();
}

void BlockSet::SelectBlock(std::uint32_t index) {
    currentBlock = std::uint32_t(std::min<std::size_t>(index, blocks.size()));
    Render();
}

void BlockSet::SelectRowAt(std::uint32_t y) {
    if (!HasCurrentBlock()) return;
    Block& b = blocks[currentBlock];
    b.currentRow = std::uint32_t(std::min<std::size_t>(y / kPitch, b.ribbons.size()));
    Render();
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
    Render();
    return Status::Ok();
}

void BlockSet::RibbonDeleted(std::int32_t index) {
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
    Render();
}

void BlockSet::SizeBitmap() {
    const Block& b = blocks[currentBlock];
    std::size_t longest = 0;
    for (std::uint16_t e : b.ribbons) longest = std::max(longest, RibbonWidth(e));
    bitmap.SetSize(Px((long long)longest * kPitch + 52), Px((long long)b.ribbons.size() * kPitch + 52));
}

void BlockSet::DrawRow(std::uint32_t row, std::uint32_t ribbonIndex) {
    if (RibbonWidth(ribbonIndex) == 0) return;
    const Ribbon& r = ribbonSet->ribbons[ribbonIndex];
    const long long top = (long long)row * kPitch;
    for (std::size_t i = 0; i < r.Size(); ++i) {
        const long long left = (long long)i * kPitch;
        ribbonSet->spriteSet.DrawSprite(r.sprites[i].spriteIndex, r.sprites[i].attribute, bitmap.Canvas(),
                                        TRect{Px(left + 2), Px(top + 2), Px(left + kPitch), Px(top + kPitch)});
    }
}

void BlockSet::DrawCursor() {
    const Block& b = blocks[currentBlock];
    if (b.ribbons.empty()) return;
    const std::uint32_t r = b.currentRow;
    const long long w = r < b.ribbons.size() ? (long long)RibbonWidth(b.ribbons[r]) * kPitch : kPitch;
    const long long top = (long long)r * kPitch;
    TCanvas& c = bitmap.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = clYellow;
    c.Rectangle(0, Px(top), Px(w + 2), Px(top + 28));
}

void BlockSet::Render() {
    // Without a current block the last picture stays.
    if (!HasCurrentBlock()) return;
    SizeBitmap();
    TCanvas& c = bitmap.Canvas();
    c.Brush.SetColor(clBtnShadow);
    c.FillRect(c.ClipRect());
    const Block& b = blocks[currentBlock];
    for (std::size_t r = 0; r < b.ribbons.size(); ++r) DrawRow(std::uint32_t(r), b.ribbons[r]);
    DrawCursor();
}
