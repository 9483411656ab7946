#include "view/RibbonsPicture.h"

#include <algorithm>

#include "model/DocumentData.h"

namespace {

using geometry::kBigSprite;
using geometry::kGap;
using geometry::kMargin;
using geometry::kOutline;
constexpr int kPitch = geometry::kBigCell;
constexpr int kSmallCell = geometry::kSmallCell;

}  // namespace

RibbonsPicture::RibbonsPicture(const RibbonSet& set, std::initializer_list<ChangeNotices*> follow, bool smallOnDemand)
    : set_(set), followed_(follow), smallOnDemand_(smallOnDemand) {
    RenewSmallPictures();
    Render();
    for (ChangeNotices* n : followed_) n->Listen(this);
}

RibbonsPicture::~RibbonsPicture() {
    for (ChangeNotices* n : followed_) n->Leave(this);
}

void RibbonsPicture::PictureSize(int& w, int& h) const {
    std::size_t longest = 0;
    if (lengths_.Count() == set_.ribbons.size())
        longest = lengths_.Longest();
    else
        for (const Ribbon& r : set_.ribbons) longest = std::max(longest, r.Size());
    w = picture::Px((long long)longest * kPitch + kMargin);
    h = picture::Px((long long)set_.ribbons.size() * kPitch + kMargin);
}

picture::Box RibbonsPicture::CursorBox() const {
    const long long y = (long long)set_.currentRibbon * kPitch;
    const long long x = set_.HasCurrentRibbon() ? (long long)set_.ribbons[set_.currentRibbon].cursor * kPitch : 0;
    return {x, y, x + kOutline, y + kOutline};
}

// Each ribbon takes a band of 26 rows: two background rows, then 24 rows of
// cells of 26 columns, each two background columns and a 24-pixel sprite.
// Every pixel is written once. The bitmap holds the picture's lines from
// banding_.start on: `box` is moved up by that much, and so is every line
// drawn.
void RibbonsPicture::RenderArea(const picture::Box& box) {
    const long long o = banding_.start;
    const TRect a = picture::Inside(bitmap, {box.left, box.top - o, box.right, box.bottom - o});
    if (a.Left >= a.Right || a.Top >= a.Bottom) return;
    bitmap.AddDamage(a);
    DrawLines(a);
    picture::Box cursor = CursorBox();
    cursor.top -= o;
    cursor.bottom -= o;
    picture::Outline(bitmap, cursor, clYellow, a);
}

void RibbonsPicture::DrawLines(const TRect& a) {
    const long long o = banding_.start;
    const TColor bg = clBtnShadow;
    const auto& ribbons = set_.ribbons;
    for (long long row = (a.Top + o) / kPitch; row * kPitch - o < a.Bottom; ++row) {
        const long long top = row * kPitch - o;
        if (row >= (long long)ribbons.size()) {
            picture::FillBox(bitmap, a.Left, top, a.Right, a.Bottom, bg, a);
            break;
        }
        picture::FillBox(bitmap, a.Left, top, a.Right, top + kGap, bg, a);
        const Ribbon& r = ribbons[std::size_t(row)];
        picture::BigCellRows(bitmap, top + kGap, (long long)r.Size(), [&r](std::size_t j) -> const RibSprite& { return r.sprites[j]; },
                             set_.spriteSet, a, bg);
    }
}

void RibbonsPicture::Band(int w, int h, long long& top, int& lines) const {
    long long length;
    banding_.Place(wholePictureBytes, h, w, 1, top, length);
    lines = int(length);
}

void RibbonsPicture::Render() {
    BeginRender();
    while (RenderShare()) {
    }
    EndRender();
}

