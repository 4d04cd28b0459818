// A won bonus game and a won mahjong deal count toward the awards for won games: the counter
// goes up first, the award whose threshold it reaches is given, and 20 gold is paid.
#include <gtest/gtest.h>

#include "bonus/screen/bo_sol_bot.h"
#include "bonus/screen/bo_sol_game.h"
#include "engine/random.h"
#include "engine_test_util.h"
#include "features/awards_manager.h"
#include "mahjong/mahjong_settings.h"
#include "mahjong/screen/mahjong_bot.h"
#include "mahjong/screen/mahjong_game.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"

namespace ks {
namespace {

TEST(BonusWinAwards, AWinOfEitherGameQueuesTheAwardForWonGames) {
    struct Case {
        const char* what;
        bool mahjong;
    };
    for (const Case c : {Case{"bonus game", false}, Case{"mahjong", true}}) {
        test::HeadlessEngine h;
        Profile profile;
        profile.profileName = "Tester";
        Profile* previous = ProfileManager::profile;
        ProfileManager::profile = &profile;
        AwardsManager& awards = AwardsManager::Install();
        const Award* a = awards.GetAward(14);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->condition, AwardCondition::WinBonusGames);
        // One win short of the award.
        profile.bonusGamesWon = a->conditionValue - 1;
        Random::Shared().Seed(1);
        std::function<bool()> done, won;
        if (c.mahjong) {
            profile.currMahjongLevel = 2;
            MahjongSettings::dealSolvableForRun = true;
            MahjongGame::Register();
            MahjongBot& bot = h.engine.persistent().AddChild("Bot").Add<MahjongBot>(2, 1);
            h.engine.LoadScene(MahjongGame::kName);
            done = [&bot] { return bot.isDone(); };
            won = [&bot] { return bot.result().won; };
        } else {
            profile.currBonusSolitaireLogic = 6;
            BoSolGame::Register();
            BoSolBot& bot = h.engine.persistent().AddChild("Bot").Add<BoSolBot>(6, 1);
            h.engine.LoadScene("BonusSolitaires");
            done = [&bot] { return bot.isDone(); };
            won = [&bot] { return bot.result().won; };
        }
        for (int i = 0; i < 60 * 60 * 5 && !done(); ++i) h.Frames(1);
        ASSERT_TRUE(done()) << c.what;
        ASSERT_TRUE(won()) << c.what;
        EXPECT_EQ(profile.bonusGamesWon, a->conditionValue) << c.what;
        // Waiting, or already shown (the bonus screen shows waiting awards as it plays).
        EXPECT_TRUE(profile.isAward(14)) << c.what;
        EXPECT_GE(profile.cash, 20) << c.what;
        MahjongSettings::dealSolvableForRun = false;
        ProfileManager::profile = previous;
    }
}

}  // namespace
}  // namespace ks
