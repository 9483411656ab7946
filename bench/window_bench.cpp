// What the user waits for, measured through the real windows (offscreen):
// from calling a window's handler until every window it repaints has painted.
// An edit should cost what it changes, not what the document holds, so each
// figure is a ratio of the same action on a large and a small document; the
// set load is set beside reading its file and one memset of every byte of
// the pictures it draws.
//
// Ratios to read from one run:
//   BM_LevelClick/256 ÷ BM_LevelClick/1            (goal <= 1.5)
//   BM_RibbonsClick/1000 ÷ BM_RibbonsClick/16      (goal <= 1.5)
//   BM_ColourChange ÷ BM_LevelClick/1              (goal <= 4)
//   BM_SpriteEdit ÷ BM_SpriteEdit_WholeRedraw      (what a sprite editor step
//                                                   saves over redrawing all)
//   BM_UndoRedoColourChange ÷ 2 × BM_ColourChange  (an undo costs what the edit did)
//   BM_UndoRedoLevelInsert ÷ BM_SpriteEdit_WholeRedraw (level only ÷ every picture)
//   BM_SetLoad ÷ BM_SetLoad_Baseline_ReadAndMemset (goal <= 1.5; the load
//                                                   draws on two threads, the
//                                                   baseline's memset is one;
//                                                   BM_SetLoad_OneThread draws
//                                                   on one)
//   BM_SetLoad_Alternating ÷ BM_SetLoad_Baseline_ReadAndMemset (each load
//                                                   a different set)
//   BM_SetLoad_IntoNewDocument ÷ BM_SetLoad_Baseline_ReadAndMemsetFresh
//   BM_SetLoad_DrawOnly, BM_SetLoad_DrawAndPaint ÷ BM_SetLoad_Baseline_ReadAndMemset
//                                                  (the load's drawing, and its
//                                                   paint, without the rest)
//   BM_EditorMemory_SetOfManyRibbons: its counters pictures_vs_visible (goal <= 2)
//                                   and held_vs_visible (the data included)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "platform/FileIO.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/Dialogs.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/Forms.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// Counts the paints of the watched widgets, so a run shows that the windows
// really repainted.
class PaintCounter : public QObject {
public:
    long paints = 0;
    void Watch(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Answers every open dialog with one file; a load over unsaved work goes on
// without saving.
class OpenAnswer : public DialogService {
public:
    QString file;
    FileChoice OpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {true, file, 1}; }
    FileChoice SaveFile(QWidget*, const QString&, int, const QString&, const QString&) override { return {}; }
    void ShowWarning(QWidget* parent, const QString& text) override { ShowMessage(parent, text); }
    void ShowMessage(QWidget*, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", text.toStdString().c_str());
    }
    QString InputBox(QWidget*, const QString&, const QString&, const QString& d) override { return d; }
    ImportAnswer AskImport(QWidget*, const ImportQuestion&) override { return {}; }
    SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::Discard; }
    bool AskYesNo(QWidget*, const QString&, const QString&, const QString&, bool) override { return false; }
};

// Handler done: let the windows paint what it asked for.
void Repaint() { QApplication::processEvents(); }

void FreshWindows() {
    DestroyForms();
    std::destroy_at(&pictures);
    std::destroy_at(&level);
    std::construct_at(&level);
    std::construct_at(&pictures, level);
    for (int s = 0; s < SpriteSet::kCount; ++s)
        for (int y = 0; y < 8; ++y)
            level.ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(y)] = std::uint8_t(s * 7 + y * 13);
    CreateForms();
}

void ShowAll() {
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form5)})
        w->show();
    RedrawAndAnnounceDocument();
    for (int i = 0; i < 5; ++i) Repaint();
}

// `count` ribbons of `width` elements.
std::vector<Ribbon> Ribbons(int count, int width) {
    std::vector<Ribbon> ribbons(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < width; ++j)
            ribbons[std::size_t(i)].AppendSprite(std::uint8_t(i * 5 + j), std::uint8_t(i * 9 + j * 3));
    return ribbons;
}

