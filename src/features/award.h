#pragma once
// One award of the award table: its condition kind, threshold, prize and texts, and the
// test that says whether a profile has earned it. The table is design data
// (content/design/awards.txt); AwardsManager reads it and runs the checks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class Profile;
struct Level;

// The condition kinds; the values are part of the award table's meaning.
enum class AwardCondition {
    StarsCollected = 0,
    Custom1 = 1,  // ribbons cut
    ComboMade = 2,
    ReplayLevel = 3,
    HaveGold = 4,
    AccumulateGold = 5,
    Custom2 = 6,  // iced cards played
    PlayTime = 7,
    CompleteLevelsWith3Stars = 8,
    PlayCardsIn5Seconds = 9,
    WinBonusGames = 10,
    BuildUpgrades = 11,
    BuyItemsInShop = 12,
    ClearChains = 13,
    ClearSeals = 14,
    ViewCredits = 15,
    PlayQueens = 16,
    PlayKings = 17,
    MakeCombosOf6 = 18,
    Play_10_J_Q_K_InSuite_InARow = 19,
    Play_5_CardsOfTheSameSuite = 20,
    Play4ToolsInARow = 21,
    PlayLevelWith3StarsInLessThanMinute = 22,
    Make4CombosInALevel = 23,
    BuyAllItems = 24,
};
inline constexpr int kAwardConditionCount = 25;

std::optional<AwardCondition> AwardConditionFromName(std::string_view name);
std::string_view AwardConditionName(AwardCondition c);

struct Award {
    int awardId = 0;
    std::string title;        // text of "Award<id>Title"
    std::string description;  // text of "Award<id>Descr"
    int cashGiven = 0;
    AwardCondition condition = AwardCondition::StarsCollected;
    int conditionValue = 0;
    bool isAwardCE = false;

    // The standard test: not had, not a locked collector's award, and the kind's quantity
    // reached. `level` is the running level, for the kinds that read it (none elsewhere).
    bool Check(const Profile& p, const Level* level = nullptr) const;
    // The cards-in-a-row test: not had, and howMany reaches the threshold.
    bool Check(const Profile& p, int howMany) const;
    void InitNames();

    std::string TitleKey() const { return "Award" + std::to_string(awardId) + "Title"; }
    std::string DescrKey() const { return "Award" + std::to_string(awardId) + "Descr"; }
};

// The award table's text: "award ID KIND THRESHOLD PRIZE [ce]" lines, '#' comments. On a
// fault returns nothing and says where in `error`.
std::optional<std::vector<Award>> ParseAwardTable(std::string_view text, std::string& error);

// The tests of the kinds that read the cards played since the stock was last turned.
bool isRoyalRun(const Level& level);         // Ten, Jack, Queen, King, Ace of one suit
bool isFiveOfOneSuit(const Level& level);    // the last five share a suit
bool isFourToolsInARow(const Level& level);  // the last four were hammers or sickles

}  // namespace ks
