// Our Z80 ZX0 decompressors on the emulated machine the tests use, which
// counts T-states exactly (so these figures do not depend on the computer
// running them). Each routine decompresses what our compressor makes of a
// set of Spectrum screens and of our exports; the baseline, run in the same
// benchmark, is LDIR copying the same number of bytes (21 T-states a byte),
// and the counters are T-states per output byte as a ratio to it:
//   median, min, max   over the screens (or the exports)
//   <name>             each screen or export on its own
//   T/byte             the median in T-states
//
// The screens, all made here from the repository's data and code:
//   road level         the road test level as the level screen shows it
//   cavern, outdoors   two rooms of a platform game drawn from fourteen
//                      designed tiles (bricks, ladders, water, clouds...)
//   scenery level 1-2  two screens of a level of random scenery ribbons
//                      (sprites of noise: a hard case)
//   text               a page of text in a small font, ink on paper
//   title              a drawn title screen: frame, shapes, big letters
//   photo ordered      a rendered landscape (gradients, fractal texture),
//                      ordered dither to the Spectrum's colours
//   photo diffused     the same, error diffusion: the hardest to compress
// each converted cell by cell by the import's picture code (two colours a
// cell). The exports are the road level's sprites, ribbons and level rows
// and a long level of scenery (256 screens).

#include <benchmark/benchmark.h>
#include <z80ex/z80ex.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codec/Screen.h"
#include "codec/Zx0.h"
#include "model/ExportBytes.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/ScreenImport.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "SceneryLevel.h"
#include "z80/Z80Machine.h"
#include "z80/dzx0_fast.h"
#include "z80/dzx0_small.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Sample {
    std::string name;
    Bytes raw;
    Bytes packed;
};

Sample Make(std::string name, Bytes raw) {
    Bytes packed = zx0::Compress(raw);
    return {std::move(name), std::move(raw), std::move(packed)};
}

Bytes FromScreen(const screen::Bytes& scr) { return Bytes(scr.begin(), scr.end()); }


