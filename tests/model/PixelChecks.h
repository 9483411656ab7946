#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/Bitmap.h"

// Pixel assertions for rendered pictures. On a mismatch they name the first
// wrong pixel and how many are wrong, rather than flooding the output.

inline std::string ColorText(TColor c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d)", RedOf(c), GreenOf(c), BlueOf(c));
    return buf;
}

inline TColor At(const TBitmap& b, int x, int y) { return b.Canvas().Pixel(x, y); }

// Every pixel of `b` against expected(x, y).
inline ::testing::AssertionResult PixelsAre(const TBitmap& b, const std::function<TColor(int, int)>& expected) {
    long wrong = 0;
    std::string first;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const TColor want = expected(x, y), got = b.ScanLine(y)[x];
            if (want == got) continue;
            if (wrong++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + ColorText(got) + ", expected " +
                        ColorText(want);
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; first " << first;
}

// Pixels of the rectangle [x1, x2) x [y1, y2), clipped to the bitmap.
inline ::testing::AssertionResult RectIs(const TBitmap& b, int x1, int y1, int x2, int y2, TColor c) {
    for (int y = std::max(y1, 0); y < std::min(y2, b.Height()); ++y)
        for (int x = std::max(x1, 0); x < std::min(x2, b.Width()); ++x)
            if (b.ScanLine(y)[x] != c)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << ColorText(b.ScanLine(y)[x])
                                                     << ", expected " << ColorText(c);
    return ::testing::AssertionSuccess();
}

// True when (x, y) lies on the one-pixel outline of [x1, x2) x [y1, y2).
inline bool OnOutline(int x, int y, int x1, int y1, int x2, int y2) {
    if (x < x1 || x >= x2 || y < y1 || y >= y2) return false;
    return x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
}

// The whole outline of [x1, x2) x [y1, y2) in colour c.
inline ::testing::AssertionResult OutlineIs(const TBitmap& b, int x1, int y1, int x2, int y2, TColor c) {
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (OnOutline(x, y, x1, y1, x2, y2) && At(b, x, y) != c)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << ColorText(At(b, x, y)) << ", expected " << ColorText(c);
    return ::testing::AssertionSuccess();
}

inline long CountColor(const TBitmap& b, TColor c) {
    long n = 0;
    for (TColor p : b.Pixels()) n += p == c;
    return n;
}
