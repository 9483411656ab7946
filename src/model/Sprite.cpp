#include "model/Sprite.h"

#include <algorithm>

#include "model/Attribute.h"
#include "model/DocumentData.h"
#include "platform/Picture.h"

namespace {

void DrawRows(TBitmap& bitmap, const std::array<std::uint8_t, 8>& rows, std::uint8_t attr) {
    const TColor ink = attribute::InkColor(attr);
    const TColor paper = attribute::PaperColor(attr);
    for (int y = 0; y < 8; ++y) {
        TColor* line = bitmap.ScanLine(y);
        for (int x = 0; x < 8; ++x) line[x] = (rows[y] & (0x80 >> x)) != 0 ? ink : paper;
    }
}

}  // namespace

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
        return Status::Fail(VT_TEXT("Sprite", "В картинке нет ни одной точки: спрайт не изменён"));
    // Drawn over the sprite's own pixels in the default colours, so that
    // transparent parts keep ink as ink and paper as paper.
    TBitmap canvas(8, 8);
    DrawRows(canvas, rows, attribute::kDefault);
    canvas.Canvas().StretchDraw(TRect{0, 0, 8, 8}, picture);
    for (int y = 0; y < 8; ++y) {
        std::uint8_t row = 0;
        const TColor* line = canvas.ScanLine(y);
        for (int x = 0; x < 8; ++x) {
            const int grey = (RedOf(line[x]) + GreenOf(line[x]) + BlueOf(line[x])) / 3;
            if (grey < 127) row |= std::uint8_t(0x80 >> x);
        }
        rows[y] = row;
    }
    return Status::Ok();
}

bool Sprite::IsEmpty() const {
    return std::ranges::all_of(rows, [](std::uint8_t r) { return r == 0; });
}

SpriteSet::SpriteSet() = default;

void SpriteSet::Select(int i) {
    if (i < 0 || i >= kCount) return;
    notices.Tell(Change::Of(Change::What::kSpriteRows, std::size_t(i)));
}

Status SpriteSet::LoadSprite(const std::string& fileName) {
    if (selected < 0 || selected >= kCount)
        return Status::Fail(VT_TEXT("Sprite", "Не выбран спрайт для загрузки картинки"));
    Status loaded = sprites[std::size_t(selected)].LoadFromPicture(fileName);
    if (loaded) Select(selected);
    return loaded;
}

void SpriteSet::SelectAt(int x, int y) {
    // Points left of or above the sheet lie in no cell.
    if (x < 0 || y < 0) return;
    const int cx = x / kPitch;
    const int cy = y / kPitch;
    if (cx >= geometry::kSheetColumns || cy >= geometry::kSheetColumns) return;
    const std::int32_t before = selected;
    selected = geometry::kSheetColumns * cy + cx;
    selectionShown = true;
    notices.Tell(Change::Of(Change::What::kSpriteSelected, std::size_t(std::uint32_t(before))));
}

void SpriteSet::SwapSprites(std::array<std::array<std::uint8_t, 8>, kCount>& rows) {
    ExchangeRows(rows);
    try {
        notices.Tell(Change::Replaced(part::kSprites));
    } catch (...) {
        ExchangeRows(rows);
        try {
            notices.Tell(Change::Replaced(part::kSprites));
        } catch (...) {
            // The old sprites are back; their pictures follow at the next drawing.
        }
        throw;
    }
}

void SpriteSet::ExchangeRows(std::array<std::array<std::uint8_t, 8>, kCount>& rows) {
    for (int i = 0; i < kCount; ++i) std::swap(sprites[std::size_t(i)].rows, rows[std::size_t(i)]);
}