// A level drawn from a handful of designed tiles, as a platform game's
// rooms are: each map character is a one-tile ribbon.
std::unique_ptr<Level> TileLevel(const std::vector<const char*>& map) {
    struct Tile {
        char key;
        std::uint8_t rows[8];
        std::uint8_t attr;
    };
    static const Tile tiles[] = {
        {' ', {0, 0, 0, 0, 0, 0, 0, 0}, 0x00},
        {'B', {0xFE, 0xFE, 0xFE, 0x00, 0xEF, 0xEF, 0xEF, 0x00}, 0x16},  // bricks
        {'=', {0xFF, 0xFF, 0xDB, 0x6E, 0xC5, 0x40, 0x00, 0x00}, 0x04},  // floor
        {'H', {0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x7E, 0x42}, 0x07},  // ladder
        {'*', {0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}, 0x46},  // coin
        {'T', {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18}, 0x04},  // leaves
        {'|', {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x7E}, 0x02},  // trunk
        {'~', {0x00, 0x66, 0xFF, 0x99, 0x00, 0x66, 0xFF, 0x99}, 0x0D},  // water
        {'c', {0x00, 0x0E, 0x3F, 0x7F, 0xFF, 0xFF, 0x7E, 0x00}, 0x2F},  // cloud
        {'^', {0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x07, 0x0F}, 0x24},  // hill rising
        {'#', {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x24},  // hill
        {'/', {0x1F, 0x3F, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x24},  // hill slope
        {'s', {0x3C, 0x42, 0x99, 0xA1, 0xA1, 0x99, 0x42, 0x3C}, 0x45},  // sign
        {'x', {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, 0x42},  // spikes
    };
    auto level = std::make_unique<Level>();
    std::vector<Ribbon> ribbons;
    for (std::size_t t = 0; t < std::size(tiles); ++t) {
        auto& sprite = level->ribbonSet.spriteSet.sprites[t + 1];
        std::copy(std::begin(tiles[t].rows), std::end(tiles[t].rows), sprite.rows.begin());
        ribbons.emplace_back().AppendSprite(std::uint8_t(t + 1), tiles[t].attr);
    }
    level->ribbonSet.ReplaceRibbons(ribbons);
    for (std::size_t y = 0; y < map.size() && y < level->rows.size(); ++y)
        for (const char* c = map[y]; *c; ++c) {
            std::size_t t = 0;
            while (t + 1 < std::size(tiles) && tiles[t].key != *c) ++t;
            level->rows[y].push_back(std::uint8_t(tiles[t].key == *c ? t : 0));
        }
    return level;
}

const std::vector<const char*> kCavern = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "B                              B",
    "B   *           *          *   B",
    "B                              B",
    "B======    ========    ========B",
    "B     H                   H    B",
    "B     H      *            H    B",
    "B     H                   H    B",
    "B=====H===   ====   ======H====B",
    "B     H                   H    B",
    "B  *  H         T         H  * B",
    "B     H        TTT        H    B",
    "B     H         |         H    B",
    "B============  ===  ===========B",
    "B                              B",
    "B    *        ~~~~~       *    B",
    "B=========    ~~~~~    ========B",
    "B                  xx          B",
    "B                 ====         B",
    "B  H                        H  B",
    "B==H========================H==B",
    "B  H        s               H  B",
    "B                              B",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
};

const std::vector<const char*> kOutdoors = {
    "                                ",
    "   ccc                ccc       ",
    "  ccccc      cc      ccccc      ",
    "              cccc              ",
    "                          cc    ",
    "        *         *             ",
    "                                ",
    "     =====     =======          ",
    "                          T     ",
    "  T                      TTT    ",
    " TTT        ^/##/^        |     ",
    "  |        ^/#####/^      |     ",
    "  |  s    ^/########/^    |  *  ",
    "=====================  =========",
    "######################~~########",
    "######################~~########",
    "##  ###   ####  ######~~###  ###",
    "######################~~########",
    "                                ",
    "    *     *     *     *     *   ",
    "   xx          xx          xx   ",
    "================================",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
};

std::unique_ptr<Level> RoadLevel() {
    auto level = std::make_unique<Level>();
    const std::string dir = VANTOREL_TEST_DATA "/road/";
    if (!level->ribbonSet.spriteSet.LoadFromFile(dir + "road.spr").ok() || !level->LoadSetFromFile(dir + "road.set").ok() ||
        !level->LoadFromFile(dir + "road.lvl").ok()) {
        std::fprintf(stderr, "the road level does not load\n");
        std::exit(1);
    }
    return level;
}

// A 256 x 192 picture as the import turns it into a screen.
Bytes ScreenOfPicture(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TBitmap picture;
    CellGrid grid;
    if (!LoadPictureFromData(std::string_view(png.constData(), std::size_t(png.size())), picture).ok() ||
        !screen_import::CellsFromPicture(picture, grid).ok()) {
        std::fprintf(stderr, "a bench picture does not convert\n");
        std::exit(1);
    }
    screen::Bytes scr{};
    for (int row = 0; row < screen::kRows; ++row)
        for (int column = 0; column < screen::kColumns; ++column) {
            const ImportCell& cell = grid.At(row, column);
            std::uint8_t pattern[8];
            std::copy(cell.rows.begin(), cell.rows.end(), pattern);
            screen::PutCell(scr, column, row, pattern, cell.attribute);
        }
    return FromScreen(scr);
}

QImage TextPicture() {
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 192));
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(8);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    const char* lines[] = {
        "THE ROAD TO THE NORTH",
        "",
        "Chapter one, in which the road",
        "begins at the old mill and runs",
        "past the river, over the hills",
        "and into the forest, where the",
        "wind speaks and the owls answer.",
        "",
        "Press SPACE to go on, or Q to",
        "turn back to the village. Your",
        "lamp holds oil for 3 nights; the",
        "map shows 12 places to rest and",
        "one bridge that may not hold.",
        "",
        "  1. Walk on",
        "  2. Look at the map",
        "  3. Rest by the road",
        "  4. Save the game",
        "",
        "Score 004210   Lives 3   Day 1",
    };
    int y = 8;
    for (const char* line : lines) {
        p.drawText(8, y, QString::fromUtf8(line));
        y += 9;
    }
    return image;
}

QImage TitlePicture() {
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(QPen(QColor(255, 255, 0), 4));
    p.drawRect(4, 4, 247, 183);
    p.setBrush(QColor(192, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(64, 80), 40, 40);
    p.setBrush(QColor(0, 192, 192));
    p.drawRect(120, 48, 96, 64);
    p.setBrush(QColor(0, 255, 0));
    QPolygon hill;
    hill << QPoint(8, 184) << QPoint(80, 130) << QPoint(150, 170) << QPoint(248, 120) << QPoint(248, 184);
    p.drawPolygon(hill);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 8, 256, 32), Qt::AlignCenter, QStringLiteral("ROAD RUNNER"));
    font.setPixelSize(8);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 160, 256, 16), Qt::AlignCenter, QStringLiteral("PRESS ANY KEY"));
    return image;
}

