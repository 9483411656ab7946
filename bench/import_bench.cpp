// Importing a whole picture into sprites, ribbons and level rows, beside
// loading the same file into a bitmap alone (file read and PNG decode).

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "model/Attribute.h"
#include "model/Level.h"
#include "model/ScreenImport.h"
#include "platform/Picture.h"

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        char templ[] = "/tmp/vantorel-import-bench-XXXXXX";
        if (!mkdtemp(templ)) std::abort();
        path = templ;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Screens as an artist draws them: a tile set of 200 patterns laid out at
// random, each cell in two random colours of one brightness, so the import
// does its whole work (colours, dedup, inverse sharing) and the sprites
// still fit.
std::string Picture(int screens) {
    static const TempDir dir;
    const std::string file = dir.path + "/screens" + std::to_string(screens) + ".png";
    std::mt19937 rng(1234);
    std::array<std::array<std::uint8_t, 8>, 200> tiles{};
    for (auto& t : tiles)
        for (std::uint8_t& r : t) r = std::uint8_t(rng());
    QImage image(256 * screens, 192, QImage::Format_RGB32);
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 32 * screens; ++column) {
            const auto& tile = tiles[rng() % tiles.size()];
            const bool bright = rng() % 2;
            const TColor ink = attribute::PaletteColor(int(rng() % 8), bright);
            const TColor paper = attribute::PaletteColor(int(rng() % 8), bright);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    image.setPixel(column * 8 + x, row * 8 + y, (tile[std::size_t(y)] & (0x80 >> x)) ? ink : paper);
        }
    if (!image.save(QString::fromStdString(file), "PNG")) std::abort();
    std::fprintf(stderr, "%s: %lld bytes\n", file.c_str(), static_cast<long long>(std::filesystem::file_size(file)));
    return file;
}

const std::string& OneScreen() {
    static const std::string file = Picture(1);
    return file;
}

const std::string& SixteenScreens() {
    static const std::string file = Picture(16);
    return file;
}

// The document as new, without building a new one (the sheet alone is 418 x 418).
void Clear(Level& level) {
    for (Sprite& s : level.ribbonSet.spriteSet.sprites) s.rows = {};
    level.ribbonSet.ribbons.clear();
    level.ribbonSet.currentRibbon = 0;
    for (auto& row : level.rows) row.clear();
}

// File read, picture decode, cells, colours, dedup and the document changed.
void Import(benchmark::State& state, const std::string& file) {
    Level level;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(level);
        state.ResumeTiming();
        CellGrid grid;
        ImportReport report;
        if (!screen_import::CellsFromFile(file, grid) ||
            !screen_import::Import(level, grid, {ImportOutput::kLevel, true, {}}, report))
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(level.rows.data());
    }
}

// The baseline: the same file loaded into a bitmap by the picture loader.
void Load(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        TBitmap bitmap;
        if (!LoadPicture(file, bitmap)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(bitmap.Pixels().data());
    }
}

// The share of the import that is ours: the decoded picture cut into cells
// with their colours, and those cells brought into the document.
void Cells(benchmark::State& state, const std::string& file) {
    TBitmap picture;
    if (!LoadPicture(file, picture)) return state.SkipWithError("load failed");
    for (auto _ : state) {
        CellGrid grid;
        if (!screen_import::CellsFromPicture(picture, grid)) state.SkipWithError("cells failed");
        benchmark::DoNotOptimize(grid.cells.data());
    }
}

void Apply(benchmark::State& state, const std::string& file) {
    CellGrid grid;
    if (!screen_import::CellsFromFile(file, grid)) return state.SkipWithError("cells failed");
    Level level;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(level);
        state.ResumeTiming();
        ImportReport report;
        if (!screen_import::Import(level, grid, {ImportOutput::kLevel, true, {}}, report)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(level.rows.data());
    }
}

void BM_Import_Screen256x192(benchmark::State& state) { Import(state, OneScreen()); }
void BM_Import_CellsOnly256x192(benchmark::State& state) { Cells(state, OneScreen()); }
void BM_Import_ApplyOnly256x192(benchmark::State& state) { Apply(state, OneScreen()); }
void BM_Import_Baseline_Load256x192(benchmark::State& state) { Load(state, OneScreen()); }
void BM_Import_Picture4096x192(benchmark::State& state) { Import(state, SixteenScreens()); }
void BM_Import_Baseline_Load4096x192(benchmark::State& state) { Load(state, SixteenScreens()); }

}  // namespace

BENCHMARK(BM_Import_Screen256x192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import_Baseline_Load256x192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import_CellsOnly256x192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import_ApplyOnly256x192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import_Picture4096x192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import_Baseline_Load4096x192)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
