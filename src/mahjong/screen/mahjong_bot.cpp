/*
 * Drives one mahjong deal frame by frame and reports how it ended. Update counts frames, holds
 * back while a scene fades or input is pending, then either hands over to Replay or plays a pair
 * as two clicks spread over several frames. Every ending goes through Finish, which reads the
 * outcome from the running MahjongGame and passes it to onFinished.
 */
#include "mahjong/screen/mahjong_bot.h"

#include <cstdio>

#include "bonus/bonus_pop_ups.h"
#include "bonus/game_timer.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "mahjong/mahjong_solver.h"
#include "mahjong/screen/mahjong_game.h"
#include "profile/global_object.h"

namespace ks {

// The buffer leaves the object open so that an error member can follow; the closing brace comes
// last.
std::string MahjongBotResult::ToJson() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"layout\":%d,\"seed\":%llu,\"won\":%s,\"pairs\":%d,\"seconds\":%.2f,"
                  "\"frames\":%llu",
                  layout, static_cast<unsigned long long>(seed), won ? "true" : "false", pairs,
                  seconds, static_cast<unsigned long long>(frames));
    std::string s = buf;
    if (!error.empty()) s += ",\"error\":\"" + error + "\"";
    return s + "}";
}

void MahjongBot::Start() {
    refusedToken_ =
        MahjongGame::actions.refused.Connect([this](const MahjongAction& a, uint64_t frame) {
            if (replay_)
                Finish("frame " + std::to_string(frame) + ": " + a.Describe() + " was refused");
        });
}

MahjongBot::~MahjongBot() {
    // The handler captures this, so it is disconnected before the bot goes away.
    MahjongGame::actions.refused.Disconnect(refusedToken_);
}

void MahjongBot::Replay() {
    // All actions are scheduled at once; later frames wait for the schedule to drain. The 61st
    // frame with nothing scheduled ends the run.
    if (!replayScheduled_) {
        replayScheduled_ = true;
        for (const MahjongRecordedAction& a : *replay_)
            MahjongGame::actions.Schedule(a.action, a.frame);
    }
    if (MahjongGame::actions.isAnyScheduled()) return;
    if (++idleFrames_ > 60) Finish("the replay ended before the deal was over");
}

void MahjongBot::Finish(const std::string& error) {
    // The first reason stands: a later call neither changes the result nor runs onFinished twice.
    if (done_) return;
    done_ = true;
    result_.error = error;
    if (MahjongGame* g = MahjongGame::instance) {
        result_.won = g->isWon();
        // Two tiles make a pair: 144 tiles with 100 left give 22.
        result_.pairs = (g->board.size() - g->board.tilesLeft()) / 2;
        if (g->timer) result_.seconds = g->timer->timer;
    }
    if (onFinished) onFinished(result_);
}

void MahjongBot::ClickTile(int tile) {
    MahjongGame* g = MahjongGame::instance;
    if (!g) return;
    if (backend_) {
        const Vec2 w = g->TileWorldPosition(tile);
        backend_->Click(Engine::Get().camera().WorldToScreen(w));
    } else {
        g->TokenClicked(tile);
    }
}

void MahjongBot::Update(float) {
    if (done_) return;
    ++result_.frames;
    if (result_.frames > maxFrames) {
        Finish("the deal took too long");
        return;
    }
    MahjongGame* g = MahjongGame::instance;
    if (!g || GlobalObject::isFading()) return;
    // Looked at first, so that a replay ends on the frame its recording did.
    if (g->isWon() || g->isLost()) {
        // The summary or the lose pop-up comes fully into view first.
        if (++shown_ >= kShowFrames) Finish("");
        return;
    }
    if (replay_) {
        Replay();
        return;
    }
    if (backend_ && backend_->hasPendingInput()) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (!g->isAnyMoveAllowed()) return;
    if (!planned_) {
        // Planned once, on the first frame that allows a move. Tiles go in by board order, so the
        // solver's numbers can be clicked as they are; an unsolved deal leaves the plan empty.
        planned_ = true;
        std::vector<MahjongLayoutTile> places;
        std::vector<int> kinds;
        for (int i = 0; i < g->board.size(); ++i) {
            places.push_back(g->board.tile(i).place);
            kinds.push_back(g->board.tile(i).kind);
        }
        const MahjongLayout layout(places);
        const MahjongSolveResult r = MahjongSolver(layout).Solve(kinds);
        if (r.outcome == MahjongSolveOutcome::SOLVED) plan_ = r.moves;
    }
    if (secondHalf_ >= 0) {
        ClickTile(secondHalf_);
        secondHalf_ = -1;
        wait_ = 2;
        return;
    }
    std::pair<int, int> next{-1, -1};
    if (next_ < plan_.size()) {
        next = plan_[next_++];
    } else if (!g->board.pairs().empty()) {
        next = {g->board.pairs().front().t1, g->board.pairs().front().t2};
    }
    if (next.first < 0 || !g->board.isFree(next.first) || !g->board.isFree(next.second)) {
        Finish("no pair to take");
        return;
    }
    ClickTile(next.first);
    // With the first tile clicked on frame n, the second follows on n + 2 at the earliest and the
    // next pair on n + 5.
    secondHalf_ = next.second;
    wait_ = 1;
}

}  // namespace ks
