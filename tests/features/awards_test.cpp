// The award table as packaged, and the checks of every kind on small fixtures: the edge
// cases that decide whether an award is earned once, at the right moment, and only then.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "features/award.h"
#include "features/awards_manager.h"
#include "maingame/records/level.h"
#include "profile/records/profile.h"
#include "profile/records/profile_hooks.h"
#include "read_file.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

using test::ReadFile;

// A table that does not parse records a failure with the parser's message and gives an empty list,
// so callers have something to work on instead of reading through an empty result.
std::vector<Award> PackagedTable() {
    std::string error;
    auto table = ParseAwardTable(ReadFile(KS_SOURCE_DIR "/content/design/awards.txt"), error);
    EXPECT_TRUE(table) << error;
    return table ? *table : std::vector<Award>{};
}

// A manager over the packaged table that is not the run's instance.
struct Manager {
    AwardsManager m;
    // Started at once, because a manager without its table grants nothing.
    Manager() { m.Start(PackagedTable()); }
};

// Looks only at the queue of awards not yet handed over. An award the profile already has is no
// longer in it, so false can mean "not earned" or "already had".
bool Waiting(const Profile& p, int id) {
    for (int a : p.awaitingAwards)
        if (a == id) return true;
    return false;
}

// Ranks count from 0 for the ace, so 9 is the ten and 12 the king. The last field tells a tool
// from a card.
void Play(Level& l, int color, int seq) {
    l.playedCards.push_back(
        std::make_shared<SerialPlayedCard>(SerialPlayedCard{color, seq, false}));
}
// A tool has no suit or rank; -1 keeps it from matching any real card.
void PlayTool(Level& l) {
    l.playedCards.push_back(std::make_shared<SerialPlayedCard>(SerialPlayedCard{-1, -1, true}));
}
// The level's list holds only what was played since the last stock card, so turning the stock
// empties it and ends all runs.
void TurnStock(Level& l) {
    l.playedCards.clear();
}

// Opens the collector's campaign for a profile: castle 5 built and level 200 played.
void UnlockCE(Profile& p) {
    p.GetCastle(ProfileFlow::STANDARD, 5).isBuilt = true;
    p.GetProfileLevelWithCreation(200, ProfileFlow::STANDARD).isPlayed = true;
}

TEST(AwardTable, PackagedTableCoversEveryKindWithTextsInEveryLanguage) {
    const auto table = PackagedTable();
    ASSERT_FALSE(table.empty());
    std::set<AwardCondition> kinds;
    std::set<int> ids;
    for (const Award& a : table) {
        kinds.insert(a.condition);
        // The insert reports false for an id already in the set, which catches an award listed
        // twice.
        EXPECT_TRUE(ids.insert(a.awardId).second) << a.awardId;
        EXPECT_GE(a.cashGiven, 0);
    }
    // The set holds each kind once, so its size equals the count only if the table uses every kind
    // at least once.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kAwardConditionCount)) << "all 25 kinds";
    // Gives a pointer into the table, or null for an unknown id, so each lookup is asserted before
    // it is read.
    auto find = [&](int id) -> const Award* {
        for (const Award& a : table)
            if (a.awardId == id) return &a;
        return nullptr;
    };
    ASSERT_NE(find(5), nullptr);
    EXPECT_EQ(find(5)->condition, AwardCondition::ReplayLevel);
    ASSERT_NE(find(20), nullptr);
    EXPECT_EQ(find(20)->condition, AwardCondition::ViewCredits);
    EXPECT_FALSE(find(20)->isAwardCE) << "the credits award is kept over a new game";
    // Keys are searched with their braces and the space after them, so a longer key that merely
    // starts the same does not count as found.
    for (const char* lang : {"en", "de", "fr", "es", "pl"}) {
        const std::string texts =
            ReadFile(std::string(KS_SOURCE_DIR "/content/local/Texts-Desktop_") + lang + ".txt");
        for (const Award& a : table)
            for (const std::string& key : {a.TitleKey(), a.DescrKey()})
                EXPECT_NE(texts.find("{" + key + "} "), std::string::npos) << lang << " " << key;
        for (const char* key : {"{AwardPrizeGold} ", "{AwardsPage} ", "{AwardEarned} "})
            EXPECT_NE(texts.find(key), std::string::npos) << lang << " " << key;
    }
}

