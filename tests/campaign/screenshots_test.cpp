// The campaign's screens painted off screen into <build>/screenshots/campaign_*.png, at a
// small and a large window, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign_fixture.h"
#include "castles/castle.h"
#include "castles/castle_campaign.h"
#include "castles/screen/castle_buy_panel.h"
#include "profile/title/players_pop_up.h"
#include "profile/title/title_background.h"
#include "profile/title/title_pop_ups.h"

namespace ks {
namespace {

// Brings the campaign's screens into chosen states and saves a picture of each, once for every
// window size in the list at the end. The tests write a prepared player, start a scene, click
// through its pop-ups and let enough frames pass for each one to come to rest before Save is
// called. The automatic checks cover little more than whether a picture was written and is not
// nearly empty; its look is left to a person. A separate test repeats the title and castle screens
// in two languages at one fixed size.
struct Size {
    int w, h;
};

class CampaignScreenshots : public ::testing::TestWithParam<Size> {
  protected:
    // The file name joins the step and the window, so "title" at 800 by 600 becomes
    // campaign_title_800x600.png. A failed ASSERT in here returns from Save only, and the calling
    // test carries on.
    void Save(test::CampaignScreens& s, const std::string& what) {
        // The engine may be at rest with nothing to redraw, so a repaint is requested and one
        // frame run before the picture is taken.
        s.engine->ForceRepaint();
        s.Frames(1);
        const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const auto file = dir / ("campaign_" + what + "_" + std::to_string(GetParam().w) + "x" +
                                 std::to_string(GetParam().h) + ".png");
        ASSERT_TRUE(s.backend.SaveScreenshot(file.string()));
        // A blank window compresses to a very small PNG, so the size limit catches a picture in
        // which nothing was drawn.
        EXPECT_GT(std::filesystem::file_size(file), 20000u) << "a full picture: " << file;
    }
    static Profile Player() {
        Profile p = test::Named("Anna");
        p.StartNewGame();
        for (int i = 1; i < 12; ++i) p.AddEmerald(100 + i);
        return p;
    }
};

TEST_P(CampaignScreenshots, TitleWithThePlayersPopUp) {
    test::CampaignScreens s(GetParam().w, GetParam().h, true);
    ASSERT_TRUE(s.painter);
    Profile anna = Player(), ben = test::Named("Bartholomew"), cleo = test::Named("Cleo");
    // A saved screen makes the title treat this as a game to continue, which brings up the mode
    // button, here in its timed look.
    anna.currStandardScreen = ProfileScreen::MAP_SCREEN;
    anna.gameMode = ProfileGameMode::TIMED;
    s.WriteProfiles({anna, ben, cleo}, 0);
    s.Run();
    Save(s, "title");
    s.ClickPath("Canvas/Menu/Players");
    s.Frames(80);
    Save(s, "title_players");
    s.ClickPath("Canvas/PlayersPopUp/add");
    s.Frames(80);
    s.Type("ANNA");
    Save(s, "title_name_exists");
}

TEST_P(CampaignScreenshots, TitlePickers) {
    test::CampaignScreens s(GetParam().w, GetParam().h, true);
    Profile p = Player();
    for (int id : {1, 2}) p.GetCastle(ProfileFlow::STANDARD, id).isBuilt = true;
    p.currTitleCastleId = 2;
    s.WriteProfiles({p}, 0);
    s.Run();
    Save(s, "title_castle2");
    s.ClickPath("Canvas/Menu/Background");
    s.Frames(80);
    Save(s, "title_background");
    s.ClickPath("Canvas/ChangeScenePopUp/close");
    s.Frames(80);
    s.ClickPath("Canvas/Play");
    s.Frames(80);
    Save(s, "title_modes");
    s.ClickPath("Canvas/ModePickPopUp/close");
    s.Frames(80);
    s.ClickPath("Canvas/Menu/Credits");
    // The credits test finds the roll still unfinished after 490 frames, so 300 catches it on its
    // way.
    s.Frames(300);
    Save(s, "title_credits");
    s.ClickPath("Canvas/CreditsPopUp/close");
    s.Frames(80);
    s.ClickPath("Canvas/Menu/BonusGames");
    s.Frames(80);
    Save(s, "title_bonus_games");
}

TEST_P(CampaignScreenshots, TheCollectorsBackgroundPicker) {
    Constants::isCE = true;
    {
        test::CampaignScreens s(GetParam().w, GetParam().h, true);
        Profile p = Player();
        for (int id : {1, 2, 3}) p.GetCastle(ProfileFlow::STANDARD, id).isBuilt = true;
        p.GetCastle(ProfileFlow::COLLECTORS, 6).isBuilt = true;
        s.WriteProfiles({p}, 0);
        s.Run();
        s.ClickPath("Canvas/Menu/Background");
        s.Frames(80);
        ASSERT_TRUE(ChangeScenePopUp::instance->isCollectorsGroup());
        // The button list is indexed by castle id: 6 was built above and is open, 7 was not and
        // keeps its lock.
        EXPECT_FALSE(ChangeScenePopUp::instance->buttonsCollectors[6]->locked->isActive());
        EXPECT_TRUE(ChangeScenePopUp::instance->buttonsCollectors[7]->locked->isActive());
        Save(s, "title_background_collectors");
    }
    Constants::isCE = false;
}

TEST_P(CampaignScreenshots, CastleHalfBuiltAndComplete) {
    test::CampaignScreens s(GetParam().w, GetParam().h, true);
    Castle c;
    ASSERT_TRUE(CastleCampaign::LoadPicture(Resources(KS_BUILD_DATA_DIR), 2, c));
    Profile p = Player();
    p.currStandardCastle = 2;
    // Parts up to phase 2 are built and later ones left out, so the buy panel still has something
    // to offer.
    for (const CastleObject& o : c.objects)
        if (o.phase <= 2) p.CastleObjectBuild(ProfileFlow::STANDARD, 2, o.objectId);
    s.WriteProfiles({p}, 0);
    s.Run("CastleScreen");
    Save(s, "castle_half");
    // Hovering the first offered part previews it.
    CastleBuyPanel& panel = *CastleManager::instance->panel;
    ASSERT_FALSE(panel.buttons.empty());
    s.Hover(panel.buttons.front()->node());
    s.Frames(40);
    Save(s, "castle_hover");

    for (const CastleObject& o : c.objects)
        p.CastleObjectBuild(ProfileFlow::STANDARD, 2, o.objectId);
    p.GetCastle(ProfileFlow::STANDARD, 2).isBuilt = true;
    // Quitting saves the players, so the game is stopped before the new profile is written; the
    // other way round, the old state would overwrite it. The panel reference belongs to the
    // stopped scene and is not used after this.
    s.Stop();
    s.WriteProfiles({p}, 0);
    s.Run("CastleScreen");
    s.Frames(30);  // the caption has started
    Save(s, "castle_complete");
}

TEST_P(CampaignScreenshots, EndingAndCollectorsScreens) {
    test::CampaignScreens s(GetParam().w, GetParam().h, true);
    s.WriteProfiles({Player()}, 0);
    s.Run("EndingScreen");
    s.Frames(240);  // the credits have rolled up a little
    Save(s, "ending");
    s.Stop();
    s.Run("CEScreen");
    Save(s, "ce_screen");
}

// The longest texts, at the smallest window.
TEST(CampaignScreenshotsInOtherLanguages, TitleAndCastleInPolishAndGerman) {
    for (const char* lang : {"pl", "de"}) {
        test::CampaignScreens s(800, 600, true, lang);
        Profile p = test::Named("Przemysław");
        p.StartNewGame();
        // With a saved screen Play opens the continue pop-up that is clicked below; without one it
        // would open the mode picker.
        p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
        s.WriteProfiles({p}, 0);
        Constants::isCE = true;
        s.Run();
        const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        auto save = [&](const std::string& what) {
            s.engine->ForceRepaint();
            s.Frames(1);
            ASSERT_TRUE(s.backend.SaveScreenshot(
                (dir / ("campaign_" + what + "_" + lang + "_800x600.png")).string()));
        };
        save("title");
        s.ClickPath("Canvas/Play");
        s.Frames(80);
        save("title_continue");
        s.ClickPath("Canvas/ContinuePopUp/continue");
        s.UntilScene("CastleScreen");
        save("castle");
        s.Stop();
        Constants::isCE = false;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CampaignScreenshots,
                         ::testing::Values(Size{800, 600}, Size{1920, 1080}),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes become 800x600 and 1920x1080 in place of the plain index used
                             // by default.
                             return std::to_string(param.param.w) + "x" +
                                    std::to_string(param.param.h);
                         });

}  // namespace
}  // namespace ks
