#include "app/screens.h"

#include "bonus/screen/bo_sol_game.h"
#include "castles/screen/castle_manager.h"
#include "extras/ce_screen.h"
#include "extras/ending_screen.h"
#include "features/shop.h"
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
    // The collector's extras sell the collector's items; the shop is made with the screen's
    // first request and goes with the screen.
    CEScreenManager::openShop = [](UIContainer& screen) {
        Node* n = screen.node().Child("CEShop");
        Shop* shop = n ? n->Get<Shop>() : nullptr;
        if (!shop) shop = &Shop::Create(screen.node(), screen, {true, true});
        shop->Show();
    };
    EndingScreenManager::Register();
    BoSolGame::Register();
}

}  // namespace ks
