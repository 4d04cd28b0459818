// The debug mode: the cheats change only what a player could have earned, and the panel and
// its keys are there only after the access code was typed as a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/screens.h"
#include "campaign_fixture.h"
#include "debug/cheats.h"
#include "debug/cheats_panel.h"
#include "maingame/records/level.h"
#include "maingame/records/level_res.h"
#include "profile/title/enter_name_pop_up.h"
#include "profile/title/players_pop_up.h"
#include "serial/record_codec.h"
#include "texts/text_format.h"

namespace ks {
namespace {

using test::CampaignScreens;

Profile Player() {
    Profile p = test::Named("Anna");
    p.StartNewGame();
    return p;
}

TEST(Cheats, GiveOnlyWhatPlayingCouldHaveGiven) {
    const Resources resources(KS_BUILD_DATA_DIR);
    Profile p = Player();
    const int cash = p.cash;
    Cheats::GiveGold(p);
    EXPECT_EQ(p.cash, cash + Cheats::kGold);

    // Emeralds: real ones of real levels, never one twice.
    std::set<int> real;
    for (int n = 1; n <= 200; ++n) {
        auto bytes = resources.ReadBytes("Levels/Level-" + std::to_string(n));
        Level l;
        if (bytes && serial::Decode(*bytes, l))
            for (const auto& c : l.cards)
                if (const auto* e = dynamic_cast<const LevelRes*>(c.get()); e && e->type == 1)
                    real.insert(e->resId);
    }
    ASSERT_GT(real.size(), 40u);
    const int before = p.CountEmeralds();
    int realBefore = 0;
    for (int id : real) realBefore += p.isEmeraldCollected(id);
    EXPECT_EQ(Cheats::GiveEmeralds(p, resources, ProfileFlow::STANDARD), Cheats::kEmeralds);
    EXPECT_EQ(Cheats::GiveEmeralds(p, resources, ProfileFlow::STANDARD), Cheats::kEmeralds);
    EXPECT_EQ(p.CountEmeralds(), before + 2 * Cheats::kEmeralds);
    int collected = 0;
    for (int id : real) collected += p.isEmeraldCollected(id);
    EXPECT_EQ(collected, realBefore + 2 * Cheats::kEmeralds)
        << "every emerald given is a level's own";

    EXPECT_EQ(Cheats::UnlockEveryLevel(p, ProfileFlow::STANDARD), 199) << "level 1 was open";
    EXPECT_EQ(Cheats::UnlockEveryLevel(p, ProfileFlow::STANDARD), 0);
    for (int n : {1, 2, 100, 200}) {
        const ProfileLevel* l = p.GetProfileLevel(n, ProfileFlow::STANDARD);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isUnlocked);
        EXPECT_FALSE(l->isPlayed) << "unlocked, not played";
    }

    p.wildCards.push_back(4);
    EXPECT_EQ(Cheats::FillWildCards(p), Constants::maxWildCards - 1);
    EXPECT_EQ(static_cast<int>(p.wildCards.size()), Constants::maxWildCards);
    EXPECT_EQ(p.wildCards[0], 4) << "the cards held stay";
    EXPECT_EQ(Cheats::FillWildCards(p), 0);

    const std::vector<int> ids = Cheats::AwardIds(resources);
    ASSERT_GE(ids.size(), 25u) << "the packaged award definitions";
    EXPECT_EQ(ids.front(), 1);
    p.awards.push_back(1);
    p.awaitingAwards.push_back(2);
    EXPECT_EQ(Cheats::GrantNextAward(p, ids), 3);
    EXPECT_EQ(Cheats::GrantNextAward(p, ids), 4);
    for (size_t i = 4; i < ids.size(); ++i) EXPECT_EQ(Cheats::GrantNextAward(p, ids), ids[i]);
    EXPECT_EQ(Cheats::GrantNextAward(p, ids), 0) << "none left";

