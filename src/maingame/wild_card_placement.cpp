/*
 * Decides, for a board not yet played, whether one card carries a wild card and another a
 * butterfly, with a separate countdown in the profile for each. The wild card is drawn first, and
 * its mark keeps that card out of the butterfly's draw.
 */
#include "maingame/wild_card_placement.h"

#include <vector>

#include "engine/random.h"
#include "maingame/level_ops.h"
#include "profile/constants.h"
#include "profile/records/profile.h"

namespace ks {

namespace {
constexpr int kWildCardChance = 10, kJokerChance = 12;
}  // namespace

std::shared_ptr<LevelCard> GetLevelCardForWildCard(Level& level, Random& rng) {
    std::vector<std::shared_ptr<LevelCard>> pool;
    for (auto& c : level.cards)
        if (c && isPlainLevelCard(*c) && !c->isWildCard && !c->isButterfly && c->maxChains == 0 &&
            c->maxSeals == 0 && c->maxRibbons == 0 && c->coverType == CardCoverType::NONE)
            pool.push_back(c);
    if (pool.empty()) return nullptr;
    return pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())))];
}

void InitWildCardsAndJokers(Level& level, Profile& p, Random& rng) {
    if (level.isLevelPlayed) return;
    if (p.isPowerUp(kWildCardChance) && p.CountWildCards() < Constants::maxWildCards) {
        if (++p.levelsSinceWildCard > 2) {
            // The new count is -1 to 2: from -1 it passes 2 on the fourth counted level, from 2 on
            // the next. It restarts even when no card qualifies, so that turn is spent.
            p.levelsSinceWildCard = rng.Range(-1, 3);
            if (auto c = GetLevelCardForWildCard(level, rng)) c->isWildCard = true;
        }
    }
    if (p.isPowerUp(kJokerChance) && p.CountJokers() < Constants::maxJokers) {
        if (++p.levelsSinceJoker >= 3) {
            p.levelsSinceJoker = rng.Range(-1, 3);
            if (auto c = GetLevelCardForWildCard(level, rng)) c->isButterfly = true;
        }
    }
}

}  // namespace ks
