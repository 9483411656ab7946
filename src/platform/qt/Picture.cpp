#include "platform/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "platform/EmfToSvg.h"
#include "platform/FileIO.h"
#include "platform/RasterTruncation.h"
#include "platform/SvgModule.h"
#include "platform/WmfToSvg.h"

namespace {

// The largest picture read, whatever its format. Qt's readers refuse on their
// own an image that needs more memory than their allocation limit; the limit
// is raised to what the largest picture needs at 16 bits a channel, 8 bytes a
// pixel (PNG and TIFF of 48 or 64 bits), so that this limit alone decides.
constexpr long long kMaxPixels = 64'000'000;
constexpr int kQtAllocationLimitMb = int((kMaxPixels * 8 + (1 << 20) - 1) >> 20);
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
constexpr std::size_t kMaxSvgBytes = std::size_t(64) << 20;

struct Failure {
    Text headline;
    Text detail;  // may be empty
};

Failure TooLarge(long long w, long long h) {
    return {VT_TEXT("Picture", "Рисунок слишком большой"),
            Text(VT_TEXT("Picture", "%1 × %2 точек, можно не больше 64 миллионов точек"), w, h)};
}
Failure Damaged(Text detail = {}) { return {VT_TEXT("Picture", "Файл рисунка повреждён"), std::move(detail)}; }
Failure Unknown() { return {VT_TEXT("Picture", "Неизвестный формат рисунка"), {}}; }
Failure OutOfMemory() { return {VT_TEXT("Picture", "Не хватает памяти для рисунка"), {}}; }

// Whether `bytes` could be had right now. Qt's readers and conversions say
// only that they failed, not that memory ran out; asking for the memory they
// needed tells the two apart.
bool MemoryAvailable(long long bytes) {
    if (bytes <= 0) return true;
    void* p = std::malloc(std::size_t(bytes));
    std::free(p);
    return p != nullptr;
}

// The message names the file when there is one.
Status ToStatus(const Failure& f, const std::string& fileName) {
    if (fileName.empty()) return Status::Fail(f.detail.empty() ? f.headline : Joined("%1: %2", f.headline, f.detail));
    if (f.detail.empty()) return Status::Fail(Joined("%1: «%2»", f.headline, fileName));
    return Status::Fail(Joined("%1: «%2», %3", f.headline, fileName, f.detail));
}

// Copies an image into the bitmap; the bitmap is touched only here, after
// everything that can fail on bad input has succeeded. The decoded image is
// let go as soon as it is converted: a picture at the size limit decoded at
// 16 bits a channel takes 512 MB.
void StoreImage(QImage image, TBitmap& out) {
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) throw std::bad_alloc();  // Qt's conversion found no memory
    }
    const int w = image.width();
    const int h = image.height();
    bool transparent = false;
    if (image.hasAlphaChannel()) {
        for (int y = 0; y < h && !transparent; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            transparent = std::any_of(line, line + w, [](QRgb c) { return qAlpha(c) != 255; });
        }
    }
    out.Reallocate(w, h);  // every pixel is copied next
    for (int y = 0; y < h; ++y)
        std::memcpy(out.ScanLine(y), image.constScanLine(y), std::size_t(w) * sizeof(TColor));
    out.SetTransparent(transparent);
}

// Qt's fonts need a GUI application object and abort without one (a
// command-line tool, a test); such callers get the picture without its text.
void DropTextWithoutFonts(std::string& svg) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
        const std::size_t end = svg.find("</text>", at);
        svg.erase(at, end == std::string::npos ? std::string::npos : end + 7 - at);
    }
}

// The SVG module (see platform/SvgModule.h), opened on the first metafile.
SvgRenderFunction SvgRenderer() {
    static const SvgRenderFunction render = reinterpret_cast<SvgRenderFunction>(
        FindModuleFunction(VANTOREL_SVG_MODULE_FROM_PROGRAM, VANTOREL_SVG_MODULE_BUILT, kSvgRenderSymbol));
    return render;
}

