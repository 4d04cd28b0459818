/*
 * Plays one bonus deal from start to end, driven by Update once a frame. With the solver, a move
 * takes several updates: one copies the table and starts the move, the next ones wait until its
 * input has run and the table rests, and a last one compares the table with the copy. A refused
 * move, a shuffle or a used-up plan leads to a fresh solve. A replay is scheduled as a whole and
 * then only watched. Every end goes through Finish, which keeps the first outcome.
 */
#include "bonus/screen/bo_sol_bot.h"

#include <sstream>

#include "bonus/game_timer.h"
#include "bonus/screen/bo_sol_game.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"

namespace ks {

// Seconds are cut, not rounded, to hundredths: 12.349 becomes 1234 and is written as 12.34.
std::string BoSolBotResult::ToJson() const {
    std::ostringstream o;
    o << "{\"index\":" << index << ",\"seed\":" << seed << ",\"won\":" << (won ? "true" : "false")
      << ",\"moves\":" << moves << ",\"seconds\":" << static_cast<int64_t>(seconds * 100) / 100.0
      << ",\"frames\":" << frames;
    if (!error.empty()) o << ",\"error\":\"" << error << "\"";
    o << "}";
    return o.str();
}

// The signals belong to the static BoSolGame::actions and the handlers capture this bot, so the
// tokens are kept for the destructor to disconnect them.
void BoSolBot::Start() {
    performedToken_ = BoSolGame::actions.performed.Connect(
        [this](const BoSolAction&, uint64_t) { ++result_.moves; });
    refusedToken_ =
        BoSolGame::actions.refused.Connect([this](const BoSolAction& a, uint64_t frame) {
            // A replay that no longer fits the game stops where it went wrong; the bot's own
            // moves are checked on the table (below).
            if (replay_)
                Finish("frame " + std::to_string(frame) + ": " + a.Describe() + " was refused");
        });
}

BoSolBot::~BoSolBot() {
    BoSolGame::actions.performed.Disconnect(performedToken_);
    BoSolGame::actions.refused.Disconnect(refusedToken_);
}

void BoSolBot::ScheduleMove(const BoSolMove& m) {
    auto& actions = BoSolGame::actions;
    const uint64_t at = actions.Frame() + 1;
    switch (m.type) {
        case BoSolMoveType::CARD:
            actions.Schedule(BoSolAction::MoveCard(m.card, m.pile), at);
            break;
        case BoSolMoveType::STOCK:
            actions.Schedule(BoSolAction::Of(BoSolActionKind::PRESS_STOCK), at);
            break;
        case BoSolMoveType::ACES_UP:
            actions.Schedule(BoSolAction::ClickCard(m.card), at);
            break;
        case BoSolMoveType::PIRAMID:
            actions.Schedule(BoSolAction::ClickCard(m.card), at);
            // Both cards of a pair are clicked in the same frame; a negative card2 means the move
            // takes a single card.
            if (m.card2 >= 0) actions.Schedule(BoSolAction::ClickCard(m.card2), at);
            break;
    }
}

// The first call schedules the whole recording and later calls only wait. Update looks for a win
// before calling this, so the count of rest frames grows only while the deal is not won; the 61st
// ends the run.
bool BoSolBot::Replay() {
    BoSolGame* g = BoSolGame::instance;
    if (!replayScheduled_) {
        replayScheduled_ = true;
        for (const BoSolRecordedAction& a : *replay_)
            BoSolGame::actions.Schedule(a.action, a.frame);
    }
    if (BoSolGame::actions.isAnyScheduled() || !g->isFullyStarted || !g->isAtRest()) return true;
    // Every action is taken and the table is still: the deal was not won.
    if (++restFrames_ > 60) Finish("the replay ended before the deal was won");
    return true;
}

// Only the first call counts, so a later error cannot replace the result. With no delay the report
// goes out at once; with a delay of 3 it comes on the third Update after this.
void BoSolBot::Finish(const std::string& error) {
    if (done_) return;
    done_ = true;
    result_.error = error;
    delayLeft_ = finishDelayFrames;
    if (delayLeft_ <= 0) {
        reported_ = true;
        if (onFinished) onFinished(result_);
    }
}

void BoSolBot::StartGesture(const BoSolMove& m) {
    BoSolGame& g = *BoSolGame::instance;
    gesture_.clear();
    gestureAt_ = 0;
    // A click takes five frames: move there, press, release and two idle ones.
    auto click = [&](Vec2 at) {
        gesture_.push_back({at, 0});
        gesture_.push_back({at, 1});
        gesture_.push_back({at, -1});
        for (int i = 0; i < 2; ++i) gesture_.push_back({at, 0});
    };
    switch (m.type) {
        case BoSolMoveType::CARD: {
            // A drag of about a fifth of a second from the card to its new pile.
            const Vec2 from = g.GrabPoint(m.card), to = g.DropPoint(m.pile);
            const Vec2 centre = g.CardWorldPosition(m.card);
            // The pointer holds the card off its centre, so the target is shifted by the same
            // offset. Held 0.5 above the centre, the card is released with the pointer 0.5 above
            // the drop point.
            const Vec2 grab{from.x - centre.x, from.y - centre.y};
            gesture_.push_back({from, 0});
            gesture_.push_back({from, 1});
            constexpr int kSteps = 18;
            for (int i = 1; i <= kSteps; ++i) {
                const float t = static_cast<float>(i) / kSteps;
                gesture_.push_back(
                    {{from.x + (to.x + grab.x - from.x) * t, from.y + (to.y + grab.y - from.y) * t},
                     0});
            }
            gesture_.push_back({{to.x + grab.x, to.y + grab.y}, -1});
            break;
        }
        case BoSolMoveType::STOCK:
            click(g.DropPoint(m.pile));
            break;
        case BoSolMoveType::ACES_UP:
            click(g.GrabPoint(m.card));
            break;
        case BoSolMoveType::PIRAMID:
            click(g.GrabPoint(m.card));
            if (m.card2 >= 0) click(g.GrabPoint(m.card2));
            break;
    }
}

// Plays one step for each call and returns true for the last step too, so the caller goes on one
// frame after it at the earliest.
bool BoSolBot::Gesture() {
    if (gestureAt_ >= gesture_.size()) return false;
    const Step& s = gesture_[gestureAt_++];
    Engine& e = Engine::Get();
    backend_->MovePointer(e.camera().WorldToScreen(s.world));
    if (s.button > 0) backend_->PressButton(0);
    if (s.button < 0) backend_->ReleaseButton(0);
    return true;
}

void BoSolBot::Update(float dt) {
    if (done_) {
        if (!reported_ && --delayLeft_ <= 0) {
            reported_ = true;
            if (onFinished) onFinished(result_);
        }
        return;
    }
    ++result_.frames;
    result_.seconds += dt;
    if (result_.frames > maxFrames) {
        Finish("the deal took too long");
        return;
    }
    BoSolGame* g = BoSolGame::instance;
    if (!g || !g->logic) return;
    // Nothing is judged while input is still under way, or a half-done move would look refused.
    if (backend_ ? Gesture() : BoSolGame::actions.isAnyScheduled()) return;
    if (g->isWon()) {
        result_.won = true;
        Finish("");
        return;
    }
    if (replay_) {
        Replay();
        return;
    }
    if (!g->isGamePlayable() || !g->isAtRest() || !g->isFullyStarted) return;
    if (!solved_) {
        BoSolSolver solver;
        solver.nodeLimit = nodeLimit;
        solver.autoplay = true;
        // Each counted replan shifts the seed by one, so a solve after a refusal does not repeat
        // the search with the same seed.
        const BoSolSolution s =
            solver.Solve(*g->logic, result_.seed + static_cast<uint64_t>(replans_));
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
    // For a stock move card2 holds the number of presses, at least one. With 3, the same plan
    // entry is played and checked three times before next_ moves on; the test for 0 keeps the
    // count from restarting in between.
    if (m.type == BoSolMoveType::STOCK && pressesLeft_ == 0) pressesLeft_ = std::max(1, m.card2);
    // The gesture's (or the scheduled actions') effect shows on the table once it has run:
    // the move is done when the table changed, else it was refused.
    if (!verifying_) {
        before_ = g->logic->table.piles;
        beforeDraws_ = g->logic->table.drawsLeft;
        verifying_ = true;
        if (backend_) {
            StartGesture(m);
            Gesture();
        } else {
            ScheduleMove(m);
        }
        return;
    }
    verifying_ = false;
    if (g->logic->table.piles == before_ && g->logic->table.drawsLeft == beforeDraws_) {
        Log("bonus bot: move refused: type " + std::to_string(static_cast<int>(m.type)) + " card " +
            std::to_string(m.card) + " pile " + std::to_string(m.pile) + " from " +
            std::to_string(g->logic->pileOf(m.card >= 0 ? m.card : 0)));
        if (++replans_ > 20) {
            Finish("a planned move was refused");
            return;
        }
        // The rest of the plan built on this move, so it is dropped, and the press count is
        // cleared so that a stock move of the new plan starts its own.
        solved_ = false;
        pressesLeft_ = 0;
        return;
    }
    // True only for a stock move in a variant whose stock pile shuffles. The new solve waits until
    // the last press is done and does not count as a replan.
    const bool shuffle =
        m.type == BoSolMoveType::STOCK && g->variant->stockPile >= 0 &&
        g->variant->piles[static_cast<size_t>(g->variant->stockPile)].distributionType ==
            BoSolStockDistribution::SHUFFLE;
    if (m.type == BoSolMoveType::STOCK && --pressesLeft_ > 0) return;
    pressesLeft_ = 0;
    ++next_;
    if (shuffle) solved_ = false;  // new values: the rest of the plan no longer holds
}

}  // namespace ks
