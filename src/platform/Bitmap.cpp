#include "platform/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

TColor Blend(TColor src, TColor dst) {
    const int a = AlphaOf(src);
    if (a == 255) return src;
    if (a == 0) return dst;
    auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    return MakeColor(mix(RedOf(src), RedOf(dst)), mix(GreenOf(src), GreenOf(dst)), mix(BlueOf(src), BlueOf(dst)),
                     AlphaOf(dst));
}

}  // namespace

void FillPixels(TColor* p, std::size_t n, TColor c) {
    // wmemset is the C library's vectorised fill of 32-bit units.
    static_assert(sizeof(wchar_t) == sizeof(TColor));
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), n);
}

void TBitmap::Clamp(int& w, int& h) const {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (h > kMaxPixels) h = int(kMaxPixels);
    if ((long long)w * h > kMaxPixels) w = int(kMaxPixels / h);
}

void TBitmap::SetSize(int w, int h) {
    const int oldW = width_, oldH = height_;
    Resize(w, h);
    if (width_ == oldW && height_ == oldH) return;
    // Only what the old size did not cover is painted white.
    const int keepW = std::min(width_, oldW);
    const int keepH = std::min(height_, oldH);
    for (int y = 0; y < keepH && keepW < width_; ++y) FillPixels(ScanLine(y) + keepW, std::size_t(width_ - keepW), clWhite);
    if (keepH < height_)
        FillPixels(ScanLine(keepH), std::size_t(height_ - keepH) * std::size_t(width_), clWhite);
}

void TBitmap::Resize(int w, int h) {
    Clamp(w, h);
    if (w == width_ && h == height_) return;
    AddDamageAll();
    if (w == width_) {  // same rows: the vector keeps them in place
        pixels_.resize(std::size_t(w) * std::size_t(h));
        height_ = h;
        return;
    }
    const std::size_t n = std::size_t(w) * std::size_t(h);
    const int cw = std::min(w, width_);
    const int ch = std::min(h, height_);
    const std::size_t rowBytes = std::size_t(std::max(cw, 0)) * sizeof(TColor);
    if (ReusesBuffer(n)) {
        // The rows move within the buffer: from the last when they get wider,
        // from the first when narrower, so none is overwritten before it moved.
        if (w > width_) pixels_.resize(std::max(n, pixels_.size()));
        TColor* data = pixels_.data();
        if (w > width_) {
            for (int y = ch - 1; cw > 0 && y > 0; --y)
                std::memmove(data + std::size_t(y) * std::size_t(w), data + std::size_t(y) * std::size_t(width_), rowBytes);
        } else {
            for (int y = 1; cw > 0 && y < ch; ++y)
                std::memmove(data + std::size_t(y) * std::size_t(w), data + std::size_t(y) * std::size_t(width_), rowBytes);
        }
        pixels_.resize(n);
    } else {
        PixelVector next(n);
        for (int y = 0; cw > 0 && y < ch; ++y)
            std::memcpy(next.data() + std::size_t(y) * std::size_t(w), ScanLine(y), rowBytes);
        pixels_.swap(next);
    }
    width_ = w;
    height_ = h;
}

// A picture that keeps about its size keeps its memory: drawing into pages it
// already has costs no fresh pages, and an undo and redo of one inserted
// column do not allocate the picture twice. One that shrinks to less than
// half gives the memory back.
bool TBitmap::ReusesBuffer(std::size_t n) const {
    return n > 0 && n <= pixels_.capacity() && n >= pixels_.capacity() / 2;
}

void TBitmap::Reallocate(int w, int h) {
    Clamp(w, h);
    if (w == width_ && h == height_) return;
    AddDamageAll();
    const std::size_t n = std::size_t(w) * std::size_t(h);
    if (n != pixels_.size()) {
        if (ReusesBuffer(n)) {
            pixels_.resize(n);
        } else {
            PixelVector next(n);  // the old pixels are not copied
            pixels_.swap(next);
        }
    }
    width_ = w;
    height_ = h;
}

void TBitmap::AddDamage(const TRect& r) const {
    if (damage_.all) return;
    const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width_), std::min(r.Bottom, height_)};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return;
    // Many small pieces cost a window more than one repaint of all of it.
    if (damage_.rects.size() >= 64) return AddDamageAll();
    damage_.rects.push_back(c);
}

Damage TBitmap::TakeDamage() const {
    Damage d;
    std::swap(d, damage_);
    return d;
}

TRect TCanvas::ClipRect() const { return TRect{0, 0, owner_.Width(), owner_.Height()}; }

