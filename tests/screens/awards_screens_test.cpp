// The award pop-up over a running level and the awards list over the title screen, as the
// game wires them, pressed through their buttons and keys. Pictures go to
// <build>/screenshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "features/awards_manager.h"
#include "features/awards_pop_up.h"
#include "features/give_award_pop_up.h"
#include "game_screens.h"
#include "maingame/deck.h"
#include "maingame/player_actions.h"
#include "map/map_manager.h"
#include "profile/award_hooks.h"
#include "profile/title/title_screen.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"

namespace ks {
namespace {

// Creates the folder on demand; create_directories does nothing if it is already there, so tests
// can run in any order.
std::string Shot(const std::string& name) {
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// Steps until the award pop-up is open and working (or gives up).
bool UntilAwardShown(test::GameScreens& run) {
    for (int i = 0; i < 600; ++i) {
        // The instance can be null before the pop-up exists, so it is tested first. Checking
        // before stepping means a pop-up that is already open costs no frame.
        if (GiveAwardPopUp::instance && GiveAwardPopUp::instance->isWorking()) return true;
        run.Frames(1);
    }
    return false;
}

// Gives up silently after 200 frames, so a test that depends on the closing must check the state
// itself. The two extra frames let work that follows the hiding run.
void UntilHidden(test::GameScreens& run, PopUp& p) {
    for (int i = 0; i < 200 && p.state != PopUpState::HIDDEN; ++i) run.Frames(1);
    run.Frames(2);
}

// Follows the gold through two awards: 950 + 100 from award 4 makes 1050, which passes the 1,000
// limit and queues award 7, and its own 100 makes 1150.
TEST(AwardPopUp, GoldPaidByAnAwardEarnsTheGoldAwardShownRightAfter) {
    test::GameScreens run(1280, 720, "en");
    run.Load("MainGame");
    Profile& p = *ProfileManager::profile;
    // 950 gold in the bank; award 4 pays 100, which reaches award 7 (1,000 gold at once).
    p.cash = 950;
    p.GiveAward(4);
    ASSERT_TRUE(UntilAwardShown(run)) << "the main game shows a waiting award in play";
    GiveAwardPopUp& pop = *GiveAwardPopUp::instance;
    ASSERT_NE(pop.currAward, nullptr);
    EXPECT_EQ(pop.currAward->awardId, 4);
    EXPECT_EQ(pop.titleLabel->text()->text, TextManager::GetText("Award4Title"));
    EXPECT_EQ(pop.prizeLabel->text()->text, "Prize: 100 gold");
    // The prize is in the bank as soon as the pop-up shows, before OK is pressed.
    EXPECT_EQ(p.cash, 1050);
    EXPECT_TRUE(p.isAward(4));
    // One entry, not two: award 4 left the queue when it was shown, and award 7 joined it.
    ASSERT_EQ(p.awaitingAwards.size(), 1u);
    EXPECT_EQ(p.awaitingAwards[0], 7) << "queued by the prize";
    // The board waits while the award is open.
    const size_t stock = Deck::instance->deckCards.size();
    // Both the refusal and the unchanged stock are checked, since a move could report false and
    // still turn a card.
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::TurnStock()));
    EXPECT_EQ(Deck::instance->deckCards.size(), stock);
    ASSERT_TRUE(run.Save(Shot("award_pop_up_1280x720")));