TEST(AwardTable, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"award 1 NoSuchKind 5 10", "line 1: unknown kind NoSuchKind"},
        {"# c\naward 1 ComboMade ten 10", "line 2: id, threshold"},
        {"award 0 ComboMade 5 10", "id, threshold"},
        {"award 1 ComboMade 5", "expected"},
        {"award 1 ComboMade 5 10 gold", "the last word may only be ce"},
        {"award 1 ComboMade 5 10\naward 1 HaveGold 5 10", "line 2: award 1 is listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseAwardTable(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    // A good line with the optional ce, a note at its end and an empty line after it: the note and
    // the empty line are skipped, and 1000 is read as the threshold.
    const auto ok = ParseAwardTable("award 7 HaveGold 1000 100 ce # note\n\n", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->size(), 1u);
    EXPECT_TRUE((*ok)[0].isAwardCE);
    EXPECT_EQ((*ok)[0].conditionValue, 1000);
}

TEST(AwardChecks, EachCheckLooksAtItsOwnKindOnly) {
    Manager a;
    Profile p;
    p.stars = 5000;  // enough for every star award, but only the star check may grant them
    p.maxComboMade = 10;
    a.m.Check_MaxComboMade(p);
    EXPECT_TRUE(Waiting(p, 4));
    EXPECT_FALSE(Waiting(p, 6)) << "20 needed";
    EXPECT_FALSE(Waiting(p, 1)) << "the stars are checked at the map";
    a.m.Check_Stars(p);
    EXPECT_TRUE(Waiting(p, 1) && Waiting(p, 2) && Waiting(p, 3));
    EXPECT_FALSE(Waiting(p, 31)) << "collector's: not before the unlock";
    // The size of the queue is the measure from here on: repeated checks must leave it as it is.
    const size_t queued = p.awaitingAwards.size();
    a.m.Check_Stars(p);
    a.m.Check_MaxComboMade(p);
    EXPECT_EQ(p.awaitingAwards.size(), queued) << "an award is queued once";
    // Remembering the award takes it out of the queue, hence one fewer. The next check still finds
    // the combo reached but must not queue it again.
    p.RememberAward(4);
    a.m.Check_MaxComboMade(p);
    EXPECT_EQ(p.awaitingAwards.size(), queued - 1) << "nor again once had";
}

TEST(AwardChecks, CollectorsAwardsWaitForTheCollectorsCampaign) {
    struct Case {
        const char* name;
        std::function<void(Profile&)> reach;
        std::function<void(AwardsManager&, Profile&)> check;
        int award;
    };
    // Each case sets one number of the profile high enough for its collector's award and runs the
    // check for that number.
    const Case cases[] = {
        {"stars", [](Profile& p) { p.stars = 700; },
         [](AwardsManager& m, Profile& p) { m.Check_Stars(p); }, 31},
        {"3-star levels", [](Profile& p) { p.levelsWith3Stars = 150; },
         [](AwardsManager& m, Profile& p) { m.Check_LevelsWith3Stars(p); }, 32},
        {"combo", [](Profile& p) { p.maxComboMade = 30; },
         [](AwardsManager& m, Profile& p) { m.Check_MaxComboMade(p); }, 33},
        {"seals", [](Profile& p) { p.sealsPlayed = 200; },
         [](AwardsManager& m, Profile& p) { m.Check_SealBroken(p); }, 36},
    };
    for (const Case& c : cases) {
        Manager a;
        Profile p;
        c.reach(p);
        c.check(a.m, p);
        EXPECT_FALSE(Waiting(p, c.award)) << c.name << ": locked";
        // The same profile goes on with its numbers unchanged. Being refused while locked must not
        // use the award up: the next check after the unlock grants it.
        UnlockCE(p);
        c.check(a.m, p);
        EXPECT_TRUE(Waiting(p, c.award)) << c.name << ": unlocked";
    }
}

