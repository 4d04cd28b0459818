#pragma once
// A solver of our own for the bonus patience games: a depth-first search over the moves the
// rules allow (the same model the player plays on, never a copy of its rules), with the
// positions already seen remembered, a node budget, and a cancel flag that a caller on
// another thread may set.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/bo_sol_logic.h"

namespace ks {
class Random;
}

namespace ks {

enum class BoSolSolveResult { WON, LOST, UNKNOWN };

struct BoSolSolution {
    BoSolSolveResult result = BoSolSolveResult::UNKNOWN;
    // For a won game, the player's moves in order. A stock move with `card2` = k stands
    // for k presses of the stock.
    std::vector<BoSolMove> moves;
    int Actions() const;
    int64_t nodes = 0;
};

class BoSolSolver {
  public:
    int64_t nodeLimit = 200000;
    // Plays with auto-play on, as the game does by default: the moves listed are then the
    // player's, and the game adds its automatic moves to the foundations.
    bool autoplay = true;
    const std::atomic<bool>* cancel = nullptr;
    // A bound in milliseconds of the clock besides the node limit (0: none).
    double timeLimitMs = 0;

    // Searches from the logic's table as it is (dealt and settled).
    BoSolSolution Solve(const BoSolLogic& start, uint64_t seed = 1) const;
};

// A deal as the game makes it: cards by the variant's randomize type from the seed, the
// deal, the settling step and the first settle cycle.
BoSolLogic DealBoSol(const BoSolVariant& variant, uint64_t seed, bool autoplay = true);

// "Winnable deals only": seeds drawn from `random` are dealt and solved until one is won or
// `budgetMs` have passed in all (each try gets `nodesPerTry` positions), or `cancel` is set.
// Returns the won seed, or the first one tried when none was won (the plain deal); `won`
// tells which. Safe on another thread (it shares nothing but the variant, read only).
uint64_t FindWinnableSeed(const BoSolVariant& variant, Random& random, double budgetMs,
                          bool autoplay, bool* won = nullptr, int64_t nodesPerTry = 20000,
                          const std::atomic<bool>* cancel = nullptr);

// The solver's one-line report: {"index":..,"seed":..,"result":"won",...}.
std::string BoSolSolutionJson(int index, uint64_t seed, const BoSolSolution& s, double ms);

}  // namespace ks
