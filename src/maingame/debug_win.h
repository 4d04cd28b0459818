#pragma once
// The debug mode's "win the level now": the board is cleared down to the cards that leave the
// stars asked for, and the level ends through the game's own win, so the summary, the gold,
// the awards and the stored result are the ones a real win with that many stars gives. The
// cards taken count as played (the summary pays for them), pieces they uncover are collected
// as in play, and in the relaxed mode the redeals that many stars allow are counted.
#include <cstddef>
#include <vector>

#include "debug/cheats.h"
#include "engine/behaviour.h"
#include "maingame/coverage.h"

namespace ks {

class GameLogic;

class DebugWin : public Behaviour {
  public:
    // Begins the win on the running level: it waits for pop-ups over the table to close,
    // then clears the board and ends the level. NOT_NOW while the level is not in play.
    static WinNowResult Begin(GameLogic& game, int stars);

    // The cards (indexes into `cards`, stacking order) to take so that `left` objects stay,
    // counting the pieces still covered; pieces are never taken, they go once uncovered.
    // Taken from the top down; fewer objects than `left` never stay.
    static std::vector<size_t> PlanClearing(const std::vector<CardOutline>& cards, int left);
    // Objects that stay of `cards` without `taken`: every card and every covered piece.
    static int ObjectsLeft(const std::vector<CardOutline>& cards, const std::vector<bool>& taken);

    int stars = 0;
    void Update(float dt) override;

  private:
    // The objects that must stay for `stars`, in the game's mode.
    static int ObjectsFor(const GameLogic& game, int stars);
    void Clear(GameLogic& game);
    bool cleared_ = false;
    int left_ = 0;
};

}  // namespace ks
