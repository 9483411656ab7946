#include "model/RibbonSet.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Pixel coordinates far outside any picture still have to fit the canvas's
// int; clipping does the rest.
int Px(long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }

}  // namespace

RibbonSet::RibbonSet() = default;

void RibbonSet::SelectAt(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t row = y / kPitch;
    const std::uint32_t column = x / kPitch;
    if (row >= ribbons.size()) {
        currentRibbon = std::uint32_t(ribbons.size());
    } else {
        Ribbon& r = ribbons[row];
        r.cursor = std::uint32_t(std::min<std::size_t>(column, r.Size()));
        currentRibbon = row;
    }
    Render();
}

void RibbonSet::SizeBitmap() {
    std::size_t longest = 0;
    for (const Ribbon& r : ribbons) longest = std::max(longest, r.Size());
    bitmap.SetSize(Px((long long)longest * kPitch + 52), Px((long long)ribbons.size() * kPitch + 52));
}

void RibbonSet::DrawRow(std::size_t i) {
    const Ribbon& r = ribbons[i];
    const long long top = (long long)i * kPitch;
    for (std::size_t j = 0; j < r.Size(); ++j) {
        const long long left = (long long)j * kPitch;
        spriteSet.DrawSprite(r.sprites[j].spriteIndex, r.sprites[j].attribute, bitmap.Canvas(),
                             TRect{Px(left + 2), Px(top + 2), Px(left + kPitch), Px(top + kPitch)});
    }
}

void RibbonSet::DrawCursor() {
    const long long y = (long long)currentRibbon * kPitch;
    const long long x = HasCurrentRibbon() ? (long long)ribbons[currentRibbon].cursor * kPitch : 0;
    TCanvas& c = bitmap.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = clYellow;
    c.Rectangle(Px(x), Px(y), Px(x + 28), Px(y + 28));
}

void RibbonSet::Render() {
    SizeBitmap();
    TCanvas& c = bitmap.Canvas();
    c.Brush.SetColor(clBtnShadow);
    c.FillRect(c.ClipRect());
    for (std::size_t i = 0; i < ribbons.size(); ++i) DrawRow(i);
    DrawCursor();
}

Status RibbonSet::AddRibbon() {
    if (ribbons.size() >= kMaxRibbons)
        return Status::Fail("Лента не добавлена: в наборе уже 65535 лент, больше набор не вмещает");
    const std::size_t idx = std::min<std::size_t>(currentRibbon, ribbons.size());
    ribbons.insert(ribbons.begin() + std::ptrdiff_t(idx), Ribbon{});
    ribbonBitmaps.insert(ribbonBitmaps.begin() + std::ptrdiff_t(idx), std::make_unique<TBitmap>());
    currentRibbon = std::uint32_t(idx + 1);
    Render();
    return Status::Ok();
}

void RibbonSet::DeleteRibbon() {
    // Also nothing on the empty row: the callers renumber with this index,
    // which then matches nothing.
    if (!HasCurrentRibbon()) return;
    const std::size_t k = currentRibbon;
    ribbons.erase(ribbons.begin() + std::ptrdiff_t(k));
    ribbonBitmaps.erase(ribbonBitmaps.begin() + std::ptrdiff_t(k));
    if (currentRibbon > 0) --currentRibbon;
    Render();
}

void RibbonSet::RenderRibbon(std::size_t index) {
    if (index >= ribbons.size() || index >= ribbonBitmaps.size()) return;
    if (!ribbonBitmaps[index]) ribbonBitmaps[index] = std::make_unique<TBitmap>();
    TBitmap& b = *ribbonBitmaps[index];
    const Ribbon& r = ribbons[index];
    b.SetSize(Px((long long)r.Size() * kSmallCell), kSmallCell);
    TCanvas& c = b.Canvas();
    c.Brush.SetColor(clBtnShadow);
    c.FillRect(c.ClipRect());
    // 15 x 15 cells leave a one-pixel background line between neighbours.
    for (std::size_t j = 0; j < r.Size(); ++j) {
        const long long left = (long long)j * kSmallCell;
        spriteSet.DrawSprite(r.sprites[j].spriteIndex, r.sprites[j].attribute, c,
                             TRect{Px(left), 0, Px(left + kSmallCell - 1), kSmallCell - 1});
    }
}

Status RibbonSet::AddSprite() {
    if (!HasCurrentRibbon()) {
        if (ribbons.size() >= kMaxRibbons)
            return Status::Fail("Спрайт не добавлен: в наборе уже 65535 лент, новую ленту для него создать нельзя");
        Status added = AddRibbon();
        if (!added) return added;
        --currentRibbon;
    }
    ribbons[currentRibbon].PutSprite(std::uint8_t(spriteSet.selected & 0xFF));
    RenderRibbon(currentRibbon);
    Render();
    return Status::Ok();
}

void RibbonSet::DeleteSprite() {
    if (!HasCurrentRibbon()) return;
    ribbons[currentRibbon].RemoveSprite();
    RenderRibbon(currentRibbon);
    Render();
}

// The new ribbons and their pictures are built beside the old ones and
// swapped in; if memory runs out on the way the old ones are swapped back,
// with the sprites' working attributes that drawing changes, and the
// exception goes on to the caller.
void RibbonSet::ReplaceRibbons(std::vector<Ribbon> newRibbons) {
    for (Ribbon& r : newRibbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
    std::vector<std::unique_ptr<TBitmap>> pictures;
    pictures.reserve(newRibbons.size());
    for (std::size_t i = 0; i < newRibbons.size(); ++i) pictures.push_back(std::make_unique<TBitmap>());
    std::array<std::uint8_t, SpriteSet::kCount> attributes;
    for (int i = 0; i < SpriteSet::kCount; ++i) attributes[std::size_t(i)] = spriteSet.sprites[std::size_t(i)].attribute;

    ribbons.swap(newRibbons);
    ribbonBitmaps.swap(pictures);
    try {
        for (std::size_t i = 0; i < ribbons.size(); ++i) RenderRibbon(i);
        Render();
    } catch (...) {
        ribbons.swap(newRibbons);
        ribbonBitmaps.swap(pictures);
        for (int i = 0; i < SpriteSet::kCount; ++i) {
            Sprite& s = spriteSet.sprites[std::size_t(i)];
            s.attribute = attributes[std::size_t(i)];
            s.Render();
        }
        try {
            Render();
        } catch (...) {
            // The old ribbons are back; their picture follows at the next render.
        }
        throw;
    }
}
