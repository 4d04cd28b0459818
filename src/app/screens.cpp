#include "app/screens.h"

#include "bonus/screen/bo_sol_game.h"
#include "castles/screen/castle_manager.h"
#include "extras/ce_screen.h"
#include "extras/ending_screen.h"
#include "features/awards_manager.h"
#include "features/cards_selector.h"
#include "features/tutorial_pop_up.h"
#include "mahjong/screen/mahjong_game.h"
#include "maingame/main_game_screen.h"
#include "map/map_manager.h"
#include "profile/title/title_screen.h"

namespace ks {

void RegisterScreens() {
    TitleScreenManager::Register();
    MainGameScreen::Register();
    MapManager::Register();
    CastleManager::Register();
    CEScreenManager::Register();
    EndingScreenManager::Register();
    BoSolGame::Register();
    MahjongGame::Register();
    // The awards check and show what the screens report from the first screen on.
    AwardsManager::Install();
    CardsSelector::Install();
    TutorialPopUp::Install();
}

}  // namespace ks
