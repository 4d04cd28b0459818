// The profile's operations on their own, with no game running (no hooks set) unless a case
// sets one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "profile/records/profile.h"
#include "profile/records/profile_hooks.h"

namespace ks {
namespace {

// Restores the shared hooks after a case that sets some.
struct HooksGuard {
    // The copy is taken in the member initializer, which runs before the constructor body. The
    // body then clears the shared hooks, so with the reverse order there would be only empty hooks
    // left to restore.
    ProfileHooks saved = ProfileHooks::Shared();
    HooksGuard() { ProfileHooks::Shared() = ProfileHooks{}; }
    // The destructor also runs when an ASSERT returns early from a case. This matters because
    // hooks set by the cases capture locals by reference, and those locals are gone once the case
    // ends.
    ~HooksGuard() { ProfileHooks::Shared() = saved; }
};

// A started game differs from a default Profile: it already holds the emerald with id -1, level 1
// and castle 1. Cases that need exact counts from zero use a plain Profile instead.
Profile NewGame() {
    Profile p;
    p.StartNewGame();
    return p;
}

TEST(ProfileNewGame, StartsWithOneSpendableEmeraldThatMatchesNoBoard) {
    HooksGuard guard;
    Profile p = NewGame();
    EXPECT_EQ(p.CountEmeralds(), 1);
    EXPECT_TRUE(p.isEmeraldCollected(-1));
    // Paying does not take the id out of the collected emeralds. It records the id as used, and
    // the balance is collected minus used: 1 - 0 = 1 before, 1 - 1 = 0 after.
    p.PayWithEmeralds(1);
    EXPECT_EQ(p.CountEmeralds(), 0);
    EXPECT_TRUE(p.isEmeraldUsed(-1));
    EXPECT_TRUE(p.isEmeraldCollected(-1)) << "a spent emerald still counts as collected";
    EXPECT_FALSE(p.isResourceCollected(101));
}

TEST(ProfileNewGame, ResetsProgressAndKeepsWhatBelongsToThePlayer) {
    HooksGuard guard;
    bool tutorialBackOn = false;
    // StartNewGame reports to the running game through this hook, so the flag turns true only if
    // the hook is really called.
    ProfileHooks::Shared().onNewGame = [&] { tutorialBackOn = true; };
    Profile p;
    p.profileName = "Anna";
    p.currCardSet = 2;
    p.gameMode = ProfileGameMode::HARD;
    p.levelsSinceJoker = 4;
    p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
    p.cash = 900;
    p.powerUps = {1, 2, 3};
    p.wildCards = {3, 13};
    p.timePlayedMin = 40;
    p.isLevelReplayed = p.isShopVisited = p.isEndingSceneStandardShowed = true;
    p.UnlockLevel(7, ProfileFlow::STANDARD);
    p.GetCastle(ProfileFlow::COLLECTORS, 6).isBuilt = true;
    p.standardLevel = std::make_shared<Level>();
    p.standardLevel->cards.push_back(std::make_shared<LevelCard>());
    // A second owner keeps the Level alive after the profile drops its pointer. That lets the case
    // see that the cards were cleared as well, so other holders do not go on with the old cards.
    auto held = p.standardLevel;
    p.mahjongLevelsUnlocked[4] = true;
    p.StartNewGame();

    EXPECT_EQ(p.profileName, "Anna");
    EXPECT_EQ(p.currCardSet, 2);
    EXPECT_EQ(p.gameMode, ProfileGameMode::HARD);
    EXPECT_EQ(p.levelsSinceJoker, 4);
    EXPECT_EQ(p.currStandardScreen, ProfileScreen::CASTLE_SCREEN);
    EXPECT_EQ(p.cash, 0);
    EXPECT_TRUE(p.powerUps.empty());
    EXPECT_TRUE(p.wildCards.empty());
    EXPECT_EQ(p.timePlayedMin, 0);
    EXPECT_FALSE(p.isLevelReplayed || p.isShopVisited || p.isEndingSceneStandardShowed);
    EXPECT_EQ(p.currStandardLevel, 1);
    EXPECT_EQ(p.currStandardCastle, 1);
    // The collector's campaign goes back to castle 0 with an empty castle list, while the standard
    // one restarts at castle 1 with a record already made for it.
    EXPECT_EQ(p.currCollectorsCastle, 0);
    // ASSERT rather than EXPECT, because the next lines index element 0 and must not run on an
    // empty list.
    ASSERT_EQ(p.standardFlowLevels.size(), 1u);
    EXPECT_EQ(p.standardFlowLevels[0]->level, 1);
    EXPECT_TRUE(p.standardFlowLevels[0]->isUnlocked);
    ASSERT_EQ(p.standardCastles.size(), 1u);
    EXPECT_EQ(p.standardCastles[0]->castleId, 1);
    EXPECT_TRUE(p.collectorsCastles.empty());
    EXPECT_EQ(p.standardLevel, nullptr);
    EXPECT_TRUE(held->cards.empty()) << "the dropped level is emptied";
    EXPECT_FALSE(p.mahjongLevelsUnlocked[4]);
    EXPECT_EQ(p.mahjongLevelsUnlocked.size(), 100u);
    EXPECT_TRUE(tutorialBackOn);
}

TEST(ProfileNewGame, KeepsTheCreditsAwardOnlyWhenItWasPresented) {
    HooksGuard guard;
    struct Case {
        std::vector<int> awards, awaiting;
        std::vector<int> expectAwards;
    };
    // Award 20 is the one id that can survive. In the first row {3, 20, 5} shrinks to {20}; in the
    // second, 20 is still waiting and is dropped with the rest of the waiting list.
    const Case cases[] = {
        {{3, 20, 5}, {7}, {20}},
        {{3}, {20}, {}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        Profile p;
        p.awards = serial::List<int>(c.awards);
        p.awaitingAwards = serial::List<int>(c.awaiting);
        p.StartNewGame();
        EXPECT_EQ(p.awards.items(), c.expectAwards);
        EXPECT_TRUE(p.awaitingAwards.empty());
    }
}

TEST(ProfileLevels, AWinKeepsTheBestResultAndReplacesTheLeftovers) {
    HooksGuard guard;
    Profile p = NewGame();
    // In each leftover the first number is the id, the second is x, and a last field of 1 marks an
    // emerald. Here 401 is an emerald and 402 is not.
    p.PutWonLevelData(4, ProfileGameMode::TIMED, ProfileFlow::STANDARD, 3, 5, 40,
                      {{401, 1.f, 2.f, 1}, {402, 3.f, 4.f, 0}});
    // CountStats works the totals out afresh from the level records. The second call below must
    // therefore give 3 stars and one three-star level again, not 6 and 2.
    p.CountStats();
    const int stars = p.stars, threes = p.levelsWith3Stars;
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(threes, 1);
    // Again, worse: the stars and gold stay, the leftovers and the mode follow the new win.
    p.PutWonLevelData(4, ProfileGameMode::RELAXED, ProfileFlow::STANDARD, 1, 9, 10, {});
    // Each value is merged by its own rule: stars stay at 3 against 1 and gold at 40 against 10,
    // while the empty leftover list replaces the two old entries.
    const ProfileLevel* l = p.GetProfileLevel(4, ProfileFlow::STANDARD);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->stars, 3);
    EXPECT_EQ(l->cashCollected, 40);
    EXPECT_TRUE(l->resourcesLeft.empty());
    EXPECT_TRUE(l->emeraldsLeft.empty());
    EXPECT_EQ(l->mode, ProfileGameMode::RELAXED);
    EXPECT_TRUE(p.isLevelPlayed(ProfileFlow::STANDARD, 4));
    // Each campaign has its own level list, so the same id played in one says nothing about the
    // other.
    EXPECT_FALSE(p.isLevelPlayed(ProfileFlow::COLLECTORS, 4));
    p.CountStats();
    EXPECT_EQ(p.stars, stars);
    EXPECT_EQ(p.levelsWith3Stars, threes);
}

TEST(ProfileLevels, EmeraldsLeftAreTheEmeraldsAmongTheLeftoversInOrder) {
    HooksGuard guard;
    Profile p;
    // No record exists for level 201 yet, so the win has to create it in the collector's list. Two
    // of the three leftovers carry the emerald flag, which gives emeraldsLeft the ids 20101 and
    // 20103.
    p.PutWonLevelData(201, ProfileGameMode::NORMAL, ProfileFlow::COLLECTORS, 2, 0, 0,
                      {{20101, 0, 0, 1}, {20102, 0, 0, 0}, {20103, 5, 6, 1}});
    const ProfileLevel* l = p.GetProfileLevel(201, ProfileFlow::COLLECTORS);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->resourcesLeft.size(), 3u);
    ASSERT_EQ(l->emeraldsLeft.size(), 2u);
    EXPECT_EQ(l->emeraldsLeft[0]->id, 20101);
    EXPECT_EQ(l->emeraldsLeft[1]->id, 20103);
    EXPECT_EQ(l->emeraldsLeft[1]->x, 5.f);
    EXPECT_EQ(l->flowType, ProfileFlow::COLLECTORS);

