/*
 * Answers which screens there are and which lead directly to which, out of two constant tables.
 * Screens and Edges hand out views of the tables, while isScreen and Leads search them from the
 * front. The tables are tied together only by spelling and nothing here compares them, so a
 * renamed screen has to be changed in both.
 */
#include "profile/screen_graph.h"

#include <algorithm>
#include <array>

namespace ks {

namespace {

// The size is part of the type: an eleventh name does not compile until the 10 is raised, while
// removing a name without lowering it leaves an empty name at the end that isScreen would accept.
constexpr std::array<std::string_view, 10> kScreens = {
    "TitleScreen",  "CEScreen",        "MapScreen", "CEMap",        "MainGame",
    "CastleScreen", "BonusSolitaires", "Mahjong",   "EndingScreen", "CEEndingScreen",
};

// Each row goes one way, so the map and the castle screen need two rows to lead to each other. A
// row from a screen to itself is a reload, such as a restart. Conditions with "otherwise" refer to
// the other rows of the same starting screen, so read and change those together.
constexpr ScreenEdge kEdges[] = {
    {"TitleScreen", "MapScreen", "a new game is started, or continue on the map"},
    {"TitleScreen", "CastleScreen", "continue on the castle screen"},
    {"TitleScreen", "MainGame", "continue in the level in progress"},
    {"TitleScreen", "CEScreen", "the collector's extras button"},
    {"TitleScreen", "BonusSolitaires", "a bonus game is picked in the bonus-games window"},
    {"TitleScreen", "Mahjong", "a mahjong game is picked in the bonus-games window"},
    {"TitleScreen", "TitleScreen", "the debug code is entered as a player name"},
    {"CEScreen", "TitleScreen", "back, or Escape with no pop-up open"},
    {"CEScreen", "CastleScreen", "play, when the collector's campaign was left there"},
    {"CEScreen", "MainGame", "play, when a collector's level is in progress"},
    {"CEScreen", "CEMap", "play otherwise"},
    {"CEScreen", "BonusSolitaires", "a collector's bonus game is picked in the bonus-games window"},
    {"MapScreen", "MainGame", "the current level's marker again, or play"},
    {"CEMap", "MainGame", "the current level's marker again, or play"},
    {"MapScreen", "CastleScreen", "the castle button"},
    {"CEMap", "CastleScreen", "the castle button"},
    {"MapScreen", "EndingScreen", "the ending button"},
    {"CEMap", "CEEndingScreen", "the ending button"},
    {"MapScreen", "TitleScreen", "main menu, or Escape with no pop-up open"},
    {"CEMap", "CEScreen", "main menu, Escape, or the campaign is still locked"},
    {"MapScreen", "BonusSolitaires", "an unlocked bonus game is played from the map"},
    {"CEMap", "BonusSolitaires", "an unlocked bonus game is played from the map"},
    {"MapScreen", "Mahjong", "a mahjong gate or level of the map is played"},
    {"CEMap", "Mahjong", "a mahjong gate or level of the map is played"},
    {"MainGame", "CastleScreen", "after a won level, when a castle part can be built"},
    {"MainGame", "MapScreen", "after a won level otherwise, or go to map"},
    {"MainGame", "CEMap", "after a won collector's level otherwise, or go to map"},
    {"MainGame", "MainGame", "restart from the summary or the settings pop-up"},
    {"MainGame", "TitleScreen", "main menu from the settings pop-up"},
    {"MainGame", "CEScreen", "main menu from the settings pop-up, collector's campaign"},
    {"CastleScreen", "EndingScreen", "play, all standard castles built, ending not shown"},
    {"CastleScreen", "CEEndingScreen", "play, all collector's castles built, ending not shown"},
    {"CastleScreen", "MapScreen", "play otherwise"},
    {"CastleScreen", "CEMap", "play otherwise, collector's campaign"},
    {"CastleScreen", "TitleScreen", "main menu, or Escape"},
    {"CastleScreen", "CEScreen", "main menu, or Escape, collector's campaign"},
    {"BonusSolitaires", "MapScreen", "leaving, when it was started from the map"},
    {"BonusSolitaires", "CEMap", "leaving a collector's game started from the map"},
    {"BonusSolitaires", "TitleScreen", "leaving otherwise; the bonus-games window reopens"},
    {"BonusSolitaires", "CEScreen", "leaving a collector's game otherwise"},
    {"BonusSolitaires", "BonusSolitaires", "play again"},
    {"Mahjong", "MapScreen", "leaving, when it was started from the map"},
    {"Mahjong", "TitleScreen", "leaving otherwise"},
    {"EndingScreen", "MapScreen", "back"},
    {"EndingScreen", "CEMap", "back, when the collector's campaign is open"},
    {"CEEndingScreen", "CEMap", "back"},
};

}  // namespace

std::span<const std::string_view> ScreenGraph::Screens() {
    // The view points into a table that lives as long as the program, so callers may keep it.
    return kScreens;
}
std::span<const ScreenEdge> ScreenGraph::Edges() {
    // The length comes from the array, so a new row is included without further changes.
    return kEdges;
}

bool ScreenGraph::isScreen(std::string_view name) {
    // The comparison is exact, upper and lower case included: "CEMap" is a screen, "cemap" is not.
    return std::find(kScreens.begin(), kScreens.end(), name) != kScreens.end();
}

// Looks at a single step, not at a path: TitleScreen to EndingScreen is false, although the map
// lies between them and leads on. Unknown names also give false.
bool ScreenGraph::Leads(std::string_view from, std::string_view to) {
    return std::any_of(std::begin(kEdges), std::end(kEdges),
                       [&](const ScreenEdge& e) { return e.from == from && e.to == to; });
}

}  // namespace ks
