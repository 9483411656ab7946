#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

    TBitmap bitmap{8, 8};
    std::array<std::uint8_t, 8> rows{};  // bit 7 is the leftmost pixel; set = ink
    std::uint8_t attribute = 0x38;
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
    void RenderSheet();

    // Draws sprite `index` in the colours of `attr` stretched into `dest`,
    // leaving `attr` as the sprite's working attribute.
    void DrawSprite(std::uint8_t index, std::uint8_t attr, TCanvas& canvas, const TRect& dest);

    // Sprite set file: 2048 row bytes, then 256 attribute bytes.
    std::string SaveToBytes() const;
    // A file of another length than kFileSize is refused for confirmation
    // (see OddFile); loads are all or nothing, also when memory runs out.
    Status LoadFromBytes(std::string_view bytes, OddFile odd = OddFile::kRefuse);
    Status SaveToFile(const std::string& fileName) const;
    Status LoadFromFile(const std::string& fileName, OddFile odd = OddFile::kRefuse);
    // Assembler export: one DEFB line per sprite up to the last non-empty one.
    std::string CodeText() const;
    Status SaveCode(const std::string& fileName) const;

    TBitmap bitmap{kSheetSize, kSheetSize};
    std::array<Sprite, kCount> sprites;
    std::int32_t selected = 0;
    bool selectionShown = false;  // whether the outline around `selected` is drawn
};
