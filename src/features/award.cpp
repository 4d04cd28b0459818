/*
 * Decides when awards are earned and reads the table that defines them. ParseAwardTable turns text
 * lines into Award records, using the name list to find each condition. Check then compares a
 * record with the profile's running totals or, for feats within a level, with the last cards
 * played there. Nothing here grants an award or pays its gold: Check only answers, and the caller
 * acts on it.
 */
#include "features/award.h"

#include <array>
#include <charconv>

#include "engine/word_lines.h"
#include "maingame/records/level.h"
#include "profile/records/profile.h"
#include "texts/text_manager.h"

namespace ks {

namespace {

// The position of a name is the numeric value of its AwardCondition, and both lookups below cast
// between the two. Reordering one list without the other would silently give table entries a
// different condition.
constexpr std::array<std::string_view, kAwardConditionCount> kNames = {
    "StarsCollected",
    "Custom1",
    "ComboMade",
    "ReplayLevel",
    "HaveGold",
    "AccumulateGold",
    "Custom2",
    "PlayTime",
    "CompleteLevelsWith3Stars",
    "PlayCardsIn5Seconds",
    "WinBonusGames",
    "BuildUpgrades",
    "BuyItemsInShop",
    "ClearChains",
    "ClearSeals",
    "ViewCredits",
    "PlayQueens",
    "PlayKings",
    "MakeCombosOf6",
    "Play_10_J_Q_K_InSuite_InARow",
    "Play_5_CardsOfTheSameSuite",
    "Play4ToolsInARow",
    "PlayLevelWith3StarsInLessThanMinute",
    "Make4CombosInALevel",
    "BuyAllItems",
};

// Every catalogue id a player can own for good: 1 to 27 less the consumables 9 and 11.
bool isEveryItemOwned(const Profile& p) {
    // Tests 25 ids and stops at the first one missing.
    for (int id = 1; id <= 27; ++id)
        if (id != 9 && id != 11 && !p.isPowerUp(id)) return false;
    return true;
}

// The last n cards played, oldest first; empty when fewer were played.
std::vector<const SerialPlayedCard*> LastPlayed(const Level& level, size_t n) {
    // Of 7 cards with n = 5, the loop takes indices 2 to 6. A null entry among them also gives an
    // empty list, so callers need one test for both cases and may then read last[0].
    std::vector<const SerialPlayedCard*> out;
    const auto& played = level.playedCards;
    if (played.size() < n) return out;
    for (size_t i = played.size() - n; i < played.size(); ++i) {
        if (!played[i]) return {};
        out.push_back(played[i].get());
    }
    return out;
}

// The whole word must be a number: "12x" fails because parsing stops before its end, and an empty
// word, a leading plus or a value too large for int fails as well. After a failure out may already
// hold a partial value, such as 12, so it must not be used.
bool ParseInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// A linear, case-sensitive search; a name not in the list gives nullopt, which the table parser
// reports as an unknown kind.
std::optional<AwardCondition> AwardConditionFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AwardCondition>(i);
    return std::nullopt;
}

std::string_view AwardConditionName(AwardCondition c) {
    const auto i = static_cast<size_t>(c);
    // A value outside the list gives "?" instead of reading past the array.
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

// Needs exactly this ascending order in one color, with seq counted from 0 at the Ace. Tools are
// entries in the same list, so a tool played between the Ten and the Jack breaks the run.
bool isRoyalRun(const Level& level) {
    const auto last = LastPlayed(level, 5);
    if (last.empty()) return false;
    constexpr std::array<int, 5> kRun = {9, 10, 11, 12, 0};  // Ten, Jack, Queen, King, Ace
    for (size_t i = 0; i < last.size(); ++i)
        if (last[i]->isTool || last[i]->seq != kRun[i] || last[i]->color != last[0]->color)
            return false;
    return true;
}

// The order and rank of the cards do not matter here, but a tool among the last five does spoil
// it.
bool isFiveOfOneSuit(const Level& level) {
    const auto last = LastPlayed(level, 5);
    if (last.empty()) return false;
    for (const auto* c : last)
        if (c->isTool || c->color != last[0]->color) return false;
    return true;
}

bool isFourToolsInARow(const Level& level) {
    const auto last = LastPlayed(level, 4);
    if (last.empty()) return false;
    for (const auto* c : last)
        if (!c->isTool) return false;
    return true;
}

// An award already owned is refused first, so it cannot be earned twice, and a ce award needs the
// unlocked profile. The level may be null, as when checking outside a game; the conditions that
// depend on it are then simply not met.
bool Award::Check(const Profile& p, const Level* level) const {
    if (p.isAward(awardId)) return false;
    if (isAwardCE && !p.isCEUnlocked()) return false;
    const int v = conditionValue;
    switch (condition) {
        case AwardCondition::StarsCollected:
            return p.stars >= v;
        case AwardCondition::Custom1:
            return p.ribbonsPlayed >= v;
        case AwardCondition::ComboMade:
            return p.maxComboMade >= v;
        case AwardCondition::HaveGold:
            return p.cash >= v;
        case AwardCondition::AccumulateGold:
            return p.cashAccumulated >= v;
        case AwardCondition::Custom2:
            return p.icePlayed >= v;
        case AwardCondition::PlayTime:
            // The threshold is converted to float so that parts of a minute count: 29.5 does not
            // reach 30.
            return p.timePlayedMin >= static_cast<float>(v);
        case AwardCondition::CompleteLevelsWith3Stars:
            return p.levelsWith3Stars >= v;
        case AwardCondition::WinBonusGames:
            return p.bonusGamesWon >= v;
        case AwardCondition::BuildUpgrades:
            return p.CountBuildingCastleParts() >= v;
        case AwardCondition::BuyItemsInShop:
            return static_cast<int>(p.powerUps.size()) >= v;
        case AwardCondition::ClearChains:
            return p.chainsPlayed >= v;
        case AwardCondition::ClearSeals:
            return p.sealsPlayed >= v;
        case AwardCondition::PlayQueens:
            return p.queensPlayed >= v;
        case AwardCondition::PlayKings:
            return p.kingsPlayed >= v;
        case AwardCondition::MakeCombosOf6:
            return p.combosOf6Made >= v;
        case AwardCondition::Play_10_J_Q_K_InSuite_InARow:
            // The three card patterns are yes-or-no tests, so conditionValue plays no part in
            // them.
            return level && isRoyalRun(*level);
        case AwardCondition::Play_5_CardsOfTheSameSuite:
            return level && isFiveOfOneSuit(*level);
        case AwardCondition::Play4ToolsInARow:
            return level && isFourToolsInARow(*level);
        case AwardCondition::Make4CombosInALevel:
            // Means four combos or more; the number is fixed here and not taken from
            // conditionValue.
            return level && level->combosMade > 3;
        case AwardCondition::BuyAllItems:
            return isEveryItemOwned(p);
        // Granted by their events, never by a test.
        case AwardCondition::ReplayLevel:
        case AwardCondition::PlayCardsIn5Seconds:
        case AwardCondition::ViewCredits:
        case AwardCondition::PlayLevelWith3StarsInLessThanMinute:
            return false;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers
    // that warn about unhandled enumerators can point out a newly added condition.
    return false;
}

// For a count that the caller holds itself. The kind of condition is not looked at, so the caller
// must pick the award that fits the event. With a threshold of 5, a count of 4 fails and 5 passes.
bool Award::Check(const Profile& p, int howMany) const {
    return !p.isAward(awardId) && howMany >= conditionValue;
}

// Parsing leaves title and description unset, so this must run before they are shown, and again if
// the texts are to follow a change of language.
void Award::InitNames() {
    title = TextManager::GetText(TitleKey());
    description = TextManager::GetText(DescrKey());
}

// All or nothing: the first bad line sets error and drops the awards read so far. On success error
// is left as it was, so callers should test the result and not the string. A text without lines
// gives an empty table, which is not a failure.
std::optional<std::vector<Award>> ParseAwardTable(std::string_view text, std::string& error) {
    std::vector<Award> out;
    for (const WordLine& line : WordLines(text)) {
        const std::vector<std::string>& w = line.words;
        // Only the location part of the message, built once and put before each error below.
        const std::string where = line.Error("");
        if (w[0] != "award" || w.size() < 5 || w.size() > 6) {
            error = where + "expected: award ID KIND THRESHOLD PRIZE [ce]";
            return std::nullopt;
        }
        Award a;
        const auto kind = AwardConditionFromName(w[2]);
        if (!kind) {
            error = where + "unknown kind " + w[2];
            return std::nullopt;
        }
        a.condition = *kind;
        // The line "award 3 HaveGold 500 100 ce" gives id 3, threshold 500 and prize 100. Parsing
        // comes before the range tests in the chain, so those never look at a number that failed
        // to parse. A threshold or prize of 0 is allowed.
        if (!ParseInt(w[1], a.awardId) || !ParseInt(w[3], a.conditionValue) ||
            !ParseInt(w[4], a.cashGiven) || a.awardId <= 0 || a.conditionValue < 0 ||
            a.cashGiven < 0) {
            error = where + "id, threshold and prize are whole numbers, the id above 0";
            return std::nullopt;
        }
        if (w.size() == 6) {
            if (w[5] != "ce") {
                error = where + "the last word may only be ce";
                return std::nullopt;
            }
            a.isAwardCE = true;
        }
        // Ids must be unique, because ownership is looked up in the profile by id alone: earning
        // one of two equal ids would block the other.
        for (const Award& b : out)
            if (b.awardId == a.awardId) {
                error = where + "award " + w[1] + " is listed twice";
                return std::nullopt;
            }
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace ks
