#pragma once
// Operations on a level record: the deal (random or the fixed deals of the first two
// levels), the per-level counters, dropping pieces already found, and the multiplier.
// They work on the record alone, so tools and tests can call them without a table.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "maingame/records/level.h"

namespace ks {

class Random;

struct LevelPowerUpCounts {
    int undos = 1, removeSelected = 0, removeRandom = 0, shuffles = 0;
};

// A plain playing card: not a piece and not a special card.
bool isPlainLevelCard(const LevelCard& c);
bool isSpecialLevelCard(const LevelCard& c);

void CheckNewFields(Level& level);
// Only for a record whose opening has not run: the counters start from the profile's.
void InitPowerUps(Level& level, const LevelPowerUpCounts& counts);
void InitAtStart(Level& level, const LevelPowerUpCounts& counts);
// Drops every piece of `cards` whose id `isCollected` says the player already has.
void CheckResources(Level& level, const std::function<bool(int resId)>& isCollected);
// Appends every piece of `cards` to allEmeralds; returns how many are emeralds.
int CountEmeralds(Level& level);

// 999 swaps of two values drawn from the plain board cards and the stock.
void RandomizeLevel(Level& level, Random& rng);
// Level 1: no Aces and 2s in the stock, four fewer stock cards, fixed values.
void FixLevel_1(Level& level);
// Level 2: one full deck in a fixed order.
void FixLevel_2(Level& level);
// A uniform shuffle of the stock.
void RandomizeDeck(Level& level, Random& rng);
std::shared_ptr<LevelCard> GetRandomCard(const std::vector<std::shared_ptr<LevelCard>>& pool,
                                         Random& rng);

// Deals a freshly loaded level file of the given campaign level.
void DealNewLevel(Level& level, int levelNumber, bool isStandardCampaign, Random& rng);

void FreeLevel(Level& level);

// 1.0 + 0.1 per step up to 2.9, then 5.0 at the top step.
float GetMultiplier(const Level& level, int add = 0);
std::string GetMultiplierString(const Level& level, int add = 0);
// Raises the steps by `add`, capped at the top; returns the rise made.
int AddMulti(Level& level, int add);

}  // namespace ks