TEST(AwardChecks, CardsSinceTheStock) {
    // Each case plays cards (suit, rank; -1 for a tool; 'S' turns the stock) and names the
    // awards waiting afterwards among 13 (15 in a row), 23 (royal run), 24 (five of a suit)
    // and 25 (four tools).
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> plays;  // {color, seq}; {-1,-1} a tool; {9,9} stock
        std::set<int> earned;
    };
    // Marks for the loop below, not real cards: 9 is not a suit and stands for the stock, a
    // negative suit for a tool.
    const std::pair<int, int> S{9, 9}, T{-1, -1};
    // The sets are exact, so an award too many fails a case as well. The royal run earns 24 along
    // with 23 because it is also five hearts; in the wrong order only 24 is left. Fifteen equal
    // cards earn 24 at the fifth card and 13 at the fifteenth.
    const Case cases[] = {
        {"10-J-Q-K-A of hearts", {{2, 9}, {2, 10}, {2, 11}, {2, 12}, {2, 0}}, {23, 24}},
        {"the same with a stock card between", {{2, 9}, {2, 10}, S, {2, 11}, {2, 12}, {2, 0}}, {}},
        {"A-K-Q-J-10 of hearts: wrong order", {{2, 0}, {2, 12}, {2, 11}, {2, 10}, {2, 9}}, {24}},
        {"the run in mixed suits", {{2, 9}, {1, 10}, {2, 11}, {2, 12}, {2, 0}}, {}},
        {"four hearts only", {{2, 3}, {2, 4}, {2, 5}, {2, 6}}, {}},
        {"five hearts after a spade", {{3, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}, {24}},
        {"a tool breaks the suit", {{2, 2}, {2, 3}, T, {2, 4}, {2, 5}}, {}},
        {"hammer, sickle, hammer, sickle", {T, T, T, T}, {25}},
        {"three tools, a card, a tool", {T, T, T, {0, 4}, T}, {}},
        {"fifteen in a row", std::vector<std::pair<int, int>>(15, {0, 1}), {13, 24}},
        {"fourteen, then the stock, then one",
         [] {
             // Built by a function called on the spot, as fourteen copies plus two more do not fit
             // one initializer. It captures nothing, so the stock mark is written out here. The
             // stock empties the list, and the last card counts as the first of a new row, not the
             // fifteenth.
             std::vector<std::pair<int, int>> v(14, {0, 1});
             v.push_back({9, 9});
             v.push_back({1, 1});
             return v;
         }(),
         {24}},
    };
    for (const Case& c : cases) {
        Manager a;
        Profile p;
        Level l;
        for (const auto& [color, seq] : c.plays) {
            if (color == 9) {
                TurnStock(l);
                continue;
            }
            if (color < 0) {
                PlayTool(l);
                // Checked at each tool, outside the test for more than four cards below: four
                // tools make a list of only four and would not get through it.
                a.m.Check_PlayFourTools(p, l);
                continue;
            }
            Play(l, color, seq);
            // The main game runs these only once more than four cards were played.
            if (l.playedCards.size() > 4) {
                // This check needs only the length of the row, while the next two look at the
                // cards in the level.
                a.m.Check_CardsInARow(p, static_cast<int>(l.playedCards.size()));
                a.m.Check_CardsOfTheSameSuite(p, l);
                a.m.Check_10JQK(p, l);
            }
        }
        // The queue is turned into a set because the order in which awards were earned does not
        // matter here.
        std::set<int> got;
        for (int id : p.awaitingAwards) got.insert(id);
        EXPECT_EQ(got, c.earned) << c.name;
    }
}

TEST(AwardChecks, CombosInALevelAndCastleParts) {
    Manager a;
    Profile p;
    Level l;
    l.combosMade = 3;
    a.m.Check_Make4CombosInALevel(p, l);
    EXPECT_FALSE(Waiting(p, 27)) << "three combos";
    l.combosMade = 4;
    a.m.Check_Make4CombosInALevel(p, l);
    EXPECT_TRUE(Waiting(p, 27)) << "the fourth";
    // Only the standard campaign's castle parts count, with no collector's test.
    for (int id = 1; id <= 9; ++id) p.CastleObjectBuild(ProfileFlow::STANDARD, 1, id);
    // If these five were counted too, the total would be fourteen and the award would come too
    // early.
    for (int id = 1; id <= 5; ++id) p.CastleObjectBuild(ProfileFlow::COLLECTORS, 6, id);
    a.m.Check_RoyalArchitect(p);
    EXPECT_FALSE(Waiting(p, 15)) << "nine standard parts";
    // The tenth standard part, in another castle: parts are added up over the castles of the
    // campaign.
    p.CastleObjectBuild(ProfileFlow::STANDARD, 2, 1);
    a.m.Check_RoyalArchitect(p);
    EXPECT_TRUE(Waiting(p, 15));
}

