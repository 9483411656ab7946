/*
 * Draws the sheet of sprites on demand and then patches it from change notices. The first call to
 * Sheet draws everything and sets drawn_; until then Changed ignores notices. Afterwards a changed
 * sprite costs one cell, a moved selection two outlines, and replaced sprites a whole redraw.
 */
#include "view/SheetPicture.h"

#include "model/Attribute.h"
#include "model/DocumentData.h"
#include "view/PictureParts.h"

namespace {

using geometry::kBigCell;
using geometry::kGap;
using geometry::kOutline;
using geometry::kSheetColumns;
using geometry::kSheetSize;

// The sprite's own pixels, without the gap on its left and top: with 16 columns, sprite 17 gives
// 28 to 52 both ways.
TRect SheetCell(int i) {
    const int x = (i % kSheetColumns) * kBigCell;
    const int y = (i / kSheetColumns) * kBigCell;
    return TRect{x + kGap, y + kGap, x + kBigCell, y + kBigCell};
}

bool IsSprite(long long i) { return i >= 0 && i < SpriteSet::kCount; }

}  // namespace

SheetPicture::SheetPicture(const SpriteSet& sprites, ChangeNotices* follow) : sprites_(sprites), followed_(follow) {
    if (followed_) followed_->Listen(this);
}

// The notices followed must outlive this picture, since it leaves them here.
SheetPicture::~SheetPicture() {
    if (followed_) followed_->Leave(this);
}

const TBitmap& SheetPicture::Sheet() const {
    if (!drawn_) {
        DrawSheet();
        drawn_ = true;
    }
    return sheet_;
}

void SheetPicture::DrawCell(int i) const {
    const TRect cell = SheetCell(i);
    picture::PutBigCell(sheet_, cell.Left, cell.Top, picture::CellOf(sprites_, std::uint8_t(i), attribute::kDefault),
                        cell);
    sheet_.AddDamage(cell);
}

// The outline lies in the two background columns and lines around the cell
// and its neighbours' sides: it never touches a sprite's pixels.
void SheetPicture::DrawOutline(int i, TColor colour) const {
    const int x = (i % kSheetColumns) * kBigCell, y = (i / kSheetColumns) * kBigCell;
    TCanvas& c = sheet_.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = colour;
    c.Rectangle(x, y, x + kOutline, y + kOutline);
    c.Brush.SetColor(clWhite);
    sheet_.AddDamage(TRect{x, y, x + kOutline, y + kOutline});
}

void SheetPicture::DrawSheet() const {
    sheet_.Reallocate(kSheetSize, kSheetSize);
    FillPixels(sheet_.ScanLine(0), std::size_t(kSheetSize) * kSheetSize, clWhite);
    for (int i = 0; i < SpriteSet::kCount; ++i) DrawCell(i);
    if (sprites_.selectionShown && IsSprite(sprites_.selected)) DrawOutline(sprites_.selected, clBlue);
    sheet_.AddDamageAll();
}

void SheetPicture::Changed(const Change& change) {
    if (!drawn_) return;  // drawn from the sprites as they are when first asked for
    switch (change.what) {
        case Change::What::kReplaced:
            if (change.parts & part::kSprites) DrawSheet();
            break;
        case Change::What::kSpriteRows:
            if (IsSprite((long long)change.index)) DrawCell(int(change.index));
            break;
        case Change::What::kSpriteSelected: {
            // The index carries the earlier selection as 32 bits: 0xFFFFFFFF turns back into -1,
            // which IsSprite refuses.
            const auto before = (long long)std::int32_t(std::uint32_t(change.index));
            if (IsSprite(before)) {
                // White goes first: neighbouring outlines share a side, so wiping the old one last
                // would cut into the new blue one.
                DrawOutline(int(before), clWhite);
                DrawCell(int(before));
            }
            if (sprites_.selectionShown && IsSprite(sprites_.selected)) {
                DrawOutline(sprites_.selected, clBlue);
                DrawCell(sprites_.selected);
            }
            break;
        }
        default:
            break;
    }
}
