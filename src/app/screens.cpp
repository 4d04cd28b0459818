#include "app/screens.h"

#include "maingame/main_game_screen.h"
#include "map/map_manager.h"
#include "profile/title/title_screen.h"

namespace ks {

void RegisterScreens() {
    TitleScreenManager::Register();
    MainGameScreen::Register();
    MapManager::Register();
}

}  // namespace ks