    // The map data says how many the level holds.
    ProfileHooks::Shared().levelEmeralds = [](ProfileFlow flow, int id) {
        return flow == ProfileFlow::COLLECTORS && id == 201 ? 5 : 0;
    };
    // Collected is what the level holds minus what was left behind: 5 - 2 = 3. For level 12 below
    // the hook answers 0 and nothing is left, so the result is 0.
    EXPECT_EQ(Profile::EmeraldsCollected(*l), 3);
    ProfileLevel none;
    none.level = 12;
    EXPECT_EQ(Profile::EmeraldsCollected(none), 0);
}

TEST(ProfileLevels, FindOrCreateAndUnlock) {
    HooksGuard guard;
    Profile p;
    p.UnlockLevel(-1, ProfileFlow::STANDARD);
    EXPECT_TRUE(p.standardFlowLevels.empty()) << "a negative id creates nothing";
    p.UnlockLevel(3, static_cast<ProfileFlow>(7));  // any other flow value: collector's list
    ASSERT_EQ(p.collectorsFlowLevels.size(), 1u);
    EXPECT_TRUE(p.collectorsFlowLevels[0]->isUnlocked);
    // The first call makes the record and the second finds it, hence equal addresses and a list of
    // one. A record made this way starts locked; UnlockLevel is what opens it.
    ProfileLevel& a = p.GetProfileLevelWithCreation(5, ProfileFlow::STANDARD);
    ProfileLevel& b = p.GetProfileLevelWithCreation(5, ProfileFlow::STANDARD);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(p.standardFlowLevels.size(), 1u);
    EXPECT_FALSE(a.isUnlocked);
}

TEST(ProfileLevels, LabelFollowsTheCampaign) {
    Profile p;
    p.currStandardLevel = 17;
    p.currCollectorsLevel = 230;
    // A default profile is in the standard campaign, so the label takes currStandardLevel until
    // flowType is changed.
    EXPECT_EQ(p.GetLevelLabel(), "Level 17");
    p.flowType = ProfileFlow::COLLECTORS;
    EXPECT_EQ(p.GetLevelLabel(), "Level 230");
}

TEST(ProfileLevels, RebuildAndWildCardsGoThroughTheRunningGame) {
    HooksGuard guard;
    Profile p;
    p.wildCards = {4, 13};
    p.RebuildMyCurrentLevel();  // no saved level, no game: nothing
    p.RebuildWildCards();
    // With no hook to ask, the saved wild cards are kept as they are. An absent game must not be
    // read as a game holding no cards.
    EXPECT_EQ(p.wildCards.items(), (std::vector<int>{4, 13}));

    int rebuilt = 0;
    // The level is passed by reference and changed in place, so the 12 written here shows up in
    // the profile's own saved level.
    ProfileHooks::Shared().rebuildLevel = [&](Level& l) {
        ++rebuilt;
        l.cardsPlayed = 12;
    };
    // A returned list replaces the saved one completely: {4, 13} becomes {7, 7}, with the repeat
    // kept.
    ProfileHooks::Shared().heldWildCards = [] { return std::optional<std::vector<int>>({7, 7}); };
    p.RebuildMyCurrentLevel();
    EXPECT_EQ(rebuilt, 0) << "no level in progress";
    p.flowType = ProfileFlow::COLLECTORS;
    p.collectorsLevel = std::make_shared<Level>();
    // Both campaigns get a saved level so the case can tell which one is rebuilt. Only the one
    // matching flowType may change.
    p.standardLevel = std::make_shared<Level>();
    p.RebuildMyCurrentLevel();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(p.collectorsLevel->cardsPlayed, 12);
    EXPECT_EQ(p.standardLevel->cardsPlayed, 0);
    p.RebuildWildCards();
    EXPECT_EQ(p.wildCards.items(), (std::vector<int>{7, 7}));
}

TEST(ProfileCastles, MovingOnToTheNextCastle) {
    struct Case {
        const char* what;
        int current;
        bool built, markedBefore;
        int expectCurrent;
        bool expectMarked;
    };
    // The mark is what allows the step to happen once. Castle 2, built and unmarked, is marked and
    // current becomes 3; if it was marked before, current stays 2. Castle 5 has no successor, so
    // it is marked and current stays 5.
    const Case cases[] = {
        {"not built: stays", 2, false, false, 2, false},
        {"built: marked, next castle", 2, true, false, 3, true},
        {"already marked: stays", 2, true, true, 2, true},
        {"last castle: marked, stays last", 5, true, false, 5, true},
    };
    for (const Case& c : cases) {
        Profile p;
        p.currStandardCastle = c.current;
        // GetCastle creates the record if it is missing and returns a reference to it, so the
        // flags set below are the ones CheckNextCastle_Standard reads.
        ProfileCastle& castle = p.GetCastle(ProfileFlow::STANDARD, c.current);
        castle.isBuilt = c.built;
        castle.isFullyBuildAndPlayedOnce = c.markedBefore;
        p.CheckNextCastle_Standard();
        EXPECT_EQ(p.currStandardCastle, c.expectCurrent) << c.what;
        // This asks about the castle the case started from, because current may already have moved
        // on to the next one.
        EXPECT_EQ(p.isCastlePlayedOnceFull(ProfileFlow::STANDARD, c.current), c.expectMarked)
            << c.what;
    }
}

TEST(ProfileCastles, CollectorsCampaignStopsAtItsLastCastle) {
    Profile p;
    p.flowType = ProfileFlow::COLLECTORS;
    for (int id = 6; id <= 8; ++id) p.GetCastle(ProfileFlow::COLLECTORS, id).isBuilt = true;
    p.currCollectorsCastle = 6;
    // Two steps lead from castle 6 to castle 8. The other three calls check that repeating the
    // step does not run past the end.
    for (int i = 0; i < 5; ++i) p.CheckNextCastle_Collectors();
    EXPECT_EQ(p.currCollectorsCastle, 8);
    EXPECT_TRUE(p.isAllCastlesBuilt(ProfileFlow::COLLECTORS));
    EXPECT_FALSE(p.isAllCastlesBuilt(ProfileFlow::STANDARD));
}

TEST(ProfileCastles, FlagsAndPartsOfCastlesThatDoNotExist) {
    Profile p;
    p.BuiltCastle(ProfileFlow::STANDARD, 2);
    p.SetCastleCaptionShowed(ProfileFlow::STANDARD, 2);
    p.SetCastleFullyPlayedOnce(ProfileFlow::STANDARD, 2);
    EXPECT_TRUE(p.standardCastles.empty()) << "setters create nothing";
    EXPECT_FALSE(p.isCastleBuilt(ProfileFlow::STANDARD, 2));

    // Unlike the setters above, building a part creates the castle record. The repeated part 4 is
    // ignored, and the parts keep the order they were built in: {4, 1}.
    p.CastleObjectBuild(ProfileFlow::STANDARD, 2, 4);
    p.CastleObjectBuild(ProfileFlow::STANDARD, 2, 4);
    p.CastleObjectBuild(ProfileFlow::STANDARD, 2, 1);
    p.CastleObjectBuild(ProfileFlow::COLLECTORS, 7, 3);
    EXPECT_EQ(p.GetCastle(ProfileFlow::STANDARD, 2).objectsBuild.items(), (std::vector<int>{4, 1}));
    EXPECT_EQ(p.CountBuildingCastleParts(), 2);
    // The total spans both campaigns: two different parts in castle 2 and one in castle 7.
    EXPECT_EQ(p.CountCastleObjectsBuild(), 3);
    EXPECT_TRUE(p.isCastleObjectBuild(ProfileFlow::STANDARD, 2, 1));
    EXPECT_FALSE(p.isCastleObjectBuild(static_cast<ProfileFlow>(2), 7, 3))
        << "yes/no queries answer only for the two campaigns";
    EXPECT_TRUE(p.isCastleObjectBuild(ProfileFlow::COLLECTORS, 7, 3));

    // The castle exists now, so the same setters that did nothing at the start of the case take
    // effect.
    p.BuiltCastle(ProfileFlow::STANDARD, 2);
    EXPECT_TRUE(p.isCastleBuiltButCaptionNotShowed(ProfileFlow::STANDARD, 2));
    p.SetCastleCaptionShowed(ProfileFlow::STANDARD, 2);
    EXPECT_FALSE(p.isCastleBuiltButCaptionNotShowed(ProfileFlow::STANDARD, 2));

    p.currStandardCastle = 2;
    p.currCollectorsCastle = 7;
    EXPECT_EQ(&p.GetCurrCastle(ProfileFlow::STANDARD), &p.GetCastle(ProfileFlow::STANDARD, 2));
    // The list follows the profile's own campaign, the id the argument's.
    EXPECT_EQ(p.GetCurrCastle(ProfileFlow::COLLECTORS).castleId, 7);
    // Castle 7 is in the standard list because of the GetCurrCastle call just above: it took the
    // id from currCollectorsCastle, but created the record in the list of the profile's own
    // campaign, still STANDARD.
    EXPECT_NE(p.GetCastleIfExist(ProfileFlow::STANDARD, 7), nullptr);
}

TEST(ProfileCastles, CollectorsCampaignOpensAfterCastleFiveAndLevel200) {
    Profile p;
    EXPECT_FALSE(p.isCEUnlocked());
    // Castle 5 alone is not enough. The answer turns true once level 200 of the standard campaign
    // has been won as well.
    p.GetCastle(ProfileFlow::STANDARD, 5).isBuilt = true;
    EXPECT_FALSE(p.isCEUnlocked());
    p.PutWonLevelData(200, ProfileGameMode::NORMAL, ProfileFlow::STANDARD, 1, 0, 0, {});
    EXPECT_TRUE(p.isCEUnlocked());
}

TEST(ProfileEmeralds, SpendingTakesTheOldestUnspentAndEachIdOnce) {
    HooksGuard guard;
    std::vector<std::string> log;
    // The line is copied into a string because a string_view does not own its text.
    ProfileHooks::Shared().log = [&](std::string_view l) { log.emplace_back(l); };
    Profile p;
    for (int id : {101, 102, 101, 103}) p.AddEmerald(id);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "EMERALD COLLECTED ALREADY: 101");
    EXPECT_EQ(p.CountEmeralds(), 4) << "a repeated id is kept and counts";
    p.usedEmeralds = {102};
    // Paying walks the collected ids in order and skips used ones: 101 is spent, 102 is already
    // used, the second 101 is now used too, then 103 is spent. New ids go after 102 in the used
    // list.
    p.PayWithEmeralds(2);
    EXPECT_EQ(p.usedEmeralds.items(), (std::vector<int>{102, 101, 103}));
    p.PayWithEmeralds(5);  // only the repeat is left, and it cannot be spent again
    EXPECT_EQ(p.usedEmeralds.size(), 3u);
    // Four collected entries minus three used ids leaves 1. The repeat stays in the balance
    // although it cannot be spent.
    EXPECT_EQ(p.CountEmeralds(), 1);
}

