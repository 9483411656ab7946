// An edit costs what it changes, not what the document holds: the same click
// or colour change on the smallest document and on the largest one the file
// formats allow, through the real windows (offscreen), each figure with its
// repaint.
//
// Ratios to read from one run:
//   BM_RibbonsClick/65535 ÷ BM_RibbonsClick/16     (goal <= 1.2)
//   BM_ColourChange/1 ÷ BM_ColourChange/0          (largest ÷ smallest; goal <= 1.2)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollArea>
#include <memory>
#include <vector>

#include "ui/Application.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

void Repaint() { QApplication::processEvents(); }

void FreshWindows() {
    DestroyForms();
    std::destroy_at(&pictures);
    std::destroy_at(&level);
    std::construct_at(&level);
    std::construct_at(&pictures, level);
    CreateForms();
}

void ShowAll() {
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form5),
                       static_cast<QWidget*>(Form4)})
        w->show();
    RedrawAndAnnounceDocument();
    for (int i = 0; i < 5; ++i) Repaint();
}

// `count` ribbons of `width` elements.
std::vector<Ribbon> Ribbons(std::size_t count, int width) {
    std::vector<Ribbon> ribbons(count);
    for (std::size_t i = 0; i < count; ++i)
        for (int j = 0; j < width; ++j)
            ribbons[i].AppendSprite(std::uint8_t(i * 5 + std::size_t(j)), std::uint8_t(i * 9 + std::size_t(j) * 3));
    return ribbons;
}

// The smallest document that shows a colour change everywhere (16 ribbons of
// 16, one screen of level, one block), or the largest (65535 ribbons, 24
// rows of 4000 elements, 4000 blocks); either way ribbon 3 is in the level
// and in the current block, and the frame is on its element 2.
void Document(bool largest) {
    FreshWindows();
    level.ribbonSet.ReplaceRibbons(Ribbons(largest ? RibbonSet::kMaxRibbons : 16, 16));
    const int perRow = largest ? 4000 : 2;
    for (auto& row : level.rows) {
        row.clear();
        for (int k = 0; k < perRow; ++k) row.push_back(std::uint8_t(4 + k % 12));
    }
    for (int k = 0; k < 10; ++k) level.rows[std::size_t(k * 2)][std::size_t(k % 2)] = 3;
    std::vector<Block> blocks(largest ? 4000 : 1, Block{{1, 3, 5, 3}, "b", 0});
    level.blockSet.blocks = std::move(blocks);
    level.blockSet.currentBlock = 0;
    ResetDocumentHistory();
    ShowAll();
    Form2->PaintBox1MouseDown(QPoint(26 * 2 + 5, 26 * 3 + 5));  // element 2 of ribbon 3
    Repaint();
}

void BM_RibbonsClick(benchmark::State& state) {
    FreshWindows();
    level.ribbonSet.ReplaceRibbons(Ribbons(std::size_t(state.range(0)), 64));
    ResetDocumentHistory();
    ShowAll();
    const QSize port = Form2->ScrollBox1->viewport()->size();
    std::uint32_t i = 0;
    for (auto _ : state) {
        Form2->PaintBox1MouseDown(
            QPoint(int((i * 97) % std::uint32_t(port.width())), int((i * 31) % std::uint32_t(port.height()))));
        Repaint();
        ++i;
    }
}
BENCHMARK(BM_RibbonsClick)->Arg(16)->Arg(65535)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One ink change, arg 0 on the smallest document, 1 on the largest.
void BM_ColourChange(benchmark::State& state) {
    Document(state.range(0) != 0);
    int ink = 0;
    for (auto _ : state) {
        ink = (ink + 1) % 8;
        Form4->ListBox1->setCurrentRow(ink);
        Form4->ListBox1Click();
        Repaint();
    }
}
BENCHMARK(BM_ColourChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
