/*
 * Prepares a level record for play by changing the record in place. DealNewLevel lists the pieces
 * first and then hands out card values, either from the fixed tables or by random swaps. The deals
 * work on a pool of shared pointers into the record, so writing a pool card's seq and color
 * changes the level itself while the cards keep their places. Random choices draw from the
 * generator passed in, which makes a deal repeatable for a given generator state. The multiplier
 * functions at the end are separate and depend only on currMulti.
 */
#include "maingame/level_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/random.h"
#include "maingame/maingame_constants.h"

namespace ks {

namespace {

// Entry i here and entry i of the color table below describe the same card, so the two must be
// edited together.
constexpr int kLevel1Seq[43] = {12, 5, 8,  3, 10, 11, 2,  9,  6, 10, 4,  3,  11, 9, 7,
                                8,  2, 12, 5, 6,  10, 12, 5,  4, 2,  3,  9,  7,  6, 8,
                                3,  8, 7,  6, 2,  10, 12, 11, 5, 4,  11, 10, 9};
constexpr int kLevel1Color[43] = {2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 1, 1, 0, 3, 1, 1, 1, 1, 1, 1, 2,
                                  2, 2, 0, 2, 2, 2, 3, 0, 3, 3, 1, 2, 3, 2, 3, 2, 3, 1, 3, 3, 1};
// seq, color
constexpr int kLevel2Deck[52][2] = {
    {0, 2},  {2, 1},  {9, 0},  {7, 3},  {4, 2}, {5, 1},  {3, 3}, {0, 1}, {9, 3},  {10, 0}, {10, 3},
    {6, 2},  {11, 1}, {11, 2}, {12, 1}, {8, 1}, {10, 1}, {6, 3}, {3, 0}, {12, 2}, {9, 1},  {2, 2},
    {4, 3},  {7, 0},  {5, 2},  {0, 3},  {5, 3}, {10, 2}, {3, 1}, {0, 0}, {9, 2},  {2, 3},  {1, 0},
    {12, 3}, {1, 2},  {6, 0},  {11, 3}, {7, 1}, {4, 0},  {8, 0}, {1, 1}, {11, 0}, {12, 0}, {7, 2},
    {5, 0},  {3, 2},  {8, 3},  {4, 1},  {6, 1}, {2, 0},  {1, 3}, {8, 2}};

// The cards that take part in a deal: plain board cards in board order, then the stock.
std::vector<std::shared_ptr<LevelCard>> DealPool(Level& level) {
    // The order matters to the fixed deals: table entry i goes to pool card i, so board cards take
    // the first entries and the stock takes what follows.
    std::vector<std::shared_ptr<LevelCard>> pool;
    for (auto& c : level.cards)
        if (c && isPlainLevelCard(*c)) pool.push_back(c);
    for (auto& c : level.deck)
        if (c) pool.push_back(c);
    return pool;
}

}  // namespace

bool isSpecialLevelCard(const LevelCard& c) {
    return dynamic_cast<const LevelSickleCard*>(&c) || dynamic_cast<const LevelHammerCard*>(&c) ||
           dynamic_cast<const LevelKeyCard*>(&c) || dynamic_cast<const LevelLockCard*>(&c);
}

bool isPlainLevelCard(const LevelCard& c) {
    return !dynamic_cast<const LevelRes*>(&c) && !isSpecialLevelCard(c);
}

void CheckNewFields(Level& level) {
    // Records from older files lack these lists; they read as null.
    if (level.allEmeralds.isNull()) level.allEmeralds.clear();
    if (level.remainingEmeralds.isNull()) level.remainingEmeralds.clear();
    if (level.playedCards.isNull()) level.playedCards.clear();
}

void InitPowerUps(Level& level, const LevelPowerUpCounts& counts) {
    // A level that was already started keeps the counters it was saved with.
    if (level.isLevelPlayed) return;
    level.undos = counts.undos;
    level.removeSelected = counts.removeSelected;
    level.removeRandom = counts.removeRandom;
    level.shuffles = counts.shuffles;
    level.cardsPlayed = 0;
}

void InitAtStart(Level& level, const LevelPowerUpCounts& counts) {
    CheckNewFields(level);
    InitPowerUps(level, counts);
}

void CheckResources(Level& level, const std::function<bool(int)>& isCollected) {
    auto& cards = level.cards.items();
    std::erase_if(cards, [&](const std::shared_ptr<LevelCard>& c) {
        const auto* res = dynamic_cast<const LevelRes*>(c.get());
        // Without a callback nothing is dropped, and cards that are not pieces are kept in either
        // case.
        return res && isCollected && isCollected(res->resId);
    });
}

// The list is not emptied first, so a second call on the same record would add each piece again.
int CountEmeralds(Level& level) {
    int emeralds = 0;
    for (auto& c : level.cards) {
        auto res = std::dynamic_pointer_cast<LevelRes>(c);
        if (!res) continue;
        level.allEmeralds.push_back(res);
        if (res->type == 1) ++emeralds;
    }
    return emeralds;
}

std::shared_ptr<LevelCard> GetRandomCard(const std::vector<std::shared_ptr<LevelCard>>& pool,
                                         Random& rng) {
    // The upper bound of Range is exclusive, which keeps the index inside the pool; the pool must
    // not be empty.
    return pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())))];
}

