// The tile exports and the Tiled reader, each beside a baseline in the same run.
//
// Ratios to read from one run:
//   BM_TileMap/N ÷ BM_Baseline_LevelScreens/N      building the tile map and its
//       per-screen numbers against drawing the same screens as Spectrum screens
//       (what `scr` does for each): the same walk over the level's cells
//   BM_MapPerScreenZx0/N ÷ BM_Baseline_WholeMapZx0/N  compressing each screen
//       alone against compressing the whole map as one stream
//   BM_TmxRead ÷ BM_Baseline_CellsFromPicture     reading a 64-screen map (CSV
//       and zlib) into a picture against cutting that picture into cells, the
//       work every import does after it; max_rss_mb beside them

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include "codec/Zx0.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/ScreenImport.h"
#include "model/TileMap.h"
#include "platform/PngFile.h"
#include "platform/TmxFile.h"

namespace {

double MaxRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Sixteen ribbons of sixteen sprites in a few attributes, each row `screens`
// screens long, the rows shifted against each other.
std::unique_ptr<Level> MakeLevel(int screens) {
    auto level = std::make_unique<Level>();
    for (int s = 0; s < 256; ++s)
        for (int y = 0; y < 8; ++y)
            level->ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(y)] = std::uint8_t(s * 7 + y * 13);
    std::vector<Ribbon> ribbons(16);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            ribbons[std::size_t(i)].AppendSprite(std::uint8_t(i * 16 + j), std::uint8_t(j % 3 * 9));
    level->ribbonSet.ReplaceRibbons(ribbons);
    for (std::size_t r = 0; r < level->rows.size(); ++r)
        for (int k = 0; k < screens * 2; ++k) level->rows[r].push_back(std::uint8_t((k + r) % 16));
    return level;
}

void BM_TileMap(benchmark::State& state) {
    const auto level = MakeLevel(int(state.range(0)));
    for (auto _ : state) {
        const tiles::TileMap map = tiles::Build(*level);
        std::vector<tiles::Section> sections;
        if (!tiles::MapSections(map, {}, sections)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(sections.data());
    }
}
BENCHMARK(BM_TileMap)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_Baseline_LevelScreens(benchmark::State& state) {
    const auto level = MakeLevel(int(state.range(0)));
    for (auto _ : state)
        for (int n = 0; n < state.range(0); ++n) {
            const screen::Bytes scr = LevelScreen(*level, std::size_t(n) * 32);
            benchmark::DoNotOptimize(scr.data());
        }
}
BENCHMARK(BM_Baseline_LevelScreens)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_MapPerScreenZx0(benchmark::State& state) {
    const tiles::TileMap map = tiles::Build(*MakeLevel(int(state.range(0))));
    tiles::MapOptions o;
    o.zx0 = true;
    for (auto _ : state) {
        std::vector<tiles::Section> sections;
        if (!tiles::MapSections(map, o, sections)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(sections.data());
    }
}
BENCHMARK(BM_MapPerScreenZx0)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_Baseline_WholeMapZx0(benchmark::State& state) {
    const tiles::TileMap map = tiles::Build(*MakeLevel(int(state.range(0))));
    std::vector<tiles::Section> sections;
    if (!tiles::MapSections(map, {}, sections)) state.SkipWithError("refused");
    const std::string& bytes = sections[0].data.bytes;
    for (auto _ : state) {
        std::vector<std::uint8_t> stream;
        if (!zx0::Compress(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), stream))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(stream.data());
    }
}
BENCHMARK(BM_Baseline_WholeMapZx0)->Arg(16)->Unit(benchmark::kMillisecond);

// A 64-screen map (2048 x 24 cells) over a 16-tile sheet.
struct MapFixture {
    std::string xml, tsx, png;
    TBitmap picture;

    explicit MapFixture(bool zlib) {
        TBitmap sheet(128, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 128; ++x)
                sheet.ScanLine(y)[x] = (x * 7 + y) % 5 ? MakeColor(192, 0, 0) : MakeColor(0, 0, 0);
        if (!EncodePng(sheet, 1, png)) std::abort();
        tsx = "<tileset tilewidth='8' tileheight='8'><image source='t.png'/></tileset>";
        const int w = 2048, h = 24;
        std::string data;
        if (zlib) {
            QByteArray raw;
            for (int i = 0; i < w * h; ++i) {
                const std::uint32_t gid = 1 + std::uint32_t(i * 5 % 16);
                for (int b = 0; b < 4; ++b) raw.append(char(gid >> (8 * b)));
            }
            // qCompress puts a 4-byte length before the zlib stream.
            data = "<data encoding='base64' compression='zlib'>" + qCompress(raw).mid(4).toBase64().toStdString() +
                   "</data>";
        } else {
            data = "<data encoding='csv'>";
            for (int i = 0; i < w * h; ++i) data += std::to_string(1 + i * 5 % 16) + (i + 1 < w * h ? "," : "");
            data += "</data>";
        }
        xml =
            "<map orientation='orthogonal' width='2048' height='24' tilewidth='8' tileheight='8'>"
            "<tileset firstgid='1' source='t.tsx'/><layer width='2048' height='24'>" +
            data + "</layer></map>";
    }
    Status Read(TBitmap& out) const {
        std::string note;
        return tmx::ReadMapPicture(
            xml,
            [this](const std::string& name, std::string& bytes) {
                bytes = name.ends_with(".tsx") ? tsx : png;
                return Status::Ok();
            },
            out, note);
    }
};

void BM_TmxRead(benchmark::State& state) {
    const MapFixture f(state.range(0) != 0);
    for (auto _ : state) {
        TBitmap picture;
        if (!f.Read(picture)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(picture.ScanLine(0));
    }
    state.counters["max_rss_mb"] = MaxRssMb();
}
BENCHMARK(BM_TmxRead)->ArgName("zlib")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Baseline_CellsFromPicture(benchmark::State& state) {
    const MapFixture f(false);
    TBitmap picture;
    if (!f.Read(picture)) state.SkipWithError("refused");
    for (auto _ : state) {
        CellGrid grid;
        if (!screen_import::CellsFromPicture(picture, grid)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(grid.cells.data());
    }
    state.counters["max_rss_mb"] = MaxRssMb();
}
BENCHMARK(BM_Baseline_CellsFromPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // the picture loader's image plugins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
