// Writes the raster fixtures that Qt's own writers can make. Build by hand:
//   g++ -std=c++20 make_rasters.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_rasters
//   ./make_rasters <this folder>
// The drawing is the one of make_bytewise.py: 16 x 16 white, black bars at
// x 0..11, y 0..3 and x 14..16, y 8..16 (right and bottom edges exclusive).
// The PNG and the icon also have a fully transparent block at x 0..8, y 8..16.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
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
    return ok ? 0 : 1;
}
