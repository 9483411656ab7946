// ZX0 compression of what Vantorel exports: a screen and a long level. Each
// compression sits beside a plain copy of the same bytes and beside our own
// decompression of the result, measured in the same run; the ratio counter is
// compressed size over raw size. The Z80 routines' figures are in
// dzx0_bench.cpp.

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "codec/Zx0.h"
#include "codec/Zx0Reference.h"
#include "zx0/Zx0Baseline.h"
#include "zx0/Zx0Families.h"
#include "model/ExportBytes.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "SceneryLevel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;


const Bytes& Screen() {
    static const Bytes bytes = [] {
        const auto level = SceneryLevel(2);
        const screen::Bytes scr = LevelScreen(*level, 0);
        return Bytes(scr.begin(), scr.end());
    }();
    return bytes;
}

const Bytes& LevelExport() {
    static const Bytes bytes = exportbytes::LevelRows(*SceneryLevel(256));
    return bytes;
}

void Compress(benchmark::State& state, const Bytes& raw) {
    Bytes out;
    for (auto _ : state) {
        (void)zx0::Compress(raw, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(raw.size()));
    state.counters["raw"] = double(raw.size());
    state.counters["packed"] = double(out.size());
    state.counters["ratio"] = double(out.size()) / double(raw.size());
}

void Copy(benchmark::State& state, const Bytes& raw) {
    Bytes out(raw.size());
    for (auto _ : state) {
        std::memcpy(out.data(), raw.data(), raw.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(raw.size()));
}

void Decompress(benchmark::State& state, const Bytes& raw) {
    Bytes packed, out;
    (void)zx0::Compress(raw, packed);
    for (auto _ : state) {
        (void)zx0::Decompress(packed, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(raw.size()));
}

BENCHMARK_CAPTURE(Copy, Screen, Screen())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Compress, Screen, Screen())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decompress, Screen, Screen())->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(Copy, Level256Screens, LevelExport())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Compress, Level256Screens, LevelExport())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decompress, Level256Screens, LevelExport())->Unit(benchmark::kMicrosecond);

// The far end of what the compressor is for: 64 KB, blank and mostly blank.
const Bytes kBlank(65536, 0);
const Bytes kSparse = [] {
    std::mt19937 rng(10);
    Bytes v(65536, 0);
    for (std::size_t i = rng() % 64; i < v.size(); i += 1 + rng() % 96) v[i] = std::uint8_t(1 + rng() % 255);
    return v;
}();
BENCHMARK_CAPTURE(Compress, Blank64K, kBlank)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Compress, Sparse64K, kSparse)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- The search against the exhaustive one it replaced ---------------------
//
// Families of inputs that make an optimal parse work hard, at 4, 16 and 64 KB:
// Thue-Morse and Fibonacci words (repeats at every scale), two letters at
// random (short repeats at every offset), mostly blank data, and our level
// export of repeated screens, plus one screen. Counters: the stream's size,
// the time per n log2 n (flat from 16 to 64 KB means growth no worse than
// n log n) and, where the exhaustive search (tests/codec/Zx0Reference.h) ends
// in seconds, its time over ours on the same bytes in the same run, and 1 if
// both streams have the same length. The exhaustive search runs only at 4 KB
// and on the screen: at 16 KB it takes tens of seconds per family, at 64 KB
// minutes.

Bytes ThueMorse(std::size_t n) {
    Bytes v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(std::popcount(i) & 1);
    return v;
}

Bytes TwoLetters(std::size_t n) {
    std::mt19937 rng(3);
    Bytes v(n);
    for (auto& b : v) b = std::uint8_t(rng() & 1);
    return v;
}

Bytes Fibonacci(std::size_t n) {
    std::string a = "a", b = "ab";
    while (b.size() < n) a = std::exchange(b, b + a);
    Bytes v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = b[i] == 'a' ? 0 : 1;
    return v;
}

Bytes MostlyBlank(std::size_t n) {
    std::mt19937 rng(10);
    Bytes v(n, 0);
    for (std::size_t i = rng() % 64; i < v.size(); i += 1 + rng() % 96) v[i] = std::uint8_t(1 + rng() % 255);
    return v;
}

// The level rows of as many repeated screens as fill n bytes.
Bytes RepeatedScreens(std::size_t n) {
    int screens = 8;
    Bytes v = exportbytes::LevelRows(*SceneryLevel(screens));
    while (v.size() < n) {
        screens *= 2;
        v = exportbytes::LevelRows(*SceneryLevel(screens));
    }
    v.resize(n);
    return v;
}

