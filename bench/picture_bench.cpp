// Importing a large photograph into a sprite, beside decoding the same file
// with Qt alone.

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "model/Sprite.h"
#include "platform/Picture.h"

namespace {

// 4000 x 3000, made once per run: smooth gradients with a fine pattern on top,
// so the JPEG carries detail like a photograph rather than flat colour.
struct TempDir {
    std::string path;
    TempDir() {
        char templ[] = "/tmp/vantorel-picture-bench-XXXXXX";
        if (!mkdtemp(templ)) std::abort();
        path = templ;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& Photo() {
    static const TempDir dir;
    static const std::string path = [] {
        const std::string file = dir.path + "/photo.jpg";
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x * 255 / 4000 + (x * y) % 17) & 0xFF, (y * 255 / 3000 + (x ^ y) % 23) & 0xFF,
                               ((x + y) % 256 + (x * 7 + y * 3) % 11) & 0xFF);
        }
        if (!image.save(QString::fromStdString(file), "JPEG", 90)) std::abort();
        std::fprintf(stderr, "photo: %s, %lld bytes\n", file.c_str(),
                     static_cast<long long>(std::filesystem::file_size(file)));
        return file;
    }();
    return path;
}

void BM_Picture_SpriteImport(benchmark::State& state) {
    const std::string& file = Photo();
    Sprite sprite;
    for (auto _ : state)
        if (!sprite.LoadFromPicture(file)) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(sprite.rows.data());
}

// The picture loader alone: the file read, the format checks, the decode and
// the copy into a TBitmap.
void BM_Picture_Load(benchmark::State& state) {
    const std::string& file = Photo();
    for (auto _ : state) {
        TBitmap bitmap;
        if (!LoadPicture(file, bitmap)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(bitmap.Pixels().data());
    }
}

void BM_Picture_Baseline_QtDecode(benchmark::State& state) {
    const QString file = QString::fromStdString(Photo());
    for (auto _ : state) {
        QImageReader reader(file);
        QImage image;
        if (!reader.read(&image)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

BENCHMARK(BM_Picture_SpriteImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture_Baseline_QtDecode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
