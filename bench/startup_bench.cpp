// Start-up of the editor against an empty Qt window, in the same run.
//
// In-process (Google Benchmark): building the document and the level window
// and showing it until its paint box has painted (the other four windows
// follow that paint, as in main(), outside the timing), against showing one
// empty window until it has painted.
//
// A real start in a fresh process is startup_level_window's: bench/startup.sh
// runs it beside startup_empty_window.
#include <benchmark/benchmark.h>

#include <memory>

#include "StartupProbe.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"

namespace {

void BM_EmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->setFixedSize(551, 537);
        window->show();
        startup::WaitForFirstPaint(window.get());
    }
}
BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond);

void BM_LevelWindowStartup(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh document, as before main.
        std::destroy_at(&pictures);
        std::destroy_at(&level);
        std::construct_at(&level);
        std::construct_at(&pictures, level);
        CreateMainForm();
        bool allBuilt = false;
        AfterFirstPaint(Form1->PaintBox1, [&allBuilt] {
            CreateOtherForms();
            allBuilt = true;
        });
        Form1->show();
        startup::WaitForFirstPaint(Form1->PaintBox1);
        state.PauseTiming();
        while (!allBuilt) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        DestroyForms();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelWindowStartup)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