bool RenderSvg(MetafileSvg& svg, QImage& image, Failure& failure) {
    const SvgRenderFunction render = SvgRenderer();
    if (!render) {
        failure = {
            Text(VT_TEXT("Picture", "Метафайлы не читаются: не открывается модуль %1"), VANTOREL_SVG_MODULE_NAME), {}};
        return false;
    }
    DropTextWithoutFonts(svg.svg);
    SvgRenderRequest request;
    request.svg = svg.svg.data();
    request.size = svg.svg.size();
    request.width = svg.width;
    request.height = svg.height;
    request.offsetX = svg.offsetX;
    request.offsetY = svg.offsetY;
    request.scaleX = svg.scaleX;
    request.scaleY = svg.scaleY;
    switch (render(&request, &image)) {
        case kSvgRendered:
            return true;
        case kSvgNoCanvas:
            // The converter has refused sizes past the limit already.
            failure = (long long)svg.width * svg.height > kMaxPixels ? TooLarge(svg.width, svg.height) : OutOfMemory();
            return false;
        default:
            failure = Damaged();
            return false;
    }
}

bool DecodeMetafile(std::string_view data, bool wmf, QImage& image, Failure& failure) {
    MetafileSvg svg;
    const MetafileLimits limits{kMaxPixels, kMaxSvgBytes};
    const MetafileResult result = wmf ? WmfToSvg(data, limits, svg) : EmfToSvg(data, limits, svg);
    if (result == MetafileResult::TooLarge) {
        failure = TooLarge(svg.width, svg.height);
        return false;
    }
    if (result == MetafileResult::Unavailable) {
        failure = {wmf ? Text(VT_TEXT("Picture", "Метафайлы WMF не читаются: не открывается библиотека libwmf"))
                       : Text(VT_TEXT("Picture", "Метафайлы EMF не читаются: не открывается библиотека libemf2svg")),
                   {}};
        return false;
    }
    if (result != MetafileResult::Ok) {
        failure = Damaged(wmf ? Text(VT_TEXT("Picture", "метафайл WMF не читается"))
                              : Text(VT_TEXT("Picture", "метафайл EMF не читается")));
        return false;
    }
    return RenderSvg(svg, image, failure);
}

bool ReadRaster(QImageReader& reader, QImage& image, Failure& failure) {
    // A top-down BMP reports its height negative, and is read all the same.
    const QSize size = reader.size();
    const long long w = std::llabs(size.width()), h = std::llabs(size.height());
    if (w * h > kMaxPixels) {
        failure = TooLarge(w, h);
        return false;
    }
    if (reader.read(&image) && !image.isNull()) {
        // Whatever a reader announced, the picture it made is what counts.
        if ((long long)image.width() * image.height() <= kMaxPixels) return true;
        failure = TooLarge(image.width(), image.height());
        image = QImage();
        return false;
    }
    // A picture that Qt refused for its size rather than for its content
    // (32-bit floating-point channels need 16 bytes a pixel). A reader that
    // failed on a broken header may name no valid format at all.
    const int format = reader.imageFormat();
    const int bits = format > QImage::Format_Invalid && format < QImage::NImageFormats
                         ? QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel()
                         : 0;
    const long long bytesPerPixel = bits > 0 ? (bits + 7) / 8 : 8;
    if (size.isValid() && w * h * bytesPerPixel > (long long)QImageReader::allocationLimit() << 20)
        failure = TooLarge(w, h);
    else if (size.isValid() && !MemoryAvailable(w * h * bytesPerPixel))
        failure = OutOfMemory();
    else
        failure = Damaged();
    return false;
}

// Raised once, and never lowered below what the process has set itself.
void AllowLargestPicture() {
    static const bool raised = [] {
        const int limit = QImageReader::allocationLimit();
        if (limit != 0 && limit < kQtAllocationLimitMb) QImageReader::setAllocationLimit(kQtAllocationLimitMb);
        return true;
    }();
    (void)raised;
}

