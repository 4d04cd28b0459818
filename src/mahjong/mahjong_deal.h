#pragma once
// Reading a packaged layout and filling it with kinds: the plain random deal, and the deal
// made so that it can be cleared (the "solvable deals only" setting).
#include <optional>
#include <string>
#include <vector>

#include "mahjong/mahjong_layout.h"
#include "mahjong/records/mahjong_level.h"

namespace ks {

class Random;
class Resources;

struct MahjongDeal {
    static constexpr int kLayouts = 50;

    // "MahjongLevels/Level-N", 1-based.
    static std::string ResourceName(int levelNumber);
    // The layout record as packaged, its kinds not yet filled; none when missing or damaged.
    static std::optional<MahjongLevel> ReadLevel(const Resources& resources, int levelNumber);
    static std::vector<MahjongLayoutTile> Places(const MahjongLevel& level);

    // The full set in random order, given to the tiles in layout order.
    static void Randomize(MahjongLevel& level, Random& random);
    // Kinds dealt backwards from an empty table: pairs of tiles that are free in turn are
    // taken off the full table at random, and each such pair gets a matching pair of kinds,
    // so that playing the pairs in that order clears the table. Empty when the layout does
    // not hold a full set or no such order turns up within `attempts` tries.
    static std::vector<int> SolvableKinds(const MahjongLayout& layout, Random& random,
                                          int attempts = 200);
    // Fills the record by SolvableKinds, or at random when that finds nothing.
    static bool RandomizeSolvable(MahjongLevel& level, Random& random);
    // Loads and fills a layout; none when it is missing.
    static std::optional<MahjongLevel> LoadLevel(const Resources& resources, int levelNumber,
                                                 Random& random, bool solvable);
};

}  // namespace ks
