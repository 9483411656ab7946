/*
 * Keeps a bitmap of the current block in step with the document by redrawing as little as a change
 * allows. Notices enter through Changed(), which picks a full Render(), a Redraw() that also
 * handles size and cursor, or RenderArea() on single cells. RenderArea() does the painting for all
 * three and reads the block and ribbons afresh. drawnCursor_ holds the outline's last place, so
 * that a later Redraw() can pass on both the old and the new one.
 */
#include "view/BlockPicture.h"

#include <algorithm>

#include "model/DocumentData.h"

namespace {

using geometry::kGap;
using geometry::kMargin;
using geometry::kOutline;
constexpr int kPitch = geometry::kBigCell;

}  // namespace

BlockPicture::BlockPicture(const BlockSet& blocks, const RibbonSet& ribbons, std::initializer_list<ChangeNotices*> follow)
    : blocks_(blocks), ribbons_(ribbons), followed_(follow) {
    Render();
    for (ChangeNotices* n : followed_) n->Listen(this);
}

// Leaves the notices it joined, which would otherwise keep a listener that no longer exists. They
// must therefore outlive the picture.
BlockPicture::~BlockPicture() {
    for (ChangeNotices* n : followed_) n->Leave(this);
}

// An entry that names no ribbon counts as 0 wide, so a block holding one can still be measured and
// drawn.
std::size_t BlockPicture::RibbonWidth(std::uint32_t ribbonIndex) const {
    return ribbonIndex < ribbons_.ribbons.size() ? ribbons_.ribbons[ribbonIndex].Size() : 0;
}

void BlockPicture::PictureSize(int& w, int& h) const {
    if (!blocks_.HasCurrentBlock()) {
        w = h = 0;
        return;
    }
    const Block& b = blocks_.blocks[blocks_.currentBlock];
    std::size_t longest = 0;
    for (std::uint16_t e : b.ribbons) longest = std::max(longest, RibbonWidth(e));
    w = picture::Px((long long)longest * kPitch + kMargin);
    h = picture::Px((long long)b.ribbons.size() * kPitch + kMargin);
}

// The frame is as wide as the row's ribbon, or one cell at the place after the last. For row 1
// with four elements it starts at 26 and ends at x = 4 * 26 + 2 = 106. A block without ribbons has
// no frame.
picture::Box BlockPicture::CursorBox() const {
    if (!blocks_.HasCurrentBlock()) return {};
    const Block& b = blocks_.blocks[blocks_.currentBlock];
    if (b.ribbons.empty()) return {};
    const std::uint32_t r = b.currentRow;
    const long long w = r < b.ribbons.size() ? (long long)RibbonWidth(b.ribbons[r]) * kPitch : kPitch;
    const long long top = (long long)r * kPitch;
    return {0, top, w + kGap, top + kOutline};
}

// Bands of 26 rows as in the ribbons picture, one per entry of the block.
void BlockPicture::RenderArea(const picture::Box& box) {
    const TRect a = picture::Inside(bitmap, box);
    if (a.Left >= a.Right || a.Top >= a.Bottom || !blocks_.HasCurrentBlock()) return;
    bitmap.AddDamage(a);
    const TColor bg = clBtnShadow;
    const auto& entries = blocks_.blocks[blocks_.currentBlock].ribbons;
    // Starts at the band that holds the area's top: 60 / 26 gives band 2, which begins at 52.
    // Drawing can thus start above the area, and `a` is passed along as the clip.
    for (long long band = a.Top / kPitch; band * kPitch < a.Bottom; ++band) {
        const long long top = band * kPitch;
        // Below the last entry one fill covers the rest of the area.
        if (band >= (long long)entries.size()) {
            picture::FillBox(bitmap, a.Left, top, a.Right, a.Bottom, bg, a);
            break;
        }
        picture::FillBox(bitmap, a.Left, top, a.Right, top + kGap, bg, a);
        const std::uint16_t entry = entries[std::size_t(band)];
        const long long n = (long long)RibbonWidth(entry);
        picture::BigCellRows(
            bitmap, top + kGap, n,
            [this, entry](std::size_t j) -> const RibSprite& { return ribbons_.ribbons[entry].sprites[j]; },
            ribbons_.spriteSet, a, bg);
    }
    // Comes last, or the rows would paint over it.
    picture::Outline(bitmap, CursorBox(), clYellow, a);
}

void BlockPicture::Render() {
    int w, h;
    PictureSize(w, h);
    bitmap.Reallocate(w, h);
    RenderArea({0, 0, picture::kFar, picture::kFar});
    drawnCursor_ = CursorBox();
    // Covers the empty picture too, where RenderArea() returns before adding damage.
    bitmap.AddDamageAll();
}

void BlockPicture::Redraw(std::initializer_list<picture::Box> changed) {
    if (!blocks_.HasCurrentBlock()) return Render();
    int w, h;
    PictureSize(w, h);
    picture::Redraw(bitmap, w, h, changed, drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

// A block may show the same ribbon in several rows, so the search does not stop at the first.
void BlockPicture::RibbonChanged(std::size_t ribbon, std::size_t from, bool widthChanged) {
    if (!blocks_.HasCurrentBlock()) return;
    const auto& entries = blocks_.blocks[blocks_.currentBlock].ribbons;
    std::vector<picture::Box> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] != ribbon) continue;
        const long long top = (long long)i * kPitch, left = (long long)from * kPitch;
        // An insertion or deletion shifts what lies to the right, so the row is redrawn to its
        // end. A colour touches one cell: element 3 in row 1 gives the box 78, 28, 104, 52.
        if (widthChanged)
            rows.push_back({left, top, picture::kFar, top + kPitch});
        else
            rows.push_back({left, top + kGap, left + kPitch, top + kPitch});  // the whole cell
    }
    if (rows.empty()) return;
    // The cursor and the size follow the ribbon's width.
    Redraw({});
    // Only after Redraw() has set the new size, because RenderArea() clips to the bitmap as it
    // stands.
    for (const picture::Box& b : rows) RenderArea(b);
}

void BlockPicture::Changed(const Change& change) {
    using What = Change::What;
    switch (change.what) {
        case What::kReplaced:
            if (change.parts & (part::kSprites | part::kSet)) Render();
            return;
        case What::kBlockShown:
            return Render();
        case What::kBlockRows:
            if (change.from == Change::kNone) return Redraw({});
            // Rows below the changed one may have moved, so the box runs to the bottom.
            return Redraw({{0, (long long)change.from * kPitch, picture::kFar, picture::kFar}});
        case What::kBlockCursor:
            return Redraw({});
        case What::kRibbonCells:
            return RibbonChanged(change.index, change.from, true);
        case What::kElementColour:
            if (change.blocks) RibbonChanged(change.index, change.from, false);
            return;
        case What::kSpriteRows: {
            if (!blocks_.HasCurrentBlock()) return;
            const auto& entries = blocks_.blocks[blocks_.currentBlock].ribbons;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // Such an entry has no elements to look through, and indexing with it would leave
                // the vector.
                if (entries[i] >= ribbons_.ribbons.size()) continue;
                const auto& elements = ribbons_.ribbons[entries[i]].sprites;
                const long long top = (long long)i * kPitch;
                for (std::size_t e = 0; e < elements.size(); ++e)
                    if (elements[e].spriteIndex == change.index) {
                        const long long left = (long long)e * kPitch;
                        RenderArea({left, top + 2, left + kPitch, top + kPitch});
                    }
            }
            return;
        }
        default:
            return;
    }
}
