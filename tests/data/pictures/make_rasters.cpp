// Writes the raster fixtures that Qt's own writers can make. Build by hand:
//   g++ -std=c++20 make_rasters.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_rasters
//   ./make_rasters <this folder>
// The drawing is the one of make_bytewise.py: 16 x 16 white, black bars at
// x 0..11, y 0..3 and x 14..16, y 8..16 (right and bottom edges exclusive).
// The PNG and the icon also have a fully transparent block at x 0..8, y 8..16.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>

namespace {

QImage Bars(bool transparentBlock) {
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool black = (x < 11 && y < 3) || (x >= 14 && y >= 8);
            QRgb c = black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (transparentBlock && x < 8 && y >= 8) c = qRgba(0, 0, 0, 0);
            image.setPixel(x, y, c);
        }
    return transparentBlock ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool Save(const QImage& image, const QString& dir, const char* name, const char* format, int quality = -1) {
    const bool ok = image.save(dir + QLatin1Char('/') + QLatin1String(name), format, quality);
    std::printf("%s: %s\n", name, ok ? "ok" : "FAILED");
    return ok;
}

QByteArray Jpeg(const QImage& image, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

void Le16(QByteArray& out, unsigned v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void Le32(QByteArray& out, unsigned v) {
    Le16(out, v & 0xFFFF);
    Le16(out, v >> 16);
}
void IfdEntry(QByteArray& out, unsigned tag, unsigned type, unsigned value) {
    Le16(out, tag);
    Le16(out, type);
    Le32(out, 1);
    if (type == 3) {  // SHORT, left-justified in the value field
        Le16(out, value);
        Le16(out, 0);
    } else {
        Le32(out, value);
    }
}

// The bars as a camera writes a photo: right after SOI an EXIF segment whose
// second directory points at a thumbnail, itself a whole JPEG (8 x 8 black,
// so that loading it by mistake shows).
QByteArray JpegWithExifThumbnail() {
    const QByteArray main = Jpeg(Bars(false));
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(qRgb(0, 0, 0));
    const QByteArray thumbnail = Jpeg(small);

    QByteArray tiff("II*\0", 4);
    Le32(tiff, 8);  // first directory
    Le16(tiff, 1);
    IfdEntry(tiff, 0x0112, 3, 1);  // orientation: as stored
    Le32(tiff, 26);                // the thumbnail's directory
    Le16(tiff, 3);
    IfdEntry(tiff, 0x0103, 3, 6);   // compression: JPEG
    IfdEntry(tiff, 0x0201, 4, 68);  // where the thumbnail starts, from "II"
    IfdEntry(tiff, 0x0202, 4, unsigned(thumbnail.size()));
    Le32(tiff, 0);
    tiff += thumbnail;

    QByteArray app1("Exif\0\0", 6);
    app1 += tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((app1.size() + 2) >> 8));
    segment.append(char((app1.size() + 2) & 0xFF));
    segment += app1;
    return main.left(2) + segment + main.mid(2);
}

bool SaveBytes(const QByteArray& bytes, const QString& dir, const char* name) {
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    std::printf("%s: %s\n", name, ok ? "ok" : "FAILED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    bool ok = Save(Bars(false), dir, "bars.bmp", "BMP");
    ok &= Save(Bars(false), dir, "bars.jpg", "JPEG", 100);
    ok &= Save(Bars(false), dir, "bars.tiff", "TIFF");
    ok &= Save(Bars(false), dir, "bars.webp", "WEBP", 100);  // 100 is lossless
    ok &= Save(Bars(true), dir, "bars-alpha.png", "PNG");
    ok &= Save(Bars(true), dir, "bars-alpha.ico", "ICO");
    // Grey values 126 and 127: the left half is just dark enough to be ink.
    QImage threshold(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) threshold.setPixel(x, y, x < 4 ? qRgb(126, 127, 127) : qRgb(127, 127, 127));
    ok &= Save(threshold, dir, "threshold.png", "PNG");
    ok &= SaveBytes(JpegWithExifThumbnail(), dir, "bars-exif.jpg");
    ok &= SaveBytes(Jpeg(Bars(false), true), dir, "bars-progressive.jpg");
    return ok ? 0 : 1;
}
