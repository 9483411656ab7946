// Reading a Tiled map of 256 x 256 tiles of 8 x 8 (65,536 cells) in each of
// its common forms, against the plain decode of the same bytes in the same
// run: the CSV's numbers parsed with std::from_chars, the layer's base64
// decoded and inflated by zlib, the JSON parsed by QJsonDocument. Each
// benchmark times the reader (to the picture, and on to the screen import's
// cells as the import reads: each distinct tile cut once, the map never
// drawn; one more, by picture, the old way of cutting each strip's pixels)
// and reports x_baseline, the reader's time over the baseline's, and
// the peak memory the read adds (resident, measured with the kernel's
// high-water mark reset first) against the map file's bytes and against the
// picture it makes.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/ScreenImport.h"
#include "model/TileTmx.h"
#include "platform/FileIO.h"
#include "platform/TmxFile.h"

namespace {

constexpr int kSide = 256;

std::string Fixture(const std::string& name) { return std::string(VANTOREL_TEST_DATA) + "/tmx/" + name; }

std::vector<std::uint32_t> Gids(std::size_t count = std::size_t(kSide) * kSide) {
    std::mt19937 rng(43);
    std::vector<std::uint32_t> gids(count);
    for (auto& g : gids) g = rng() % 5;  // tiles 1..4 of tiles.tsx, and empty cells
    return gids;
}

std::string Csv(const std::vector<std::uint32_t>& gids, int width = kSide, int height = kSide) {
    std::string csv;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            csv += std::to_string(gids[std::size_t(y) * std::size_t(width) + std::size_t(x)]) +
                   (x + 1 < width || y + 1 < height ? "," : "");
        csv += '\n';
    }
    return csv;
}

std::string Words(const std::vector<std::uint32_t>& gids) {
    std::string raw;
    for (std::uint32_t g : gids)
        for (int b = 0; b < 4; ++b) raw += char(g >> (8 * b));
    return raw;
}

std::string Zlib(const std::string& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 9) != Z_OK)
        std::abort();
    out.resize(size);
    return out;
}

std::string Map(const std::string& dataElement, int width = kSide, int height = kSide) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\"" + w + "\" height=\"" + h +
           "\" tilewidth=\"8\" tileheight=\"8\" infinite=\"0\">\n"
           " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n <layer id=\"1\" name=\"map\" width=\"" + w +
           "\" height=\"" + h + "\">\n" + dataElement + "\n </layer>\n</map>\n";
}

std::string Json(const std::vector<std::uint32_t>& gids) {
    std::string data;
    for (std::size_t i = 0; i < gids.size(); ++i) data += (i ? ", " : "") + std::to_string(gids[i]);
    return "{\"type\": \"map\", \"version\": \"1.10\", \"orientation\": \"orthogonal\", \"renderorder\": "
           "\"right-down\", \"width\": 256, \"height\": 256, \"tilewidth\": 8, \"tileheight\": 8, \"infinite\": "
           "false, \"tilesets\": [{\"firstgid\": 1, \"source\": \"tiles.tsx\"}], \"layers\": [{\"id\": 1, \"name\": "
           "\"map\", \"type\": \"tilelayer\", \"width\": 256, \"height\": 256, \"x\": 0, \"y\": 0, \"opacity\": 1, "
           "\"visible\": true, \"data\": [" +
           data + "]}]}\n";
}

struct Forms {
    std::vector<std::uint32_t> gids = Gids();
    std::string csvText = Csv(gids);
    std::string zlibBytes = Zlib(Words(gids));
    std::string base64 = QByteArray(zlibBytes.data(), qsizetype(zlibBytes.size())).toBase64().toStdString();
    std::string csvMap = Map("  <data encoding=\"csv\">\n" + csvText + "</data>");
    std::string zlibMap = Map("  <data encoding=\"base64\" compression=\"zlib\">\n   " + base64 + "\n  </data>");
    std::string jsonMap = Json(gids);
    // A level's whole length: 65535 x 24 tiles.
    std::string wideCsv = Csv(Gids(65535u * 24u), 65535, 24);
    std::string wideMap = Map("  <data encoding=\"csv\">\n" + wideCsv + "</data>", 65535, 24);
};

const Forms& TheForms() {
    static const Forms forms;
    return forms;
}

tmx::FileLoader Loader() {
    return [](const std::string& name, std::string& bytes) { return ReadFileBytes(Fixture(name), bytes); };
}

// The baselines: what the library (or the language) does with the same bytes.
void ParseCsv(const std::string& csv) {
    std::vector<std::uint32_t> out;
    out.reserve(kSide * kSide);
    const char* p = csv.data();
    const char* end = p + csv.size();
    while (p < end) {
        std::uint32_t v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec == std::errc()) out.push_back(v), p = r.ptr;
        else ++p;
    }
    benchmark::DoNotOptimize(out.data());
}

