// Mahjong: dealing a solvable game of each layout (median and slowest of 20 deals), and one
// frame of the mahjong screen at 1920 x 1080 with a hint blinking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/random.h"
#include "engine/resources.h"
#include "engine_test_util.h"
#include "mahjong/mahjong_deal.h"
#include "mahjong/screen/mahjong_game.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"

namespace ks {
namespace {

// Times the dealing of solvable mahjong games per layout, and frames of the running screen. The
// deal benchmark reads and builds its layout once, outside the clock, then times 20 seeded deals
// one by one and reports their median and slowest. The frame benchmark swaps in its own profile
// before loading the scene and puts the old one back at the end.
void BM_DealSolvable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Resources data(KS_BUILD_DATA_DIR);
    const auto level = MahjongDeal::ReadLevel(data, n);
    if (!level) {
        state.SkipWithError("layout missing");
        return;
    }
    const MahjongLayout layout(MahjongDeal::Places(*level));
    std::vector<double> ms;
    int failed = 0;
    for (auto _ : state) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            // A new generator per deal makes each result depend on its seed alone, not on the
            // deals before it.
            Random random(seed);
            const auto start = std::chrono::steady_clock::now();
            const auto kinds = MahjongDeal::SolvableKinds(layout, random);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            // An empty result means no solvable deal came out; it is counted here, and its time
            // stays among the others.
            failed += kinds.empty();
            benchmark::DoNotOptimize(kinds.data());
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 20 times the index is 10, the upper of the two middle values.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["slowest_ms"] = ms.back();
    state.counters["failed"] = failed;
}
BENCHMARK(BM_DealSolvable)->DenseRange(1, 50)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MahjongFrame(benchmark::State& state) {
    test::HeadlessEngine h;  // 1920 x 1080
    Profile profile;
    profile.currMahjongLevel = 1;
    Profile* previous = ProfileManager::profile;
    ProfileManager::profile = &profile;
    MahjongGame::Register();
    Random::Shared().Seed(7);
    h.engine.LoadScene(MahjongGame::kName);
    h.Frames(2);
    MahjongGame& g = *MahjongGame::instance;
    int frame = 0;
    for (auto _ : state) {
        // Asks for a hint on frames 0, 60, 120 and so on, so the cost of finding one is part of
        // the measured average.
        if (frame++ % 60 == 0) g.GoHint();
        h.engine.Step();
    }
    ProfileManager::profile = previous;
}
BENCHMARK(BM_MahjongFrame);

}  // namespace
}  // namespace ks
