#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks {

struct Options {
    bool help = false, version = false;
    std::string dataDir;  // empty: the user's data folder
    std::optional<uint64_t> seed;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset: the saved setting
    bool headless = false;
    uint64_t frames = 0;        // 0: run until quit
    std::string screenshot;     // PNG written when the run stops
    int width = 0, height = 0;  // --size WxH
    bool softwareRenderer = false;
    // The player bot: plays one level headless and prints its result as one JSON line.
    bool bot = false;
    int botLevel = 1;
    int botMode = 0;                 // 0 normal, 1 timed, 2 relaxed, 3 hard
    bool collectorsEdition = false;  // turns the edition switch on for the run
    // A bonus patience game: solved at once (--solve-bonus), played by the bot (--bot
    // --bonus) or opened on its screen (--bonus).
    std::optional<int> solveBonus;
    std::optional<int> bonus;
    bool bonusMenu = false;  // --bonus-menu: the bonus games menu alone, to look at
    int64_t solveLimit = 200000;  // --limit: positions the solver may search
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace ks
