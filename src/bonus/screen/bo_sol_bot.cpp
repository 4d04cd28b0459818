#include "bonus/screen/bo_sol_bot.h"

#include <sstream>

#include "bonus/game_timer.h"
#include "bonus/screen/bo_sol_game.h"

namespace ks {

std::string BoSolBotResult::ToJson() const {
    std::ostringstream o;
    o << "{\"index\":" << index << ",\"seed\":" << seed << ",\"won\":" << (won ? "true" : "false")
      << ",\"moves\":" << moves << ",\"seconds\":" << static_cast<int64_t>(seconds * 100) / 100.0
      << ",\"frames\":" << frames;
    if (!error.empty()) o << ",\"error\":\"" << error << "\"";
    o << "}";
    return o.str();
}

void BoSolBot::Finish(const std::string& error) {
    if (done_) return;
    done_ = true;
    result_.error = error;
    if (onFinished) onFinished(result_);
}

void BoSolBot::Update(float dt) {
    if (done_) return;
    ++result_.frames;
    result_.seconds += dt;
    if (result_.frames > maxFrames) {
        Finish("the deal took too long");
        return;
    }
    BoSolGame* g = BoSolGame::instance;
    if (!g || !g->logic) return;
    if (g->isWon()) {
        result_.won = true;
        Finish("");
        return;
    }
    if (!g->isGamePlayable() || !g->isAtRest() || !g->isFullyStarted) return;
    if (!solved_) {
        BoSolSolver solver;
        solver.nodeLimit = nodeLimit;
        solver.autoplay = true;
        const BoSolSolution s = solver.Solve(*g->logic, result_.seed + static_cast<uint64_t>(replans_));
        solved_ = true;
        if (s.result != BoSolSolveResult::WON) {
            Finish(s.result == BoSolSolveResult::LOST ? "the deal cannot be won"
                                                      : "the solver found no win within its limit");
            return;
        }
        plan_ = s.moves;
        next_ = 0;
    }
    if (next_ >= plan_.size()) {
        // The table differs from the plan (a tableau shuffle deals new values): plan again.
        if (++replans_ > 20) {
            Finish("the plan ran out before the game was won");
            return;
        }
        solved_ = false;
        return;
    }
    const BoSolMove& m = plan_[next_];
    if (m.type == BoSolMoveType::STOCK && pressesLeft_ == 0) pressesLeft_ = std::max(1, m.card2);
    if (!g->PlayMove(m)) {
        if (++replans_ > 20) {
            Finish("a planned move was refused");
            return;
        }
        solved_ = false;
        pressesLeft_ = 0;
        return;
    }
    ++result_.moves;
    const bool shuffle = m.type == BoSolMoveType::STOCK && g->variant->stockPile >= 0 &&
                         g->variant->piles[static_cast<size_t>(g->variant->stockPile)]
                                 .distributionType == BoSolStockDistribution::SHUFFLE;
    if (m.type == BoSolMoveType::STOCK && --pressesLeft_ > 0) return;
    pressesLeft_ = 0;
    ++next_;
    if (shuffle) solved_ = false;  // new values: the rest of the plan no longer holds
}

}  // namespace ks
