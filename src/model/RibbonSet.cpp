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
    Redraw({});
}

void RibbonSet::PictureSize(int& w, int& h) const {
    std::size_t longest = 0;
    for (const Ribbon& r : ribbons) longest = std::max(longest, r.Size());
    w = Px((long long)longest * kPitch + 52);
    h = Px((long long)ribbons.size() * kPitch + 52);
}

picture::Box RibbonSet::CursorBox() const {
    const long long y = (long long)currentRibbon * kPitch;
    const long long x = HasCurrentRibbon() ? (long long)ribbons[currentRibbon].cursor * kPitch : 0;
    return {x, y, x + 28, y + 28};
}

// Each ribbon takes a band of 26 rows: two background rows, then 24 rows of
// cells of 26 columns, each two background columns and a 24-pixel sprite.
// Every pixel is written once. The bitmap holds the picture's lines from
// banding_.start on: `box` is moved up by that much, and so is every line
// drawn.
void RibbonSet::RenderArea(const picture::Box& box) {
    if (!drawPictures) return;
    const long long o = banding_.start;
    const TRect a = picture::Inside(bitmap, {box.left, box.top - o, box.right, box.bottom - o});
    if (a.Left >= a.Right || a.Top >= a.Bottom) return;
    bitmap.AddDamage(a);
    const TColor bg = clBtnShadow;
    for (long long row = (a.Top + o) / kPitch; row * kPitch - o < a.Bottom; ++row) {
        const long long top = row * kPitch - o;
        if (row >= (long long)ribbons.size()) {
            picture::FillBox(bitmap, a.Left, top, a.Right, a.Bottom, bg, a);
            break;
        }
        picture::FillBox(bitmap, a.Left, top, a.Right, top + 2, bg, a);
        const Ribbon& r = ribbons[std::size_t(row)];
        picture::BigCellRows(bitmap, top + 2, (long long)r.Size(), [&r](std::size_t j) -> const RibSprite& { return r.sprites[j]; },
                             spriteSet, a, bg);
    }
    picture::Box cursor = CursorBox();
    cursor.top -= o;
    cursor.bottom -= o;
    picture::Outline(bitmap, cursor, clYellow, a);
}

void RibbonSet::Band(int w, int h, long long& top, int& lines) const {
    long long length;
    banding_.Place(wholePictureBytes, h, w, 1, top, length);
    lines = int(length);
}

void RibbonSet::Render() {
    if (!drawPictures) return;
    int w, h, lines;
    PictureSize(w, h);
    drawnWidth_ = w;
    drawnHeight_ = h;
    Band(w, h, banding_.start, lines);
    bitmap.Reallocate(w, lines);
    RenderArea({0, 0, picture::kFar, picture::kFar});
    drawnCursor_ = CursorBox();
    bitmap.AddDamageAll();
}