// The content decides the format; `formatHint` (a file extension) is tried
// only for formats that carry no signature of their own.
bool Decode(std::string_view data, const QByteArray& formatHint, QImage& image, Failure& failure) {
    if (data.empty()) {
        failure = {VT_TEXT("Picture", "Файл рисунка пуст"), {}};
        return false;
    }
    if (LooksLikeEmf(data)) return DecodeMetafile(data, false, image, failure);
    if (LooksLikeWmf(data)) return DecodeMetafile(data, true, image, failure);

    if (RasterLooksTruncated(data)) {
        failure = Damaged(VT_TEXT("Picture", "файл обрывается раньше конца рисунка"));
        return false;
    }

    AllowLargestPicture();
    QByteArray bytes = QByteArray::fromRawData(data.data(), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // TGA has no signature up front, and the most common kind (uncompressed,
    // no identification text, no palette) begins 00 00 02 00, which the icon
    // reader takes for a cursor's directory. The TGA 2.0 footer at the end is
    // the file's real signature, so it is tried first.
    if (HasTgaFooter(data)) {
        QImageReader tga(&buffer, "tga");
        if (tga.canRead()) return ReadRaster(tga, image, failure);
        buffer.seek(0);
    }
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (reader.canRead()) return ReadRaster(reader, image, failure);

    if (!formatHint.isEmpty() && QImageReader::supportedImageFormats().contains(formatHint)) {
        buffer.seek(0);
        QImageReader hinted(&buffer, formatHint);
        if (hinted.canRead()) return ReadRaster(hinted, image, failure);
        failure = Damaged();
        return false;
    }
    failure = Unknown();
    return false;
}

// Pixel (x, y) of any image as 0xAARRGGBB, converted as StoreImage converts
// the whole image.
QRgb Argb(const QImage& image, int x, int y) {
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    const QImage pixel = image.copy(x, y, 1, 1).convertToFormat(QImage::Format_ARGB32);
    if (pixel.isNull()) throw std::bad_alloc();
    return pixel.pixel(0, 0);
}

void StoreSampled(const QImage& image, int w, int h, TBitmap& out) {
    const long long sw = image.width(), sh = image.height();
    bool transparent = false;
    TBitmap sampled(w, h);
    for (int ty = 0; ty < h; ++ty) {
        const int sy = int((long long)ty * sh / h);
        TColor* line = sampled.ScanLine(ty);
        for (int tx = 0; tx < w; ++tx) {
            const QRgb c = Argb(image, int((long long)tx * sw / w), sy);
            transparent = transparent || (image.hasAlphaChannel() && qAlpha(c) != 255);
            line[tx] = c;
        }
    }
    sampled.SetTransparent(transparent);
    out.SetSize(w, h);
    for (int y = 0; y < h; ++y) std::memcpy(out.ScanLine(y), sampled.ScanLine(y), std::size_t(w) * sizeof(TColor));
    out.SetTransparent(transparent);
}

Status Load(std::string_view data, const QByteArray& formatHint, const std::string& fileName, TBitmap& out) {
    try {
        QImage image;
        Failure failure;
        if (!Decode(data, formatHint, image, failure)) return ToStatus(failure, fileName);
        StoreImage(std::move(image), out);
        return Status::Ok();
    } catch (const std::bad_alloc&) {
        return ToStatus(OutOfMemory(), fileName);
    }
}

}  // namespace

Status LoadPicture(const std::string& fileName, TBitmap& out) {
    std::string data;
    if (Status read = ReadFileBytes(fileName, data, kMaxFileBytes + 1); !read) return read;
    if (data.size() > kMaxFileBytes)
        return ToStatus({VT_TEXT("Picture", "Файл рисунка слишком большой"), VT_TEXT("Picture", "больше 256 МБ")},
                        fileName);
    const QString path = QString::fromUtf8(fileName.data(), qsizetype(fileName.size()));
    return Load(data, QFileInfo(path).suffix().toLower().toLatin1(), fileName, out);
}

Status LoadPictureFromData(std::string_view data, TBitmap& out) { return Load(data, {}, {}, out); }

Status LoadPictureSampled(const std::string& fileName, int w, int h, TBitmap& out) {
    std::string data;
    if (Status read = ReadFileBytes(fileName, data, kMaxFileBytes + 1); !read) return read;
    if (data.size() > kMaxFileBytes)
        return ToStatus({VT_TEXT("Picture", "Файл рисунка слишком большой"), VT_TEXT("Picture", "больше 256 МБ")},
                        fileName);
    const QString path = QString::fromUtf8(fileName.data(), qsizetype(fileName.size()));
    try {
        QImage image;
        Failure failure;
        if (!Decode(data, QFileInfo(path).suffix().toLower().toLatin1(), image, failure))
            return ToStatus(failure, fileName);
        if (image.width() <= 0 || image.height() <= 0 || w <= 0 || h <= 0) {
            out.SetSize(0, 0);
            return Status::Ok();
        }
        StoreSampled(image, w, h, out);
        return Status::Ok();
    } catch (const std::bad_alloc&) {
        return ToStatus(OutOfMemory(), fileName);
    }
}

std::vector<std::string> PictureFilePatterns() {
    std::vector<std::string> patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.push_back("*." + format.toLower().toStdString());
    patterns.push_back("*.wmf");
    patterns.push_back("*.emf");
    std::sort(patterns.begin(), patterns.end());
    patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
    return patterns;
}