// Lattice noise in 0..1, a few octaves.
double Noise(double x, double y) {
    auto hash = [](int i, int j) {
        std::uint32_t h = std::uint32_t(i) * 374761393u + std::uint32_t(j) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    };
    double sum = 0, scale = 1, total = 0;
    for (int o = 0; o < 4; ++o) {
        const int i = int(std::floor(x)), j = int(std::floor(y));
        const double fx = x - i, fy = y - j;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double a = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * sx;
        const double b = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * sx;
        sum += (a + (b - a) * sy) * scale;
        total += scale;
        scale *= 0.5, x *= 2, y *= 2;
    }
    return sum / total;
}

// A landscape in full colour: sky, sun, textured hills, a lake.
void Landscape(int x, int y, double rgb[3]) {
    const double horizon = 100 + 18 * std::sin(x / 37.0) + 10 * Noise(x / 40.0, 3);
    if (y < horizon) {
        const double t = y / horizon;
        rgb[0] = 0.1 + 0.5 * t, rgb[1] = 0.3 + 0.5 * t, rgb[2] = 0.9;
        const double d = std::hypot(x - 190, y - 40);
        if (d < 22) rgb[0] = 1, rgb[1] = 0.95, rgb[2] = 0.4 + 0.02 * d;
        const double cloud = Noise(x / 30.0, y / 12.0);
        if (cloud > 0.62) rgb[0] = rgb[1] = rgb[2] = 0.6 + cloud * 0.5;
    } else if (y > 150 && x > 60 && x < 200 + 20 * std::sin(y / 9.0)) {
        const double w = Noise(x / 8.0, y / 3.0);
        rgb[0] = 0.1 * w, rgb[1] = 0.3 + 0.3 * w, rgb[2] = 0.6 + 0.4 * w;
    } else {
        const double g = Noise(x / 12.0, y / 12.0);
        rgb[0] = 0.2 + 0.5 * g * g, rgb[1] = 0.35 + 0.55 * g, rgb[2] = 0.1 + 0.2 * g;
    }
}

QImage PhotoPicture(bool diffuse) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    QImage image(256, 192, QImage::Format_RGB32);
    std::vector<double> line(256 * 3), next(256 * 3, 0.0);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 256; ++x) Landscape(x, y, &line[std::size_t(x) * 3]);
        for (int x = 0; x < 256; ++x) line[std::size_t(x) * 3] += next[std::size_t(x) * 3],
                                       line[std::size_t(x) * 3 + 1] += next[std::size_t(x) * 3 + 1],
                                       line[std::size_t(x) * 3 + 2] += next[std::size_t(x) * 3 + 2];
        std::fill(next.begin(), next.end(), 0.0);
        for (int x = 0; x < 256; ++x) {
            int out[3];
            for (int c = 0; c < 3; ++c) {
                double& v = line[std::size_t(x) * 3 + std::size_t(c)];
                const double threshold = diffuse ? 0.5 : (bayer[y % 4][x % 4] + 0.5) / 16.0;
                out[c] = v > threshold ? 192 : 0;
                if (diffuse) {
                    const double e = v - (out[c] ? 1.0 : 0.0);
                    if (x + 1 < 256) line[std::size_t(x + 1) * 3 + std::size_t(c)] += e * 7 / 16;
                    if (x > 0) next[std::size_t(x - 1) * 3 + std::size_t(c)] += e * 3 / 16;
                    next[std::size_t(x) * 3 + std::size_t(c)] += e * 5 / 16;
                    if (x + 1 < 256) next[std::size_t(x + 1) * 3 + std::size_t(c)] += e * 1 / 16;
                }
            }
            image.setPixel(x, y, qRgb(out[0], out[1], out[2]));
        }
    }
    return image;
}

