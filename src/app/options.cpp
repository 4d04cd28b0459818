/*
 * Turns the command line into an Options value, and makes the help text and the manual page from
 * one option table. ParseOptions walks the arguments once, fills the fields and stops at the first
 * bad one with a message; rules about combinations are checked after the loop, so they hold in
 * whatever order the options come. The table feeds only the two texts, while the parser compares
 * the names itself: a new option needs both a table entry and a branch in the parser. RunSeed
 * reads the parsed fields to pick the seed of the run.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/random.h"
#include "profile/screen_graph.h"

namespace ks {

namespace {
// Succeeds only when the whole of s is one number that fits T. from_chars skips no blanks and
// takes no leading plus, an unsigned T refuses a minus sign, and an empty s fails for want of
// digits.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Both tests are needed: ec reports missing digits and overflow, p reports text left over.
    // "12x" stores 12 in out and stops at the x, so out may have changed even when the result is
    // false.
    return ec == std::errc() && p == end;
}
}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The order here is the order in both texts. The ranges and defaults named in the texts
// are written by hand and must be changed together with ParseOptions and the defaults in Options.
const std::vector<OptionHelp>& OptionTable() {
    static const std::vector<OptionHelp> table = {
        {"--help", "", "show the options and exit"},
        {"--version", "", "show the version and exit"},
        {"--data-dir", "DIR",
         "keep profiles and settings in DIR instead of the user's data folder"},
        {"--seed", "N", "seed the random numbers, so a run can be repeated"},
        {"--fullscreen", "", "start in full screen"},
        {"--windowed", "", "start in a window"},
        {"--size", "WxH", "window size in pixels (default 1280x720)"},
        {"--software", "", "use the software renderer"},
        {"--headless", "", "run without a window"},
        {"--frames", "N", "stop after N frames (through the normal quit path)"},
        {"--screenshot", "FILE", "save the last drawn frame as PNG when stopping"},
        {"--bot", "", "play one level by itself (with --headless) and print the result"},
        {"--level", "N",
         "the bot's level (1 to 200, or 201 to 320 in the collector's campaign); without "
         "--bot, that level opens for a fresh player whose progress is not kept"},
        {"--mode", "M", "the bot's game mode: 0 normal, 1 timed, 2 relaxed, 3 hard"},
        {"--power-ups", "IDS",
         "the shop's items (catalogue ids 1 to 28, separated by commas) that the fresh player of "
         "--level or --bot owns"},
        {"--wild-cards", "VALUES",
         "the wild cards (ranks 0 for Ace to 12 for King) and jokers (13), separated by commas, "
         "that the fresh player of --level or --bot holds"},
        {"--collectors-edition", "", "switch the collector's edition on for this run"},
        {"--campaign", "",
         "play a whole campaign by itself through the real screens (with --headless), one "
         "JSON line per level and a closing line"},
        {"--screen", "NAME",
         "start on a screen (TitleScreen, MapScreen, CEMap, MainGame, ...) with the current "
         "player; with --level N for MainGame"},
        {"--solve-bonus", "N",
         "solve a deal of bonus game N (0 to 17; 12 to 17 with --collectors-edition) and print "
         "the result as one JSON line"},
        {"--limit", "N", "positions the bonus or mahjong solver may search (default 200000)"},
        {"--bonus", "N", "open bonus game N; with --bot the bot plays one deal of it"},
        {"--solve-mahjong", "N",
         "solve a deal of mahjong layout N (1 to 50) without a screen and print the result as "
         "one JSON line"},
        {"--mahjong", "N", "open mahjong layout N; with --bot the bot plays one deal of it"},
        {"--solvable", "", "with --solve-mahjong, --mahjong or --bot: deal only solvable games"},
        {"--bonus-menu", "",
         "show the bonus games menu alone (the collector's games with --collectors-edition)"},
        {"--save-every", "N",
         "write every player and the settings every N frames, with a \"save-begin\" and "
         "\"save-end\" line around each (for the save-safety test)"},
        {"--record", "FILE",
         "with --bot (and --level, --bonus or --mahjong): write every action of the run with its "
         "frame and the seed to FILE (JSON lines)"},
        {"--replay", "FILE",
         "play a recorded level, bonus game or mahjong deal again (with --headless), print its "
         "result line and fail when it ends otherwise than recorded"},
    };
    return table;
}

// Gives each option one line, with the name and its argument padded so that the descriptions line
// up where they can.
std::string UsageText() {
    constexpr size_t kColumn = 20;
    std::string out = "Usage: keepstone [options]\n\n";
    for (const OptionHelp& o : OptionTable()) {
        std::string left = o.name;
        if (*o.arg) left += std::string(" ") + o.arg;
        // The column is a minimum, so a long name is never cut and at least two blanks stay before
        // the text. "--seed N" has 8 characters and is padded to 20; "--collectors-edition" has 20
        // and is padded to 22, which moves its description two places right.
        left.resize(std::max(left.size() + 2, kColumn), ' ');
        out += "  " + left + o.text + "\n";
    }
    return out;
}

namespace {
// Roff treats a leading dot or apostrophe as a request and a backslash as an escape, and
// "-" as a hyphen rather than the minus of an option.
std::string Roff(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Done after the loop, because the loop would escape the backslash of this prefix too. The
    // prefix prints nothing but keeps the dot or apostrophe from being the first character of the
    // line. Only the start of s is looked at, so s has to be a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}
}  // namespace

// The fixed parts are already written in roff, so only the table's strings pass through Roff();
// sending the rest through it would print the markup as text. The version and date go into quoted
// arguments unchanged, so they must not contain a double quote.
std::string ManPage(const std::string& version, const std::string& date) {
    std::string out;
    out += ".TH KEEPSTONE 6 \"" + date + "\" \"Keepstone " + version + "\" \"Games\"\n";
    out += ".SH NAME\nkeepstone \\- board solitaire with castles to build\n";
    out += ".SH SYNOPSIS\n.B keepstone\n.RI [ options ]\n";
    out +=
        ".SH DESCRIPTION\n"
        "Cards lie on a board, partly covering one another; clear them by playing any "
        "uncovered card one rank above or below the top card of the waste pile. When "
        "nothing fits, turn a card from the stock. Long runs make combos that raise a "
        "multiplier; gold buys power\\-ups and emeralds build castles.\n"
        ".PP\nWithout options the game opens its window; it is played with the mouse.\n";
    out += ".SH OPTIONS\n";
    for (const OptionHelp& o : OptionTable()) {
        // .BI sets its arguments in bold and italic by turns and joins them without a space, so
        // the blank has to sit inside the quotes: --seed with N becomes .BI "\-\-seed " N.
        if (*o.arg)
            out += ".TP\n.BI \"" + Roff(o.name) + " \" " + Roff(o.arg) + "\n";
        else
            out += ".TP\n.B " + Roff(o.name) + "\n";
        out += Roff(o.text) + ".\n";
    }
    out +=
        ".SH FILES\n"
        ".TP\n.I ~/.local/share/keepstone/\n"
        "The players' profiles, the settings and the best times (another folder with "
        "\\fB\\-\\-data\\-dir\\fR).\n";
    out +=
        ".SH ENVIRONMENT\n"
        ".TP\n.B KEEPSTONE_DATA\n"
        "A folder of packaged game data to read instead of the one installed with the "
        "program.\n";
    return out;
}

// args must not include the program's name: the loop starts at index 0 and refuses what it does
// not know. When a single-valued option is repeated the last one counts, while the two list
// options add to their lists. On success `error` is left as it was.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--screenshot --bot" names a file
        // "--bot". Moving i on keeps the loop from reading the value as an option; `a` stays bound
        // to the option itself, so later messages still name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty folder name in Options means the user's data folder, so an empty argument
            // is refused rather than quietly taken for that default.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            // Read into a plain number first, so the optional is set only by a valid value.
            // "--seed 0" therefore counts as a seed that was asked for.
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--fullscreen") {
            // Shares one optional with --windowed: the later of the two wins, and with neither it
            // stays unset.
            o.fullscreen = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.softwareRenderer = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because in Options it stands for running until quit.
            if (!ParseNumber(v, o.frames) || o.frames == 0) {
                error = "--frames needs a positive number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            // The missing "x" is tested first, since the substr calls rely on its position.
            // "1280x720" splits at index 4 into 1280 and 720; "800x600x2" splits at the first x,
            // and "600x2" then fails as a number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 320 || o.height < 200 ||
                o.width > 16384 || o.height > 16384) {
                error = "--size needs WIDTHxHEIGHT, for example 1280x720, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--save-every") {
            if (!value(v)) return std::nullopt;
            // The field is signed, so "-5" parses as a number and only the range test turns it
            // away.
            if (!ParseNumber(v, o.saveEvery) || o.saveEvery < 1) {
                error = "--save-every needs a positive number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--campaign") {
            // Setting bot as well puts a campaign under the bot's rules after the loop: it needs
            // --headless and allows neither --screen nor --replay.
            o.campaign = o.bot = true;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return std::nullopt;
        } else if (a == "--collectors-edition") {
            o.collectorsEdition = true;
        } else if (a == "--power-ups" || a == "--wild-cards") {
            if (!value(v)) return std::nullopt;
            const bool wild = a == "--wild-cards";
            const int low = wild ? 0 : 1, high = wild ? 13 : 28;
            size_t from = 0;
            // The <= gives an empty last piece its turn, so an empty value or a trailing comma is
            // refused. "3,7" reads 3, then 7 from index 2, and ends with from at 4; "3," comes
            // back with from at 2, equal to the size, and fails on the empty piece.
            while (from <= v.size()) {
                // Without another comma find returns npos, the largest size_t, which min turns
                // into the end of the text.
                const size_t comma = std::min(v.find(',', from), v.size());
                int id = 0;
                if (!ParseNumber(v.substr(from, comma - from), id) || id < low || id > high) {
                    error = a +
                            (wild ? " needs values from 0 to 13"
                                  : " needs catalogue ids from 1 to 28") +
                            ", not '" + v + "'";
                    return std::nullopt;
                }
                (wild ? o.wildCards : o.powerUps).push_back(id);
                from = comma + 1;
            }
        } else if (a == "--screen") {
            if (!value(o.screen)) return std::nullopt;
            if (!ScreenGraph::isScreen(o.screen)) {
                error = "--screen needs a screen name, not '" + o.screen + "'";
                return std::nullopt;
            }
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            // Kept apart from the number, because botLevel is 1 by default and "--level 1" would
            // otherwise look like no level at all.
            o.levelGiven = true;
            // Only the outer range is checked here. Levels above 200 also depend on
            // --collectors-edition, which may still follow.
            if (!ParseNumber(v, o.botLevel) || o.botLevel < 1 || o.botLevel > 320) {
                error = "--level needs a level from 1 to 320, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--solve-bonus" || a == "--bonus") {
            int index = 0;
            if (!value(v)) return std::nullopt;
            // Game 0 is valid, which is why the fields are optionals rather than numbers with a
            // special value. Games 12 to 17 get their further check after the loop.
            if (!ParseNumber(v, index) || index < 0 || index > 17) {
                error = a + " needs a game from 0 to 17, not '" + v + "'";
                return std::nullopt;
            }
            (a == "--bonus" ? o.bonus : o.solveBonus) = index;
        } else if (a == "--solve-mahjong" || a == "--mahjong") {
            int layout = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, layout) || layout < 1 || layout > 50) {
                error = a + " needs a layout from 1 to 50, not '" + v + "'";
                return std::nullopt;
            }
            (a == "--mahjong" ? o.mahjong : o.solveMahjong) = layout;
        } else if (a == "--solvable") {
            o.solvable = true;
        } else if (a == "--bonus-menu") {
            o.bonusMenu = true;
        } else if (a == "--limit") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.solveLimit) || o.solveLimit <= 0) {
                error = "--limit needs a positive number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.botMode) || o.botMode < 0 || o.botMode > 3) {
                error = "--mode needs 0, 1, 2 or 3, not '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // From here on the rules need all the arguments. They run in order and the first one broken
    // supplies the message.
    if (o.campaign && o.levelGiven) {
        error = "--campaign starts at the beginning; leave out --level";
        return std::nullopt;
    }
    if (o.bot && !o.screen.empty()) {
        error = "--bot starts on its own screen; leave out --screen";
        return std::nullopt;
    }
    // Comes before the bot's own rule, so --replay with --bot and no --headless is answered with
    // the message about --replay.
    if (!o.replayFile.empty() && (!o.headless || o.bot)) {
        error = "--replay runs only with --headless, and without --bot";
        return std::nullopt;
    }
    if (o.bot && !o.headless) {
        error = "--bot runs only with --headless";
        return std::nullopt;
    }
    const std::optional<int> game = o.solveBonus ? o.solveBonus : o.bonus;
    // Tests whether a game is set before its number, so game 0 passes like the others. "--bonus
    // 12" alone stops here; with --collectors-edition before or after it, it goes through.
    if (game && *game > 11 && !o.collectorsEdition) {
        error = "bonus games 12 to 17 need --collectors-edition";
        return std::nullopt;
    }
    if (o.botLevel > 200 && !o.collectorsEdition) {
        error = "levels above 200 need --collectors-edition";
        return std::nullopt;
    }
    return o;
}

// A given seed wins in every kind of run, zero included. Otherwise `fresh` is used only when the
// run has a window, no bot and no replay. ParseOptions already ties the bot and replays to
// --headless; testing all three keeps the rule for Options filled in another way.
uint64_t RunSeed(const Options& o, uint64_t fresh) {
    if (o.seed) return *o.seed;
    const bool player = !o.headless && !o.bot && o.replayFile.empty();
    return player ? fresh : Random::kDefaultSeed;
}

}  // namespace ks
