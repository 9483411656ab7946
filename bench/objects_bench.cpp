// The objects export and the sorting of objects by screen, few and many
// objects to a screen, each beside a plain copy of the same bytes in the
// same run.
//
// Ratios to read from one run (N: objects per screen, on 8 screens):
//   BM_ObjectsExport/N ÷ BM_Baseline_CopyExport/N   making the export
//       against copying its bytes; N up to 250, as a screen's count is a byte
//   BM_ByScreen/N ÷ BM_Baseline_CopyObjects/N       finding each screen's
//       objects against copying the objects' positions (8 bytes each)
// Both ratios should stay about the same from N = 10 to the largest N: the
// work grows with the objects, not with their square.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/LevelObjects.h"

namespace {

constexpr int kScreens = 8;

ObjectKinds Kinds() {
    ObjectKinds k;
    PropertyDef speed;
    speed.name = "speed";
    speed.min = 1;
    speed.max = 7;
    PropertyDef end;
    end.name = "end";
    end.type = PropertyType::kPoint;
    PropertyDef hp;
    hp.name = "hp";
    hp.max = 1000;
    PropertyDef door;
    door.name = "door";
    door.type = PropertyType::kText;
    door.length = 4;
    k.kinds.push_back({"enemy", {speed, end, hp}, 0});
    k.kinds.push_back({"key", {door}, 0});
    return k;
}

// N objects on each screen, in no order of screens.
LevelObjects Objects(const ObjectKinds& kinds, int perScreen) {
    std::mt19937 rng(44);
    LevelObjects list;
    for (int s = 0; s < kScreens; ++s)
        for (int n = 0; n < perScreen; ++n) {
            const std::uint8_t kind = std::uint8_t(rng() % 2);
            LevelObject o = objects::Make(kinds, kind, s * 256 + int(rng() % 256), int(rng() % 192));
            if (kind == 0) o.values[1] = {s * 256 + int(rng() % 256), int(rng() % 192), ""};
            else o.values[0].text = "red";
            list.objects.push_back(std::move(o));
        }
    std::shuffle(list.objects.begin(), list.objects.end(), rng);
    return list;
}

void BM_ObjectsExport(benchmark::State& state) {
    const ObjectKinds kinds = Kinds();
    const LevelObjects list = Objects(kinds, int(state.range(0)));
    std::string bytes;
    std::vector<std::size_t> ends;
    for (auto _ : state) {
        if (!objects::Export(kinds, list, {false, 0}, bytes, ends)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.counters["export_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ObjectsExport)->Arg(10)->Arg(250);

void BM_Baseline_CopyExport(benchmark::State& state) {
    const ObjectKinds kinds = Kinds();
    const LevelObjects list = Objects(kinds, int(state.range(0)));
    std::string made;
    std::vector<std::size_t> ends;
    if (const Status st = objects::Export(kinds, list, {false, 0}, made, ends); !st) {
        state.SkipWithError(st.message().c_str());
        return;
    }
    for (auto _ : state) {
        std::string copy(made.size(), '\0');
        std::memcpy(copy.data(), made.data(), made.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * made.size()));
}
BENCHMARK(BM_Baseline_CopyExport)->Arg(10)->Arg(250);

void BM_ByScreen(benchmark::State& state) {
    const ObjectKinds kinds = Kinds();
    const LevelObjects list = Objects(kinds, int(state.range(0)));
    for (auto _ : state) {
        auto by = objects::ByScreen(list, kScreens);
        benchmark::DoNotOptimize(by.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * list.objects.size()));
}
BENCHMARK(BM_ByScreen)->Arg(10)->Arg(1000);

void BM_Baseline_CopyObjects(benchmark::State& state) {
    const ObjectKinds kinds = Kinds();
    const LevelObjects list = Objects(kinds, int(state.range(0)));
    std::vector<std::int32_t> positions;
    for (const LevelObject& o : list.objects) positions.insert(positions.end(), {o.x, o.y});
    for (auto _ : state) {
        std::vector<std::int32_t> copy(positions.size());
        std::memcpy(copy.data(), positions.data(), positions.size() * sizeof(std::int32_t));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * list.objects.size()));
}
BENCHMARK(BM_Baseline_CopyObjects)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
