// The map window's costs, each beside its baseline in the same run:
//  - a one-cell pencil stroke (an undo step around cell_paint::Paint) at 256
//    screens against one screen, and against a level-window click;
//  - a flood fill of a whole screen against drawing that screen;
//  - drawing a full-screen view (1920 x 1080) at each zoom against a memset
//    of its pixels, and at the level's last screen against its first;
//  - the cutting's figures on real-looking levels: ribbons used against the
//    distinct row runs a screen import would make, and the level and export
//    sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DrawnLevel.h"
#include "model/CellPaint.h"
#include "model/CellTools.h"
#include "model/History.h"
#include "model/LevelScreen.h"
#include "model/ScreenImport.h"
#include "view/MapPicture.h"

namespace {

using cell_paint::Cell;

// A level of `screens` screens built from 2 x 2 tiles out of a set of 24,
// screen by screen, as a game's rooms are.
void TiledLevel(Level& level, int screens, unsigned seed) {
    for (int i = 0; i < 96; ++i) level.ribbonSet.spriteSet.sprites[std::size_t(i)].rows[0] = std::uint8_t(i + 1);
    std::mt19937 rng(seed);
    for (int s = 0; s < screens; ++s) {
        std::vector<cell_paint::RowEdit> edits;
        for (int r = 0; r < Level::kRows; ++r) edits.push_back({r, std::size_t(s) * 32, 0, {}});
        for (int ty = 0; ty < 12; ++ty)
            for (int tx = 0; tx < 16; ++tx) {
                const int t = int(rng() % 24);
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        edits[std::size_t(ty * 2 + dy)].cells.push_back(Cell{std::uint8_t(t * 4 + dy * 2 + dx), std::uint8_t(0x38 + t % 7)});
            }
        if (const Status st = cell_paint::Paint(level, edits); !st) {
            std::fprintf(stderr, "%s\n", st.message().c_str());
            std::abort();
        }
    }
}

// The fastest of five rounds of n calls, per call: a busy machine slows
// some rounds, never speeds one up.
template <class F>
double NanosPer(int n, F f) {
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) f(round * n + i);
        const double t = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / n;
        if (round == 0 || t < best) best = t;
    }
    return best;
}

