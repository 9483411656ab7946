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
inline constexpr std::size_t kStart = 0, kCompile = 3, kFill = 6, kScrollRight = 9, kScrollLeft = 12, kDraw = 15,
                             kSettle = 18;
inline constexpr std::size_t kWaitFrame = 21, kOrigin = 23, kWorkFixed = 25, kWorkLimit = 27, kSpriteCode = 29;
inline constexpr std::size_t kColumn = 30, kLast = 32, kSprites = 34, kSpriteCount = 36, kRibbonTable = 38,
                             kRibbonCount = 40, kRowTable = 42, kWork = 44;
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
