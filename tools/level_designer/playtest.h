#pragma once
// A quick greedy player for judging how hard the levels are: it deals a level at random as
// the game does, then plays the board with the game's rules (ranks one apart, King and Ace
// next to each other; covers, tools, seals, locks), always taking the fitting card that
// lets another play follow or frees the most cards, and turns the stock otherwise. It is
// an author's yardstick, not the game's own bot.
#include <cstdint>

#include "maingame/records/level.h"

namespace ks::design {

struct PlaytestResult {
    double cleared = 0;  // mean share of the board's playing cards played, 0..1
    double perfect = 0;  // share of deals in which the whole board was cleared
};

PlaytestResult Playtest(const Level& level, int deals, std::uint64_t seed);

}  // namespace ks::design
