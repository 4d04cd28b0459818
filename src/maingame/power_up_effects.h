#pragma once
// The power-ups' effects on the table: the magic wand's strike that travels to the chosen
// card, the lightning bolt of the random removal, and the shuffle that gathers the cards,
// exchanges their values and lays them back. Positions are in table space.
#include <functional>

#include "maingame/card.h"

namespace ks {

class Random;

enum class PowerUpButtonType : int {
    REMOVE_SELECTED = 0,
    REMOVE_RANDOM = 1,
    SHUFFLE = 2,
    UNDO = 3,
    DECK_COUNTER = 4,
};

namespace power_up_effects {

// Seconds the strike travels (0.75 of its curve per second), and how long it glows after.
inline constexpr float kStrikeTravel = 1 / 0.75f;
inline constexpr float kStrikeLinger = 2;
// Exchanges of values in one shuffle.
inline constexpr int kShuffleExchanges = 200;

// A spark flies from `from` to `to`; `onArrive` runs when it gets there.
void Strike(Vec3 from, Vec3 to, std::function<void()> onArrive);
// A bolt from `from` to `to`, flickering for a moment.
void Lightning(Vec3 from, Vec3 to);
// Gathers `cards` at `at` over a second, exchanges the values of two of them
// kShuffleExchanges times, waits 0.2 s and lays them back over a second; then `onDone`.
void Shuffle(const CardList& cards, Vec3 at, Random& random, std::function<void()> onDone);
// The exchanges alone: pairs drawn from the cards that carry a value (not tools, whose face
// is fixed, nor coins and emeralds, which have none). Fewer than two such cards: none.
void ExchangeValues(const CardList& cards, Random& random, int exchanges);

}  // namespace power_up_effects

}  // namespace ks
