// Saving, loading and exporting beside plain file I/O and number formatting of
// the same amount of data.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "DrawnLevel.h"
#include "model/Level.h"
#include "model/SetFileFormat.h"

namespace {

// The directory is made on the first call and the same path is returned afterwards, so the
// benchmarks can each add their own file name to it. mkdtemp overwrites the six X's in templ,
// which is why that is a writable array. main removes the directory at the end.
const std::string& Dir() {
    static const std::string dir = [] {
        char templ[] = "/tmp/vantorel-bench-XXXXXX";
        const char* made = mkdtemp(templ);
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}

// 1000 ribbons of 100 elements and 1000 blocks of 20 entries.
Level& BigSet() {
    // Built on first use and never deleted, so it lives until the process ends. All callers share
    // this one object, and SetBytes keeps bytes made from it, so a benchmark that changed it would
    // put the two out of step.
    static Level* level = [] {
        auto* l = new Level;
        std::vector<Ribbon> ribbons(1000);
        // Both values wrap at 256: ribbon 300, element 5 stores 305 as 49, and element 99 stores
        // 297 as 41. Ribbons 256 apart therefore have equal contents.
        for (std::size_t r = 0; r < ribbons.size(); ++r)
            for (int e = 0; e < 100; ++e)
                ribbons[r].sprites.push_back({std::uint8_t(r + e), std::uint8_t(e * 3)});
        l->ribbonSet.ReplaceRibbons(std::move(ribbons));
        for (int b = 0; b < 1000; ++b) {
            Block block;
            for (int e = 0; e < 20; ++e) {
                // The remainder keeps entries within the 1000 ribbons: block 990 at element 15
                // gives 1005, stored as 5.
                const int entry = (b + e) % 1000;
                block.ribbons.push_back(std::uint16_t(entry == 256 ? 257 : entry));  // 256 cannot be stored
            }
            block.name = "block " + std::to_string(b);
            l->blockSet.blocks.push_back(std::move(block));
        }
        return l;
    }();
    return *level;
}

const std::string& SetBytes() {
    // Serialised once and kept. It gives the set benchmarks their byte counts and the plain write
    // and read their data.
    static const std::string bytes = [] {
        std::string b;
        if (const Status st = BigSet().SaveSetToBytes(b); !st) {
            std::fprintf(stderr, "%s\n", st.message().c_str());
            std::abort();
        }
        return b;
    }();
    return bytes;
}

// 24 rows of 4096 elements with no two neighbours equal: two numbers each.
Level& WideLevel() {
    static Level* level = [] {
        auto* l = new Level;
        // The values run 0 to 199 and start again, so even at the wrap 199 is followed by 0 and
        // neighbours differ.
        for (auto& row : l->rows)
            for (int i = 0; i < 4096; ++i) row.push_back(std::uint8_t(i % 200));
        return l;
    }();
    return *level;
}

// Every call truncates and rewrites the whole file, so repeated iterations do equal work on one
// path. A short write counts as a failure and aborts.
void PlainWrite(const std::string& path, const std::string& bytes, bool sync) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::abort();
    // Without the sync the data may still be in the page cache when the call returns, so the two
    // variants separate the copy from the wait for storage.
    if (sync) fsync(fd);
    close(fd);
}

void BM_SetFile_Save(benchmark::State& state) {
    const Level& level = BigSet();
    const std::string path = Dir() + "/set";
    for (auto _ : state)
        if (!level.SaveSetToFile(path)) state.SkipWithError("save failed");
    // SetBytes is called after the loop, so a first serialisation there is not timed.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(SetBytes().size()));
}

// The save writes through a temporary file that is synced and renamed; the
// plain baselines write the same bytes once without and once with a sync.
void BM_SetFile_Baseline_PlainWrite(benchmark::State& state) {
    const std::string bytes = SetBytes();
    const std::string path = Dir() + "/plain";
    for (auto _ : state) PlainWrite(path, bytes, state.range(0) != 0);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void BM_SetFile_Load(benchmark::State& state) {
    const std::string path = Dir() + "/set-load";
    // Writes its own input before timing, so it does not depend on which other benchmarks ran.
    if (!BigSet().SaveSetToFile(path)) std::abort();
    DrawnLevel level;  // as in the editor: the load draws what shows the set
    for (auto _ : state)
        if (!level.LoadSetFromFile(path)) state.SkipWithError("load failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(SetBytes().size()));
}

// Reading and checking the file without handing it to the document, beside
// reading the same bytes from disk.
void BM_SetFile_ReadAndParse(benchmark::State& state) {
    const std::string path = Dir() + "/set-parse";
    if (!BigSet().SaveSetToFile(path)) std::abort();
    // The size comes from the bytes in memory, so the read relies on the saved file having that
    // same length.
    const std::size_t size = SetBytes().size();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        // Allocating and zero-filling the buffer is timed here and in the plain read alike, so it
        // does not skew the comparison.
        std::string data(size, '\0');
        in.read(data.data(), std::streamsize(size));
        SetFileContents contents;
        if (!ParseSetFile(data, contents)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(contents.ribbons.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}

// A load in the editor ends by drawing the pictures that show the set; this
// measures that part alone, so the reading is the difference.
void BM_SetFile_Baseline_RenderLoadedRibbons(benchmark::State& state) {
    DrawnLevel level;
    const std::vector<Ribbon> ribbons = BigSet().ribbonSet.ribbons;
    for (auto _ : state) level.ribbonSet.ReplaceRibbons(ribbons);
}

void BM_SetFile_Baseline_PlainRead(benchmark::State& state) {
    const std::string path = Dir() + "/plain-read";
    const std::string bytes = SetBytes();
    // No sync is needed, since the reads that follow can be served from the page cache.
    PlainWrite(path, bytes, false);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string data(bytes.size(), '\0');
        in.read(data.data(), std::streamsize(data.size()));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void BM_LevelCode_Text(benchmark::State& state) {
    const Level& level = WideLevel();
    for (auto _ : state) {
        std::string text = level.CodeText();
        benchmark::DoNotOptimize(text.data());
    }
    // An item is one level element, 98304 per iteration, not a character. The literals must match
    // the rows and length in WideLevel.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 24 * 4096);
}

// The same count of numbers (an index and a count per element) with commas.
void BM_LevelCode_Baseline_ToChars(benchmark::State& state) {
    const Level& level = WideLevel();
    for (auto _ : state) {
        std::string text;
        // Eight characters per element is enough to avoid regrowth: the longest, "199,1,", takes
        // six.
        text.reserve(24 * 4096 * 8);
        for (const auto& row : level.rows)
            for (std::uint8_t v : row) {
                char buf[8];
                // to_chars writes no terminator, so the returned end pointer bounds the append. A
                // byte has at most three digits, so it always fits in buf.
                text.append(buf, std::to_chars(buf, buf + 8, unsigned(v)).ptr);
                text.push_back(',');
                text.append(buf, std::to_chars(buf, buf + 8, 1u).ptr);
                text.push_back(',');
            }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 24 * 4096);
}

void BM_LevelCode_SaveCode(benchmark::State& state) {
    const Level& level = WideLevel();
    const std::string path = Dir() + "/level.asm";
    for (auto _ : state)
        if (!level.SaveCode(path)) state.SkipWithError("export failed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 24 * 4096);
}

void BM_LevelCode_Baseline_PlainWrite(benchmark::State& state) {
    // The text is made before the loop, so only the writing is timed.
    const std::string text = WideLevel().CodeText();
    const std::string path = Dir() + "/level-plain.asm";
    for (auto _ : state) PlainWrite(path, text, state.range(0) != 0);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 24 * 4096);
}

}  // namespace

BENCHMARK(BM_SetFile_Save)->Unit(benchmark::kMillisecond);
// Registers two runs, sync:0 and sync:1, which the function reads through state.range(0).
BENCHMARK(BM_SetFile_Baseline_PlainWrite)->Arg(0)->Arg(1)->ArgName("sync")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetFile_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetFile_ReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetFile_Baseline_RenderLoadedRibbons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetFile_Baseline_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCode_Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCode_Baseline_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCode_SaveCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCode_Baseline_PlainWrite)->Arg(0)->Arg(1)->ArgName("sync")->Unit(benchmark::kMillisecond);

// Written out instead of using BENCHMARK_MAIN so that the temporary directory can be removed after
// the last benchmark. A run that aborts does not get that far.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, and anything left over ends the run here, before
    // Dir has created a directory.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a failed cleanup does not
    // change the exit status. If no selected benchmark used Dir, this call creates the directory
    // and deletes it at once.
    std::filesystem::remove_all(Dir(), ec);
    return 0;
}
