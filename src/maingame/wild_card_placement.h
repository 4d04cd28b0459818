#pragma once
// The wild card and the butterfly's joker a new level may carry. With the wild-card chance
// (or the joker chance) owned and fewer than the held limit, every new level moves the
// countdown on; when it runs out, one plain free card of the board is marked, and the
// countdown starts again 1 to 4 levels away.
#include <memory>

#include "maingame/records/level.h"

namespace ks {

class Profile;
class Random;

// Marks the board of a freshly dealt level and moves the profile's countdowns.
void InitWildCardsAndJokers(Level& level, Profile& p, Random& rng);
// A plain board card with no cover, chain, seal or ribbon and no mark yet, drawn uniformly;
// none when there is no such card.
std::shared_ptr<LevelCard> GetLevelCardForWildCard(Level& level, Random& rng);

}  // namespace ks