const std::vector<Sample>& Screens() {
    static const std::vector<Sample> screens = [] {
        std::vector<Sample> s;
        s.push_back(Make("road level", FromScreen(LevelScreen(*RoadLevel(), 0))));
        s.push_back(Make("cavern", FromScreen(LevelScreen(*TileLevel(kCavern), 0))));
        s.push_back(Make("outdoors", FromScreen(LevelScreen(*TileLevel(kOutdoors), 0))));
        const auto scenery = SceneryLevel(8);
        for (int i = 0; i < 2; ++i)
            s.push_back(Make("scenery level " + std::to_string(i + 1), FromScreen(LevelScreen(*scenery, std::size_t(i) * 77))));
        s.push_back(Make("text", ScreenOfPicture(TextPicture())));
        s.push_back(Make("title", ScreenOfPicture(TitlePicture())));
        s.push_back(Make("photo ordered", ScreenOfPicture(PhotoPicture(false))));
        s.push_back(Make("photo diffused", ScreenOfPicture(PhotoPicture(true))));
        return s;
    }();
    return screens;
}

const std::vector<Sample>& Exports() {
    static const std::vector<Sample> exports = [] {
        std::vector<Sample> s;
        const auto road = RoadLevel();
        s.push_back(Make("road sprites", exportbytes::Sprites(road->ribbonSet.spriteSet)));
        s.push_back(Make("road ribbons", exportbytes::Ribbons(road->ribbonSet, road->ribbonSet.Count())));
        s.push_back(Make("road level", exportbytes::LevelRows(*road)));
        s.push_back(Make("scenery level", exportbytes::LevelRows(*SceneryLevel(256))));
        return s;
    }();
    return exports;
}

// T-states for `code` at 0 to turn `sample` into its bytes at 0x4000 (a
// screen's own address), or 0 when it gives other bytes.
std::uint64_t TStates(std::span<const std::uint8_t> code, const Sample& sample) {
    Z80Machine m;
    m.Load(0, code);
    const auto streamAt = std::uint16_t(0xFFE0 - sample.packed.size());
    m.Load(streamAt, sample.packed);
    m.SetReg(regHL, streamAt);
    m.SetReg(regDE, 0x4000);
    if (!m.Call(0)) return 0;
    if (!std::equal(sample.raw.begin(), sample.raw.end(), m.memory.begin() + 0x4000)) return 0;
    return m.TStates();
}

// LDIR moving the same number of bytes, from the same stream address.
std::uint64_t LdirTStates(const Sample& sample) {
    static const std::uint8_t kLdir[] = {0xED, 0xB0, 0xC9};  // ldir; ret
    Z80Machine m;
    m.Load(0, kLdir);
    m.Load(0x8000, sample.raw);
    m.SetReg(regHL, 0x8000);
    m.SetReg(regDE, 0x4000);
    m.SetReg(regBC, std::uint16_t(sample.raw.size()));
    if (!m.Call(0)) return 0;
    return m.TStates();
}

void Report(benchmark::State& state, const std::vector<Sample>& samples, std::span<const std::uint8_t> code) {
    std::vector<double> ratios, perByte;
    for (auto _ : state) {
        ratios.clear();
        perByte.clear();
        for (const Sample& s : samples) {
            const std::uint64_t t = code.empty() ? LdirTStates(s) : TStates(code, s);
            const std::uint64_t base = LdirTStates(s);
            if (t == 0 || base == 0) {
                state.SkipWithError((s.name + ": the routine gave other bytes").c_str());
                return;
            }
            ratios.push_back(double(t) / double(base));
            perByte.push_back(double(t) / double(s.raw.size()));
            state.counters[s.name] = ratios.back();
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    state.counters["median"] = median(ratios);
    state.counters["min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["T/byte"] = median(perByte);
    if (!code.empty()) state.counters["bytes"] = double(code.size());
}

void Screens(benchmark::State& state, std::span<const std::uint8_t> code) { Report(state, Screens(), code); }
void Exports(benchmark::State& state, std::span<const std::uint8_t> code) { Report(state, Exports(), code); }

// The packed sizes, for the record (ratio = packed / raw).
void Packed(benchmark::State& state, const std::vector<Sample>& (*samples)()) {
    for (auto _ : state) benchmark::DoNotOptimize(samples().data());
    for (const Sample& s : samples()) state.counters[s.name] = double(s.packed.size()) / double(s.raw.size());
}

const std::span<const std::uint8_t> kLdirBaseline;

BENCHMARK_CAPTURE(Screens, Ldir, kLdirBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Screens, Small, z80::dzx0_small)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Screens, Fast, z80::dzx0_fast)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Exports, Ldir, kLdirBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Exports, Small, z80::dzx0_small)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Exports, Fast, z80::dzx0_fast)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Packed, Screens, &Screens)->Iterations(1);
BENCHMARK_CAPTURE(Packed, Exports, &Exports)->Iterations(1);

}  // namespace

// The text screens need fonts, which need a GUI application (offscreen).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