TEST(AwardChecks, ShopAwardsCountItemsAndTheWholeCatalogue) {
    Manager a;
    Profile p;
    // Gives 24 items, leaving out 9, 11 and 27. The award for the whole catalogue comes once 27 is
    // added, so 9 and 11 are not needed for it.
    for (int id = 1; id <= 27; ++id)
        if (id != 9 && id != 11 && id != 27) p.AddPowerUp(id);
    a.m.CheckShopPurchase(p, true);
    EXPECT_TRUE(Waiting(p, 16)) << "five items and more";
    EXPECT_FALSE(Waiting(p, 28)) << "item 27 is missing";
    p.AddPowerUp(27);
    // The profile now has all it needs, but with false the catalogue is not looked at; the same
    // call with true then grants the award.
    a.m.CheckShopPurchase(p, false);
    EXPECT_FALSE(Waiting(p, 28)) << "only a purchase by a shop item checks the catalogue";
    a.m.CheckShopPurchase(p, true);
    EXPECT_TRUE(Waiting(p, 28));
}

TEST(AwardChecks, NothingBeforeTheManagerStarted) {
    AwardsManager idle;
    Profile p;
    p.maxComboMade = 99;
    p.stars = 999;
    // The numbers are far above what the checks above needed, so only the lack of a table can
    // explain the empty queue.
    idle.Check_MaxComboMade(p);
    idle.Check_Stars(p);
    idle.Check_CardsInARow(p, 99);
    idle.GrantReplayAward(p);
    EXPECT_TRUE(p.awaitingAwards.empty());
}

TEST(AwardChecks, ReplayAndGrantedKindsAreNeverEarnedByATest) {
    Manager a;
    Profile p;
    for (int i = 0; i < 3; ++i) a.m.GrantReplayAward(p);
    EXPECT_EQ(p.awaitingAwards.size(), 1u) << "once";
    EXPECT_TRUE(Waiting(p, 5));
    for (int id : {5, 20, 26}) {
        const Award* award = a.m.GetAward(id);
        ASSERT_NE(award, nullptr);
        // A new profile is used because award 5 already waits in the other one; the refusal must
        // come from the award's own test.
        Profile fresh;
        EXPECT_FALSE(award->Check(fresh)) << id;
    }
}

TEST(AwardChecks, PlayTimeCarriesOverAQuitAndDropsTheSurplus) {
    // The run's manager checks play time through the profile's hook.
    Manager a;
    // Kept so that the last line can put it back. The hooks are shared by the whole program, and
    // the new one refers to a manager that is gone when this test ends.
    auto saved = ProfileHooks::Shared().onPlayMinute;
    ProfileHooks::Shared().onPlayMinute = [&a](Profile& p) { a.m.Check_PlayTime(p); };
    Profile p;
    p.timePlayedMin = 59;
    // 59 minutes and 59.9 seconds: no minute is completed yet, so the seconds are all that the
    // save has to carry over.
    p.AddPlayTime(59.9f);
    // Quit and come back: the seconds are in the saved record.
    Profile back;
    ASSERT_TRUE(serial::Decode(serial::Encode(p), back));
    EXPECT_FLOAT_EQ(back.timePlayedSec, 59.9f);
    EXPECT_FALSE(Waiting(back, 11));
    // 59.9 + 0.5 makes 60.4 seconds. The minute count goes to 60, the seconds start again from 0,
    // not 0.4, and the hook runs the check that grants the award.
    back.AddPlayTime(0.5f);  // completes the minute with 0.4 s to spare
    EXPECT_FLOAT_EQ(back.timePlayedMin, 60);
    EXPECT_FLOAT_EQ(back.timePlayedSec, 0) << "the surplus is dropped";
    EXPECT_TRUE(Waiting(back, 11)) << "an hour of play";
    ProfileHooks::Shared().onPlayMinute = saved;
}

}  // namespace
}  // namespace ks
