#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/ExportStyle.h"
#include "model/GameSprite.h"

// The bytes a game reads its characters from, in the orders sprite engines
// expect. Every export is made sprite after sprite, in the list's order.
namespace gamesprites {

// What the bytes of one sprite run over, from the outermost to the innermost:
// its frames (each pre-shifted copy counts as a frame of its own, the copies of
// one frame together), the two planes (graphics, then mask: only when the mask
// is a table of its own), the byte columns from the left, the character rows
// from the top and the pixel lines within a character row (a sprite's last
// row can be short: the lines below its height are not given).
enum class Item : std::uint8_t { kFrame, kMask, kColumn, kLine, kRow };
using Order = std::array<Item, 5>;

enum class MaskPlace : std::uint8_t {
    kBefore,  // each graphics byte comes after its mask byte
    kAfter,   // each graphics byte comes before its mask byte
    kTable,   // the masks are a plane of their own, placed by Item::kMask
    kNone,    // graphics only
};

struct ExportLayout {
    // Line by line, each line's bytes from the left: what a routine that
    // walks down the screen reads.
    Order order{Item::kFrame, Item::kMask, Item::kRow, Item::kLine, Item::kColumn};
    MaskPlace mask = MaskPlace::kBefore;
    // Copies of each frame: 1 (the frame alone) or 2, 4 or 8, shifted right by
    // 8/shifts pixels each; with more than one, every copy is a column wider.
    int shifts = 1;
    // z88dk SP1's masked sprites instead (order, mask and shifts unused):
    // each frame in columns, a column top to bottom as (mask, graphics) pairs,
    // the sprite's rows rounded up to whole characters and followed by 8 blank
    // lines, one blank column after the last, 7 blank lines before the first.
    bool sp1 = false;
};

// Names as the command line spells them: "frame,mask,row,line,column",
// "before", "after", "table", "none".
bool ParseOrder(std::string_view text, Order& out);
bool ParseMaskPlace(std::string_view text, MaskPlace& out);
// Whether each item appears exactly once.
bool IsOrder(const Order& order);

// Frame `frame` shifted right by `by` (0..7) pixels into a frame one column
// wider: ink shifts in as none, the mask as background.
GameSpriteFrame Shifted(const GameSprite& sprite, int frame, int by);

// The blank (mask 255, graphics 0) lines before SP1's first column.
constexpr int kSp1TopPadding = 7;

// The export's bytes, one line per pass of the innermost item (per SP1
// column, and the padding), named "gamesprites".
ExportData CodeData(const GameSpriteList& list, const ExportLayout& layout = {});

// Bytes each layout takes for the list: what `stats` shows.
struct LayoutBytes {
    std::size_t plain = 0;          // frames, no mask
    std::size_t masked = 0;         // frames and masks
    std::array<std::size_t, 3> preshifted{};  // masked, at 2, 4 and 8 shifts
    std::size_t sp1 = 0;
};
LayoutBytes Sizes(const GameSpriteList& list);

}  // namespace gamesprites
