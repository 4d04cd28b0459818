// The collector's screen, the endings and the credits, driven through their buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign_fixture.h"
#include "profile/award_hooks.h"
#include "profile/credits_roll.h"
#include "profile/title/credits_pop_up.h"

namespace ks {
namespace {

using test::CampaignScreens;

// Starts the collector's screen, the ending screens and the credits pop-up, then checks where
// their buttons and Escape lead and what the live profile holds afterwards. A test that needs its
// own player hands it to WriteProfiles before Run, because the game picks up its players as it
// starts. Two tests skip the screen and call NextScreen and GrantCreditsAward directly. Awards are
// judged by counting an id in the waiting list, so a double grant shows up as 2.
int Waiting(const Profile& p, int award) {
    return static_cast<int>(std::count(p.awaitingAwards.begin(), p.awaitingAwards.end(), award));
}

Profile NewPlayer() {
    Profile p = test::Named("Anna");
    p.StartNewGame();
    return p;
}

TEST(CollectorsScreen, PlayFollowsWhereTheCollectorsCampaignWasLeft) {
    struct Case {
        ProfileScreen saved;
        const char* target;
    };
    // NONE, a campaign not yet begun, is the one case labelled CEPlay. MAP_SCREEN and NONE both
    // lead to the map, so the target alone could not tell them apart.
    const Case cases[] = {{ProfileScreen::CASTLE_SCREEN, "CastleScreen"},
                          {ProfileScreen::MAIN_GAME, "MainGame"},
                          {ProfileScreen::MAP_SCREEN, "CEMap"},
                          {ProfileScreen::NONE, "CEMap"}};
    for (const Case& c : cases) {
        CampaignScreens s;
        Profile p = NewPlayer();
        p.currCollectorsScreen = c.saved;
        s.WriteProfiles({p}, 0);
        s.Run("CEScreen");
        const std::string label = s.Must("Canvas/Menu/Play/label").text()->text;
        EXPECT_EQ(label, UiHooks::Text(c.saved == ProfileScreen::NONE ? "CEPlay" : "ContinueGame"));
        EXPECT_TRUE(s.Must("Canvas/Menu/BonusGames").isActiveSelf()) << "the games are there";
        EXPECT_FALSE(s.Must("Canvas/Menu/Shop").isActiveSelf()) << "not there yet";
        s.ClickPath("Canvas/Menu/Play");
        s.UntilScene(c.target);
        EXPECT_EQ(s.SceneName(), c.target);
        EXPECT_EQ(s.Current().flowType, ProfileFlow::COLLECTORS);
        if (std::string(c.target) == "CEMap") {
            EXPECT_EQ(s.Current().currCollectorsLevel, 201);
            const ProfileLevel* first = s.Current().GetProfileLevel(201, ProfileFlow::COLLECTORS);
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(first->isUnlocked);
        }
    }
}

TEST(CollectorsScreen, BackAndEscapeLeadToTheTitle) {
    CampaignScreens s;
    s.Run("CEScreen");
    s.ClickPath("Canvas/Back");
    s.UntilScene("TitleScreen");
    GlobalObject::instance->ChangeScene("CEScreen");
    s.UntilScene("CEScreen");
    s.Key(Key::ESCAPE);
    s.UntilScene("TitleScreen");
}

TEST(EndingScreens, WhereTheirButtonLeads) {
    // Two things set this profile apart from the closed one: castle 5 is built and level 200 is
    // played. With both, the standard ending leads to CEMap in the collector's edition; with
    // neither, it leads back to MapScreen.
    Profile open = NewPlayer();
    open.GetCastle(ProfileFlow::STANDARD, 5).isBuilt = true;
    open.GetProfileLevelWithCreation(200, ProfileFlow::STANDARD).isPlayed = true;
    const Profile closed = NewPlayer();
    struct Case {
        ProfileFlow flow;
        bool isCE;
        const Profile* p;
        std::string next;
    };
    const Case cases[] = {
        {ProfileFlow::STANDARD, false, &open, "MapScreen"},
        {ProfileFlow::STANDARD, true, &open, "CEMap"},
        {ProfileFlow::STANDARD, true, &closed, "MapScreen"},
        {ProfileFlow::COLLECTORS, true, &open, "CEMap"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndingScreenManager::NextScreen(c.flow, c.isCE, *c.p), c.next);
}

TEST(EndingScreens, TheStandardEndingOpensTheCollectorsCampaignInThatEdition) {
    // The flag is set before the screens exist, and the inner block destroys them before it is put
    // back, so the edition does not change under a running game.
    Constants::isCE = true;
    {
        CampaignScreens s;
        Profile p = NewPlayer();
        for (int id = 1; id <= 5; ++id) p.GetCastle(ProfileFlow::STANDARD, id).isBuilt = true;
        p.GetProfileLevelWithCreation(200, ProfileFlow::STANDARD).isPlayed = true;
        s.WriteProfiles({p}, 0);
        int shown = 0;
        // The hook keeps a reference to the local counter but lives in a shared object, so it is
        // cleared below before the counter goes out of scope.
        AwardHooks::Shared().showCreditsAward = [&](Profile&) { ++shown; };
        s.Run("EndingScreen");
        EXPECT_TRUE(s.Current().isEndingSceneStandardShowed);
        EXPECT_EQ(Waiting(s.Current(), 20), 1);
        EXPECT_EQ(shown, 1);
        AwardHooks::Shared().showCreditsAward = nullptr;
        const auto saved = s.Saved();
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->isEndingSceneStandardShowed) << "saved as it opened";
        s.ClickPath("Canvas/Continue");
        s.UntilScene("CEMap");
        EXPECT_EQ(s.Current().flowType, ProfileFlow::COLLECTORS);
        EXPECT_EQ(s.Current().currCollectorsLevel, 201);
    }
    Constants::isCE = false;
}

TEST(EndingScreens, TheCollectorsEndingIsMarkedAndLeadsToItsMap) {
    CampaignScreens s;
    Profile p = NewPlayer();
    p.flowType = ProfileFlow::COLLECTORS;
    s.WriteProfiles({p}, 0);
    s.Run("CEEndingScreen");
    EXPECT_TRUE(s.Current().isEndingSceneCollectorsShowed);
    EXPECT_TRUE(s.Current().isEndingSceneCollectorsAvailable);
    s.Key(Key::ESCAPE);
    s.UntilScene("CEMap");
}

TEST(Credits, WatchingThemToTheEndEarnsTheAwardOnce) {
    CampaignScreens s;
    s.Run();
    s.ClickPath("Canvas/Menu/Credits");
    s.Frames(70);
    CreditsPopUp& pop = *CreditsPopUp::instance;
    ASSERT_TRUE(pop.isWorking());
    s.Frames(120);
    EXPECT_EQ(Waiting(s.Current(), 20), 0) << "not to the end yet";
    int frames = 0;
    // Polls in steps of ten frames. The cap of 3000 ends the loop if no award comes, and the next
    // check then fails with 0.
    while (Waiting(s.Current(), 20) == 0 && frames < 3000) {
        s.Frames(10);
        frames += 10;
    }
    EXPECT_EQ(Waiting(s.Current(), 20), 1);
    EXPECT_GT(frames, 300) << "the roll takes a while";
    // Another full roll earns nothing more.
    s.Frames(frames + 200);
    // Counting began 190 frames after the click, 70 for opening and 120 for the early check, so
    // frames + 200 is long enough for one more full roll.
    EXPECT_EQ(Waiting(s.Current(), 20), 1);
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(pop.state, PopUpState::HIDDEN);
}

TEST(Credits, AnAwardAlreadyHadIsNotGivenAgain) {
    Profile p = NewPlayer();
    p.GiveAward(20);
    p.RememberAward(20);  // shown and had
    // The two reasons to refuse are tested apart: p already has the award, while q has it only
    // waiting when the second call comes.
    AwardHooks::GrantCreditsAward(p);
    EXPECT_EQ(Waiting(p, 20), 0);
    Profile q = NewPlayer();
    AwardHooks::GrantCreditsAward(q);
    AwardHooks::GrantCreditsAward(q);
    EXPECT_EQ(Waiting(q, 20), 1);
}

}  // namespace
}  // namespace ks