    run.Click(run.ScreenOf(pop.okButton->node()));
    // Must come before the next wait: UntilAwardShown returns true at once while award 4 is still
    // open, and the test would then read the old award.
    UntilHidden(run, pop);
    ASSERT_TRUE(UntilAwardShown(run)) << "the gold award follows";
    // Read through the same reference as before, so the test also relies on one pop-up object
    // serving both awards.
    EXPECT_EQ(pop.currAward->awardId, 7);
    EXPECT_EQ(p.cash, 1150);
    EXPECT_TRUE(p.awaitingAwards.empty());
    // The first award was closed with the button, this one with the key, so both ways are covered.
    run.Key(Key::ESCAPE);
    UntilHidden(run, pop);
    EXPECT_EQ(pop.currAward, nullptr);
    // Copied into a plain vector for the comparison. The order matters: awards are listed as they
    // were shown.
    EXPECT_EQ((std::vector<int>(p.awards.begin(), p.awards.end())), (std::vector<int>{4, 7}));
    EXPECT_TRUE(PlayerActions::Perform(PlayerAction::TurnStock())) << "play goes on";
}

TEST(AwardPopUp, AnIdTheTableLacksDoesNotStallTheQueue) {
    test::GameScreens run(1280, 720, "en");
    run.Load("MainGame");
    Profile& p = *ProfileManager::profile;
    // The unknown id goes in first, so a queue stuck on it would never reach award 24. The empty
    // queue at the end shows that 999 was dropped, not put back.
    p.GiveAward(999);
    p.GiveAward(24);
    ASSERT_TRUE(UntilAwardShown(run));
    EXPECT_EQ(GiveAwardPopUp::instance->currAward->awardId, 24);
    EXPECT_TRUE(p.awaitingAwards.empty());
}

// Owns the running game for the length of a test. The run member is built before the constructor
// body, so the game exists when the title screen loads.
struct TitleList {
    test::GameScreens run;
    explicit TitleList(int w = 1920, int h = 1080, const std::string& lang = "en")
        : run(w, h, lang) {
        run.Load("TitleScreen");
    }
    // Opens the list through the hook, without a click, and waits at most 120 frames. The result
    // may be null or not yet working, so callers check it.
    AwardsPopUp* Open(bool collectors) {
        UIContainer* screen = TitleScreenManager::instance->container;
        AwardHooks::OpenAwardsList(*screen, collectors);
        for (int i = 0; i < 120 && !(AwardsPopUp::instance && AwardsPopUp::instance->isWorking());
             ++i)
            run.Frames(1);
        return AwardsPopUp::instance;
    }
};

TEST(AwardsList, ShowsEarnedAndLockedAwardsPageByPage) {
    TitleList t;
    Profile& p = *ProfileManager::profile;
    // Written straight into the lists instead of through GiveAward, so this sets up what the list
    // should display without going through the award-giving path.
    p.awards.push_back(1);
    p.awaitingAwards.push_back(8);  // earned, not yet shown: counts as had
    Node* button = t.run.root().FindDeep("Awards");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isActiveSelf()) << "offered on the title screen";
    t.run.Click(t.run.ScreenOf(*button));
    for (int i = 0; i < 120 && !(AwardsPopUp::instance && AwardsPopUp::instance->isWorking()); ++i)
        t.run.Frames(1);
    ASSERT_NE(AwardsPopUp::instance, nullptr);
    AwardsPopUp& list = *AwardsPopUp::instance;
    ASSERT_TRUE(list.isWorking());
    EXPECT_FALSE(list.isCE);
    // Five pages means that list.page, which counts from 0, ends at 4.
    EXPECT_EQ(list.PageCount(), 5) << "30 standard awards, six to a page";
    EXPECT_EQ(list.heading->text()->text, "Awards");
    const AwardPanel& first = list.awardPanels[0];
    EXPECT_EQ(first.awardId, 1);
    EXPECT_TRUE(first.awardImage[1]->isActiveSelf()) << "earned look";
    EXPECT_FALSE(first.awardImage[0]->isActiveSelf());
    EXPECT_EQ(first.title->text()->alpha, 1.f);
    const AwardPanel& second = list.awardPanels[1];
    EXPECT_EQ(second.awardId, 2);
    EXPECT_TRUE(second.awardImage[0]->isActiveSelf()) << "locked look";
    EXPECT_LT(second.title->text()->alpha, 1.f) << "half-transparent";
    EXPECT_EQ(second.awardPrice->text()->text, "Prize: 250 gold");
    EXPECT_FALSE(list.prevButton->interactable) << "first page";
    ASSERT_TRUE(t.run.Save(Shot("awards_list_1920x1080")));