void InflateBase64(const std::string& base64) {
    const QByteArray packed = QByteArray::fromBase64(QByteArray::fromRawData(base64.data(), qsizetype(base64.size())));
    std::string out(std::size_t(kSide) * kSide * 4, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.constData()),
                   uLong(packed.size())) != Z_OK)
        std::abort();
    benchmark::DoNotOptimize(out.data());
}

void ParseJson(const std::string& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), qsizetype(json.size())));
    benchmark::DoNotOptimize(doc.isObject());
}

double SecondsOf(void (*f)(const std::string&), const std::string& bytes) {
    f(bytes);  // warm
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 4; ++i) f(bytes);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 4;
        best = std::min(best, s);
    }
    return best;
}

long HighWaterKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

bool g_byPicture = false;

// One read: to the whole picture, or on to the screen import's cells a
// strip of columns at a time, as the import reads a map.
void ReadOnce(const std::string& map, bool cells) {
    TBitmap picture;
    tmx::MapInfo info;
    tmx::ReadOptions options;
    std::vector<CellGrid> parts;
    if (cells && !g_byPicture) {
        // As the import reads: each distinct tile cut once, the map never drawn.
        CellGrid grid;
        if (!tiles::CellsFromMap(map, Loader(), options, grid, info)) std::abort();
        benchmark::DoNotOptimize(grid.cells.data());
        return;
    }
    if (cells)
        options.strips = [&](const TBitmap& strip, long long) {
            parts.emplace_back();
            return screen_import::CellsFromPicture(strip, parts.back());
        };
    if (!tmx::ReadMap(map, Loader(), options, picture, info)) std::abort();
    benchmark::DoNotOptimize(parts.data());
    benchmark::DoNotOptimize(picture.Width());
}

// The resident memory one read adds at its peak, in bytes.
double PeakOfRead(const std::string& map, bool cells) {
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);  // resets the high-water mark to the resident size
        std::fclose(f);
    }
    const long before = ResidentKb();
    ReadOnce(map, cells);
    return double(HighWaterKb() - before) * 1024;
}

void Read(benchmark::State& state, const std::string& map, void (*baseline)(const std::string&),
          const std::string& baselineBytes, bool cells) {
    const double base = SecondsOf(baseline, baselineBytes);
    for (auto _ : state) ReadOnce(map, cells);
    state.counters["x_baseline"] = benchmark::Counter(base * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // kIsRate | kInvert gives seconds per (base * iterations): the reader's time over the baseline's.
    const double peak = PeakOfRead(map, cells);
    state.counters["peak_MB"] = peak / (1 << 20);
    state.counters["peak_vs_file"] = peak / double(map.size());
    const double side = map.size() > TheForms().csvMap.size() * 8 ? 0 : 1;  // the wide map has its own figure below
    state.counters["peak_vs_picture"] = peak / (double(kSide) * 8 * kSide * 8 * sizeof(TColor)) * side;
    state.counters["baseline_ms"] = base * 1e3;
}

// The way the import once read: the map drawn a strip at a time and each
// strip's pixels cut into cells, for comparison.
void BM_CsvMapToCellsByPicture(benchmark::State& s) {
    g_byPicture = true;
    Read(s, TheForms().csvMap, &ParseCsv, TheForms().csvText, true);
    g_byPicture = false;
}
BENCHMARK(BM_CsvMapToCellsByPicture)->Unit(benchmark::kMillisecond);

void BM_CsvMap(benchmark::State& s) { Read(s, TheForms().csvMap, &ParseCsv, TheForms().csvText, false); }
void BM_CsvMapToCells(benchmark::State& s) { Read(s, TheForms().csvMap, &ParseCsv, TheForms().csvText, true); }
void BM_ZlibMap(benchmark::State& s) { Read(s, TheForms().zlibMap, &InflateBase64, TheForms().base64, false); }
void BM_ZlibMapToCells(benchmark::State& s) { Read(s, TheForms().zlibMap, &InflateBase64, TheForms().base64, true); }
void BM_JsonMap(benchmark::State& s) { Read(s, TheForms().jsonMap, &ParseJson, TheForms().jsonMap, false); }
void BM_JsonMapToCells(benchmark::State& s) { Read(s, TheForms().jsonMap, &ParseJson, TheForms().jsonMap, true); }

// The level's whole length into cells: the picture it would be is 65535 * 8
// x 192 pixels (402 MB); peak_vs_picture is left 0 here.
void BM_LevelLongCsvMapToCells(benchmark::State& s) {
    Read(s, TheForms().wideMap, &ParseCsv, TheForms().wideCsv, true);
    s.counters["picture_MB"] = 65535.0 * 8 * 192 * sizeof(TColor) / (1 << 20);
}
BENCHMARK(BM_LevelLongCsvMapToCells)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CsvMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvMapToCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibMapToCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonMapToCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
