// A pen stroke in the game-sprite window, measured through the real window
// (offscreen): the cost of one mouse move that sets a pixel, from the move
// until the window has painted, and of letting go (the stroke becoming one
// step of the history). A move should cost what it changes, one frame, not
// what the document holds, so each figure is set beside a plain copy of one
// 64 × 64 frame, and the large list beside the small one.
//
// Ratios to read from one run:
//   BM_StrokeMove/list:1 ÷ BM_StrokeMove/list:2      (goal: near 1, flat in
//                                                   the list's size)
//   BM_StrokeMove/list:1 ÷ BM_StrokeMove/list:0      (the large list beside
//                                                   the small one; the frame's
//                                                   size shows in the redraw)
//   BM_StrokeMove/* ÷ BM_Baseline_CopyOneFrame       (a move in frame copies)
//   BM_StrokeRelease/list:1 ÷ BM_Baseline_CopyWholeList (a stroke's one step
//                                                   beside copying the list)
// list:0: 1 sprite of 16 × 16, 1 frame. list:1: 256 sprites of 64 × 64 with
// 64 frames each, the most the part holds (16 MB of frames). list:2: 1
// sprite of 64 × 64, 1 frame.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "model/GameSprite.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/Document.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/GameSpriteDocument.h"
#include "ui/GameSpriteWindow.h"

namespace {

void Repaint() { QApplication::processEvents(); }

// 0: 1 sprite of 16 × 16, 1 frame; 1: the largest list; 2: 1 sprite of 64 ×
// 64 with 1 frame, the large list's frame alone.
GameSpriteList List(int size) {
    GameSpriteList list;
    const bool large = size == 1;
    const int count = large ? int(GameSpriteList::kMaxSprites) : 1;
    const int side = size == 0 ? 16 : GameSprite::kMaxWidth;
    const int frames = large ? GameSprite::kMaxFrames : 1;
    for (int i = 0; i < count; ++i) {
        GameSprite s = GameSprite::Blank("s" + std::to_string(i), side, side, frames);
        // Some ink everywhere, so no frame is like another.
        for (int f = 0; f < frames; ++f)
            for (std::size_t b = 0; b < s.frames[std::size_t(f)].pixels.size(); b += 7)
                s.frames[std::size_t(f)].pixels[b] = std::uint8_t(i + f + b);
        list.sprites.push_back(std::move(s));
    }
    return list;
}

// The window open on the list's last sprite, its middle frame.
GameSpriteWindow* Open(int size) {
    DestroyGameSpriteWindow();
    if (!level.SetGameSprites(List(size))) std::abort();
    ResetDocumentHistory();
    OpenGameSpriteWindow();
    GameSpriteWindow* w = TheGameSpriteWindow();
    w->SelectSprite(int(level.GameSprites().sprites.size()) - 1);
    w->SelectFrame(int(level.GameSprites().sprites.back().frames.size()) / 2);
    for (int i = 0; i < 3; ++i) Repaint();
    return w;
}

// Moves across the frame line by line, each to a pixel the stroke has not
// set yet; at the end of the frame a new stroke with the other button (set,
// then clear), outside the timing.
void BM_StrokeMove(benchmark::State& state) {
    const int size = int(state.range(0));
    GameSpriteWindow* w = Open(size);
    const GameSprite& s = level.GameSprites().sprites.back();
    const int width = s.width, height = s.height;
    int at = 0;
    bool set = true;
    w->PixelPress(w->PixelPoint(0, 0), Qt::LeftButton);
    for (auto _ : state) {
        if (++at == width * height) {
            state.PauseTiming();
            w->PixelRelease();
            set = !set;
            at = 0;
            w->PixelPress(w->PixelPoint(0, 0), set ? Qt::LeftButton : Qt::RightButton);
            Repaint();
            state.ResumeTiming();
            continue;
        }
        w->PixelMove(w->PixelPoint(at % width, at / width));
        Repaint();
    }
    w->PixelRelease();
    state.SetLabel(size == 1 ? "256 sprites 64x64 x 64 frames" : size == 2 ? "1 sprite 64x64" : "1 sprite 16x16");
    ResetDocumentHistory();
}
BENCHMARK(BM_StrokeMove)->ArgName("list")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A stroke of one pixel's press, then its release: the step it becomes.
void BM_StrokeRelease(benchmark::State& state) {
    GameSpriteWindow* w = Open(int(state.range(0)));
    int x = 0;
    bool set = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (++x == 16) x = 0, set = !set;
        w->PixelPress(w->PixelPoint(x, 1), set ? Qt::LeftButton : Qt::RightButton);
        Repaint();
        state.ResumeTiming();
        w->PixelRelease();
        Repaint();
    }
    ResetDocumentHistory();
}
BENCHMARK(BM_StrokeRelease)->ArgName("list")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Baseline_CopyOneFrame(benchmark::State& state) {
    const GameSpriteFrame frame = List(2).sprites[0].frames[0];
    for (auto _ : state) {
        GameSpriteFrame copy = frame;
        benchmark::DoNotOptimize(copy.pixels.data());
        benchmark::DoNotOptimize(copy.mask.data());
    }
}
BENCHMARK(BM_Baseline_CopyOneFrame);

void BM_Baseline_CopyWholeList(benchmark::State& state) {
    const GameSpriteList list = List(1);
    for (auto _ : state) {
        GameSpriteList copy = list;
        benchmark::DoNotOptimize(copy.sprites.data());
    }
}
BENCHMARK(BM_Baseline_CopyWholeList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    CreateForms();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGameSpriteWindow();
    DestroyForms();
    return 0;
}