constexpr std::size_t kBaselineUpTo = 6912;

void Against(benchmark::State& state, Bytes (*make)(std::size_t)) {
    const auto n = std::size_t(state.range(0));
    const Bytes raw = make(n);
    Bytes out;
    for (auto _ : state) {
        (void)zx0::Compress(raw, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["packed"] = double(out.size());
    state.counters["s per n log2 n"] = benchmark::Counter(double(state.iterations()) * double(n) * std::log2(double(n)),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (n <= kBaselineUpTo) {
        const auto t0 = std::chrono::steady_clock::now();
        const Bytes old = zx0ref::Compress(raw);
        const double oldSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const auto t1 = std::chrono::steady_clock::now();
        (void)zx0::Compress(raw, out);
        const double newSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        state.counters["exhaustive/ours"] = oldSeconds / newSeconds;
        state.counters["same size"] = old.size() == out.size() ? 1 : 0;
        if (out.size() > old.size()) state.SkipWithError("longer than the exhaustive search's stream");
    }
}

Bytes OneScreen(std::size_t) { return Screen(); }

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(Against, Screen, OneScreen)->Arg(6912)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Against, ThueMorse, ThueMorse)->Apply(Sizes);
BENCHMARK_CAPTURE(Against, TwoLetters, TwoLetters)->Apply(Sizes);
BENCHMARK_CAPTURE(Against, Fibonacci, Fibonacci)->Apply(Sizes);
BENCHMARK_CAPTURE(Against, MostlyBlank, MostlyBlank)->Apply(Sizes);
BENCHMARK_CAPTURE(Against, RepeatedScreens, RepeatedScreens)->Apply(Sizes);

// ---- Today's compressor against the previous one -------------------------
//
// The families of zx0/Zx0Families.h at 8, 16, 32 and 64 KB, compressed by
// today's search and, on the same bytes in the same run, by the previous one
// (zx0/Zx0Baseline.cpp). Counters: the stream's size, "previous/ours" (the
// previous search's CPU time over ours: above 1 means faster), "same size" (1
// when both streams have the same length: both are optimal, so anything else
// is a fault, reported as an error), and "s per n log2 n". The growth
// exponent between two sizes is log2 of the ratio of their times; the
// benchmark prints it as "exponent" against the next smaller size.

double CpuSeconds(const std::function<void()>& f) {
    const std::clock_t t0 = std::clock();
    f();
    return double(std::clock() - t0) / CLOCKS_PER_SEC;
}

void AgainstPrevious(benchmark::State& state, Bytes (*make)(std::size_t)) {
    const auto n = std::size_t(state.range(0));
    const Bytes raw = make(n);
    Bytes out, old, back;
    double ours = 0;
    for (auto _ : state) ours += CpuSeconds([&] { (void)zx0::Compress(raw, out); });
    ours /= double(state.iterations());
    const double previous = CpuSeconds([&] { (void)zx0baseline::Compress(raw, old); });
    state.counters["packed"] = double(out.size());
    state.counters["previous/ours"] = previous / ours;
    state.counters["same size"] = old.size() == out.size() ? 1 : 0;
    state.counters["s per n log2 n"] = ours / (double(n) * std::log2(double(n)));
    // Time at half the size, for the growth exponent.
    if (n >= 16384) {
        const Bytes half = make(n / 2);
        Bytes h;
        const double t = CpuSeconds([&] { (void)zx0::Compress(half, h); });
        state.counters["exponent"] = std::log2(ours / t);
    }
    if (old.size() != out.size()) state.SkipWithError("not the same length as the previous search's stream");
    if (!zx0::Decompress(out, back).ok() || back != raw) state.SkipWithError("the stream does not decompress to the input");
}

void FamilySizes(benchmark::internal::Benchmark* b) {
    b->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65536)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(AgainstPrevious, Screens, zx0families::Screens)->Apply(FamilySizes);
BENCHMARK_CAPTURE(AgainstPrevious, Code, zx0families::Code)->Apply(FamilySizes);
BENCHMARK_CAPTURE(AgainstPrevious, Random, zx0families::Random)->Apply(FamilySizes);
BENCHMARK_CAPTURE(AgainstPrevious, Text, zx0families::Text)->Apply(FamilySizes);
BENCHMARK_CAPTURE(AgainstPrevious, Sparse, zx0families::Sparse)->Apply(FamilySizes);
BENCHMARK_CAPTURE(AgainstPrevious, TwoLetters, zx0families::TwoLetters)->Apply(FamilySizes);

}  // namespace

BENCHMARK_MAIN();
