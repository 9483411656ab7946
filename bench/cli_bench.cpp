// The command-line tool's costs, each beside a baseline in the same run:
// formatting an export beside writing the same numbers with std::to_chars,
// and the whole tool's start-up beside starting /bin/true, with no Qt and
// with the Qt module a picture needs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/ExportStyle.h"
#include "model/Level.h"

extern char** environ;

namespace {

// 256 screens of 32 cells per row, in ribbons four cells wide, in runs of
// three equal ribbons (683 run-length pairs per row).
std::unique_ptr<Level> LongLevel() {
    auto level = std::make_unique<Level>();
    std::vector<Ribbon> ribbons(64);
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (int j = 0; j < 4; ++j) ribbons[i].AppendSprite(std::uint8_t(i + j), 0x38);
    level->ribbonSet.ReplaceRibbons(ribbons);
    for (auto& row : level->rows)
        for (int k = 0; k < 256 * 32 / 4; ++k) row.push_back(std::uint8_t((k / 3) % 64));
    return level;
}

// 256 ribbons of 64 elements each.
std::unique_ptr<Level> ManyRibbons() {
    auto level = std::make_unique<Level>();
    std::vector<Ribbon> ribbons(256);
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (int j = 0; j < 64; ++j) ribbons[i].AppendSprite(std::uint8_t(i * 3 + j), std::uint8_t(i ^ j));
    level->ribbonSet.ReplaceRibbons(ribbons);
    return level;
}

const Level& TheLevel() {
    static const auto level = LongLevel();
    return *level;
}
const Level& TheRibbons() {
    static const auto level = ManyRibbons();
    return *level;
}

// The least any text export does: each number in decimal and a comma.
void ToChars(benchmark::State& state, const std::string& bytes) {
    std::string out;
    for (auto _ : state) {
        out.clear();
        out.reserve(bytes.size() * 4);
        char buf[4];
        for (char b : bytes) {
            const auto r = std::to_chars(buf, buf + sizeof buf, unsigned(static_cast<unsigned char>(b)));
            out.append(buf, r.ptr);
            out.push_back(',');
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

ExportStyle Pasmo() {
    ExportStyle style;
    style.syntax = ExportSyntax::kPasmo;
    style.label = "data";
    style.numbers = NumberBase::kHex;
    return style;
}

void BM_Baseline_ToChars_Level(benchmark::State& state) { ToChars(state, TheLevel().CodeData().bytes); }
BENCHMARK(BM_Baseline_ToChars_Level)->Unit(benchmark::kMicrosecond);

void BM_ExportLevel_Window(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TheLevel().CodeText());
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(TheLevel().CodeData().bytes.size()));
}
BENCHMARK(BM_ExportLevel_Window)->Unit(benchmark::kMicrosecond);

void BM_ExportLevel_PasmoHexLabels(benchmark::State& state) {
    const ExportStyle style = Pasmo();
    for (auto _ : state) benchmark::DoNotOptimize(FormatExport(TheLevel().CodeData(), style));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(TheLevel().CodeData().bytes.size()));
}
BENCHMARK(BM_ExportLevel_PasmoHexLabels)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ToChars_Ribbons(benchmark::State& state) {
    ToChars(state, TheRibbons().ribbonSet.CodeData().bytes);
}
BENCHMARK(BM_Baseline_ToChars_Ribbons)->Unit(benchmark::kMicrosecond);

void BM_ExportRibbons_Window(benchmark::State& state) {
    const RibbonSet& set = TheRibbons().ribbonSet;
    for (auto _ : state) benchmark::DoNotOptimize(set.CodeText());
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(set.CodeData().bytes.size()));
}
BENCHMARK(BM_ExportRibbons_Window)->Unit(benchmark::kMicrosecond);

void BM_ExportRibbons_PasmoHexLabels(benchmark::State& state) {
    const RibbonSet& set = TheRibbons().ribbonSet;
    const ExportStyle style = Pasmo();
    for (auto _ : state) benchmark::DoNotOptimize(FormatExport(set.CodeData(), style));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(set.CodeData().bytes.size()));
}
BENCHMARK(BM_ExportRibbons_PasmoHexLabels)->Unit(benchmark::kMicrosecond);