TEST(ProfileEmeralds, CountsPerLevelLookAtTheLevelsNineteenIds) {
    Profile p;
    for (int id : {500, 501, 519, 520, 601}) p.AddEmerald(id);
    p.usedEmeralds = {507};
    // Level 5 covers ids 501 to 519, so 500, 520 and 601 fall outside. Collected 501 and 519 plus
    // used 507 make 3, which shows that an id found only in the used list counts too.
    EXPECT_EQ(p.CountEmeraldsForLevel(ProfileFlow::COLLECTORS, 5), 3);
    p.collectedCoins = {777};
    EXPECT_TRUE(p.isCoinCollected(777));
    EXPECT_TRUE(p.isResourceCollected(777));
    EXPECT_TRUE(p.isResourceCollected(507));
}

TEST(ProfileGold, AddingChecksTheGoldAwardsAndPayingDoesNotCheck) {
    HooksGuard guard;
    int checks = 0;
    // The hook must run after the gold is added, since it expects to see 10 + 20 = 30.
    ProfileHooks::Shared().onCashAdded = [&](Profile& p) {
        ++checks;
        EXPECT_EQ(p.cash, 30);
    };
    Profile p;
    p.cash = 10;
    p.AddCash(20);
    EXPECT_EQ(checks, 1);
    // The running total grows by the amount added, 20, and leaves out the 10 that was set
    // directly.
    EXPECT_EQ(p.cashAccumulated, 20);
    EXPECT_TRUE(p.CanAfford(30));
    EXPECT_FALSE(p.CanAfford(31));
    // If paying ran the hook, its check for 30 would see -20 and fail the case. PayCash does not
    // stop at zero either: 30 - 50 = -20.
    p.PayCash(50);
    EXPECT_EQ(p.cash, -20);
    struct Item {
        int price;
    };
    EXPECT_FALSE(p.CanAffordPowerUp(Item{1}));
    // The comparison includes equality even below zero: a balance of -20 covers a price of -20,
    // but not a price of 1.
    EXPECT_TRUE(p.CanAffordPowerUp(Item{-20}));
}