// A level of `screens` screens (32 cells each) in every row, from ribbons of 16.
void FillLevel(int screens, int ribbonCount) {
    for (auto& row : level.rows) {
        row.clear();
        for (int k = 0; k < screens * 2; ++k) row.push_back(std::uint8_t(k % ribbonCount));
    }
}

void BM_LevelClick(benchmark::State& state) {
    FreshWindows();
    level.ribbonSet.ReplaceRibbons(Ribbons(16, 16));
    FillLevel(int(state.range(0)), 16);
    ShowAll();
    PaintCounter counter;
    counter.Watch(Form1->PaintBox1);
    // Clicks within the visible part, as a user clicks what is on screen.
    const int w = Form1->ScrollBox1->viewport()->width();
    std::uint32_t i = 0;
    for (auto _ : state) {
        Form1->PaintBox1MouseDown(int((i * 97) % std::uint32_t(w)), int((i * 31) % 384));
        Repaint();
        ++i;
    }
    state.counters["paints_per_click"] = double(counter.paints) / double(state.iterations());
    state.counters["picture_MB"] = double(pictures.level.bitmap.Pixels().size() * 4) / 1048576.0;
}
BENCHMARK(BM_LevelClick)->Arg(1)->Arg(256)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RibbonsClick(benchmark::State& state) {
    FreshWindows();
    level.ribbonSet.ReplaceRibbons(Ribbons(int(state.range(0)), 64));
    ShowAll();
    PaintCounter counter;
    counter.Watch(Form2->PaintBox1);
    const QSize port = Form2->ScrollBox1->viewport()->size();
    std::uint32_t i = 0;
    for (auto _ : state) {
        Form2->PaintBox1MouseDown(QPoint(int((i * 97) % std::uint32_t(port.width())),
                                         int((i * 31) % std::uint32_t(port.height()))));
        Repaint();
        ++i;
    }
    state.counters["paints_per_click"] = double(counter.paints) / double(state.iterations());
}
BENCHMARK(BM_RibbonsClick)->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 256 ribbons of 16, a level of 64 screens in which ribbon 3 appears ten times,
// and a current block showing it; the frame on element 2 of ribbon 3.
void ColourChangeDocument() {
    FreshWindows();
    level.ribbonSet.ReplaceRibbons(Ribbons(256, 16));
    for (auto& row : level.rows) {
        row.clear();
        for (int k = 0; k < 128; ++k) row.push_back(std::uint8_t(16 + k % 200));
    }
    for (int k = 0; k < 10; ++k) level.rows[std::size_t(k * 2)][std::size_t(k % 2)] = 3;
    level.blockSet.blocks = {Block{{1, 3, 5, 3}, "b", 0}};
    level.blockSet.currentBlock = 0;
    ShowAll();
    Form2->PaintBox1MouseDown(QPoint(26 * 2 + 5, 26 * 3 + 5));  // element 2 of ribbon 3
    Repaint();
}

