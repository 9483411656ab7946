#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Changes.h"
#include "model/ExportStyle.h"
#include "model/FileShape.h"
#include "model/PictureGeometry.h"
#include "platform/Bitmap.h"
#include "platform/Status.h"

// An 8x8 one-bit picture. Colour is not part of a sprite: whoever draws it
// gives it the attribute it is drawn in (a ribbon element's own).
class Sprite {
public:
    // Stretches the picture onto 8x8 (nearest neighbour) and thresholds it at
    // grey 127. Where the picture is transparent the sprite keeps its
    // pixels: ink stays ink and paper paper. A picture that cannot be read
    // changes nothing.
    Status LoadFromPicture(const std::string& fileName);
    Status LoadFromPicture(const TBitmap& picture);
    bool IsEmpty() const;

    std::array<std::uint8_t, 8> rows{};  // bit 7 is the leftmost pixel; set = ink
};

// The fixed 256 sprites, the selected one, and where the sheet that shows
// them (SheetPicture) puts each: cells of 26 pixels, 16 to a line.
class SpriteSet {
public:
    static constexpr int kCount = 256;
    static constexpr int kPitch = geometry::kBigCell;
    static constexpr int kSheetSize = geometry::kSheetSize;
    static constexpr std::size_t kFileSize = 2304;

    SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;

    // After sprite i's rows were set directly: tells kSpriteRows.
    void Select(int i);
    Status LoadSprite(const std::string& fileName);
    void SelectAt(int x, int y);
    // Exchanges every sprite's rows with `rows` and tells kReplaced. When a listener throws, the rows
    // are swapped back before the exception leaves.
    void SwapSprites(std::array<std::array<std::uint8_t, 8>, kCount>& rows);
    // The same without telling: for a caller that tells for more parts.
    void ExchangeRows(std::array<std::array<std::uint8_t, 8>, kCount>& rows);

    // Sprite set file: 2048 row bytes, then 256 attribute bytes: those the
    // document gives the sprites (Level::SaveSpritesToBytes), or, for the
    // sprites alone, the default 0x38 of a sprite no ribbon shows.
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
    ChangeNotices notices;
};
