#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ExportStyle.h"
#include "model/FileShape.h"
#include "platform/Bitmap.h"
#include "platform/Status.h"

// An 8x8 one-bit picture. Colour is not part of a sprite: whoever draws it
// sets the working `attribute` first, and the sprite keeps it afterwards.
class Sprite {
public:
    Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    void Render();
    // Stretches the picture onto the 8x8 bitmap (nearest neighbour) and
    // thresholds it at grey 127. Where the picture is transparent the sprite
    // keeps its pixels, whatever colours it was last drawn in. A picture that
    // cannot be read changes nothing.
    Status LoadFromPicture(const std::string& fileName);
    Status LoadFromPicture(const TBitmap& picture);
    bool IsEmpty() const;
    // Makes `attr` the working attribute, rendering only when the bitmap
    // does not already show these rows in it.
    void UseAttribute(std::uint8_t attr);
    std::uint64_t RowsWord() const;

    TBitmap bitmap{8, 8};
    std::array<std::uint8_t, 8> rows{};  // bit 7 is the leftmost pixel; set = ink
    std::uint8_t attribute = 0x38;

private:
    std::uint64_t renderedRows_ = 0;
    std::uint8_t renderedAttribute_ = 0;
    bool rendered_ = false;
};

// A sprite in one attribute, ready to be drawn at the two sizes the pictures
// use, as StretchDraw would draw it: each of its eight rows three times
// enlarged (24 pixels, cells of 26) and squeezed to 15 pixels (cells of 16).
// Lines are worked out from the row bits as they are written: a cell costs
// no more than the pixels it writes, and no cache of drawn cells can go stale.
struct SpriteCell {
    static constexpr int kBig = 24;
    static constexpr int kSmall = 15;

    // Source row of big line y (0..23) and of small line y (0..14).
    static constexpr int BigRow(int y) { return y / 3; }
    static constexpr int SmallRow(int y) { return y * 8 / 15; }

    std::array<std::uint8_t, 8> rows{};  // bit 7 is the leftmost pixel; set = ink
    TColor ink = 0;
    TColor paper = 0;
};

// The fixed 256 sprites and the 418 x 418 sheet that shows them three times
// enlarged in cells of 26 pixels.
class SpriteSet {
public:
    static constexpr int kCount = 256;
    static constexpr int kPitch = 26;
    static constexpr int kSheetSize = 418;
    static constexpr std::size_t kFileSize = 2304;

    SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

    // Resets sprite i to the default attribute and redraws its cell image.
    void Select(int i);
    Status LoadSprite(const std::string& fileName);
    void SelectAt(int x, int y);
    // Draws the whole sheet anew: white, every cell, and the selection outline
    // once a click has shown one (a new sheet has none).

    // Draws sprite `index` in the colours of `attr` stretched into `dest`,
    // leaving `attr` as the sprite's working attribute.
    void DrawSprite(std::uint8_t index, std::uint8_t attr, TCanvas& canvas, const TRect& dest);
    // Sprite `index` in the colours of `attr`, for the pictures; the
    // sprite's working attribute is not touched.
    SpriteCell CellOf(std::uint8_t index, std::uint8_t attr) const;
    // Draws the whole sheet: every sprite in the default colours and the
    // outline of the selected one once a click has shown it. Working
    // attributes stay as they are. Until the sheet is first asked for there
    // is nothing to draw: it is drawn then, from the sprites as they are.
    void Render();
    // The sheet that shows the sprites, drawn on the first call: a start
    // whose sprites window stays closed never spends the time nor the 700 KB.
    const TBitmap& Sheet() const;

    // Exchanges every sprite's rows with `rows`, gives each the default
    // working attribute (Select) and redraws the sheet's cells. Allocates
    // nothing, so it cannot fail half way.
    void SwapSprites(std::array<std::array<std::uint8_t, 8>, kCount>& rows);

    // Sprite set file: 2048 row bytes, then 256 attribute bytes: the
    // sprites' working attributes, or `attributes` where given (the
    // document's, Level::SaveSpritesToBytes).
    std::string SaveToBytes() const;
    std::string SaveToBytes(const std::array<std::uint8_t, kCount>& attributes) const;
    // A file of another length than kFileSize is refused for confirmation
    // (see OddFile); loads are all or nothing, also when memory runs out.
    Status LoadFromBytes(std::string_view bytes, OddFile odd = OddFile::kRefuse);
    Status SaveToFile(const std::string& fileName) const;
    Status LoadFromFile(const std::string& fileName, OddFile odd = OddFile::kRefuse);
    // Assembler export: one DEFB line per sprite up to the last non-empty one.
    std::string CodeText() const;
    // The export's bytes: eight rows per sprite up to the last non-empty one.
    ExportData CodeData() const;
    Status SaveCode(const std::string& fileName) const;

    std::array<Sprite, kCount> sprites;
    std::int32_t selected = 0;
    bool selectionShown = false;  // whether the outline around `selected` is drawn

private:
    void DrawSheet() const;

    // Empty until Sheet() is first called; from then on every change draws
    // what it touches, and the sheet always equals a fresh DrawSheet().
    mutable TBitmap sheet_;
    mutable bool sheetDrawn_ = false;
};
