/*
 * Counts how many values each fixed deal uses, by walking the level's card lists.
 */
#include "fixed_deals.h"

#include <algorithm>

namespace ks::design {

int LevelOneValuesNeeded(const Level& level) {
    int stock = 0;
    for (const auto& card : level.deck)
        if (card && card->seq != 0 && card->seq != 1) ++stock;
    // With 10 such stock cards 6 count; with 3 the clamp gives 0.
    return static_cast<int>(level.cards.size()) + std::max(0, stock - 4);
}

int LevelTwoValuesNeeded(const Level& level) {
    int board = 0;
    for (const auto& card : level.cards)
        if (card && !dynamic_cast<const LevelRes*>(card.get())) ++board;
    return board + static_cast<int>(level.deck.size());
}

}  // namespace ks::design