void RandomizeLevel(Level& level, Random& rng) {
    const auto pool = DealPool(level);
    if (pool.empty()) return;
    // Swapping keeps the set of values intact and only changes who holds them. Both draws may hit
    // the same card, which then stays as it is. Any pool that is not empty uses 1998 draws, so a
    // change of the count would shift all later random numbers.
    for (int i = 0; i < 999; ++i) {
        auto a = GetRandomCard(pool, rng);
        auto b = GetRandomCard(pool, rng);
        std::swap(a->color, b->color);
        std::swap(a->seq, b->seq);
    }
}

void FixLevel_1(Level& level) {
    auto& deck = level.deck.items();
    // The filter looks at the values from the level file and runs before the four cards are taken
    // from the front, so those four come from what is left.
    std::erase_if(deck,
                  [](const std::shared_ptr<LevelCard>& c) { return c->seq == 0 || c->seq == 1; });
    for (int i = 0; i < 4 && !deck.empty(); ++i) deck.erase(deck.begin());
    const auto pool = DealPool(level);
    // A pool shorter than 43 leaves the end of the table unused; cards past 43 keep the values
    // they had.
    for (size_t i = 0; i < pool.size() && i < 43; ++i) {
        pool[i]->seq = kLevel1Seq[i];
        pool[i]->color = kLevel1Color[i];
    }
}

void FixLevel_2(Level& level) {
    const auto pool = DealPool(level);
    for (size_t i = 0; i < pool.size() && i < 52; ++i) {
        pool[i]->seq = kLevel2Deck[i][0];
        pool[i]->color = kLevel2Deck[i][1];
    }
}

void RandomizeDeck(Level& level, Random& rng) {
    auto& deck = level.deck.items();
    std::vector<std::shared_ptr<LevelCard>> taken;
    const size_t n = deck.size();
    // Draws without putting back: with three cards the bounds are 3, 2 and 1. The count is taken
    // beforehand because the deck shrinks in the loop.
    for (size_t i = 0; i < n; ++i) {
        const int k = rng.Range(0, static_cast<int>(deck.size()));
        taken.push_back(deck[static_cast<size_t>(k)]);
        deck.erase(deck.begin() + k);
    }
    deck.insert(deck.end(), taken.begin(), taken.end());
}

void DealNewLevel(Level& level, int levelNumber, bool isStandardCampaign, Random& rng) {
    // A count already stored is kept, and the pieces are then not listed again.
    if (level.emeraldsAtStart == 0) level.emeraldsAtStart = CountEmeralds(level);
    if (isStandardCampaign && levelNumber == 1)
        FixLevel_1(level);
    else if (isStandardCampaign && levelNumber == 2)
        FixLevel_2(level);
    else
        RandomizeLevel(level, rng);
}

void FreeLevel(Level& level) {
    level.cards.clear();
    level.deck.clear();
    level.waste.clear();
    level.allEmeralds.clear();
    level.remainingEmeralds.clear();
    level.playedCards.clear();
}

float GetMultiplier(const Level& level, int add) {
    const int m = level.currMulti + add;
    // The top step jumps instead of adding a tenth. Below it, currMulti 3 with add 2 gives 1.5.
    if (m >= maingame::kMaxMulti) return 5.0f;
    return 1.0f + 0.1f * static_cast<float>(m);
}

std::string GetMultiplierString(const Level& level, int add) {
    const float v = GetMultiplier(level, add);
    for (float whole : {1.f, 2.f, 3.f, 4.f, 5.f})
        if (v == whole) return std::to_string(static_cast<int>(whole)) + ".0";
    // One decimal place, ties to even (the default rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(v) * 10.0) / 10.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", rounded);
    std::string s = buf;
    // snprintf follows the C locale, which may write a decimal comma; the text should have a point
    // everywhere.
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

int AddMulti(Level& level, int add) {
    const int before = level.currMulti;
    level.currMulti = std::min(level.currMulti + add, maingame::kMaxMulti);
    // One step below the cap, adding 3 returns 1; at the cap it returns 0.
    return level.currMulti - before;
}

}  // namespace ks
