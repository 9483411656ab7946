/*
 * Enlarges a bitmap by a whole factor and encodes it as PNG bytes in memory. The scaled size is
 * checked against the limits before any memory is taken, then a QImage is filled row by row and
 * handed to Qt's writer. The caller's string is assigned only at the end, so every failure
 * returned before that leaves it as it was.
 */
#include "platform/PngFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace {

// libpng writes no row longer than this and no more rows (its own limit,
// which Qt's PNG writer keeps); past it Qt says only "Unknown error".
constexpr long long kPngMaxSide = 1'000'000;

}  // namespace

Status EncodePng(const TBitmap& bitmap, int scale, std::string& out) {
    if (scale < 1 || scale > 16) return Status::Fail(VT_TEXT("PngFile", "Увеличение картинки должно быть от 1 до 16"));
    // Widened before multiplying: 200,000,000 points at scale 16 make 3,200,000,000, more than a
    // 32-bit int holds.
    const long long w = (long long)bitmap.Width() * scale;
    const long long h = (long long)bitmap.Height() * scale;
    if (w <= 0 || h <= 0) return Status::Fail(VT_TEXT("PngFile", "Картинка пуста: в ней нет ни одной точки"));
    // Checked before the area, so w * h below is at most 10^12 and cannot overflow.
    if (w > kPngMaxSide || h > kPngMaxSide)
        return Status::Fail(scale > 1 ? Text(VT_TEXT("PngFile",
                                                     "Картинка %1 × %2 точек не поместится в PNG: в нём не "
                                                     "больше %3 точек в ширину и в высоту; возьмите увеличение "
                                                     "меньше"),
                                             w, h, kPngMaxSide)
                                      : Text(VT_TEXT("PngFile",
                                                     "Картинка %1 × %2 точек не поместится в PNG: в нём не "
                                                     "больше %3 точек в ширину и в высоту"),
                                             w, h, kPngMaxSide));
    if (w * h > TBitmap::kMaxPixels)
        return Status::Fail(
            Text(VT_TEXT("PngFile", "Картинка %1 × %2 точек слишком велика; возьмите увеличение меньше"), w, h));
    QImage image(int(w), int(h), bitmap.Transparent() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return Status::Fail(VT_TEXT("PngFile", "Не хватило памяти для картинки"));
    // Whole pixels, repeated: no smoothing, so every colour stays a Spectrum colour.
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor* src = bitmap.ScanLine(y);
        // Source row y fills rows y * scale to y * scale + scale - 1: at scale 3, row 2 is built
        // in row 6 and copied to 7 and 8.
        auto* first = reinterpret_cast<QRgb*>(image.scanLine(y * scale));
        for (int x = 0; x < bitmap.Width(); ++x)
            for (int k = 0; k < scale; ++k) first[x * scale + k] = src[x];
        for (int k = 1; k < scale; ++k)
            std::copy(first, first + w, reinterpret_cast<QRgb*>(image.scanLine(y * scale + k)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Status::Fail(
            Text(VT_TEXT("PngFile", "Не удалось закодировать PNG: %1"), writer.errorString().toStdString()));
    out.assign(bytes.constData(), std::size_t(bytes.size()));
    return Status::Ok();
}