TEST(ProfilePowerUps, DerivedQueriesCountOwnedTiers) {
    struct Case {
        std::vector<int> owned;
        int undos, removeRandom, removeSelected, moreCards, shuffles, gold, wild, joker;
        float showUp;
        bool counter;
    };
    // Tiers are counted one by one, without needing the lower ones: {4, 16} gives 2 random
    // removals, adding 24 gives 3, and 24 alone gives 1. Undos start from 1 with nothing owned, so
    // three more make 4.
    const Case cases[] = {
        {{}, 1, 0, 0, 0, 0, 0, 0, 0, 0.f, false},
        {{4, 16}, 1, 2, 0, 0, 0, 0, 0, 0, 0.f, false},
        {{4, 16, 24}, 1, 3, 0, 0, 0, 0, 0, 0, 0.f, false},
        {{24}, 1, 1, 0, 0, 0, 0, 0, 0, 0.f, false},
        {{8, 22, 23, 1}, 4, 0, 0, 0, 0, 0, 0, 0, 0.f, true},
        {{5, 25, 3, 15, 7, 21, 2, 13, 10, 27, 12, 28, 6, 18, 19},
         1,
         0,
         2,
         2,
         2,
         2,
         2,
         2,
         0.3f,
         false},
        {{17, 14, 20, 18}, 1, 0, 1, 1, 1, 0, 0, 0, 0.1f, false},
    };
    for (const Case& c : cases) {
        Profile p;
        for (int id : c.owned) p.AddPowerUp(id);
        // The rows have no name, so the owned ids are printed with a failure to show which row it
        // came from.
        SCOPED_TRACE(::testing::PrintToString(c.owned));
        EXPECT_EQ(p.GetAvailableUndos(), c.undos);
        EXPECT_EQ(p.GetAvailableRemoveRandom(), c.removeRandom);
        EXPECT_EQ(p.GetAvailableRemoveSelected(), c.removeSelected);
        EXPECT_EQ(p.GetAvailableMoreCards(), c.moreCards);
        EXPECT_EQ(p.GetAvailableShuffles(), c.shuffles);
        EXPECT_EQ(p.GetAdditionalGold(), c.gold);
        EXPECT_EQ(p.GetWildCardPossibility(), c.wild);
        EXPECT_EQ(p.GetJokerPossibility(), c.joker);
        // A tolerance is needed because a float share such as 0.3 may not come out exactly equal.
        EXPECT_NEAR(p.GetShowUpCardsPercent(), c.showUp, 1e-6);
        EXPECT_EQ(p.isDeckCounter(), c.counter);
        // The yes/no queries must agree with the counts, so their expected values are taken from
        // the same columns.
        EXPECT_EQ(p.isRemoveRandomPowerUp(), c.removeRandom > 0);
        EXPECT_EQ(p.isRemoveSelectedPowerUp(), c.removeSelected > 0);
        EXPECT_EQ(p.isShufflePowerUp(), c.shuffles > 0);
    }
}