void RibbonSet::Redraw(std::initializer_list<picture::Box> changed) {
    if (!drawPictures) return;
    int w, h, lines;
    long long top;
    PictureSize(w, h);
    drawnWidth_ = w;
    drawnHeight_ = h;
    Band(w, h, top, lines);
    if (!banding_.Keeps(top, lines, w, bitmap.Height(), bitmap.Width())) return Render();
    picture::Redraw(bitmap, w, lines, changed, drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

void RibbonSet::UseBands(bool on) {
    if (banding_.on == on) return;
    banding_.on = on;
    Render();
}

void RibbonSet::ShowLines(long long top, long long bottom) {
    if (banding_.Show(top, bottom, wholePictureBytes, drawnHeight_, drawnWidth_, 1, bitmap.Height()) && banding_.on)
        Render();
}

Status RibbonSet::AddRibbon() {
    if (ribbons.size() >= kMaxRibbons)
        return Status::Fail("Лента не добавлена: в наборе уже 65535 лент, больше набор не вмещает");
    const std::size_t idx = std::min<std::size_t>(currentRibbon, ribbons.size());
    ribbons.insert(ribbons.begin() + std::ptrdiff_t(idx), Ribbon{});
    // The new ribbon's small picture is drawn when the level shows it; the
    // ribbon pushed out of the level's reach lets its picture go.
    ribbonBitmaps.insert(ribbonBitmaps.begin() + std::ptrdiff_t(idx), std::unique_ptr<TBitmap>());
    if (ribbonBitmaps.size() > kPastedRibbons) ribbonBitmaps[kPastedRibbons].reset();
    currentRibbon = std::uint32_t(idx + 1);
    Redraw({{0, (long long)idx * kPitch, picture::kFar, picture::kFar}});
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
    Redraw({{0, (long long)k * kPitch, picture::kFar, picture::kFar}});
}

void RibbonSet::RenderRibbon(std::size_t index) {
    if (!drawPictures) return;
    if (index >= ribbons.size() || index >= ribbonBitmaps.size()) return;
    if (index >= kPastedRibbons) return ribbonBitmaps[index].reset();
    if (!ribbonBitmaps[index]) ribbonBitmaps[index] = std::make_unique<TBitmap>();
    TBitmap& b = *ribbonBitmaps[index];
    b.Reallocate(Px((long long)ribbons[index].Size() * kSmallCell), kSmallCell);
    RenderRibbonFrom(index, 0);
}

// 15 x 15 cells leave a one-pixel background line between neighbours and
// below the row.
void RibbonSet::DropSmallPictures() {
    ribbonBitmaps.resize(ribbons.size());
    for (auto& b : ribbonBitmaps) b.reset();
}

void RibbonSet::RenderRibbonFrom(std::size_t index, std::size_t from) {
    if (!drawPictures) return;
    // A picture not drawn yet is drawn whole when the level shows it.
    if (index >= ribbons.size() || index >= ribbonBitmaps.size() || !ribbonBitmaps[index]) return;
    TBitmap& b = *ribbonBitmaps[index];
    const Ribbon& r = ribbons[index];
    b.Resize(Px((long long)r.Size() * kSmallCell), kSmallCell);
    const long long l = std::min<long long>((long long)from * kSmallCell, b.Width()), right = b.Width();
    if (l >= right || b.Height() < kSmallCell) return;
    const std::size_t end = std::min<std::size_t>(r.Size(), std::size_t(right / kSmallCell) + 1);
    thread_local std::vector<SpriteCell> cells;
    cells.clear();
    for (std::size_t j = from; j < end; ++j) cells.push_back(spriteSet.CellOf(r.sprites[j].spriteIndex, r.sprites[j].attribute));
    // Line by line: each cell's line, then its background column; a
    // background line below. Only the last cell can be cut by the width.
    const std::size_t whole = std::max(from, std::min<std::size_t>(end, std::size_t(right / kSmallCell)));
    const auto drawLine = [&](TColor* line, std::size_t row) {
        picture::SmallCellRun(line + (long long)from * kSmallCell, cells.data(), whole - from, row, clBtnShadow);
        for (std::size_t j = whole; j < end; ++j) {
            const SpriteCell& c = cells[j - from];
            const long long left = (long long)j * kSmallCell;
            picture::CellLine(line + left, picture::kSmallBits, c.rows[row], c.ink, c.paper, 0,
                              int(std::min<long long>(right - left, SpriteCell::kSmall)));
            if (left + kSmallCell - 1 < right) line[left + kSmallCell - 1] = clBtnShadow;
        }
    };
    // 8 sprite rows make 15 lines: one or two equal lines each.
    picture::DrawEqualLines(b, 0, kSmallCell - 1, from == 0, right,
                            [](long long y) { return std::size_t(SpriteCell::SmallRow(int(y))); }, drawLine);
    picture::Fill(b.ScanLine(kSmallCell - 1) + l, right - l, clBtnShadow);
}

void RibbonSet::RedrawElement(std::size_t index, std::size_t element) {
    if (!drawPictures) return;
    if (index >= ribbons.size() || element >= ribbons[index].Size()) return;
    if (index < ribbonBitmaps.size() && ribbonBitmaps[index]) {
        TBitmap& b = *ribbonBitmaps[index];
        const long long left = (long long)element * kSmallCell;
        const RibSprite& e = ribbons[index].sprites[element];
        picture::PutSmallCell(b, left, 0, spriteSet.CellOf(e.spriteIndex, e.attribute), TRect{0, 0, b.Width(), b.Height()});
    }
    // The whole cell with its two background columns: a whole cell is drawn
    // by the vector routine, a cut one pixel by pixel.
    const long long x = (long long)element * kPitch, y = (long long)index * kPitch + 2;
    RenderArea({x, y, x + kPitch, y + 24});
}

Status RibbonSet::AddSprite() {
    if (!HasCurrentRibbon()) {
        if (ribbons.size() >= kMaxRibbons)
            return Status::Fail("Спрайт не добавлен: в наборе уже 65535 лент, новую ленту для него создать нельзя");
        Status added = AddRibbon();
        if (!added) return added;
        --currentRibbon;
    }
    Ribbon& r = ribbons[currentRibbon];
    const std::size_t at = std::min<std::size_t>(r.cursor, r.Size());
    r.PutSprite(std::uint8_t(spriteSet.selected & 0xFF));
    RenderRibbonFrom(currentRibbon, at);
    const long long top = (long long)currentRibbon * kPitch;
    Redraw({{(long long)at * kPitch, top, picture::kFar, top + kPitch}});
    return Status::Ok();
}

void RibbonSet::DeleteSprite() {
    if (!HasCurrentRibbon()) return;
    Ribbon& r = ribbons[currentRibbon];
    if (r.Size() == 0) return;
    const std::size_t at = std::min<std::size_t>(r.cursor, r.Size() - 1);
    r.RemoveSprite();
    RenderRibbonFrom(currentRibbon, at);
    const long long top = (long long)currentRibbon * kPitch;
    Redraw({{(long long)at * kPitch, top, picture::kFar, top + kPitch}});
}

// The new ribbons are put in and their pictures drawn; if memory runs out
// on the way, the old ribbons go back, their pictures are drawn again, and
// the exception goes on to the caller. The small pictures are drawn into the
// old ones' memory (a picture of the same size keeps its buffer): a reload
// takes no fresh pages, and only one set of small pictures is ever held.
void RibbonSet::ReplaceRibbons(std::vector<Ribbon> newRibbons, const std::function<void()>& alsoDraw) {
    for (Ribbon& r : newRibbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
    const auto draw = [this] {
        ribbonBitmaps.resize(ribbons.size());
        if (!drawPictures) return;
        for (std::size_t i = 0; i < std::min(ribbons.size(), kPastedRibbons); ++i) RenderRibbon(i);
        Render();
    };
    ribbons.swap(newRibbons);
    try {
        draw();
        if (alsoDraw) alsoDraw();
    } catch (...) {
        ribbons.swap(newRibbons);
        try {
            draw();
        } catch (...) {
            // The old ribbons are back; their pictures follow at the next render.
        }
        throw;
    }
}
