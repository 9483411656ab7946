// The budget while designing costs an edit nothing it can feel: a click of
// the map's pencil with the budget shown against the same click without it,
// in the same run, through the real windows (offscreen), each click with its
// repaint. Beside them the two halves of the work the budget does when the
// edits pause: taking the exports' bytes (where the document is) and
// compressing what changed (on the worker), and the time from a click until
// the figure shown is that of the document after it.
//
// Ratios to read from one run:
//   BM_PencilClick/1 ÷ BM_PencilClick/0        budget on ÷ off (goal <= 1.1)
//   BM_ClickUntilFigure ÷ BM_CompressAll       a click until its figure is
//       shown (the pause the budget waits for the edits to stop, 120 ms,
//       left out), against compressing every export afresh: the figure is
//       up to date within the time of compressing what changed

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/BudgetFigures.h"
#include "model/CellPaint.h"
#include "platform/FileIO.h"
#include "ui/Application.h"
#include "ui/Budget.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/MapWindow.h"
#include "ui/ProjectActions.h"
#include "ui/Unit1.h"

namespace {

void Repaint() { QApplication::processEvents(); }

// A level of 16 screens of varied tiles, saved with a project that exports
// the sprites, the ribbons and the level compressed, and, with `budget`, a
// [budget] for them.
void Game(bool budget, QTemporaryDir& dir) {
    DestroyMapWindow();
    DestroyForms();
    ForgetProject();
    std::destroy_at(&pictures);
    std::destroy_at(&level);
    std::construct_at(&level);
    std::construct_at(&pictures, level);
    CreateForms();
    for (int s = 1; s < 64; ++s)
        for (int r = 0; r < 8; ++r) level.ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(r)] = std::uint8_t(s * 37 + r * 11);
    std::vector<cell_paint::RowEdit> edits;
    for (int row = 0; row < Level::kRows; ++row) {
        std::vector<cell_paint::Cell> cells;
        for (int c = 0; c < 16 * 32; ++c)
            cells.push_back({std::uint8_t(1 + (c % 8 + row % 6 * 3) % 40), std::uint8_t(0x38 + (c / 64 + row / 8) % 3)});
        edits.push_back({row, 0, 0, std::move(cells)});
    }
    if (const Status st = cell_paint::Paint(level, edits); !st) std::fprintf(stderr, "%s\n", st.message().c_str());
    auto file = [&](const char* name) { return QDir(dir.path()).filePath(QString::fromUtf8(name)).toStdString(); };
    const auto must = [](const Status& st) {
        if (!st) {
            std::fprintf(stderr, "%s\n", st.message().c_str());
            std::abort();
        }
    };
    must(level.ribbonSet.spriteSet.SaveToFile(file("g.spr")));
    must(level.SaveSetToFile(file("g.set")));
    must(level.SaveToFile(file("g.lvl")));
    std::string text = "[files]\nsprites = g.spr\nset = g.set\nlevel = g.lvl\n"
                       "[export sprites]\noutput = s.bin\nsyntax = bin\n"
                       "[export ribbons]\noutput = r.bin\nsyntax = bin\ncompress = zx0\n"
                       "[export level]\noutput = l.bin\nsyntax = bin\ncompress = zx0\n";
    if (budget) text += "[budget]\ntarget = 48k\ncode = 20000\n";
    must(WriteFileAtomic(file("g.vantorel"), text));
    ResetDocumentHistory();
    OpenProject(Form1, QString::fromStdString(file("g.vantorel")));
    Form1->show();
    ShowMapWindow();
    TheMapWindow()->SetZoom(2);
    for (int i = 0; i < 5; ++i) Repaint();
    BudgetWatch::Instance().WaitUntilCurrent();
}

void Click(std::uint32_t i) {
    MapWindow* map = TheMapWindow();
    map->SetBrushTile({std::uint8_t(1 + i % 40), std::uint8_t(0x38 + i % 7)});
    const QPoint at(int(8 + (i * 16 * 7) % 480), int(8 + (i * 16 * 5) % 360));
    map->CanvasPress(at, Qt::LeftButton, Qt::NoModifier);
    map->CanvasRelease(at, Qt::LeftButton);
    Repaint();
}

void BM_PencilClick(benchmark::State& state) {
    QTemporaryDir dir;
    Game(state.range(0) != 0, dir);
    std::uint32_t i = 0;
    for (auto _ : state) Click(i++);
    state.counters["budget_shown"] = BudgetWatch::Instance().Shown() ? 1 : 0;
}
BENCHMARK(BM_PencilClick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ClickUntilFigure(benchmark::State& state) {
    QTemporaryDir dir;
    Game(true, dir);
    std::uint32_t i = 0;
    for (auto _ : state) {
        Click(i++);
        BudgetWatch::Instance().WaitUntilCurrent();
    }
}
BENCHMARK(BM_ClickUntilFigure)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_TakeExports(benchmark::State& state) {
    QTemporaryDir dir;
    Game(true, dir);
    for (auto _ : state) benchmark::DoNotOptimize(budget::Exports(ProjectSettings(), level, nullptr));
}
BENCHMARK(BM_TakeExports)->Unit(benchmark::kMicrosecond);

void BM_CompressAll(benchmark::State& state) {
    QTemporaryDir dir;
    Game(true, dir);
    const auto all = budget::Exports(ProjectSettings(), level, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(budget::Measurer().Measure(all, 1));
    for (const auto& e : all) state.counters[e.name + "_bytes"] = double(e.bytes.size());
}
BENCHMARK(BM_CompressAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyMapWindow();
    DestroyForms();
    return 0;
}