TEST(ProfileWildCards, CountsAndRemovalOfTheFirstMatch) {
    Profile p;
    // 13 is the joker. The other three entries, 0 included, count as wild cards.
    p.wildCards = {3, 13, 3, 0, 13};
    EXPECT_EQ(p.CountWildCards(), 3);
    EXPECT_EQ(p.CountJokers(), 2);
    p.RemoveWildCard(3);
    EXPECT_EQ(p.wildCards.items(), (std::vector<int>{13, 3, 0, 13}));
    p.RemoveWildCard(9);
    EXPECT_EQ(p.wildCards.size(), 4u);
}

TEST(ProfileAwards, WaitingThenRemembered) {
    Profile p;
    struct Award {
        int awardId;
    };
    // An award can be given as an object with an awardId or as a bare id. Both calls give 5, and
    // the waiting list still holds it once.
    p.GiveAward(Award{5});
    p.GiveAward(5);
    EXPECT_TRUE(p.isAward(5));
    // Remembering adds the award to awards but leaves it in the waiting list. It works only for an
    // award that is waiting, so 9 below is ignored.
    p.RememberAward(5);
    EXPECT_EQ(p.awaitingAwards.items(), (std::vector<int>{5}));
    EXPECT_EQ(p.awards.items(), (std::vector<int>{5}));
    p.RememberAward(9);
    EXPECT_EQ(p.awards.size(), 1u);
    EXPECT_FALSE(p.isAward(9));
    p.AddShowedTip(4);
    EXPECT_TRUE(p.isTipShowed(4));
    EXPECT_FALSE(p.isTipShowed(5));
}

