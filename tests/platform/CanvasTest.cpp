/*
 * Checks the bitmap and its canvas: sizes, filling, outlines, lines, copying, stretching and
 * blending, above all at the edges where clipping matters. Shapes are compared as small text
 * pictures, and copies through a source in which each pixel's colour tells its position. Most
 * tests draw on a fresh bitmap, which starts white, so untouched pixels can be told from painted
 * ones. The canvas keeps its brush, pen and pen position between calls, and several tests depend
 * on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/Bitmap.h"

namespace {

constexpr TColor kRed = MakeColor(255, 0, 0);
constexpr TColor kGreen = MakeColor(0, 255, 0);

// Every pixel distinct, so a test sees exactly which source pixel landed where.
TColor Tag(int x, int y) { return MakeColor(x * 16, y * 16, 99); }

// Tag multiplies a coordinate by 16 to fill a colour channel, so tagged bitmaps have to stay
// within 16 pixels each way: 15 * 16 = 240 still fits a byte, and 256 does not.
void FillTagged(TBitmap& b) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.Canvas().SetPixel(x, y, Tag(x, y));
}

// The bitmap as text, one row per line: '#' for `ink`, '.' for anything else.
std::string Picture(const TBitmap& b, TColor ink) {
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) s += b.Canvas().Pixel(x, y) == ink ? '#' : '.';
        s += '\n';
    }
    return s;
}

// Without pixels, each drawing call has to clip its work down to nothing. Reading outside the
// bitmap gives black rather than failing.
TEST(BitmapTest, NewBitmapIsEmptyAndSafeToDrawOn) {
    TBitmap b;
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    EXPECT_FALSE(b.Transparent());
    b.Canvas().FillRect({-5, -5, 5, 5});
    b.Canvas().MoveTo(-1, -1);
    b.Canvas().LineTo(3, 3);
    b.Canvas().Rectangle(0, 0, 4, 4);
    TBitmap src(2, 2);
    b.Canvas().Draw(0, 0, src);
    b.Canvas().StretchDraw({0, 0, 4, 4}, src);
    EXPECT_EQ(b.Canvas().Pixel(0, 0), clBlack);
    EXPECT_TRUE(b.Pixels().empty());
}

TEST(BitmapTest, NewCanvasHasSolidWhiteBrushAndBlackPen) {
    TBitmap b(3, 3);
    EXPECT_EQ(b.Canvas().Brush.Color, clWhite);
    EXPECT_EQ(b.Canvas().Brush.Style, TBrushStyle::bsSolid);
    EXPECT_EQ(b.Canvas().Pen.Color, clBlack);
    for (TColor c : b.Pixels()) EXPECT_EQ(c, clWhite);

    // Setting Style alone leaves the colour as it was, while SetColor changes both, so code that
    // wants a clear brush must set the style last.
    b.Canvas().Brush.Style = TBrushStyle::bsClear;
    b.Canvas().Brush.SetColor(kRed);  // choosing a colour makes the brush solid again
    EXPECT_EQ(b.Canvas().Brush.Style, TBrushStyle::bsSolid);
}

TEST(BitmapTest, ResizeKeepsOverlappingPixelsAndPaintsNewOnesWhite) {
    TBitmap b(3, 2);
    FillTagged(b);
    // Growing the width changes where each row starts in memory, so the old rows have to be moved
    // and not just followed by new pixels.
    b.SetSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(b.Canvas().Pixel(x, y), (x < 3 && y < 2) ? Tag(x, y) : clWhite);
        }
    b.SetWidth(2);
    b.SetHeight(1);
    ASSERT_EQ(b.Pixels().size(), 2u);
    EXPECT_EQ(b.Canvas().Pixel(0, 0), Tag(0, 0));
    EXPECT_EQ(b.Canvas().Pixel(1, 0), Tag(1, 0));
    // A negative width counts as zero, which leaves no pixels even though the height is 5.
    b.SetSize(-3, 5);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_TRUE(b.Pixels().empty());
}

// Sizes near the old one reuse the picture's memory, the rows moving inside
// it; each step must keep exactly the pixels both sizes cover.
TEST(BitmapTest, ResizeWithinTheSameMemoryKeepsOverlappingPixels) {
    // The steps mix wider, narrower, taller and shorter sizes. Moving rows inside one block can
    // overwrite rows not yet moved if it runs in the wrong direction, and that direction differs
    // between widening and narrowing.
    const struct {
        int w, h;
    } steps[] = {{11, 6}, {10, 6}, {11, 6}, {12, 5}, {9, 7}, {13, 4}, {7, 9}, {3, 2}, {10, 6}};
    TBitmap b(10, 6);
    FillTagged(b);
    // The smallest width and height so far bound what can survive, because a pixel cut off once
    // must not come back. After 9x7 only 9 columns keep their tags, so at 13x4 columns 9 to 12
    // have to be white.
    int keepW = 10, keepH = 6;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.w) + "x" + std::to_string(step.h));
        b.SetSize(step.w, step.h);
        keepW = std::min(keepW, step.w);
        keepH = std::min(keepH, step.h);
        ASSERT_EQ(b.Pixels().size(), std::size_t(step.w * step.h));
        for (int y = 0; y < keepH; ++y)
            for (int x = 0; x < keepW; ++x) ASSERT_EQ(b.Canvas().Pixel(x, y), Tag(x, y)) << x << "," << y;
        // Row 0 is present at every size, so it is enough to show that regained columns are
        // painted and not left with old contents.
        for (int x = keepW; x < step.w; ++x) ASSERT_EQ(b.Canvas().Pixel(x, 0), clWhite) << x;
    }
}

TEST(BitmapTest, HugeSizesAreCutToThePixelLimitKeepingTheHeight) {
    TBitmap b;
    // The product is 6400000000, more than a 32-bit int holds, so the limit has to be tested in a
    // wider type.
    b.SetSize(80000, 80000);
    EXPECT_EQ(b.Height(), 80000);
    // The height stays as asked and the width becomes the limit divided by it, rounded down.
    EXPECT_EQ(b.Width(), int(TBitmap::kMaxPixels / 80000));
    b.SetSize(1, 1);
    b.SetSize(1000, 1000);  // ordinary sizes are untouched
    EXPECT_EQ(b.Width(), 1000);
    EXPECT_EQ(b.Height(), 1000);
}

// The rectangle is half-open: {1, 1, 3, 2} paints columns 1 and 2 of row 1. A rectangle whose
// right lies left of its left side paints nothing, unlike Rectangle, which accepts its corners in
// any order.
TEST(CanvasTest, FillRectIsClippedToTheBitmap) {
    struct Case {
        const char* name;
        TRect rect;
        const char* expected;
    };
    const Case cases[] = {
        {"inside, right and bottom exclusive", {1, 1, 3, 2}, "....\n.##.\n....\n"},
        {"over the top-left corner", {-5, -5, 2, 1}, "##..\n....\n....\n"},
        {"over the bottom-right corner", {3, 2, 100, 100}, "....\n....\n...#\n"},
        {"larger than the bitmap", {-1, -1, 5, 4}, "####\n####\n####\n"},
        {"empty", {2, 1, 2, 3}, "....\n....\n....\n"},
        {"inverted", {3, 2, 1, 0}, "....\n....\n....\n"},
        {"wholly outside", {4, 0, 9, 3}, "....\n....\n....\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b(4, 3);
        // Red is used because the bitmap begins white, the default brush colour, and a white fill
        // could not be seen.
        b.Canvas().Brush.SetColor(kRed);
        b.Canvas().FillRect(c.rect);
        EXPECT_EQ(Picture(b, kRed), c.expected);
    }
}

TEST(CanvasTest, RectangleOutlinesInsideItsRightAndBottomEdges) {
    TBitmap b(6, 5);
    b.Canvas().Brush.SetColor(kGreen);
    b.Canvas().Pen.Color = kRed;
    // The frame takes columns and rows 1 to 4, since 5 is exclusive. The pen paints the frame and
    // the brush only the 2 by 2 pixels within it.
    b.Canvas().Rectangle(1, 1, 5, 5);
    EXPECT_EQ(Picture(b, kRed), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");
    EXPECT_EQ(Picture(b, kGreen), "......\n......\n..##..\n..##..\n......\n");

    // A clear brush leaves the inside alone; corners given in any order.
    TBitmap clear(6, 5);
    clear.Canvas().FillRect(clear.Canvas().ClipRect());
    clear.Canvas().Brush.Style = TBrushStyle::bsClear;
    clear.Canvas().Pen.Color = kRed;
    clear.Canvas().Rectangle(5, 5, 1, 1);
    EXPECT_EQ(Picture(clear, kRed), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");
    EXPECT_EQ(Picture(clear, clWhite), "######\n#....#\n#.##.#\n#.##.#\n#....#\n");

    // Partly outside: only the visible part of the outline.
    TBitmap edge(4, 4);
    edge.Canvas().Pen.Color = kRed;
    // The right edge is column 2 and the bottom edge row 2; the other two lie outside. Cutting the
    // rectangle to the bitmap before outlining it would wrongly draw a frame along column 0 and
    // row 0.
    edge.Canvas().Rectangle(-2, -2, 3, 3);
    EXPECT_EQ(Picture(edge, kRed), "..#.\n..#.\n###.\n....\n");
}

// A line paints its start but not its end, so a line from a point to itself paints nothing. Lines
// that end outside the bitmap therefore still reach its last visible row or column.
TEST(CanvasTest, LineToLeavesOutItsEndPointAndMovesThePen) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        const char* expected;
    };
    const Case cases[] = {
        {"right", 0, 0, 3, 0, "###.\n....\n....\n....\n"},
        {"left", 3, 1, 0, 1, "....\n.###\n....\n....\n"},
        {"down", 2, 0, 2, 3, "..#.\n..#.\n..#.\n....\n"},
        {"up", 1, 3, 1, 0, "....\n.#..\n.#..\n.#..\n"},
        {"diagonal", 0, 0, 3, 3, "#...\n.#..\n..#.\n....\n"},
        {"single point", 2, 2, 2, 2, "....\n....\n....\n....\n"},
        {"down through the whole bitmap", 0, -10, 0, 10, "#...\n#...\n#...\n#...\n"},
        {"up through the whole bitmap", 3, 10, 3, -10, "...#\n...#\n...#\n...#\n"},
        {"across from far outside", -100, 2, 100, 2, "....\n....\n####\n....\n"},
        {"vertical outside", 7, 0, 7, 4, "....\n....\n....\n....\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b(4, 4);
        b.Canvas().MoveTo(c.x0, c.y0);
        b.Canvas().LineTo(c.x1, c.y1);
        EXPECT_EQ(Picture(b, clBlack), c.expected);
    }

    // A polyline: each segment starts where the last one ended, so the
    // corners are painted exactly once and the last end point not at all.
    TBitmap b(4, 4);
    // Only the first segment needs MoveTo. The last one stops before (0, 3), which is why the
    // bottom row begins with a blank.
    b.Canvas().MoveTo(0, 0);
    b.Canvas().LineTo(3, 0);
    b.Canvas().LineTo(3, 3);
    b.Canvas().LineTo(0, 3);
    EXPECT_EQ(Picture(b, clBlack), "####\n...#\n...#\n.###\n");
}

// Tries offsets that cut the source on different sides or miss the target altogether, including
// one of two thousand million pixels, where clipping has to cope with very large coordinates.
TEST(CanvasTest, DrawCopiesClippedAtEveryEdge) {
    TBitmap src(4, 4);
    FillTagged(src);
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {
        {"inside", 1, 1}, {"negative", -2, -1}, {"past the right and bottom", 3, 2},
        {"wholly left", -4, 0}, {"wholly below", 0, 5}, {"far away", -2000000000, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap dst(5, 4);
        dst.Canvas().Draw(c.x, c.y, src);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                // Target minus offset is the source position. With the offset (-2, -1), target (0,
                // 0) shows source (2, 1), and only columns 0 and 1 of rows 0 to 2 are covered.
                const long long sx = (long long)x - c.x, sy = (long long)y - c.y;
                const bool covered = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                ASSERT_EQ(dst.Canvas().Pixel(x, y), covered ? Tag(int(sx), int(sy)) : clWhite) << x << "," << y;
            }
    }
}

// The 24-pixel target holds each of the 8 source pixels three times, the same proportions as a
// cell of the sprite sheet. Target (7, 2) takes source column (7 - 2) / 3 = 1. The two-pixel
// margin must stay white.
TEST(CanvasTest, StretchDrawEnlargesByWholePixels) {
    TBitmap src(8, 8);
    FillTagged(src);
    TBitmap dst(28, 28);
    dst.Canvas().StretchDraw({2, 2, 26, 26}, src);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x) {
            const bool inside = x >= 2 && x < 26 && y >= 2 && y < 26;
            ASSERT_EQ(dst.Canvas().Pixel(x, y), inside ? Tag((x - 2) / 3, (y - 2) / 3) : clWhite) << x << "," << y;
        }
}

TEST(CanvasTest, StretchDrawToAnOddSizeTakesWholeSourcePixelsInOrder) {
    TBitmap src(8, 8);
    FillTagged(src);
    TBitmap dst(15, 15);
    dst.Canvas().StretchDraw({0, 0, 15, 15}, src);
    // Each target pixel is one source pixel (no blending), columns and rows
    // keep their order, and both ends of the source are reached.
    int lastX = -1;
    std::set<int> columns;
    for (int x = 0; x < 15; ++x) {
        const TColor c = dst.Canvas().Pixel(x, 0);
        // Undoes Tag: red divided by 16 is the source column. The check that follows compares the
        // complete colour, so a blend of two neighbours would not pass as either.
        const int sx = RedOf(c) / 16;
        ASSERT_EQ(c, Tag(sx, 0)) << x;
        EXPECT_GE(sx, lastX);
        lastX = sx;
        columns.insert(sx);
        // The column found in row 0 is used for the whole height, so columns must map alike in
        // every row.
        for (int y = 0; y < 15; ++y) {
            const int sy = GreenOf(dst.Canvas().Pixel(x, y)) / 16;
            ASSERT_EQ(dst.Canvas().Pixel(x, y), Tag(sx, sy)) << x << "," << y;
        }
    }
    EXPECT_EQ(*columns.begin(), 0);
    // Together with the order check and the count of eight, this shows that source columns 0 to 7
    // all appear.
    EXPECT_EQ(*columns.rbegin(), 7);
    EXPECT_EQ(columns.size(), 8u);  // shrinking by less than half loses no column

    // Clipped and shrunk: a target partly off the bitmap still maps its
    // visible pixels from the same places.
    TBitmap clipped(4, 4);
    // The target rectangle is 8 by 8 like the source, so the pixels map one to one and the visible
    // quarter begins at source (4, 4). Mapping only the visible part would start at (0, 0)
    // instead.
    clipped.Canvas().StretchDraw({-4, -4, 4, 4}, src);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(clipped.Canvas().Pixel(x, y), Tag(x + 4, y + 4));
}

TEST(CanvasTest, TransparentSourcesBlendOverTheTarget) {
    TBitmap src(3, 1);
    src.Canvas().SetPixel(0, 0, MakeColor(0, 0, 0, 0));        // clear
    src.Canvas().SetPixel(1, 0, MakeColor(0, 0, 0, 255));      // opaque black
    src.Canvas().SetPixel(2, 0, MakeColor(255, 0, 0, 128));    // half red
    // This flag makes drawing use the alpha channel; the alpha values were set before it.
    src.SetTransparent(true);

    // Shared by Draw and StretchDraw, which have to blend alike when the size does not change.
    auto check = [](const TBitmap& dst) {
        EXPECT_EQ(dst.Canvas().Pixel(0, 0), clWhite);
        EXPECT_EQ(dst.Canvas().Pixel(1, 0), clBlack);
        const TColor half = dst.Canvas().Pixel(2, 0);
        EXPECT_EQ(RedOf(half), 255);
        // Over white, alpha 128 leaves 255 * 127 / 255 = 127 of green and blue. The tolerance of 1
        // allows for different rounding, while red is 255 on both sides and stays exact.
        EXPECT_NEAR(GreenOf(half), 127, 1);
        EXPECT_NEAR(BlueOf(half), 127, 1);
        EXPECT_EQ(AlphaOf(half), 255);  // the target stays opaque
    };
    TBitmap drawn(3, 1);
    drawn.Canvas().Draw(0, 0, src);
    check(drawn);
    TBitmap stretched(3, 1);
    stretched.Canvas().StretchDraw({0, 0, 3, 1}, src);
    check(stretched);

}

}  // namespace
