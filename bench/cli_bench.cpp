// The command-line tool's costs, each beside a baseline in the same run:
// formatting an export beside writing the same numbers with std::to_chars,
// and the whole tool's start-up beside starting /bin/true.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <charconv>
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

}  // namespace

BENCHMARK_MAIN();