    p.AddShowedTip(3);
    Cheats::ShowEveryTipAgain(p);
    EXPECT_FALSE(p.isTipShowed(3));

    // And it all saves and loads as any profile does.
    Profile back;
    ASSERT_TRUE(serial::Decode(serial::Encode(p), back));
    EXPECT_EQ(back.cash, p.cash);
    EXPECT_EQ(back.CountEmeralds(), p.CountEmeralds());
}

struct DebugRun : CampaignScreens {
    DebugRun() {
        Profile p = Player();
        p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
        WriteProfiles({p}, 0);
        Run();
        ConnectDebugTools(*engine);
    }
    void TypeName(const std::string& name) {
        ClickPath("Canvas/Menu/Players");
        Frames(70);
        ClickPath("Canvas/PlayersPopUp/add");
        Frames(70);
        Type(name);
        ClickPath("Canvas/EnterNamePopUp/ok");
        Frames(70);
    }
    void ToTheCastle() {
        GlobalObject::instance->ChangeScene("CastleScreen");
        UntilScene("CastleScreen");
    }
};

TEST(DebugMode, NoPanelAndNoKeysWithoutTheCode) {
    DebugRun s;
    s.TypeName("W5T2N9M");  // one letter short: an ordinary name
    EXPECT_FALSE(Constants::isCheatsOn);
    s.ToTheCastle();
    EXPECT_EQ(s.Find("Canvas/CheatsPanel"), nullptr);
    const int cash = s.Current().cash;
    s.Key(Key::F2);
    s.Key(Key::F3);
    EXPECT_EQ(s.Current().cash, cash);
}

TEST(DebugMode, TheCodeAsALowerCaseNameWithALeadingBlankOpensThePanel) {
    DebugRun s;
    const size_t players = s.players->profiles.size();
    s.TypeName(" w5t2n9mb");
    EXPECT_TRUE(Constants::isCheatsOn);
    s.UntilScene("TitleScreen");
    EXPECT_EQ(s.players->profiles.size(), players);
    s.ToTheCastle();
    ASSERT_NE(CheatsPanel::instance, nullptr);
    CheatsPanel& panel = *CheatsPanel::instance;
    EXPECT_EQ(panel.state, PopUpState::HIDDEN);

    const int cash = s.Current().cash;
    s.Key(Key::F3);  // a debug key with the panel closed
    EXPECT_EQ(s.Current().cash, cash + Cheats::kGold);
    s.Key(Key::F2);
    s.Frames(70);
    ASSERT_TRUE(panel.isWorking());
    const int emeralds = s.Current().CountEmeralds();
    s.ClickPath("Canvas/CheatsPanel/Emeralds");
    EXPECT_EQ(s.Current().CountEmeralds(), emeralds + Cheats::kEmeralds);
    EXPECT_EQ(panel.status->text, FormatText(UiHooks::Text("CheatEmeraldsDone"),
                                             {std::to_string(Cheats::kEmeralds),
                                              std::to_string(s.Current().CountEmeralds())}));
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(panel.state, PopUpState::HIDDEN);
    EXPECT_EQ(s.SceneName(), "CastleScreen") << "Escape closed the panel first";
}

TEST(DebugMode, ThePanelAtTwoSizes) {
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        CampaignScreens s(w, h, true);
        Profile p = Player();
        s.WriteProfiles({p}, 0);
        Constants::isCheatsOn = true;
        s.Run("CastleScreen");
        ASSERT_NE(CheatsPanel::AttachTo(s.engine->scene()->root()), nullptr);
        s.Key(Key::F2);
        s.Frames(70);
        s.ClickPath("Canvas/CheatsPanel/Gold");
        s.engine->ForceRepaint();
        s.Frames(1);
        const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(s.backend.SaveScreenshot(
            (dir / ("extras_cheats_" + std::to_string(w) + "x" + std::to_string(h) + ".png"))
                .string()));
        s.Stop();
    }
}

}  // namespace
}  // namespace ks
