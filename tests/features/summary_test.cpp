// The level summary: the card gold at the multiplier, the stars and their slots, replay
// refused while a star flies, continue to the castle screen or the map, and the rules of a
// campaign's last levels.
#include <gtest/gtest.h>

#include "campaign_run.h"
#include "features/summary.h"
#include "maingame/records/level.h"
#include "texts/text_manager.h"
#include "texts/text_tag.h"
#include "ui/button.h"
#include "ui/darker.h"

namespace ks {
namespace {

using test::CampaignRun;

// --- Card gold and the multiplier -------------------------------------------------------------

struct GoldCase {
    // currMulti counts tenths above 1.0, so 5 stands for 1.5.
    int cards, currMulti, gold;
    const char* multiplier;
};

class SummaryGold : public ::testing::TestWithParam<GoldCase> {};

// Each row checks the payout and its label together, because the player sees both side by side and
// they must come from the same multiplier.
TEST_P(SummaryGold, CardsAtTheMultiplier) {
    const GoldCase& c = GetParam();
    Level l;
    l.cardsPlayed = c.cards;
    l.currMulti = c.currMulti;
    EXPECT_EQ(Summary::CountCardsEarnedCash(l), c.gold);
    EXPECT_EQ(Summary::MultiplierText(c.currMulti), c.multiplier);
}

// Twelve cards at currMulti 5 pay 12 * 1.5 = 18. The tenths run up to 19, which is 2.9, and from
// 20 on the multiplier jumps to 5.0 and stays there, so 9 cards pay 45 at 20 and at 31 alike.
// Fractions are cut, not rounded, which is why 10 cards at 1.2 give 11.
INSTANTIATE_TEST_SUITE_P(Table, SummaryGold,
                         ::testing::Values(GoldCase{0, 0, 0, "1.0"}, GoldCase{0, 7, 0, "1.7"},
                                           GoldCase{12, 5, 18, "1.5"},
                                           // The float total is just below 12.
                                           GoldCase{10, 2, 11, "1.2"}, GoldCase{10, 10, 20, "2.0"},
                                           GoldCase{30, 19, 87, "2.9"}, GoldCase{9, 20, 45, "5.0"},
                                           GoldCase{9, 31, 45, "5.0"}));

// --- The pop-up -------------------------------------------------------------------------------

// A screen holding what the main game gives the summary: a container, the confirmation
// pop-up and the summary itself.
struct SummaryRun : CampaignRun {
    // The shared darker is made first and handed to the container, then the pop-up and the summary
    // are created in that same container. Open comes last, once every scene name it or a later
    // button can lead to is registered.
    SummaryRun() {
        SceneRegistry::Shared().Register("Host", [](Scene& s) {
            Node& canvas = s.root().AddChild("Canvas");
            canvas.SetLayer("UI");
            UIContainer& c = canvas.Add<UIContainer>();
            c.darker = &Darker::Create(canvas, -0.005f);
            InfoPopUp::Create(canvas, c);
            Summary::Create(canvas, c);
        });
        // The tests tell where a button led by the name of the screen. CastleScreen is left out
        // here, so the test that ends there adds its own stub.
        for (const char* name : {"MapScreen", "CEMap", "MainGame", "TitleScreen"}) Stub(name);
        Open("Host");
    }
    Summary& summary() { return *Summary::instance; }
    // Opens the summary for the current level with these figures.
    void Show(int stars, int cards, int currMulti, bool victory = false) {
        Summary::Result r;
        // A new level for each call; whatever is not set below keeps the defaults of Level.
        r.level = std::make_shared<Level>();
        r.level->cardsPlayed = cards;
        r.level->currMulti = currMulti;
        r.stars = stars;
        r.isVictory = victory;
        summary().Show(profile(), r);
    }
    // Runs until the panel has grown in and takes input.
    void UntilWorking() {
        // The limit of 200 frames keeps a panel that never opens from hanging the test; the checks
        // that follow fail instead. Opening is over within 130 frames.
        for (int i = 0; i < 200 && !summary().isWorking(); ++i) Frames(1);
    }
};

struct StarCase {
    int stars;
    std::array<bool, 3> lit;  // slot 0 the middle, 1 and 2 the sides
};

class SummaryStars : public ::testing::TestWithParam<StarCase> {};

// The slots are checked twice: the star's own flag as soon as the panel works, and its node once
// the flights are over.
TEST_P(SummaryStars, LightTheirSlots) {
    const StarCase& c = GetParam();
    SummaryRun run;
    run.Show(c.stars, 10, 0);
    run.UntilWorking();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(run.summary().star[i]->isActive, c.lit[i]) << i;
    // A third star is still flying 90 frames after the panel opens, so the wait has to be well
    // beyond that.
    run.Frames(200);
    EXPECT_FALSE(run.summary().isAnyStarAnimating());
    for (size_t i = 0; i < 3; ++i) {
        const SummaryStar& s = *run.summary().star[i];
        EXPECT_EQ(s.node().isActiveSelf(), c.lit[i]) << i;
        // Only a lit star has a flight to finish. It must stand exactly on its target, not merely
        // near it.
        if (c.lit[i]) {
            EXPECT_EQ(s.node().transform.localPosition.x, s.targetPos.x) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, SummaryStars,
                         ::testing::Values(StarCase{0, {false, false, false}},
                                           StarCase{1, {true, false, false}},
                                           StarCase{2, {false, true, true}},
                                           StarCase{3, {true, true, true}}));

TEST(Summary, OpeningPaysTheCardsAndFillsTheLabels) {
    SummaryRun run;
    Profile& p = run.profile();
    p.cash = 100;
    p.cashAccumulated = 100;
    // These two wins are the 3 + 2 = 5 stars expected below. The 3 stars passed to Show are not
    // added to that sum.
    run.Won(1, 3, ProfileGameMode::NORMAL);
    run.Won(2, 2, ProfileGameMode::NORMAL);
    p.currStandardLevel = 10;  // three emeralds on the map
    // Two of the level's three emeralds are held, which gives the label "( 2 of 3 )".
    p.AddEmerald(1001);
    p.AddEmerald(1003);
    // Put there only so that the test can see Show drop it.
    p.standardLevel = std::make_shared<Level>();
    run.Show(3, 10, 2, true);
    Summary& s = run.summary();
    // Ten cards at 1.2 pay 11, so both the cash and the running total go from 100 to 111 as soon
    // as Show returns, without a frame being run.
    EXPECT_EQ(p.cash, 111);
    EXPECT_EQ(p.cashAccumulated, 111);
    EXPECT_EQ(p.stars, 5);
    EXPECT_EQ(p.standardLevel, nullptr) << "the level in progress is dropped";
    EXPECT_EQ(s.labelCards->text()->text, "10");
    EXPECT_EQ(s.labelMultiplier->text()->text, "1.2");
    EXPECT_EQ(s.labelCoinsEarnedByCards->text()->text, "11");
    EXPECT_EQ(s.labelCoinsWhole->text()->text, "111");
    EXPECT_EQ(s.labelEmeraldsOf->text()->text, "( 2 of 3 )");
    EXPECT_EQ(s.labelEmeraldsWhole->text()->text, std::to_string(p.CountEmeralds()));
    EXPECT_TRUE(s.titleVictory->isActiveSelf());
    EXPECT_FALSE(s.titleSolved->isActiveSelf());
}

// The scale is sampled at frames 30, 99 and 130: still nothing, beyond full size, and settled at
// exactly 1 with input on.
TEST(Summary, ThePanelGrowsInForTwoSecondsThenTakesInput) {
    SummaryRun run;
    run.Show(1, 5, 0);
    Summary& s = run.summary();
    run.Frames(30);
    EXPECT_EQ(s.handle->transform.scale.x, 0) << "still during the first half";
    run.Frames(69);
    EXPECT_GT(s.handle->transform.scale.x, 1.02f) << "it overshoots";
    EXPECT_FALSE(s.isWorking());
    run.Frames(31);
    EXPECT_TRUE(s.isWorking());
    EXPECT_FLOAT_EQ(s.handle->transform.scale.x, 1);
}

TEST(Summary, ReplayIsRefusedWhileAStarFlies) {
    SummaryRun run;
    run.Show(3, 10, 0);
    run.UntilWorking();
    run.Frames(90);  // the third star is still on its way
    ASSERT_TRUE(run.summary().isAnyStarAnimating());
    // Called directly rather than by a click, so the refusal is shown to lie in GoRestart itself
    // and not in the button.
    run.summary().GoRestart();
    run.Frames(5);
    EXPECT_FALSE(InfoPopUp::instance->isShowed());
    run.Frames(120);
    ASSERT_FALSE(run.summary().isAnyStarAnimating());
    run.Click(run.summary().replayButton->node());
    // The confirmation has an opening of its own, and OK is clicked only once it reports that it
    // is working.
    run.Frames(70);
    InfoPopUp& info = *InfoPopUp::instance;
    ASSERT_TRUE(info.isWorking());
    EXPECT_EQ(info.text->text()->text, TextManager::GetText("SureToReplay"));
    run.Click(info.buttonOK->node());
    // The profile is marked at the click, while the change to the main game needs the frames that
    // follow.
    EXPECT_TRUE(run.profile().isLevelReplayed);
    run.Frames(130);
    EXPECT_EQ(run.screen(), "MainGame");
}

TEST(Summary, ContinueGoesToTheNextLevelOnTheMap) {
    SummaryRun run;
    Profile& p = run.profile();
    p.currStandardLevel = 7;
    // The next level is read from the profile, and the click makes it the current one before the
    // screen changes.
    p.nextStandardLevelToGo = 8;
    run.Show(2, 10, 0);
    run.UntilWorking();
    run.Click(run.summary().continueButton->node());
    EXPECT_EQ(p.currStandardLevel, 8);
    run.Frames(130);
    EXPECT_EQ(run.screen(), "MapScreen");
}

TEST(Summary, ContinueGoesToTheCastleWhenAPartCanBeBuilt) {
    SummaryRun run;
    run.Stub("CastleScreen");
    Profile& p = run.profile();
    // Sixty different emerald ids, enough to pay for a castle part. The assertion after the loop
    // makes sure of that, or the test could end at the map for the wrong reason.
    for (int i = 0; i < 60; ++i) p.AddEmerald(100000 + i);
    ASSERT_TRUE(run.prices->canPlayerBuildAnything(p));
    run.Show(2, 10, 0);
    run.UntilWorking();
    run.Click(run.summary().continueButton->node());
    run.Frames(130);
    EXPECT_EQ(run.screen(), "CastleScreen");
}

TEST(Summary, Level200StaysCurrentAndAsksForTheCastles) {
    SummaryRun run;
    Profile& p = run.profile();
    run.Won(200, 3, ProfileGameMode::NORMAL);
    p.currStandardLevel = 200;
    // Zero must not be taken over as a level number, so the current level stays at 200.
    p.nextStandardLevelToGo = 0;  // the win handling's mark of the last level
    run.Show(3, 10, 0);
    run.UntilWorking();
    run.Click(run.summary().continueButton->node());
    EXPECT_EQ(p.currStandardLevel, 200);
    EXPECT_TRUE(p.isNotAllCastlePopUpToBeShowedSE);
    // With every castle built there is nothing to ask.
    for (int c = 1; c <= 5; ++c) p.GetCastle(ProfileFlow::STANDARD, c).isBuilt = true;
    // The flag is still true from the click above, so this shows that the check also clears it and
    // does not only set it.
    Summary::CheckIfShowNotAllCastles(p);
    EXPECT_FALSE(p.isNotAllCastlePopUpToBeShowedSE);
}

struct NextCase {
    int next, current;
};

// The four rows cover no next level, one inside the campaign, and two beyond its end.
class SummaryCollectorsNext : public ::testing::TestWithParam<NextCase> {};

TEST_P(SummaryCollectorsNext, IsKeptInsideTheCampaign) {
    SummaryRun run;
    Profile& p = run.profile();
    p.flowType = ProfileFlow::COLLECTORS;
    // None of the expected results is 250, so a continue that left the level alone would fail in
    // every row.
    p.currCollectorsLevel = 250;
    p.nextCollectorsLevelToGo = GetParam().next;
    run.Show(1, 4, 0);
    run.UntilWorking();
    run.summary().GoContinue();
    EXPECT_EQ(p.currCollectorsLevel, GetParam().current);
    run.Frames(130);
    EXPECT_EQ(run.screen(), "CEMap");
}

// A next level of 0 leads to 202, 251 is taken as it is, and both 321 and 400 are held at 320, the
// last level.
INSTANTIATE_TEST_SUITE_P(Table, SummaryCollectorsNext,
                         ::testing::Values(NextCase{0, 202}, NextCase{251, 251}, NextCase{321, 320},
                                           NextCase{400, 320}));

TEST(Summary, ContinueAfterLevel200WithTheCastlesOpensTheCollectorsCampaign) {
    SummaryRun run;
    Profile& p = run.profile();
    p.currStandardLevel = 200;
    p.nextStandardLevelToGo = 0;
    // Built by hand because the fixture's Show does not set changeFlowToCollectors, the flag that
    // makes continue switch campaigns.
    Summary::Result r;
    r.level = std::make_shared<Level>();
    r.stars = 3;
    r.changeFlowToCollectors = true;
    run.summary().Show(p, r);
    run.UntilWorking();
    run.summary().GoContinue();
    EXPECT_EQ(p.flowType, ProfileFlow::COLLECTORS);
    EXPECT_EQ(p.currCollectorsLevel, 201);
    EXPECT_EQ(p.lastCollectorsLevel, 201);
    // The standard campaign has castles 1 to 5, so the collectors' first is 6, just as its levels
    // begin at 201 after 200.
    EXPECT_EQ(p.currCollectorsCastle, 6);
    // The profile stores the plain map screen; together with the collectors flow it opens as
    // CEMap.
    EXPECT_EQ(p.currCollectorsScreen, ProfileScreen::MAP_SCREEN);
    run.Frames(130);
    EXPECT_EQ(run.screen(), "CEMap");
}

}  // namespace
}  // namespace ks