TEST(ProfileUnlocks, BonusGamesAndMahjongGatesWaitToBeAnnounced) {
    Profile p;
    p.UnlockBonusSolitaire(2);
    // A bonus game counts as unlocked while it is still waiting. RemUnlockedBonusSolitaire later
    // moves the id from the waiting list to the unlocked one, and the answer stays true
    // throughout.
    EXPECT_TRUE(p.isBonusSolitaireUnlocked(2));
    p.RemUnlockedBonusSolitaire(7);  // not waiting: nothing changes
    EXPECT_EQ(p.bonusSolitairesAwaitingToUnlock.items(), (std::vector<int>{2}));
    EXPECT_TRUE(p.unlockedBonusSolitaires.empty());
    p.RemUnlockedBonusSolitaire(2);
    EXPECT_TRUE(p.bonusSolitairesAwaitingToUnlock.empty());
    EXPECT_EQ(p.unlockedBonusSolitaires.items(), (std::vector<int>{2}));
    EXPECT_TRUE(p.isBonusSolitaireUnlocked(2));

    // Gate 3 opens five mahjong levels, indexes 15 to 19, starting at 3 * 5.
    p.UnlockMahjong(3);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(p.mahjongLevelsUnlocked[static_cast<size_t>(i)], i >= 15 && i <= 19) << i;
    p.UnlockMahjong(10);
    EXPECT_EQ(p.mahjongGatesAwaitingToUnlock.items(), (std::vector<int>{3, 10}));
    EXPECT_TRUE(p.isMahjongGateUnlocked(10));
    // This query separates a gate that is open but still waiting from one already dealt with. It
    // turns true once RemUnlockedMahjong takes 3 off the waiting list.
    EXPECT_FALSE(p.isMahjongGateUnlockedButNotAwaiting(3));
    p.RemUnlockedMahjong(3);
    EXPECT_TRUE(p.isMahjongGateUnlockedButNotAwaiting(3));
    p.UnlockMahjong(-1);  // outside the gates: only waits
    // The count is still the five levels of gate 3, so neither gate 10 nor gate -1 opened a level
    // or wrote outside the array.
    EXPECT_EQ(std::count(p.mahjongLevelsUnlocked.begin(), p.mahjongLevelsUnlocked.end(), true), 5);
}