void RibbonsPicture::TallyLengths(const Change& change) {
    using What = Change::What;
    const auto& ribbons = set_.ribbons;
    const auto size = [&](std::size_t i) { return i < ribbons.size() ? ribbons[i].Size() : 0; };
    switch (change.what) {
        case What::kRibbonInserted: lengths_.Insert(change.index, size(change.index)); break;
        case What::kRibbonDeleted: lengths_.Erase(change.index); break;
        case What::kRibbonCells: lengths_.Set(change.index, size(change.index)); break;
        default: break;
    }
    if (lengths_.Count() != ribbons.size()) lengths_.Reset(ribbons, [](const Ribbon& r) { return r.Size(); });
}

void RibbonsPicture::BeginRender() {
    lengths_.Reset(set_.ribbons, [](const Ribbon& r) { return r.Size(); });
    int w, h, lines;
    PictureSize(w, h);
    drawnWidth_ = w;
    drawnHeight_ = h;
    Band(w, h, banding_.start, lines);
    bitmap.Reallocate(w, lines);
    nextShare_ = 0;
}

// Four ribbons' lines a share: a few shares for a window's band, each long
// enough that taking it costs nothing beside drawing it.
bool RibbonsPicture::RenderShare() {
    constexpr long long kShareLines = 4 * kPitch;
    const long long top = nextShare_.fetch_add(1, std::memory_order_relaxed) * kShareLines;
    if (top >= bitmap.Height()) return false;
    DrawLines(TRect{0, int(top), bitmap.Width(), int(std::min<long long>(top + kShareLines, bitmap.Height()))});
    return true;
}

void RibbonsPicture::EndRender() {
    picture::Box cursor = CursorBox();
    drawnCursor_ = cursor;
    cursor.top -= banding_.start;
    cursor.bottom -= banding_.start;
    picture::Outline(bitmap, cursor, clYellow, TRect{0, 0, bitmap.Width(), bitmap.Height()});
    bitmap.AddDamageAll();
}

