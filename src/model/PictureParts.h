#pragma once

// Drawing pieces shared by the document's pictures. Each draws only what lies
// inside a clip rectangle, so one routine serves both a full render and the
// redraw of a changed part, and the two cannot come out different.

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "model/Sprite.h"
#include "platform/Bitmap.h"

namespace picture {

// A rectangle in 64-bit coordinates: positions in long pictures pass int.
struct Box {
    long long left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    friend bool operator==(const Box&, const Box&) = default;
};

constexpr long long kFar = LLONG_MAX / 4;  // "to the picture's end"

// `b` cut to the bitmap's bounds.
inline TRect Inside(const TBitmap& bitmap, const Box& b) {
    return TRect{int(std::clamp<long long>(b.left, 0, bitmap.Width())),
                 int(std::clamp<long long>(b.top, 0, bitmap.Height())),
                 int(std::clamp<long long>(b.right, 0, bitmap.Width())),
                 int(std::clamp<long long>(b.bottom, 0, bitmap.Height()))};
}

inline void Fill(TColor* p, long long n, TColor c) {
    if (n <= 0) return;
    if (n < 16) {
        for (long long i = 0; i < n; ++i) p[i] = c;
    } else {
        FillPixels(p, std::size_t(n), c);
    }
}

// Columns [x1, x2) of rows [y1, y2), cut to `clip`.
inline void FillBox(TBitmap& b, long long x1, long long y1, long long x2, long long y2, TColor c, const TRect& clip) {
    const long long l = std::max<long long>(x1, clip.Left), r = std::min<long long>(x2, clip.Right);
    const long long t = std::max<long long>(y1, clip.Top), e = std::min<long long>(y2, clip.Bottom);
    if (l >= r || t >= e) return;
    if (l == 0 && r == b.Width()) {  // whole rows lie end to end
        Fill(b.ScanLine(int(t)), (e - t) * r, c);
        return;
    }
    for (long long y = t; y < e; ++y) Fill(b.ScanLine(int(y)) + l, r - l, c);
}

// A 24 x 24 cell (sprite three times enlarged) with its top-left pixel at (x, y).
inline void PutBigCell(TBitmap& b, long long x, long long y, const SpriteCell& cell, const TRect& clip) {
    const long long l = std::max<long long>(x, clip.Left), r = std::min<long long>(x + SpriteCell::kBig, clip.Right);
    const long long t = std::max<long long>(y, clip.Top), e = std::min<long long>(y + SpriteCell::kBig, clip.Bottom);
    if (l >= r || t >= e) return;
    for (long long ty = t; ty < e; ++ty)
        std::memcpy(b.ScanLine(int(ty)) + l, cell.BigLine(int(ty - y)) + (l - x), std::size_t(r - l) * sizeof(TColor));
}

// A 15 x 15 cell with its top-left pixel at (x, y).
inline void PutSmallCell(TBitmap& b, long long x, long long y, const SpriteCell& cell, const TRect& clip) {
    const long long l = std::max<long long>(x, clip.Left), r = std::min<long long>(x + SpriteCell::kSmall, clip.Right);
    const long long t = std::max<long long>(y, clip.Top), e = std::min<long long>(y + SpriteCell::kSmall, clip.Bottom);
    if (l >= r || t >= e) return;
    for (long long ty = t; ty < e; ++ty)
        std::memcpy(b.ScanLine(int(ty)) + l, cell.SmallLine(int(ty - y)) + (l - x), std::size_t(r - l) * sizeof(TColor));
}

// The one-pixel outline of `o` (columns left and right-1, rows top and
// bottom-1), as TCanvas::Rectangle draws it with a clear brush, cut to `clip`.
inline void Outline(TBitmap& b, const Box& o, TColor c, const TRect& clip) {
    if (o.Empty()) return;
    FillBox(b, o.left, o.top, o.right, o.top + 1, c, clip);
    FillBox(b, o.left, o.bottom - 1, o.right, o.bottom, c, clip);
    FillBox(b, o.left, o.top, o.left + 1, o.bottom, c, clip);
    FillBox(b, o.right - 1, o.top, o.right, o.bottom, c, clip);
}

// The four one-pixel edges of an outline, for redrawing just them.
inline std::array<Box, 4> Edges(const Box& o) {
    if (o.Empty()) return {};
    return {Box{o.left, o.top, o.right, o.top + 1}, Box{o.left, o.bottom - 1, o.right, o.bottom},
            Box{o.left, o.top, o.left + 1, o.bottom}, Box{o.right - 1, o.top, o.right, o.bottom}};
}

}  // namespace picture