TEST(ProfilePlayTime, AFullMinuteDropsTheSurplus) {
    HooksGuard guard;
    int checks = 0;
    ProfileHooks::Shared().onPlayMinute = [&](Profile&) { ++checks; };
    Profile p;
    p.timePlayedSec = 59.9f;
    p.timePlayedMin = 3;
    // 59.9 + 0.2 passes 60, so the minute count goes from 3 to 4 and the seconds restart at
    // exactly 0, not 0.1. The hook runs once per completed minute, so the half second added later
    // does not trigger it.
    p.AddPlayTime(0.2f);
    EXPECT_EQ(p.timePlayedMin, 4);
    EXPECT_EQ(p.timePlayedSec, 0.f);
    EXPECT_EQ(checks, 1);
    p.AddPlayTime(0.5f);
    EXPECT_FLOAT_EQ(p.timePlayedSec, 0.5f);
    EXPECT_EQ(checks, 1);
}

TEST(ProfileContinue, ReadsTheCurrentProfileNotTheOneAsked) {
    HooksGuard guard;
    Profile current, other;
    current.currStandardScreen = ProfileScreen::MAP_SCREEN;
    EXPECT_FALSE(Profile::canContinueStandard()) << "no current profile";
    // The queries are static and find their profile through this hook. Until it is set they answer
    // false, even though current already has a map screen.
    ProfileHooks::Shared().currentProfile = [&] { return &current; };
    EXPECT_TRUE(Profile::canContinueStandard());
    EXPECT_FALSE(Profile::canContinueCollectors());
    current.currCollectorsScreen = ProfileScreen::MAIN_GAME;
    EXPECT_TRUE(Profile::canContinueCollectors());
}