void RibbonsPicture::Redraw(std::initializer_list<picture::Box> changed) {
    int w, h, lines;
    long long top;
    PictureSize(w, h);
    drawnWidth_ = w;
    drawnHeight_ = h;
    Band(w, h, top, lines);
    if (!banding_.Keeps(top, lines, w, bitmap.Height(), bitmap.Width())) return Render();
    picture::Redraw(bitmap, w, lines, changed, drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

void RibbonsPicture::UseBands(bool on) {
    if (banding_.on == on) return;
    banding_.on = on;
    Render();
}

void RibbonsPicture::ShowLines(long long top, long long bottom) {
    if (banding_.Show(top, bottom, wholePictureBytes, drawnHeight_, drawnWidth_, 1, bitmap.Height()) && banding_.on)
        Render();
}

void RibbonsPicture::RenderRibbon(std::size_t index) {
    if (index >= set_.ribbons.size() || index >= ribbonBitmaps.size()) return;
    if (index >= RibbonSet::kPastedRibbons) return ribbonBitmaps[index].reset();
    if (!ribbonBitmaps[index]) ribbonBitmaps[index] = std::make_unique<TBitmap>();
    TBitmap& b = *ribbonBitmaps[index];
    b.Reallocate(picture::Px((long long)set_.ribbons[index].Size() * kSmallCell), kSmallCell);
    RenderRibbonFrom(index, 0);
}

// A small picture of the same size keeps its memory: a reload takes no
// fresh pages, and only one set of small pictures is ever held.
void RibbonsPicture::RenewSmallPictures() {
    ribbonBitmaps.resize(set_.ribbons.size());
    if (smallOnDemand_) {
        for (auto& b : ribbonBitmaps) b.reset();
        return;
    }
    for (std::size_t i = 0; i < std::min(set_.ribbons.size(), RibbonSet::kPastedRibbons); ++i) RenderRibbon(i);
}

// 15 x 15 cells leave a one-pixel background line between neighbours and
// below the row.
void RibbonsPicture::RenderRibbonFrom(std::size_t index, std::size_t from) {
    // A picture not drawn yet is drawn whole when the level shows it.
    if (index >= set_.ribbons.size() || index >= ribbonBitmaps.size() || !ribbonBitmaps[index]) return;
    TBitmap& b = *ribbonBitmaps[index];
    const Ribbon& r = set_.ribbons[index];
    b.Resize(picture::Px((long long)r.Size() * kSmallCell), kSmallCell);
    const long long l = std::min<long long>((long long)from * kSmallCell, b.Width()), right = b.Width();
    if (l >= right || b.Height() < kSmallCell) return;
    const std::size_t end = std::min<std::size_t>(r.Size(), std::size_t(right / kSmallCell) + 1);
    thread_local std::vector<SpriteCell> cells;
    cells.clear();
    for (std::size_t j = from; j < end; ++j)
        cells.push_back(picture::CellOf(set_.spriteSet, r.sprites[j].spriteIndex, r.sprites[j].attribute));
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

void RibbonsPicture::RedrawElement(std::size_t index, std::size_t element) {
    if (index >= set_.ribbons.size() || element >= set_.ribbons[index].Size()) return;
    if (index < ribbonBitmaps.size() && ribbonBitmaps[index]) {
        TBitmap& b = *ribbonBitmaps[index];
        const long long left = (long long)element * kSmallCell;
        const RibSprite& e = set_.ribbons[index].sprites[element];
        picture::PutSmallCell(b, left, 0, picture::CellOf(set_.spriteSet, e.spriteIndex, e.attribute),
                              TRect{0, 0, b.Width(), b.Height()});
    }
    // The whole cell with its two background columns: a whole cell is drawn
    // by the vector routine, a cut one pixel by pixel.
    const long long x = (long long)element * kPitch, y = (long long)index * kPitch + kGap;
    RenderArea({x, y, x + kPitch, y + kBigSprite});
}

void RibbonsPicture::Changed(const Change& change) {
    using What = Change::What;
    const auto& ribbons = set_.ribbons;
    TallyLengths(change);
    switch (change.what) {
        case What::kReplaced:
            if (!(change.parts & (part::kSprites | part::kSet))) return;
            RenewSmallPictures();
            return Render();
        case What::kRibbonCursor:
            return Redraw({});
        case What::kRibbonInserted: {
            // The new ribbon's small picture is drawn when it is first asked
            // for; the ribbon pushed out of the level's reach lets its
            // picture go.
            const std::size_t at = std::min(change.index, ribbonBitmaps.size());
            ribbonBitmaps.insert(ribbonBitmaps.begin() + std::ptrdiff_t(at), std::unique_ptr<TBitmap>());
            ribbonBitmaps.resize(ribbons.size());
            if (ribbonBitmaps.size() > RibbonSet::kPastedRibbons) ribbonBitmaps[RibbonSet::kPastedRibbons].reset();
            return Redraw({{0, (long long)change.index * kPitch, picture::kFar, picture::kFar}});
        }
        case What::kRibbonDeleted:
            if (change.index < ribbonBitmaps.size()) ribbonBitmaps.erase(ribbonBitmaps.begin() + std::ptrdiff_t(change.index));
            ribbonBitmaps.resize(ribbons.size());
            return Redraw({{0, (long long)change.index * kPitch, picture::kFar, picture::kFar}});
        case What::kRibbonCells: {
            RenderRibbonFrom(change.index, change.from);
            const long long top = (long long)change.index * kPitch;
            return Redraw({{(long long)change.from * kPitch, top, picture::kFar, top + kPitch}});
        }
        case What::kElementColour:
            return RedrawElement(change.index, change.from);
        case What::kSpriteRows:
            for (std::size_t r = 0; r < ribbons.size(); ++r) {
                const auto& elements = ribbons[r].sprites;
                for (std::size_t e = 0; e < elements.size(); ++e)
                    if (elements[e].spriteIndex == change.index) RedrawElement(r, e);
            }
            return;
        default:
            return;
    }
}
