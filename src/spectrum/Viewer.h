#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Status.h"

class Level;

// The level viewer for a 48K Spectrum with a document's data beside it.
namespace spectrum {

// Offsets in the viewer program of its entry points and of the values the
// loader fills in (the viewer's source keeps the same layout).
namespace viewer {
inline constexpr std::size_t kStart = 0, kCompile = 3, kFill = 6, kScrollRight = 9, kScrollLeft = 12, kDraw = 15;
inline constexpr std::size_t kWaitFrame = 18, kOrigin = 20, kWorkFixed = 22, kWorkLimit = 24, kSpriteCode = 26;
inline constexpr std::size_t kColumn = 28, kLast = 30, kSprites = 32, kSpriteCount = 34, kRibbonTable = 36,
                             kRibbonCount = 38, kRowTable = 40, kWork = 42;
}  // namespace viewer

struct ViewerImage {
    std::uint16_t origin = 0;        // where the code loads and starts
    std::vector<std::uint8_t> code;  // the program, then the document's data
    std::uint16_t workEnd = 0;       // the viewer's tables end here once it runs
};

// The viewer with the document's sprites, ribbons and level in the bytes of
// their exports (only the ribbons the level can name: 0..255), their index,
// and the first column on the screen (`column`, at most 65535). Refused, with
// how many bytes are over, when the data and the viewer's tables do not fit
// in the 48K.
Status BuildViewer(const Level& level, std::size_t column, ViewerImage& out);

// The 48K of RAM from 0x4000 with the code loaded and everything else 0.
std::vector<std::uint8_t> Memory48(const ViewerImage& image);

}  // namespace spectrum
