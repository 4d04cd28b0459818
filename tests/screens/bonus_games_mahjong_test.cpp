// The mahjong page of the bonus games menu, as the game wires it on the title screen: a
// locked layout shows the level that opens its gate and does nothing; once the gate is open
// its five layouts start "Mahjong", and leaving it comes back to the menu on that page. The
// page is painted into <build>/screenshots/bonus_menu_mahjong_<lang>_<W>x<H>.png to be
// looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "bonus/bonus_games_pop_up.h"
#include "game_screens.h"
#include "mahjong/screen/mahjong_game.h"
#include "profile/global_object.h"
#include "profile/mahjong_gate_rule.h"
#include "profile/records/profile.h"
#include "texts/text_format.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"

namespace ks {
namespace {

BonusGameButton* MahjongButton(BonusGamesPopUp& m, int layout) {
    for (BonusGameButton* b : m.mahjongButtons)
        if (!b->isSolitaireLevel && b->bonusGameIndex == layout - 1) return b;
    return nullptr;
}

TEST(BonusGamesMahjong, LockedLayoutsShowTheirLevelAndOpenGatesStartMahjong) {
    test::GameScreens run(1920, 1080, "en");
    run.Load("TitleScreen");
    Profile& p = *ProfileManager::profile;
    BonusGamesPopUp& m = *BonusGamesPopUp::instance;
    ASSERT_TRUE(run.Open(m));
    ASSERT_TRUE(m.pageButton) << "the game has mahjong, so the menu has its page";
    EXPECT_FALSE(m.isMahjongPageShown());
    ASSERT_FALSE(m.mahjongButtons.empty());
    EXPECT_EQ(m.mahjongButtons[0]->icon->sprite(), nullptr)
        << "the miniatures are drawn when the page first shows, not with the title";
    run.Click(run.ScreenOf(m.pageButton->node()));
    ASSERT_TRUE(m.isMahjongPageShown());
    EXPECT_EQ(m.mahjongButtons.size(), static_cast<size_t>(BonusGamesPopUp::kMahjongLayouts));
    for (size_t i = 0; i < m.mahjongButtons.size(); ++i) {
        EXPECT_FALSE(m.mahjongButtons[i]->isSolitaireLevel);
        EXPECT_EQ(m.mahjongButtons[i]->bonusGameIndex, static_cast<int>(i));
        EXPECT_NE(m.mahjongButtons[i]->icon->sprite(), nullptr) << "layout " << i + 1;
    }

    // Layout 8 sits behind gate 1, which the win of level 40 opens.
    BonusGameButton& locked = *MahjongButton(m, 8);
    EXPECT_TRUE(locked.isLocked);
    EXPECT_TRUE(locked.lockedImage->isActiveSelf());
    EXPECT_EQ(locked.priceLabel->text()->text,
              FormatText(TextManager::GetText("BonusGamesMahjongPrice"),
                         {std::to_string(MahjongGateRule::OpeningLevel(1))}));
    run.Click(run.ScreenOf(locked.button->node()));
    run.Frames(150);
    EXPECT_EQ(run.engine->scene()->name(), "TitleScreen") << "a locked layout does nothing";

    // Gate 1 opens: its layouts 6 to 10 unlock when the menu shows again.
    p.UnlockMahjong(1);
    run.Close(m);
    ASSERT_TRUE(run.Open(m));
    EXPECT_TRUE(m.isMahjongPageShown());
    EXPECT_FALSE(MahjongButton(m, 8)->isLocked);
    EXPECT_TRUE(MahjongButton(m, 8)->layoutNumber->isActiveSelf());
    EXPECT_TRUE(MahjongButton(m, 11)->isLocked);
    EXPECT_TRUE(MahjongButton(m, 5)->isLocked);
    run.Click(run.ScreenOf(MahjongButton(m, 8)->button->node()));
    EXPECT_EQ(p.currMahjongLevel, 8);
    EXPECT_EQ(p.mahjongOut, BonusScreenOut::MAIN_MENU);
    run.Frames(10);
    run.UntilClear();
    ASSERT_EQ(run.engine->scene()->name(), MahjongGame::kName);
    ASSERT_TRUE(MahjongGame::instance);
    EXPECT_EQ(MahjongGame::instance->levelNumber, 8);

    // Leaving returns to the title screen, whose menu opens again on the mahjong page.
    GlobalObject::showBonusGamesWindowOnMainMenu = false;
    MahjongGame::instance->LeaveTheGame();
    run.Frames(10);
    run.UntilClear();
    ASSERT_EQ(run.engine->scene()->name(), "TitleScreen");
    run.Frames(90);
    BonusGamesPopUp& again = *BonusGamesPopUp::instance;
    EXPECT_TRUE(again.isWorking()) << "the menu reopens";
    EXPECT_TRUE(again.isMahjongPageShown());
}

class BonusMenuMahjongPicture : public ::testing::TestWithParam<std::tuple<const char*, int, int>> {
};

TEST_P(BonusMenuMahjongPicture, Painted) {
    const auto [lang, w, h] = GetParam();
    test::GameScreens run(w, h, lang);
    run.Load("TitleScreen");
    ProfileManager::profile->UnlockMahjong(0);
    ProfileManager::profile->UnlockMahjong(1);
    BonusGamesPopUp& m = *BonusGamesPopUp::instance;
    ASSERT_TRUE(run.Open(m));
    m.ShowMahjongPage(true);
    run.Frames(3);
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file = dir / ("bonus_menu_mahjong_" + std::string(lang) + "_" + std::to_string(w) +
                             "x" + std::to_string(h) + ".png");
    ASSERT_TRUE(run.Save(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 30000u) << "a full, detailed picture";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BonusMenuMahjongPicture,
                         ::testing::Values(std::tuple{"en", 1920, 1080},
                                           std::tuple{"fr", 800, 600}));

}  // namespace
}  // namespace ks
