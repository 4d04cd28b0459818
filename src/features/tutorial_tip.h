#pragma once
// One tutorial tip of the tip table: the screen it belongs to, the conditions that must all
// hold, its text key, its delay, where its text box stands, and the arrows and card lighters
// it shows. The table is design data (content/design/tips.txt); TutorialManager reads it and
// runs the tips of its screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/records/profile_enums.h"

namespace ks {

// The condition kinds; the values are part of the tip table's meaning.
enum class TipCondition {
    No_Condition = 0,
    Tip_Showed = 1,
    No_Playable_Cards = 2,
    Missed_Card = 3,
    Coin_Collected = 4,
    Level_Passed = 5,
    Any_Castle_Part_Built = 6,
    Any_Castle_Part_Available = 7,
    Is_2_Or_Ace = 8,
    Is_Ice_Card = 9,
    Is_Ribbon = 10,
    Is_Chain = 11,
    Is_Bush = 12,
    Is_Key_And_Lock = 13,
    Is_Color_Seal = 14,
    Is_Group_Seal = 15,
    Is_Key_Uncovered = 16,
    Is_Hammer_Played = 17,
    Is_Sickle_Played = 18,
    Is_Scissors_Played = 19,
    Is_WildCard = 20,
    Is_Joker = 21,
    Is_Combo = 22,
    Is_Gold_Ammount = 23,
    Is_Butterfly = 24,
    Is_Timed_Mode = 25,
    Emerald_Can_Be_Taken = 26,
};
inline constexpr int kTipConditionCount = 27;

enum class DisplayerPosition { STANDARD = 0, LOWER = 1, LOWEST = 2 };
enum class TutorialArrowSide { FROM_TOP = 0, FROM_RIGHT = 1, FROM_BOTTOM = 2, FROM_LEFT = 3 };
enum class TutorialArrowTarget {
    TRANSFORM = 0,
    AVAILABLE_CASTLE_BUTTON = 1,
    KEY_CARD = 2,
    SICKLE_CARD = 3,
    WILD_CARD = 4,
    JOKER = 5,
    LAST_DECK_CARD = 6,
};
enum class LighterCardType {
    Key_Card = 0,
    Lock_Card = 1,
    Sickle_Card = 2,
    Bushed_Cards = 3,
    Iced_Card = 4,
    Chained_Cards = 5,
    Ribbon_Cards = 6,
    Sealed_Cards = 7,
    Uncovered_Hammer = 8,
    Butterfly = 9,
};

std::optional<TipCondition> TipConditionFromName(std::string_view name);
std::string_view TipConditionName(TipCondition c);

struct TipArrowDef {
    TutorialArrowSide side = TutorialArrowSide::FROM_TOP;
    TutorialArrowTarget target = TutorialArrowTarget::TRANSFORM;
    std::string transform;  // for TRANSFORM: the screen's name of the thing pointed at
};

struct TutorialTipDef {
    int tipId = 0;
    ProfileScreen screen = ProfileScreen::MAIN_GAME;
    DisplayerPosition displayerPosition = DisplayerPosition::STANDARD;
    std::vector<TipCondition> conditions;
    std::vector<int> value;  // the value v of each condition, same index
    std::string tipTextTag;
    float showDelay = 0;
    std::vector<TipArrowDef> arrows;
    std::vector<LighterCardType> cardLighters;
};

// The tip that may be shown while the stock is pressed, and the wild-card row's tip.
inline constexpr int kStockTipId = 4;
inline constexpr int kWildCardRowTipId = 19;

// The tip table's text: one "tip ID SCREEN TEXT DELAY POSITION [if ...] [arrow ...]
// [light ...]" line per tip, '#' comments (see the table's head). On a fault returns
// nothing and says where in `error`.
std::optional<std::vector<TutorialTipDef>> ParseTipTable(std::string_view text, std::string& error);

}  // namespace ks