// One ink change repaints three windows.
void BM_ColourChange(benchmark::State& state) {
    ColourChangeDocument();
    PaintCounter counter;
    for (QWidget* w : {static_cast<QWidget*>(Form1->PaintBox1), static_cast<QWidget*>(Form2->PaintBox1),
                       static_cast<QWidget*>(Form5->PaintBox1)})
        counter.Watch(w);
    int ink = 0;
    for (auto _ : state) {
        ink = (ink + 1) % 8;
        Form4->ListBox1->setCurrentRow(ink);
        Form4->ListBox1Click();
        Repaint();
    }
    state.counters["paints_per_change"] = double(counter.paints) / double(state.iterations());
}
BENCHMARK(BM_ColourChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each iteration undoes the last step and redoes it, both repainted.
void UndoRedo(benchmark::State& state) {
    for (auto _ : state) {
        if (!UndoEdit() || (Repaint(), !RedoEdit())) state.SkipWithError("no step to undo or redo");
        Repaint();
    }
}

// Undo and redo of one colour change on the colour change's document.
void BM_UndoRedoColourChange(benchmark::State& state) {
    ColourChangeDocument();
    Form4->ListBox1->setCurrentRow(5);
    Form4->ListBox1Click();
    Repaint();
    UndoRedo(state);
}
BENCHMARK(BM_UndoRedoColourChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One step of the sprite editor (invert) on the colour change's document: a
// sprite that 16 ribbon elements show, and about 190 level cells. Beside it,
// the same change followed by a redraw of every picture, as the editor did
// before it redrew only the cells that show the sprite.
void SpriteEditDocument() {
    ColourChangeDocument();
    level.ribbonSet.spriteSet.SelectAt(26 * 7 + 5, 26 * 2 + 5);  // sprite 39
    OpenSpriteEditor();
    Repaint();
}

void BM_SpriteEdit(benchmark::State& state) {
    SpriteEditDocument();
    for (auto _ : state) {
        SpriteEditor->Invert();
        Repaint();
    }
    DestroySpriteEditor();
}
BENCHMARK(BM_SpriteEdit)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SpriteEdit_WholeRedraw(benchmark::State& state) {
    SpriteEditDocument();
    auto& rows = level.ribbonSet.spriteSet.sprites[39].rows;
    for (auto _ : state) {
        for (auto& r : rows) r = std::uint8_t(~r);
        RedrawAndAnnounceDocument();
        Repaint();
    }
    DestroySpriteEditor();
}
BENCHMARK(BM_SpriteEdit_WholeRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Undo and redo of a ribbon inserted into the level, same document: only the
// level picture is drawn again.
void BM_UndoRedoLevelInsert(benchmark::State& state) {
    SpriteEditDocument();
    DestroySpriteEditor();
    Form1->PaintBox1MouseDown(16 * 40 + 5, 16 * 3 + 5);
    Form1->Button3Click();
    Repaint();
    UndoRedo(state);
}
BENCHMARK(BM_UndoRedoLevelInsert)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct TempDir {
    std::string path;
    TempDir() {
        char templ[] = "/tmp/vantorel-window-bench-XXXXXX";
        if (!mkdtemp(templ)) std::abort();
        path = templ;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// 1000 ribbons of 100 and 1000 blocks of 20 entries, written once; the
// other file has the same shape and every element in another colour.
std::string WriteSetFile(const std::string& name, int colours) {
    static const TempDir dir;
    Level big;
    std::vector<Ribbon> ribbons = Ribbons(1000, 100);
    for (Ribbon& r : ribbons)
        for (RibSprite& e : r.sprites) e.attribute = std::uint8_t(e.attribute + colours);
    big.ribbonSet.ReplaceRibbons(std::move(ribbons));
    for (int b = 0; b < 1000; ++b) {
        Block block;
        for (int e = 0; e < 20; ++e) block.ribbons.push_back(std::uint16_t((b + e) % 1000 == 256 ? 257 : (b + e) % 1000));
        block.name = "block " + std::to_string(b);
        big.blockSet.blocks.push_back(std::move(block));
    }
    const std::string file = dir.path + "/" + name;
    if (!big.SaveSetToFile(file).ok()) std::abort();
    std::fprintf(stderr, "set file: %lld bytes\n", (long long)std::filesystem::file_size(file));
    return file;
}

const std::string& SetFile() {
    static const std::string path = WriteSetFile("big.set", 0);
    return path;
}

const std::string& OtherSetFile() {
    static const std::string path = WriteSetFile("other.set", 1);
    return path;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long long PictureBytes() {
    long long n = pictures.level.bitmap.Pixels().size() + pictures.ribbons.bitmap.Pixels().size() +
                  pictures.block.bitmap.Pixels().size();
    for (const auto& b : pictures.ribbons.ribbonBitmaps)
        if (b) n += (long long)b->Pixels().size();
    return n * 4;
}

void LoadSetThroughTheWindow() {
    ShowAll();
    OpenAnswer answer;
    answer.file = QString::fromStdString(SetFile());
    SetDialogs(&answer);
    Form2->Button6Click();
    Repaint();
    SetDialogs(nullptr);
    if (level.ribbonSet.Count() != 1000) std::abort();
}

// What a set-load benchmark times in its loop.
enum class LoadPart {
    kLoad,          // the whole load
    kAlternate,     // the whole load, every other one of the other set
    kDraw,          // the load's drawing alone
    kDrawAndPaint,  // the drawing and the windows' paint
};

// The load as the user starts it: the ribbons window's button, every window
// repainted. The level shows one screen of the loaded ribbons. The document
// has held the set already, as the baseline's buffer has been written once:
// both write into memory they own. BM_SetLoad_IntoNewDocument is the
// first load, beside the same baseline writing fresh memory.
// kAlternate: every other load reads the other set, so each load changes
// the document. kDraw and kDrawAndPaint: after the same loads, the set is
// replaced by itself as a whole, so the pictures are drawn again on their
// two threads with nothing read or parsed and no undo step; beside the
// baseline they show how much of the load's ratio the drawing and the
// windows' paint take alone.
void SetLoad(benchmark::State& state, bool secondThread, LoadPart what = LoadPart::kLoad) {
    FreshWindows();
    pictures.secondThread = secondThread;
    FillLevel(1, 16);
    level.blockSet.currentBlock = 0;
    ShowAll();
    OpenAnswer answer;
    SetDialogs(&answer);
    int loads = 0;
    const auto load = [&] {
        answer.file =
            QString::fromStdString(what == LoadPart::kAlternate && loads++ % 2 ? OtherSetFile() : SetFile());
        Form2->Button6Click();
        Repaint();
    };
    const auto draw = [&] {
        level.Replaced(part::kSet);
        if (what == LoadPart::kDrawAndPaint) {
            AnnounceWholeChange();
            Repaint();
        }
    };
    const bool drawOnly = what == LoadPart::kDraw || what == LoadPart::kDrawAndPaint;
    // Two loads first: the first sizes the pictures for the big set, the
    // second draws into them, as every load in the loop does.
    for (int warm = 0; warm < 2; ++warm) load();
    const long faultsBefore = MinorFaults();
    for (auto _ : state) drawOnly ? draw() : load();
    // Fresh pages the loads asked for: none while the pictures keep their memory.
    state.counters["page_faults_per_load"] = double(MinorFaults() - faultsBefore) / double(state.iterations());
    SetDialogs(nullptr);
    if (level.ribbonSet.Count() != 1000) state.SkipWithError("the set was not loaded");
    state.counters["pictures_MB"] = double(PictureBytes()) / 1048576.0;
}
void BM_SetLoad(benchmark::State& state) { SetLoad(state, true); }
BENCHMARK(BM_SetLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The same with every picture drawn on the one thread.
void BM_SetLoad_OneThread(benchmark::State& state) { SetLoad(state, false); }
BENCHMARK(BM_SetLoad_OneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Loads alternating between two sets of the same shape: each load changes
// the document, so its undo step keeps a copy of the new set as well (a
// reload of the same file finds the set unchanged and shares it).
void BM_SetLoad_Alternating(benchmark::State& state) { SetLoad(state, true, LoadPart::kAlternate); }
BENCHMARK(BM_SetLoad_Alternating)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The load's drawing alone, and with the windows' paint.
void BM_SetLoad_DrawOnly(benchmark::State& state) { SetLoad(state, true, LoadPart::kDraw); }
BENCHMARK(BM_SetLoad_DrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
void BM_SetLoad_DrawAndPaint(benchmark::State& state) { SetLoad(state, true, LoadPart::kDrawAndPaint); }
BENCHMARK(BM_SetLoad_DrawAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Reading the same file and one memset of as many bytes as the pictures the
// load draws (measured by loading it once, as the user does: the windows
// show the pictures and the ribbons picture is held around what its box
// shows).
void BM_SetLoad_Baseline_ReadAndMemset(benchmark::State& state) {
    FreshWindows();
    FillLevel(1, 16);
    LoadSetThroughTheWindow();
    const long long bytes = PictureBytes();
    std::vector<unsigned char> pictures(std::size_t(bytes), 1);
    for (auto _ : state) {
        std::string data;
        if (!ReadFileBytes(SetFile(), data).ok()) std::abort();
        std::memset(pictures.data(), int(data.size() & 0x7F), pictures.size());
        benchmark::DoNotOptimize(pictures.data());
        benchmark::ClobberMemory();
    }
    state.counters["pictures_MB"] = double(bytes) / 1048576.0;
}
BENCHMARK(BM_SetLoad_Baseline_ReadAndMemset)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The first load into a new document, whose pictures take fresh memory.
void BM_SetLoad_IntoNewDocument(benchmark::State& state) {
    OpenAnswer answer;
    answer.file = QString::fromStdString(SetFile());
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshWindows();
        FillLevel(1, 16);
        level.blockSet.currentBlock = 0;
        ShowAll();
        SetDialogs(&answer);
        const long before = MinorFaults();
        state.ResumeTiming();
        Form2->Button6Click();
        Repaint();
        state.PauseTiming();
        faults += MinorFaults() - before;
        SetDialogs(nullptr);
        state.ResumeTiming();
    }
    state.counters["page_faults_per_load"] = double(faults) / double(state.iterations());
    state.counters["pictures_MB"] = double(PictureBytes()) / 1048576.0;
    if (level.ribbonSet.Count() != 1000) state.SkipWithError("the set was not loaded");
}
BENCHMARK(BM_SetLoad_IntoNewDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Its baseline: the file read and one memset of the same bytes into memory
// just allocated (the pages come fresh from the system, as the pictures' do).
void BM_SetLoad_Baseline_ReadAndMemsetFresh(benchmark::State& state) {
    FreshWindows();
    FillLevel(1, 16);
    LoadSetThroughTheWindow();
    const std::size_t bytes = std::size_t(PictureBytes());
    FreshWindows();
    for (auto _ : state) {
        std::string data;
        if (!ReadFileBytes(SetFile(), data).ok()) std::abort();
        std::unique_ptr<unsigned char[]> pictures(new unsigned char[bytes]);
        std::memset(pictures.get(), int(data.size() & 0x7F), bytes);
        benchmark::DoNotOptimize(pictures.get());
        benchmark::ClobberMemory();
    }
    state.counters["pictures_MB"] = double(bytes) / 1048576.0;
}
BENCHMARK(BM_SetLoad_Baseline_ReadAndMemsetFresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

long long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return (long long)resident * sysconf(_SC_PAGESIZE);
}

// What the editor holds for a set of 65535 one-element ribbons (a 393 KB
// file) loaded through the ribbons window, beside what its three windows
// show: the pixels of their visible areas.
void BM_EditorMemory_SetOfManyRibbons(benchmark::State& state) {
    static const TempDir dir;
    const std::string file = dir.path + "/many.set";
    {
        Level big;
        big.ribbonSet.ribbons = Ribbons(65535, 1);
        if (!big.SaveSetToFile(file).ok()) std::abort();
    }
    FreshWindows();
    ShowAll();
    OpenAnswer answer;
    answer.file = QString::fromStdString(file);
    SetDialogs(&answer);
    malloc_trim(0);
    const long long before = ResidentBytes();
    for (auto _ : state) {
        Form2->Button6Click();
        Repaint();
    }
    SetDialogs(nullptr);
    if (level.ribbonSet.Count() != 65535) state.SkipWithError("the set was not loaded");
    malloc_trim(0);
    const long long held = ResidentBytes() - before;
    long long visible = 0;
    for (QWidget* w : {static_cast<QWidget*>(Form1->PaintBox1), static_cast<QWidget*>(Form2->PaintBox1),
                       static_cast<QWidget*>(Form5->PaintBox1)})
        visible += (long long)w->visibleRegion().boundingRect().width() * w->visibleRegion().boundingRect().height() * 4;
    // What the process gained (the document's data, its undo step and the
    // pictures) and the pictures alone.
    state.counters["held_MB"] = double(held) / 1048576.0;
    state.counters["visible_MB"] = double(visible) / 1048576.0;
    state.counters["held_vs_visible"] = double(held) / double(std::max(visible, 1LL));
    state.counters["pictures_vs_visible"] = double(PictureBytes()) / double(std::max(visible, 1LL));
}
BENCHMARK(BM_EditorMemory_SetOfManyRibbons)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
