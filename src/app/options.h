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
    bool campaign = false;  // with --bot: a whole campaign through the real screens
    int botLevel = 1;
    bool levelGiven = false;         // --level without --bot: that level opens for a fresh player
    int botMode = 0;                 // 0 normal, 1 timed, 2 relaxed, 3 hard
    std::vector<int> powerUps;       // --power-ups: owned by the fresh player of --level/--bot
    std::vector<int> wildCards;      // --wild-cards: held by that player (0-12 ranks, 13 jokers)
    bool collectorsEdition = false;  // turns the edition switch on for the run
    // --screen NAME: start on that screen with the current player (empty: the title screen);
    // for "MainGame", --level N picks the current player's level.
    std::string screen;
    // A bonus patience game: solved at once (--solve-bonus), played by the bot (--bot
    // --bonus) or opened on its screen (--bonus).
    std::optional<int> solveBonus;
    std::optional<int> bonus;
    // A mahjong layout: solved at once (--solve-mahjong), played by the bot (--bot --mahjong)
    // or opened on its screen (--mahjong); --solvable deals only games that can be cleared.
    std::optional<int> solveMahjong;
    std::optional<int> mahjong;
    bool solvable = false;
    bool bonusMenu = false;       // --bonus-menu: the bonus games menu alone, to look at
    int64_t solveLimit = 200000;  // --limit: positions the solver may search
    int saveEvery = 0;            // frames between forced saves; 0: only the game's own
    // Recorded games: every action of the run with its frame (JSON lines), and a replay
    // of such a file (with --headless), which prints the bot's result line.
    std::string recordFile;
    std::string replayFile;
};

// The seed a run's random numbers start from: the one asked for with --seed; else, for a
// player's own game in a window, `fresh` (so each start deals new games); else the fixed
// default, so the tools' and bots' runs repeat.
uint64_t RunSeed(const Options& o, uint64_t fresh);

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// One line of the option table that --help and the manual page are both made from.
struct OptionHelp {
    const char* name;  // "--data-dir"
    const char* arg;   // "DIR", or "" for a switch
    const char* text;  // what it does, one sentence without a final full stop
};
const std::vector<OptionHelp>& OptionTable();
// The --help text.
std::string UsageText();
// The manual page keepstone(6) in roff (man) markup, for the given version and date.
std::string ManPage(const std::string& version, const std::string& date);

}  // namespace ks
