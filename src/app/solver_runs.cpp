/*
 * Solves one deal of a bonus game or a mahjong layout and prints the result as a line of JSON.
 * Both functions read the game data, deal from the seed, run the solver within o.solveLimit and
 * time the work. The option each one serves must be set before the call, since its value is read
 * without a test. Missing data gives a message on stderr and status 1; a finished search returns 0
 * whatever its outcome, so a script has to read the line.
 */
#include "app/solver_runs.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/options.h"
#include "bonus/bo_sol_solver.h"
#include "bonus/bo_sol_variants.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "mahjong/mahjong_deal.h"
#include "mahjong/mahjong_layout.h"
#include "mahjong/mahjong_solver.h"

namespace ks {

// --solve-bonus: one deal of one game, solved without a screen.
int SolveBonus(const Options& o, const char* argv0) {
    Resources resources(Resources::DefaultFolder(argv0));
    auto text = resources.ReadText(BoSolVariants::kResource);
    // Stands as the message when the text cannot be read; Parse is handed the same string.
    std::string error = "the game data is missing";
    auto games = text ? BoSolVariants::Parse(*text, error) : std::nullopt;
    const int index = *o.solveBonus;
    if (!games || index >= static_cast<int>(games->size())) {
        std::fprintf(stderr, "keepstone: %s\n", error.c_str());
        return 1;
    }
    // The fixed 1 makes a run without --seed repeatable, independent of RunSeed. The seed is
    // printed with the result.
    const uint64_t seed = o.seed.value_or(1);
    const auto start = std::chrono::steady_clock::now();
    const BoSolVariant& v = (*games)[static_cast<size_t>(index)];
    BoSolSolver solver;
    solver.nodeLimit = o.solveLimit;
    const BoSolSolution s = solver.Solve(DealBoSol(v, seed), seed);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", BoSolSolutionJson(index, seed, s, ms).c_str());
    return 0;
}

// --solve-mahjong: one deal of one layout, solved without a screen.
int SolveMahjong(const Options& o, const char* argv0) {
    Resources resources(Resources::DefaultFolder(argv0));
    const int n = *o.solveMahjong;
    auto level = MahjongDeal::ReadLevel(resources, n);
    if (!level) {
        std::fprintf(stderr, "keepstone: mahjong layout %d is missing\n", n);
        return 1;
    }
    const uint64_t seed = o.seed.value_or(1);
    // The clock starts after the file is read but before the deal, so ms includes the time a
    // solvable deal takes to make.
    const auto start = std::chrono::steady_clock::now();
    Random random(seed);
    if (o.solvable)
        MahjongDeal::RandomizeSolvable(*level, random);
    else
        MahjongDeal::Randomize(*level, random);
    const MahjongLayout layout(MahjongDeal::Places(*level));
    std::vector<int> kinds;
    // Collected after dealing, because the deal works on the level in place.
    for (const auto& t : level->tokens) kinds.push_back(t->index);
    MahjongSolver solver(layout);
    solver.nodeLimit = o.solveLimit;
    const MahjongSolveResult r = solver.Solve(kinds);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Anything but the two definite outcomes is printed as "gave up".
    const char* result = r.outcome == MahjongSolveOutcome::SOLVED       ? "solved"
                         : r.outcome == MahjongSolveOutcome::UNSOLVABLE ? "unsolvable"
                                                                        : "gave up";
    // The casts match %llu and %lld, as the 64-bit types may be plain long on the platform.
    std::printf(
        "{\"layout\":%d,\"seed\":%llu,\"result\":\"%s\",\"pairs\":%zu,\"nodes\":%lld,"
        "\"ms\":%.1f}\n",
        n, static_cast<unsigned long long>(seed), result, r.moves.size(),
        static_cast<long long>(r.nodes), ms);
    return 0;
}

}  // namespace ks
