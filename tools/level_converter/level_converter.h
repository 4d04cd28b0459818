#pragma once
// Turns level source texts into packaged level records: deals a shuffled deck onto the card
// places of each source and writes one Level per level.
//
// Sources are "Level-<i>.txt" in `inputFolder`; records go to "Level-<n>.bytes" in
// `outputFolder`, where n = i for the standard campaign and i + 200 for the collector's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "level_source.h"
#include "maingame/records/level.h"

namespace ks {

class Random;

// The board width in board units for a 1920-pixel layout: 10 units are the layout's 1080
// pixels, so this keeps the layout's proportions.
inline constexpr float kDefaultBoardSizeX = 10.0f * 1920.0f / 1080.0f;

// Collector's levels are stored after the 200 standard ones.
inline constexpr int kCollectorsLevelOffset = 200;

class LevelConverter {
  public:
    int startLevel = 1;
    int endLevel = 1;
    float sizeX = kDefaultBoardSizeX;
    bool isCE = false;

    std::filesystem::path inputFolder;
    std::filesystem::path outputFolder;
    // Each level's deck is shuffled from this seed and its own number, so a level converts
    // to the same record whatever range it is converted in.
    std::uint64_t seed = 0x4c6576656c73ull;
    // Leaves out the per-piece log lines (the build runs the converter on every level).
    bool quiet = false;

    // The number the level is stored under: i, or i + 200 for the collector's campaign.
    int StoredLevelNumber(int sourceNumber) const {
        return isCE ? sourceNumber + kCollectorsLevelOffset : sourceNumber;
    }
    std::filesystem::path SourcePath(int sourceNumber) const;
    std::filesystem::path OutputPath(int sourceNumber) const;

    // Builds the record of source number `sourceNumber` with its own shuffled deck.
    Level BuildLevel(const LevelSource& source, int sourceNumber) const;
    // The same with the deck shuffled by `rng` (tests pin the deal through it).
    Level BuildLevel(const LevelSource& source, int sourceNumber, Random& rng) const;

    // Converts startLevel..endLevel. Stops at the first missing file, bad line or failed
    // write, with `error` naming the file (and line).
    bool Run(std::string* error);

    // A full deck, suit 0 to 3 and within each suit rank 0 to 12, then shuffled.
    static void MakeShuffledDeck(Level& level, Random& rng);
};

}  // namespace ks
