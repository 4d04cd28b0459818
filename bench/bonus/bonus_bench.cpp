// The bonus games: the solver's time per deal of each game (median and slowest of a fixed
// set of deals), and one frame of a game with a card dragged at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "bonus/bo_sol_solver.h"
#include "bonus/bo_sol_variants.h"
#include "bonus/screen/bo_sol_game.h"
#include "engine/random.h"
#include "engine_test_util.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"

namespace ks {
namespace {

// Times the bonus solitaires' solver, the search for a winnable deal, and single frames of the
// running screen. The two search benchmarks use their argument as an index into one variant list,
// parsed on the first call and kept for the process; a failed parse leaves it empty, and they then
// report an error instead of a time. Each takes nine timings of its own per iteration, because the
// framework would only show their sum. The frame benchmark must load the scene, wait for rest and
// press on a card before its timed loop.
const std::vector<BoSolVariant>& Games() {
    static const std::vector<BoSolVariant> games = [] {
        std::ifstream f(std::string(KS_BUILD_DATA_DIR) + "/" +
                        std::string(BoSolVariants::kResource));
        std::stringstream ss;
        ss << f.rdbuf();
        std::string error;
        auto parsed = BoSolVariants::Parse(ss.str(), error);
        return parsed ? *parsed : std::vector<BoSolVariant>{};
    }();
    return games;
}

void BM_SolveDeal(benchmark::State& state) {
    const auto& games = Games();
    const int index = static_cast<int>(state.range(0));
    if (index >= static_cast<int>(games.size())) {
        state.SkipWithError("no game data");
        return;
    }
    const BoSolVariant& v = games[static_cast<size_t>(index)];
    std::vector<double> ms;
    int won = 0;
    for (auto _ : state) {
        ms.clear();
        won = 0;
        // Fixed seeds 1 to 9 give every run the same deals, so figures can be compared. Dealing
        // and building the solver fall inside each timing.
        for (uint64_t seed = 1; seed <= 9; ++seed) {
            const auto t0 = std::chrono::steady_clock::now();
            BoSolSolver solver;
            // Caps the search on hard deals. A deal that ends without WON still adds its time, so
            // the slowest figure may come from an undecided one.
            solver.nodeLimit = 100000;
            const BoSolSolution s = solver.Solve(DealBoSol(v, seed), seed);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            won += s.result == BoSolSolveResult::WON ? 1 : 0;
        }
    }
    std::sort(ms.begin(), ms.end());
    // With nine sorted times the index is 9 / 2 = 4, the fifth smallest and so the true median.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["slowest_ms"] = ms.back();
    state.counters["won_of_9"] = won;
    state.SetLabel(v.name);
}
BENCHMARK(BM_SolveDeal)->DenseRange(0, 17)->Iterations(1)->Unit(benchmark::kMillisecond);

// "Winnable deals only" as the screen runs it: how long a new game waits for its deal
// (median and slowest of 9 new games) and how many of them got a won deal in that time.
void BM_WinnableDeal(benchmark::State& state) {
    const auto& games = Games();
    const int index = static_cast<int>(state.range(0));
    if (index >= static_cast<int>(games.size())) {
        state.SkipWithError("no game data");
        return;
    }
    const BoSolVariant& v = games[static_cast<size_t>(index)];
    std::vector<double> ms;
    int won = 0;
    for (auto _ : state) {
        ms.clear();
        won = 0;
        // Seeded again in each iteration and shared by its nine searches, which therefore don't
        // all begin from a newly seeded generator.
        Random random(11);
        for (int game = 0; game < 9; ++game) {
            const auto t0 = std::chrono::steady_clock::now();
            bool found = false;
            FindWinnableSeed(v, random, BoSolGame::kWinnableSearchMs, true, &found);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            won += found ? 1 : 0;
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["slowest_ms"] = ms.back();
    state.counters["won_of_9"] = won;
    state.SetLabel(v.name);
}
BENCHMARK(BM_WinnableDeal)->DenseRange(0, 17)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameWithACardDragged(benchmark::State& state) {
    test::HeadlessEngine h;  // 1920 x 1080
    Profile profile;
    profile.currBonusSolitaireLogic = 1;
    Profile* previous = ProfileManager::profile;
    // The global points at a local profile from here on, so the old pointer has to be put back
    // before this function returns.
    ProfileManager::profile = &profile;
    BoSolGame::Register();
    Random::Shared().Seed(7);
    h.engine.LoadScene("BonusSolitaires");
    h.Frames(2);
    BoSolGame& g = *BoSolGame::instance;
    // Waits for the opening to finish and the cards to settle; the limit of 900 frames keeps a
    // stuck screen from hanging the bench.
    for (int i = 0; i < 900 && !(g.isFullyStarted && g.isAtRest()); ++i) h.Frames(1);
    const int card = g.logic->top(g.variant->tabPiles[0]);
    const Vec2 at = g.GrabPoint(card);
    h.backend.MovePointer(h.Screen(at));
    h.Frames(1);
    h.backend.PressButton(0);
    h.Frames(2);
    float t = 0;
    for (auto _ : state) {
        t += 0.05f;
        // Circles the grab point in a small ellipse so the pointer moves in every frame; at 0.05 a
        // step, one turn takes about 126 frames.
        h.backend.MovePointer(h.Screen({at.x + 3 * std::sin(t), at.y - 2 * std::cos(t)}));
        h.engine.Step();
    }
    // Had the press picked up no card, the loop would have timed an ordinary frame, so the result
    // is rejected.
    if (!g.isHolding()) state.SkipWithError("the card was not held");
    h.backend.ReleaseButton(0);
    h.Frames(1);
    ProfileManager::profile = previous;
}
BENCHMARK(BM_FrameWithACardDragged);

}  // namespace
}  // namespace ks