    t.run.Key(Key::RIGHT);
    EXPECT_EQ(list.page, 1);
    // A slot shows award page * 6 + slot + 1: page 1 starts at 7, its second slot is 8, and the
    // last slot of page 4 is 30.
    EXPECT_EQ(list.awardPanels[0].awardId, 7);
    EXPECT_TRUE(list.awardPanels[1].awardImage[1]->isActiveSelf()) << "award 8 is waiting";
    // From page 1 three clicks reach page 4. The other three land on a button that no longer
    // reacts and must neither wrap around nor run past the end.
    for (int i = 0; i < 6; ++i) t.run.Click(t.run.ScreenOf(list.nextButton->node()));
    EXPECT_EQ(list.page, 4) << "stops on the last page";
    EXPECT_FALSE(list.nextButton->interactable);
    EXPECT_EQ(list.awardPanels[5].awardId, 30);
    t.run.Key(Key::ESCAPE);
    UntilHidden(t.run, list);
    EXPECT_EQ(list.state, PopUpState::HIDDEN);
}

TEST(AwardsList, CollectorsListSaysItIsLockedAndCloses) {
    TitleList t;
    AwardsPopUp* list = t.Open(true);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(InfoPopUp::instance, nullptr);
    // The list and the message are separate pop-ups, so the message needs its own wait before its
    // button is clicked.
    for (int i = 0; i < 120 && !InfoPopUp::instance->isWorking(); ++i) t.run.Frames(1);
    ASSERT_TRUE(InfoPopUp::instance->isWorking());
    EXPECT_EQ(InfoPopUp::instance->text->text()->text, TextManager::GetText("CELocked"));
    t.run.Click(t.run.ScreenOf(InfoPopUp::instance->buttonOKCenter->node()));
    UntilHidden(t.run, *list);
    EXPECT_EQ(list->state, PopUpState::HIDDEN) << "the OK closes the list too";

    // Once the collector's campaign is open the list shows its six awards.
    Profile& p = *ProfileManager::profile;
    // The test sets up both the built castle 5 and the played level 200 before opening the list
    // again in the same session.
    p.GetCastle(ProfileFlow::STANDARD, 5).isBuilt = true;
    p.GetProfileLevelWithCreation(200, ProfileFlow::STANDARD).isPlayed = true;
    list = t.Open(true);
    ASSERT_TRUE(list && list->isWorking());
    EXPECT_FALSE(InfoPopUp::instance->isShowed());
    EXPECT_EQ(list->PageCount(), 1);
    // Numbering carries on after the 30 standard awards, so the first collector's award is 31.
    EXPECT_EQ(list->awardPanels[0].awardId, 31);
    // With a single page the arrow is hidden altogether, unlike the first page of the long list,
    // where it is only disabled.
    EXPECT_FALSE(list->prevButton->node().isActiveSelf()) << "one page: no arrows";
}

// Checks only that the list opens and the picture is saved; whether the longer texts fit the small
// window is judged by eye.
TEST(AwardsList, PolishAt800x600) {
    TitleList t(800, 600, "pl");
    AwardsPopUp* list = t.Open(false);
    ASSERT_TRUE(list && list->isWorking());
    ASSERT_TRUE(t.run.Save(Shot("awards_list_pl_800x600")));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(AwardsList, TheMapOpensItsCampaignsList) {
    test::GameScreens run(800, 600, "en");
    // The new game has to start before the map loads, so that the map opens as a first visit with
    // its scroll.
    ProfileManager::profile->StartNewGame();
    run.Load("MapScreen");
    // The first visit scrolls the map down to the current level; the map is locked till then.
    for (int i = 0; i < 1200 && MapManager::instance->isLocked; ++i) run.Frames(1);
    run.Frames(30);
    ASSERT_TRUE(run.Save(Shot("map_awards_button_800x600")));
    Node* button = run.root().FindDeep("Awards");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isActiveSelf());
    // Goes through the real button, so it also covers which campaign the map passes on to the
    // list.
    run.Click(run.ScreenOf(*button));
    for (int i = 0; i < 120 && !(AwardsPopUp::instance && AwardsPopUp::instance->isWorking()); ++i)
        run.Frames(1);
    ASSERT_NE(AwardsPopUp::instance, nullptr);
    EXPECT_TRUE(AwardsPopUp::instance->isWorking());
    EXPECT_FALSE(AwardsPopUp::instance->isCE) << "the standard map's list";
}

}  // namespace
}  // namespace ks