void TCanvas::FillRect(const TRect& r) {
    const int x1 = std::max(r.Left, 0);
    const int y1 = std::max(r.Top, 0);
    const int x2 = std::min(r.Right, owner_.Width());
    const int y2 = std::min(r.Bottom, owner_.Height());
    if (x1 >= x2 || y1 >= y2) return;
    if (x1 == 0 && x2 == owner_.Width()) {  // whole rows lie end to end
        FillPixels(owner_.ScanLine(y1), std::size_t(y2 - y1) * std::size_t(x2), Brush.Color);
        return;
    }
    for (int y = y1; y < y2; ++y) FillPixels(owner_.ScanLine(y) + x1, std::size_t(x2 - x1), Brush.Color);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    if (Brush.Style == TBrushStyle::bsSolid) FillRect(TRect{x1 + 1, y1 + 1, x2 - 1, y2 - 1});
    const TColor pen = Pen.Color;
    for (int x = x1; x < x2; ++x) {
        SetPixel(x, y1, pen);
        SetPixel(x, y2 - 1, pen);
    }
    for (int y = y1; y < y2; ++y) {
        SetPixel(x1, y, pen);
        SetPixel(x2 - 1, y, pen);
    }
}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    // Bresenham from the pen position; the end point itself is left out.
    int x0 = penX_, y0 = penY_;
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    const TColor pen = Pen.Color;
    if (x0 == x) {  // vertical: the common case, clipped up front
        const int h = owner_.Height();
        if (x0 >= 0 && x0 < owner_.Width()) {
            int from = y0, to = y;  // half-open towards y
            if (sy > 0) {
                from = std::max(from, 0);
                to = std::min(to, h);
                for (int yy = from; yy < to; ++yy) owner_.ScanLine(yy)[x0] = pen;
            } else {
                for (int yy = std::min(from, h - 1); yy > to && yy >= 0; --yy) owner_.ScanLine(yy)[x0] = pen;
            }
        }
    } else {
        while (x0 != x || y0 != y) {
            SetPixel(x0, y0, pen);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    penX_ = x;
    penY_ = y;
}

TColor TCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height()) return clBlack;
    return owner_.ScanLine(y)[x];
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height()) return;
    owner_.ScanLine(y)[x] = c;
}

void TCanvas::Draw(int x, int y, const TBitmap& src) {
    const int x1 = std::max(x, 0);
    const int y1 = std::max(y, 0);
    const long long rx = std::min<long long>((long long)x + src.Width(), owner_.Width());
    const long long ry = std::min<long long>((long long)y + src.Height(), owner_.Height());
    if (x1 >= rx || y1 >= ry) return;
    const int x2 = int(rx), y2 = int(ry);
    for (int ty = y1; ty < y2; ++ty) {
        const TColor* s = src.ScanLine(ty - y) + (x1 - x);
        TColor* d = owner_.ScanLine(ty) + x1;
        if (!src.Transparent()) {
            std::memcpy(d, s, std::size_t(x2 - x1) * sizeof(TColor));
        } else {
            for (int i = 0; i < x2 - x1; ++i) d[i] = Blend(s[i], d[i]);
        }
    }
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& src) {
    const int dw = dest.Width();
    const int dh = dest.Height();
    if (dw <= 0 || dh <= 0 || src.Width() <= 0 || src.Height() <= 0) return;
    const int x1 = std::max(dest.Left, 0);
    const int y1 = std::max(dest.Top, 0);
    const int x2 = std::min(dest.Right, owner_.Width());
    const int y2 = std::min(dest.Bottom, owner_.Height());
    if (x1 >= x2 || y1 >= y2) return;
    const long long sw = src.Width(), sh = src.Height();
    // Source column of every target column, worked out once for all rows.
    std::vector<int> column(std::size_t(x2 - x1));
    for (int tx = x1; tx < x2; ++tx) column[std::size_t(tx - x1)] = int((long long)(tx - dest.Left) * sw / dw);
    for (int ty = y1; ty < y2; ++ty) {
        const int sy = int((long long)(ty - dest.Top) * sh / dh);
        const TColor* s = src.ScanLine(sy);
        TColor* d = owner_.ScanLine(ty) + x1;
        if (!src.Transparent()) {
            for (std::size_t i = 0; i < column.size(); ++i) d[i] = s[column[i]];
        } else {
            for (std::size_t i = 0; i < column.size(); ++i) d[i] = Blend(s[column[i]], d[i]);
        }
    }
}