void BM_PencilStroke(benchmark::State& state) {
    Level one, many;
    TiledLevel(one, 1, 1);
    TiledLevel(many, 256, 1);
    History h1(one), h256(many);
    // On the level's last screen: the rows are walked to it.
    const std::size_t last1 = 0, last256 = 255 * 32;
    const auto stroke = [](Level& level, History& history, std::size_t last, int i) {
        history.Begin();
        const Cell c{std::uint8_t(i % 2 ? 5 : 9), 0x38};
        if (!cell_paint::Paint(level, {{i % 24, last + std::size_t(i % 32), 1, {c}}})) std::abort();
        history.Commit();
    };
    double at1 = 0, at256 = 0, click = 0, paint1 = 0, paint256 = 0;
    const auto paint = [](Level& level, std::size_t last, int i) {
        const Cell c{std::uint8_t(i % 2 ? 5 : 9), 0x38};
        if (!cell_paint::Paint(level, {{i % 24, last + std::size_t(i % 32), 1, {c}}})) std::abort();
    };
    // The strokes above come back to each of their 96 cells with the tile
    // it has already: after the first round they change nothing, and no
    // step is made. These change their cell at every visit.
    const auto changing = [](Level& level, History& history, std::size_t last, int i) {
        history.Begin();
        const Cell c{std::uint8_t((i / 96 + i) % 2 ? 5 : 9), 0x38};
        if (!cell_paint::Paint(level, {{i % 24, last + std::size_t(i % 32), 1, {c}}})) std::abort();
        history.Commit();
    };
    double changing1 = 0, changing256 = 0;
    for (auto _ : state) {
        changing1 = NanosPer(400, [&](int i) { changing(one, h1, last1, i); });
        changing256 = NanosPer(400, [&](int i) { changing(many, h256, last256, i); });
        paint1 = NanosPer(400, [&](int i) { paint(one, last1, i); });
        paint256 = NanosPer(400, [&](int i) { paint(many, last256, i); });
        at1 = NanosPer(400, [&](int i) { stroke(one, h1, last1, i); });
        at256 = NanosPer(400, [&](int i) { stroke(many, h256, last256, i); });
        click = NanosPer(400, [&](int i) { many.SelectAt(std::uint32_t(i % 32) * 16, std::uint32_t(i % 24) * 16); });
    }
    state.counters["at1_ns"] = at1;
    state.counters["at256_ns"] = at256;
    state.counters["at256_vs_at1"] = at256 / at1;
    state.counters["at256_vs_click"] = at256 / click;
    state.counters["changing_at256_vs_at1"] = changing256 / changing1;
    state.counters["changing_at256_vs_click"] = changing256 / click;
    state.counters["click_ns"] = click;
    // The cutting alone, without the undo step's snapshot of the rows.
    state.counters["paint_at256_vs_at1"] = paint256 / paint1;
    state.counters["paint_at256_vs_click"] = paint256 / click;
}
BENCHMARK(BM_PencilStroke)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FloodScreen(benchmark::State& state) {
    Level level;
    TiledLevel(level, 4, 2);
    // The second screen all one tile, filled with another and back.
    cell_paint::CellBlock one{1, 1, {Cell{1, 0x38}}};
    if (!cell_paint::Paint(level, cell_paint::FillEdits(one, 0, 32, 32, 24))) std::abort();
    MapPicture picture(level);
    TBitmap out;
    double flood = 0, draw = 0, find = 0;
    for (auto _ : state) {
        flood = NanosPer(50, [&](int i) {
            if (!cell_paint::Paint(level, cell_paint::FloodEdits(level, 5, 40, Cell{std::uint8_t(i % 2 ? 1 : 2), 0x38})))
                std::abort();
        });
        draw = NanosPer(50, [&](int) { picture.Render(out, 32 * 8, 0, 256, 192, 1, false); });
        find = NanosPer(50, [&](int i) {
            benchmark::DoNotOptimize(cell_paint::FloodEdits(level, 5, 40, Cell{std::uint8_t(i % 2 ? 1 : 2), 0x38}));
        });
    }
    state.counters["flood_vs_draw"] = flood / draw;
    state.counters["flood_ns"] = flood;
    state.counters["draw_ns"] = draw;
    // Finding the cells alone, without cutting them into ribbons.
    state.counters["find_vs_draw"] = find / draw;
}
BENCHMARK(BM_FloodScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DrawView(benchmark::State& state) {
    const int zoom = int(state.range(0));
    Level level;
    TiledLevel(level, 256, 3);
    MapPicture picture(level);
    TBitmap out;
    std::vector<TColor> plain(1920 * 1080);
    double first = 0, last = 0, fill = 0;
    const long long end = (long long)(picture.Columns() - 240) * 8 * zoom;
    picture.Render(out, 0, 0, 1920, 1080, zoom, true);  // every tile drawn once
    picture.Render(out, end, 0, 1920, 1080, zoom, true);
    // Round by round, the drawing and its baseline side by side, so that a
    // change in the machine's load between them does not pass for a
    // difference of their own.
    for (auto _ : state)
        for (int round = 0; round < 5; ++round) {
            const auto best = [&](double& keep, double t) { keep = round == 0 ? t : std::min(keep, t); };
            best(first, NanosPer(4, [&](int) { picture.Render(out, 0, 0, 1920, 1080, zoom, true); }));
            best(fill, NanosPer(4, [&](int i) {
                std::memset(plain.data(), i, plain.size() * sizeof(TColor));
                benchmark::DoNotOptimize(plain.data());
            }));
            best(last, NanosPer(4, [&](int) { picture.Render(out, end, 0, 1920, 1080, zoom, true); }));
        }
    state.counters["draw_vs_memset"] = first / fill;
    state.counters["last_vs_first_screen"] = last / first;
}
BENCHMARK(BM_DrawView)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ribbons the cutting used against the distinct row runs (one row of one
// screen) the level holds, which is what a screen import would make at best;
// the level file and the two exports beside the screen import's one ribbon
// per row and screen.
void BM_CuttingFigures(benchmark::State& state) {
    const int screens = 10;
    Level level;
    TiledLevel(level, screens, 4);
    std::set<std::string> runs;
    for (int r = 0; r < Level::kRows; ++r)
        for (int s = 0; s < screens; ++s) {
            const auto cells = cell_paint::CellsAt(level, r, std::size_t(s) * 32, 32);
            runs.insert(std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(Cell)));
        }
    for (auto _ : state) benchmark::DoNotOptimize(level.ribbonSet.Count());
    const double used = double(level.ribbonSet.Count());
    state.counters["ribbons"] = used;
    state.counters["row_runs"] = double(runs.size());
    state.counters["ribbons_vs_row_runs"] = used / double(runs.size());
    // The import's layout: a ribbon of 32 cells per row run, each row a list of them.
    const double importLevelBytes = double(Level::kRows * (screens + 1) * 2);
    const double importSetExport = double(runs.size() * (32 * 2 + 1));
    const double importLevelExport = double(Level::kRows * (screens * 2 + 1));
    state.counters["level_file_vs_import"] = double(level.SaveToBytes().size()) / importLevelBytes;
    state.counters["set_export_vs_import"] = double(level.ribbonSet.CodeData().bytes.size()) / importSetExport;
    state.counters["level_export_vs_import"] = double(level.CodeData().bytes.size()) / importLevelExport;
}
BENCHMARK(BM_CuttingFigures)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten imports of two screens by turns, as the screen import now makes them,
// against the import that gave every row of every screen a ribbon of its
// own (24 an import): the ribbons and the level's file and export sizes.
void BM_ImportFigures(benchmark::State& state) {
    Level rooms;
    TiledLevel(rooms, 2, 5);
    const screen::Bytes first = LevelScreen(rooms, 0), second = LevelScreen(rooms, 32);
    CellGrid grids[2];
    for (int k = 0; k < 2; ++k) {
        const screen::Bytes& scr = k ? second : first;
        if (!screen_import::CellsFromData(std::string(scr.begin(), scr.end()), true, grids[k])) std::abort();
    }
    Level level;
    for (int k = 0; k < 10; ++k) {
        ImportReport report;
        if (!screen_import::Import(level, grids[k % 2], {ImportOutput::kLevel, false, std::nullopt}, report)) std::abort();
    }
    std::set<std::string> rows;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < Level::kRows; ++r) {
            const auto cells = cell_paint::CellsAt(level, r, std::size_t(s) * 32, 32);
            rows.insert(std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(Cell)));
        }
    for (auto _ : state) benchmark::DoNotOptimize(level.ribbonSet.Count());
    state.counters["ribbons"] = double(level.ribbonSet.Count());
    state.counters["distinct_rows"] = double(rows.size());
    state.counters["old_import_ribbons"] = 240;
    state.counters["level_file_vs_old"] = double(level.SaveToBytes().size()) / double(Level::kRows * (10 + 1) * 2);
    state.counters["set_export_vs_old"] = double(level.ribbonSet.CodeData().bytes.size()) / double(240 * (32 * 2 + 1));
    state.counters["level_export_vs_old"] = double(level.CodeData().bytes.size()) / double(Level::kRows * (10 * 2 + 1));
    // What a game carries: both exports together.
    state.counters["both_exports_vs_old"] = double(level.CodeData().bytes.size() + level.ribbonSet.CodeData().bytes.size()) /
                                            double(Level::kRows * (10 * 2 + 1) + 240 * (32 * 2 + 1));
}
BENCHMARK(BM_ImportFigures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