// A whole process: spawned, run to its end with output to /dev/null, reaped.
void Spawn(benchmark::State& state, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_Baseline_StartBinTrue(benchmark::State& state) { Spawn(state, {"/bin/true"}); }
BENCHMARK(BM_Baseline_StartBinTrue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartCliHelp(benchmark::State& state) { Spawn(state, {VANTOREL_CLI, "--help"}); }
BENCHMARK(BM_StartCliHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartCliExportSprites(benchmark::State& state) {
    Spawn(state, {VANTOREL_CLI, "export", "sprites", VANTOREL_TEST_DATA "/road/road.spr"});
}
BENCHMARK(BM_StartCliExportSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first command that needs Qt: the tool opens its Qt module (and Qt Core
// and Qt Gui with it) to write the PNG.
void BM_StartCliRenderSheet_OpensQtModule(benchmark::State& state) {
    char dir[] = "/tmp/vantorel-cli-bench-XXXXXX";
    const std::string out = std::string(mkdtemp(dir) ? dir : "/tmp") + "/sheet.png";
    Spawn(state, {VANTOREL_CLI, "render", "sheet", "--sprites", VANTOREL_TEST_DATA "/road/road.spr", "-o", out});
    std::remove(out.c_str());
    std::remove(dir);
}
BENCHMARK(BM_StartCliRenderSheet_OpensQtModule)->Unit(benchmark::kMillisecond)->UseRealTime();

// export --check of the 256-screen level compressed: the text form is judged
// by its first line (the hash of the data and options it was made from); the
// raw bytes have no such line and are compressed again and compared, as every
// compressed export was before. Both files are up to date.
struct CheckedExports {
    std::string text, bin, level;
    CheckedExports() {
        char dir[] = "/tmp/vantorel-cli-bench-XXXXXX";
        const std::string base = mkdtemp(dir) ? dir : "/tmp";
        level = base + "/long.lvl";
        text = base + "/long.zx0.asm";
        bin = base + "/long.zx0.bin";
        if (!LongLevel()->SaveToFile(level).ok()) return;
        Run({VANTOREL_CLI, "export", "level", level, "--compress", "zx0", "-o", text});
        Run({VANTOREL_CLI, "export", "level", level, "--compress", "zx0", "--syntax", "bin", "-o", bin});
    }
    static void Run(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
};

const CheckedExports& Checked() {
    static const CheckedExports files;
    return files;
}

void BM_CheckCompressedLevel_ByItsFirstLine(benchmark::State& state) {
    Spawn(state, {VANTOREL_CLI, "export", "level", Checked().level, "--compress", "zx0", "-o", Checked().text, "--check"});
}
BENCHMARK(BM_CheckCompressedLevel_ByItsFirstLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckCompressedLevel_Bin_CompressedAgain(benchmark::State& state) {
    Spawn(state, {VANTOREL_CLI, "export", "level", Checked().level, "--compress", "zx0", "--syntax", "bin", "-o",
                  Checked().bin, "--check"});
}
BENCHMARK(BM_CheckCompressedLevel_Bin_CompressedAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest set the file holds: 65535 ribbons of 64 elements (16.9 MB).
// Exported as text by the tool, which keeps no pictures: the child's peak
// resident set against the file's size (peak_vs_file), and its time against
// a plain read of the same file (time_vs_read).
struct LargestSet {
    std::string file;
    std::uint64_t bytes = 0;
    LargestSet() {
        char dir[] = "/tmp/vantorel-cli-bench-XXXXXX";
        const std::string base = mkdtemp(dir) ? dir : "/tmp";
        file = base + "/largest.set";
        auto level = std::make_unique<Level>();
        std::vector<Ribbon> ribbons(RibbonSet::kMaxRibbons);
        for (std::size_t i = 0; i < ribbons.size(); ++i)
            for (int j = 0; j < 64; ++j) ribbons[i].AppendSprite(std::uint8_t(i + j), std::uint8_t(i ^ j));
        level->ribbonSet.ribbons = std::move(ribbons);
        if (!level->SaveSetToFile(file).ok()) return;
        if (FILE* f = std::fopen(file.c_str(), "rb")) {
            std::fseek(f, 0, SEEK_END);
            bytes = std::uint64_t(std::ftell(f));
            std::fclose(f);
        }
    }
};

const LargestSet& Largest() {
    static const LargestSet set;
    return set;
}

void BM_ExportLargestSet_PeakMemory(benchmark::State& state) {
    const std::string out = Largest().file + ".asm";
    std::string exe = VANTOREL_CLI, cmd = "export", what = "ribbons", file = Largest().file, o = "-o", target = out;
    char* argv[] = {exe.data(), cmd.data(), what.data(), file.data(), o.data(), target.data(), nullptr};
    long peakKb = 0;
    double exportSeconds = 0, readSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the tool");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        exportSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the export failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
        // The baseline: the same file read whole into memory.
        const auto readStart = std::chrono::steady_clock::now();
        std::string bytes(Largest().bytes, '\0');
        if (FILE* f = std::fopen(Largest().file.c_str(), "rb")) {
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
        }
        readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - readStart).count();
    }
    state.counters["file_mb"] = double(Largest().bytes) / 1e6;
    state.counters["peak_mb"] = double(peakKb) * 1024 / 1e6;
    state.counters["peak_vs_file"] = double(peakKb) * 1024 / double(std::max<std::uint64_t>(Largest().bytes, 1));
    state.counters["time_vs_read"] = exportSeconds / std::max(readSeconds, 1e-9);
    std::remove(out.c_str());
}
BENCHMARK(BM_ExportLargestSet_PeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
