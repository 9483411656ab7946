#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/Colors.h"

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;   // exclusive
    int Bottom = 0;  // exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    // Choosing a colour makes the brush solid again, as after a clear outline.
    void SetColor(TColor c) {
        Color = c;
        Style = TBrushStyle::bsSolid;
    }
};

struct TPen {
    TColor Color = clBlack;  // always one pixel wide
};

class TBitmap;

// Fills n pixels with one colour at the speed of memset.
void FillPixels(TColor* p, std::size_t n, TColor c);

// An allocator that leaves new pixels uninitialised: a picture about to be
// drawn in full is written once, not cleared first and then drawn.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelVector = std::vector<TColor, UninitialisedAllocator<TColor>>;

// Parts of a picture changed since a window last showed it.
struct Damage {
    bool all = false;
    std::vector<TRect> rects;
};

// Drawing operations on a bitmap. Everything is clipped to the bitmap: any
// coordinates are safe.
class TCanvas {
public:
    explicit TCanvas(TBitmap& owner) : owner_(owner) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;

    TRect ClipRect() const;
    void FillRect(const TRect& r);
    // Outline on columns x1 and x2-1 and rows y1 and y2-1 in the pen colour;
    // the inside is filled with a solid brush and left alone with a clear one.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // Draws from the pen position towards (x, y); the end point is not painted.
    void LineTo(int x, int y);
    TColor Pixel(int x, int y) const;  // clBlack outside the bitmap
    void SetPixel(int x, int y, TColor c);
    void Draw(int x, int y, const TBitmap& src);
    // Nearest-neighbour: every target pixel takes exactly one source pixel.
    void StretchDraw(const TRect& dest, const TBitmap& src);

private:
    TBitmap& owner_;
    int penX_ = 0;
    int penY_ = 0;
};

// An RGB raster with a canvas. A new bitmap is 0 x 0; growing it keeps the
// overlapping pixels and paints new ones white.
class TBitmap {
public:
    // A few small files can describe pictures of terabytes (a ribbon of
    // thousands of sprites times thousands of ribbons). Past this many pixels
    // the width is cut, keeping the height: the left part of such a picture
    // is drawn, the rest is clipped away like anything drawn off the bitmap.
    static constexpr long long kMaxPixels = 1LL << 27;  // 512 MB


    TBitmap() : canvas_(*this) {}
    TBitmap(int width, int height) : canvas_(*this) { SetSize(width, height); }
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int w) { SetSize(w, height_); }
    void SetHeight(int h) { SetSize(width_, h); }
    void SetSize(int w, int h);
    // Like SetSize, but pixels the old size did not cover are left undefined:
    // for a caller that draws them next.
    void Resize(int w, int h);
    // A new size with every pixel undefined: for a caller that draws them all.
    void Reallocate(int w, int h);

    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }

    // Unchecked row access; y must be in 0..Height()-1.
    TColor* ScanLine(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const TColor* ScanLine(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const PixelVector& Pixels() const { return pixels_; }

    // True when some pixel may be less than opaque: Draw and StretchDraw
    // then blend by alpha, so the target shows through transparent parts.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }

    // Same size and pixels.
    bool SamePixels(const TBitmap& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

    // What a window showing this picture must repaint. The drawing code of
    // the pictures records what it redraws; a change of size counts as all.
    // Bookkeeping, not content, so a window can take it from a const picture.
    void AddDamage(const TRect& r) const;
    void AddDamageAll() const { damage_.all = true; damage_.rects.clear(); }
    Damage TakeDamage() const;

private:
    void Clamp(int& w, int& h) const;
    bool ReusesBuffer(std::size_t n) const;

    int width_ = 0;
    int height_ = 0;
    bool transparent_ = false;
    PixelVector pixels_;
    mutable Damage damage_;
    TCanvas canvas_;
};