TEST(ProfileLoading, CheckNewFieldsFillsOnlyTheListedFields) {
    Profile p;
    // A null list is not the same as an empty one. CheckNewFields turns the listed null fields
    // into usable lists and leaves the others null.
    p.awards.setNull();
    p.tipsShowed.setNull();
    p.collectedCoins.setNull();
    p.powerUps.setNull();  // not one of the repaired fields
    p.mahjongLevelsPlayed.setNull();
    // Ten entries must grow to 100 with the true at index 2 kept, while the null array above is
    // created at full size.
    p.mahjongLevelsUnlocked = serial::Array<bool>::Sized(10);
    p.mahjongLevelsUnlocked[2] = true;
    p.CheckNewFields();
    EXPECT_FALSE(p.awards.isNull());
    EXPECT_FALSE(p.tipsShowed.isNull());
    EXPECT_FALSE(p.collectedCoins.isNull());
    EXPECT_TRUE(p.powerUps.isNull());
    EXPECT_EQ(p.mahjongLevelsPlayed.size(), 100u);
    EXPECT_EQ(p.mahjongLevelsUnlocked.size(), 100u) << "a short array is padded, not replaced";
    EXPECT_TRUE(p.mahjongLevelsUnlocked[2]);
}

}  // namespace
}  // namespace ks
