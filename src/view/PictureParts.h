#pragma once

// Drawing pieces shared by the document's pictures. Each draws only what lies
// inside a clip rectangle, so one routine serves both a full render and the
// redraw of a changed part, and the two cannot come out different.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

#include "model/Sprite.h"
#include "view/CellRuns.h"
#include "platform/Bitmap.h"

namespace picture {

// A rectangle in 64-bit coordinates: positions in long pictures pass int.
struct Box {
    long long left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    friend bool operator==(const Box&, const Box&) = default;
};

constexpr long long kFar = LLONG_MAX / 4;  // "to the picture's end"

// A pixel size or coordinate far outside any picture still has to fit the
// bitmap's int; clipping does the rest.
inline int Px(long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }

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

// Pixel bit of each column of a big (24) and a small (15) cell line.
inline constexpr std::array<std::uint32_t, SpriteCell::kBig> kBigBits = [] {
    std::array<std::uint32_t, SpriteCell::kBig> bits{};
    for (int x = 0; x < SpriteCell::kBig; ++x) bits[std::size_t(x)] = 0x80u >> (x / 3);
    return bits;
}();
inline constexpr std::array<std::uint32_t, SpriteCell::kSmall> kSmallBits = [] {
    std::array<std::uint32_t, SpriteCell::kSmall> bits{};
    for (int x = 0; x < SpriteCell::kSmall; ++x) bits[std::size_t(x)] = 0x80u >> (x * 8 / 15);
    return bits;
}();

// Columns [from, to) of one cell line drawn from row bits `row` into
// out[from..to): for cells cut by a clip and single cells; whole runs of
// cells go through BigCellRun and SmallCellRun.
template <std::size_t N>
inline void CellLine(TColor* out, const std::array<std::uint32_t, N>& bits, std::uint32_t row, TColor ink,
                     TColor paper, int from, int to) {
    for (int x = from; x < to; ++x) out[x] = (row & bits[std::size_t(x)]) ? ink : paper;
}

// A w x h cell with its top-left pixel at (x, y), cut to `clip`.
template <std::size_t N, class RowOf>
inline void PutCell(TBitmap& b, long long x, long long y, int h, const SpriteCell& cell, const TRect& clip,
                    const std::array<std::uint32_t, N>& bits, RowOf rowOf) {
    const long long l = std::max<long long>(x, clip.Left), r = std::min<long long>(x + (long long)N, clip.Right);
    const long long t = std::max<long long>(y, clip.Top), e = std::min<long long>(y + h, clip.Bottom);
    if (l >= r || t >= e) return;
    for (long long ty = t; ty < e; ++ty)
        CellLine(b.ScanLine(int(ty)) + x, bits, cell.rows[std::size_t(rowOf(int(ty - y)))], cell.ink, cell.paper,
                 int(l - x), int(r - x));
}

// A 24 x 24 cell (sprite three times enlarged) with its top-left pixel at (x, y).
inline void PutBigCell(TBitmap& b, long long x, long long y, const SpriteCell& cell, const TRect& clip) {
    PutCell(b, x, y, SpriteCell::kBig, cell, clip, kBigBits, SpriteCell::BigRow);
}

// A 15 x 15 cell with its top-left pixel at (x, y).
inline void PutSmallCell(TBitmap& b, long long x, long long y, const SpriteCell& cell, const TRect& clip) {
    PutCell(b, x, y, SpriteCell::kSmall, cell, clip, kSmallBits, SpriteCell::SmallRow);
}

// The widest line drawn once and copied to its equal neighbours (pixels);
// wider ones are drawn line by line.
constexpr long long kLineBufferMax = 1 << 16;

// A picture larger than this (bytes) does not stay in the caches: its copied
// lines are written past them (streaming stores), so writing a line costs
// what a fill costs instead of first reading the line's old bytes in.
constexpr std::size_t kStreamedPictureBytes = std::size_t(16) << 20;

inline bool Streamed(const TBitmap& b) { return b.Pixels().size() * sizeof(TColor) > kStreamedPictureBytes; }

// n pixels from `src` to `dst`; with `stream`, past the caches (the caller
// ends the run with StreamDone).
inline void CopyLine(TColor* dst, const TColor* src, std::size_t n, bool stream) {
#if defined(__SSE2__)
    if (stream) {
        std::size_t i = 0;
        for (; i < n && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i) dst[i] = src[i];
        for (; i + 4 <= n; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
        for (; i < n; ++i) dst[i] = src[i];
        return;
    }
#endif
    (void)stream;
    std::memcpy(dst, src, n * sizeof(TColor));
}

// Orders the streamed stores before whatever reads the picture next.
inline void StreamDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Lines [top, end) of `b`; line y shows sprite row rowOf(y), and
// drawLine(out, row) draws one such line into `out` (indexed as the
// picture's line). Where the lines are drawn whole (`whole`: from column 0
// to `width`), neighbours showing the same row are drawn once into a buffer
// that stays in the cache and copied: the picture is then written by plain
// copies, which cost no more than a fill, and the cells are worked out once
// per sprite row.
template <class RowOf, class DrawLine>
inline void DrawEqualLines(TBitmap& b, long long top, long long end, bool whole, long long width, RowOf rowOf,
                           DrawLine drawLine) {
    thread_local std::vector<TColor> lineBuffer;
    const bool buffered = whole && width <= kLineBufferMax;
    const bool stream = buffered && Streamed(b);
    for (long long y = top; y < end;) {
        const std::size_t row = rowOf(y);
        long long next = y + 1;
        while (next < end && rowOf(next) == row) ++next;
        if (buffered && next - y > 1) {
            lineBuffer.resize(std::size_t(width));
            drawLine(lineBuffer.data(), row);
            for (; y < next; ++y) CopyLine(b.ScanLine(int(y)), lineBuffer.data(), std::size_t(width), stream);
        } else {
            for (; y < next; ++y) drawLine(b.ScanLine(int(y)), row);
        }
    }
    if (stream) StreamDone();
}

// The 24 cell rows of a band of the ribbons and block pictures, rows
// [cellTop, cellTop + 24) cut to `clip`: `n` elements in cells of 26 columns
// (two background columns, then the sprite three times enlarged), background
// after the last one. Line by line, so the picture is written front to back
// once; the cells are taken in element order, as drawing them one by one would.
template <class ElementAt>
inline void BigCellRows(TBitmap& b, long long cellTop, long long n, ElementAt elementAt, const SpriteSet& sprites,
                        const TRect& clip, TColor bg) {
    constexpr long long kPitch = geometry::kBigCell;
    const long long t = std::max<long long>(cellTop, clip.Top);
    const long long e = std::min<long long>(cellTop + SpriteCell::kBig, clip.Bottom);
    if (t >= e) return;
    const long long j0 = clip.Left / kPitch;
    const long long j1 = std::max(j0, std::min<long long>(n, (clip.Right + kPitch - 1) / kPitch));
    thread_local std::vector<SpriteCell> cells;
    cells.clear();
    for (long long j = j0; j < j1; ++j) {
        const auto& element = elementAt(std::size_t(j));
        cells.push_back(CellOf(sprites, element.spriteIndex, element.attribute));
    }
    const long long tail = std::max<long long>(std::max<long long>(n, 0) * kPitch, clip.Left);
    // Cells wholly inside the clip lie together, [whole0, whole1); only the
    // cells at the two ends can be cut.
    const long long whole0 = std::min(j1, std::max(j0, (clip.Left + kPitch - 1) / kPitch));
    const long long whole1 = std::max(whole0, std::min<long long>(j1, clip.Right / kPitch));
    const auto drawLine = [&](TColor* line, std::size_t row) {
        const auto cut = [&](long long j) {
            const SpriteCell& c = cells[std::size_t(j - j0)];
            const long long left = j * kPitch;
            for (long long x = std::max<long long>(left, clip.Left); x < std::min<long long>(left + 2, clip.Right); ++x)
                line[x] = bg;
            const long long from = std::max<long long>(left + geometry::kGap, clip.Left), to = std::min<long long>(left + kPitch, clip.Right);
            if (from < to)
                CellLine(line + left + 2, kBigBits, c.rows[row], c.ink, c.paper, int(from - left - 2), int(to - left - 2));
        };
        for (long long j = j0; j < whole0; ++j) cut(j);
        BigCellRun(line + whole0 * kPitch, cells.data() + (whole0 - j0), std::size_t(whole1 - whole0), row, bg);
        for (long long j = whole1; j < j1; ++j) cut(j);
        if (tail < clip.Right) Fill(line + tail, clip.Right - tail, bg);
    };
    // Each sprite row is three equal lines.
    DrawEqualLines(b, t, e, clip.Left == 0, clip.Right,
                   [cellTop](long long y) { return std::size_t(SpriteCell::BigRow(int(y - cellTop))); }, drawLine);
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

// Moves a cursor's frame: the edges of the frame last drawn, `drawn`, are
// drawn again without it, and those of `now` with it. `renderArea(box)`
// draws the picture's content inside a box.
template <class RenderArea>
void MoveFrame(Box& drawn, const Box& now, RenderArea renderArea) {
    // Every area drawn since draws the frame where it crosses it, so a frame
    // that stays put is whole already.
    if (drawn == now) return;
    for (const Box& e : Edges(drawn)) renderArea(e);
    drawn = now;
    for (const Box& e : Edges(drawn)) renderArea(e);
}

// A long picture held as a band around what a window shows, along its long
// side (RibbonsPicture::UseBands, LevelPicture::UseBands). The band holds the shown
// stretch and as much again before and after it, stays put while it holds
// what is shown, and starts at a multiple of `align` pixels; a picture of at
// most `wholeBytes` is held whole, as is every picture while banding is off.
struct Banding {
    bool on = false;
    long long start = 0;  // the band's first pixel along the long side
    long long shownFrom = 0, shownTo = 0;

    // The band for a picture `full` pixels long and `across` wide.
    void Place(std::size_t wholeBytes, long long full, long long across, long long align, long long& from,
               long long& length) const {
        from = 0;
        length = full;
        if (!on || (unsigned long long)full * (unsigned long long)across * sizeof(TColor) <= wholeBytes) return;
        const long long shown = std::max<long long>(shownTo - shownFrom, align);
        length = std::min(full, 3 * shown);
        from = start;
        if (shownFrom < from || shownTo > from + length) from = shownFrom - shown;
        from = std::clamp<long long>(from, 0, full - length);
        const long long aligned = from - from % align;
        length = std::min(full - aligned, length + (from - aligned));
        from = aligned;
    }
    // Whether a partial redraw may keep the bitmap as it is held (`held`
    // long, `heldAcross` wide) for the band Place gave (`from`, `length`) in
    // a picture `across` wide: the picture is held whole from its start, or
    // the band stays where and as it is. Otherwise it is drawn anew, which
    // costs about three window sizes.
    bool Keeps(long long from, long long length, long long across, long long held, long long heldAcross) const {
        return (from == 0 && start == 0) || (from == start && length == held && across == heldAcross);
    }
    // Notes what the window shows; true when the band held, `held` long,
    // is no longer the one to hold.
    bool Show(long long from, long long to, std::size_t wholeBytes, long long full, long long across, long long align,
              long long held) {
        shownFrom = from;
        shownTo = std::max(from, to);
        long long next, length;
        Place(wholeBytes, full, across, align, next, length);
        return next != start || length != held;
    }
};

// A partial redraw, the same in every picture: the picture takes the size
// w x h, what a growth uncovered is drawn, then each changed box, then the
// frame moves to `cursor`.
template <class Boxes, class RenderArea>
void Redraw(TBitmap& b, int w, int h, const Boxes& changed, Box& drawnCursor, const Box& cursor, RenderArea renderArea) {
    const int oldW = b.Width(), oldH = b.Height();
    b.Resize(w, h);
    w = b.Width();
    h = b.Height();
    if (w > oldW) renderArea(Box{oldW, 0, w, h});
    if (h > oldH) renderArea(Box{0, oldH, std::min(w, oldW), h});
    for (const Box& c : changed) renderArea(c);
    MoveFrame(drawnCursor, cursor, renderArea);
}

}  // namespace picture
