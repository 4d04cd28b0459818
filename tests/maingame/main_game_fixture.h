#pragma once
// Drives the MainGame screen headless on a small board made in the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine_test_util.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"
#include "maingame/player_actions.h"
#include "maingame/undo.h"
#include "maingame/waste.h"
#include "profile/records/profile.h"

namespace ks::test {

// Records for small boards.
inline std::shared_ptr<LevelCard> Plain(int color, int seq, float x, float y, int rot = 0) {
    auto c = std::make_shared<LevelCard>();
    c->color = color;
    c->seq = seq;
    c->x = x;
    c->y = y;
    c->rotation = rot;
    return c;
}

template <class T>
std::shared_ptr<LevelCard> Special(float x, float y) {
    auto c = std::make_shared<T>();
    c->color = c->seq = -1;
    c->x = x;
    c->y = y;
    return c;
}

inline std::shared_ptr<LevelCard> Piece(int type, int resId, float x, float y) {
    auto r = std::make_shared<LevelRes>();
    r->type = type;
    r->resId = resId;
    r->x = x;
    r->y = y;
    return r;
}

// A stock of the given ranks (the last is turned first), all clover.
inline void Stock(Level& l, std::initializer_list<int> ranks) {
    for (int r : ranks) l.deck.push_back(Plain(0, r, 0, 0));
}

class MainGameTest : public ::testing::Test {
  protected:
    std::unique_ptr<HeadlessEngine> h;
    Profile profile;

    void SetUp() override {
        h = std::make_unique<HeadlessEngine>();
        MainGameScreen::Register();
        profile.isFirstTimeOnMainGame = true;
        profile.currStandardLevel = 50;
        MainGameProfile::SetOverride(&profile);
    }
    void TearDown() override {
        h.reset();
        MainGameProfile::SetOverride(nullptr);
    }

    // Starts the screen on `level` (kept as the level in progress) and runs the opening.
    void Start(Level level, ProfileGameMode mode = ProfileGameMode::NORMAL) {
        profile.gameMode = mode;
        profile.standardLevel = std::make_shared<Level>(std::move(level));
        h->engine.LoadScene("MainGame");
        h->Frames(1);
        RunUntil([&] { return game().state == GameState::NORMAL; }, 600);
    }
    template <class F>
    bool RunUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            h->Frames(1);
        }
        return done();
    }
    void Seconds(float s) { h->Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Lets every flight land.
    void Settle() {
        RunUntil(
            [&] {
                return !game().isAnyCardFlying() && game().effects.sickleEffects == 0 &&
                       game().effects.flyingPieces == 0;
            },
            600);
        h->Frames(1);
    }

    GameLogic& game() { return *GameLogic::instance; }
    Board& board() { return *Board::instance; }
    Deck& deck() { return *Deck::instance; }
    Waste& waste() { return *Waste::instance; }
    Level& level() { return *game().level; }
    Card& BoardCard(size_t i) { return *board().boardCards.at(i); }
    int WasteRank() { return waste().GetLastCardSequence(); }
    // A press on a board card, as the player's action the pointer and the keys take.
    void Press(Card& c) {
        PlayerActions::Perform(PlayerAction::PressCard(PlayerActions::IndexOf(c)));
    }
};

}  // namespace ks::test
