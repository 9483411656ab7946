#include "model/Sprite.h"

#include <algorithm>
#include <cstring>

#include "model/Attribute.h"
#include "model/PictureParts.h"
#include "platform/Picture.h"

Sprite::Sprite() { Render(); }

namespace {

void DrawRows(TBitmap& bitmap, const std::array<std::uint8_t, 8>& rows, std::uint8_t attr) {
    if (bitmap.Width() != 8 || bitmap.Height() != 8) bitmap.SetSize(8, 8);
    const TColor ink = attribute::InkColor(attr);
    const TColor paper = attribute::PaperColor(attr);
    for (int y = 0; y < 8; ++y) {
        TColor* line = bitmap.ScanLine(y);
        for (int x = 0; x < 8; ++x) line[x] = (rows[y] & (0x80 >> x)) != 0 ? ink : paper;
    }
}

}  // namespace

void Sprite::Render() {
    DrawRows(bitmap, rows, attribute);
    renderedRows_ = RowsWord();
    renderedAttribute_ = attribute;
    rendered_ = true;
}

std::uint64_t Sprite::RowsWord() const {
    std::uint64_t w;
    std::memcpy(&w, rows.data(), sizeof w);
    return w;
}

void Sprite::UseAttribute(std::uint8_t attr) {
    attribute = attr;
    if (rendered_ && renderedAttribute_ == attr && renderedRows_ == RowsWord() && bitmap.Width() == 8 &&
        bitmap.Height() == 8)
        return;
    Render();
}

Status Sprite::LoadFromPicture(const std::string& fileName) {
    // Only the 64 pixels the stretch takes are read out of the decoded picture;
    // stretching those 8 x 8 onto 8 x 8 takes each once, in place.
    TBitmap picture;
    Status loaded = LoadPictureSampled(fileName, 8, 8, picture);
    if (!loaded) return loaded;
    return LoadFromPicture(picture);
}

Status Sprite::LoadFromPicture(const TBitmap& picture) {
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return Status::Fail("В картинке нет ни одной точки: спрайт не изменён");
    // Drawn over the sprite's own pixels in the default colours, so that
    // transparent parts keep ink as ink and paper as paper: in the colours
    // of the attribute it was last drawn with, dark paper would read as ink.
    DrawRows(bitmap, rows, attribute::kDefault);
    rendered_ = false;
    bitmap.Canvas().StretchDraw(TRect{0, 0, 8, 8}, picture);
    for (int y = 0; y < 8; ++y) {
        std::uint8_t row = 0;
        const TColor* line = bitmap.ScanLine(y);
        for (int x = 0; x < 8; ++x) {
            const int grey = (RedOf(line[x]) + GreenOf(line[x]) + BlueOf(line[x])) / 3;
            if (grey < 127) row |= std::uint8_t(0x80 >> x);
        }
        rows[y] = row;
    }
    Render();
    return Status::Ok();
}

bool Sprite::IsEmpty() const {
    return std::ranges::all_of(rows, [](std::uint8_t r) { return r == 0; });
}

namespace {

TRect SheetCell(int i) {
    const int x = (i % 16) * SpriteSet::kPitch;
    const int y = (i / 16) * SpriteSet::kPitch;
    return TRect{x + 2, y + 2, x + SpriteSet::kPitch, y + SpriteSet::kPitch};
}

}  // namespace

SpriteSet::SpriteSet() {
    for (int i = 0; i < kCount; ++i) Select(i);
}

void SpriteSet::Select(int i) {
    if (i < 0 || i >= kCount) return;
    Sprite& s = sprites[std::size_t(i)];
    s.UseAttribute(attribute::kDefault);
    if (!sheetDrawn_) return;
    const TRect cell = SheetCell(i);
    picture::PutBigCell(sheet_, cell.Left, cell.Top, CellOf(std::uint8_t(i), attribute::kDefault), cell);
    sheet_.AddDamage(cell);
}

void SpriteSet::Render() {
    if (sheetDrawn_) DrawSheet();
}

const TBitmap& SpriteSet::Sheet() const {
    if (!sheetDrawn_) {
        DrawSheet();
        sheetDrawn_ = true;
    }
    return sheet_;
}

void SpriteSet::DrawSheet() const {
    sheet_.Reallocate(kSheetSize, kSheetSize);
    FillPixels(sheet_.ScanLine(0), std::size_t(kSheetSize) * kSheetSize, clWhite);
    for (int i = 0; i < kCount; ++i) {
        const TRect cell = SheetCell(i);
        picture::PutBigCell(sheet_, cell.Left, cell.Top, CellOf(std::uint8_t(i), attribute::kDefault), cell);
    }
    if (selectionShown && selected >= 0 && selected < kCount) {
        TCanvas& c = sheet_.Canvas();
        c.Brush.Style = TBrushStyle::bsClear;
        c.Pen.Color = clBlue;
        const int x = (selected % 16) * kPitch, y = (selected / 16) * kPitch;
        c.Rectangle(x, y, x + 28, y + 28);
        c.Brush.SetColor(clWhite);
    }
    sheet_.AddDamageAll();
}

SpriteCell SpriteSet::CellOf(std::uint8_t index, std::uint8_t attr) const {
    return SpriteCell{sprites[index].rows, attribute::InkColor(attr), attribute::PaperColor(attr)};
}

Status SpriteSet::LoadSprite(const std::string& fileName) {
    if (selected < 0 || selected >= kCount) return Status::Fail("Не выбран спрайт для загрузки картинки");
    Status loaded = sprites[std::size_t(selected)].LoadFromPicture(fileName);
    if (loaded) Select(selected);
    return loaded;
}

void SpriteSet::SelectAt(int x, int y) {
    // Points left of or above the sheet lie in no cell.
    if (x < 0 || y < 0) return;
    const int cx = x / kPitch;
    const int cy = y / kPitch;
    if (cx > 15 || cy > 15) return;
    TCanvas& c = sheet_.Canvas();
    c.Brush.SetColor(clWhite);
    if (selected >= 0 && selected < kCount) {
        if (sheetDrawn_) {
            const int ox = (selected % 16) * kPitch;
            const int oy = (selected / 16) * kPitch;
            c.Pen.Color = clWhite;
            c.Rectangle(ox, oy, ox + 28, oy + 28);
            sheet_.AddDamage(TRect{ox, oy, ox + 28, oy + 28});
        }
        Select(selected);
    }
    selected = 16 * cy + cx;
    selectionShown = true;
    if (sheetDrawn_) {
        c.Pen.Color = clBlue;
        c.Rectangle(cx * kPitch, cy * kPitch, cx * kPitch + 28, cy * kPitch + 28);
        sheet_.AddDamage(TRect{cx * kPitch, cy * kPitch, cx * kPitch + 28, cy * kPitch + 28});
    }
    Select(selected);
}

void SpriteSet::DrawSprite(std::uint8_t index, std::uint8_t attr, TCanvas& canvas, const TRect& dest) {
    Sprite& s = sprites[index];
    s.UseAttribute(attr);
    canvas.StretchDraw(dest, s.bitmap);
}

void SpriteSet::SwapSprites(std::array<std::array<std::uint8_t, 8>, kCount>& rows) {
    for (int i = 0; i < kCount; ++i) {
        std::swap(sprites[std::size_t(i)].rows, rows[std::size_t(i)]);
        Select(i);
    }
}
