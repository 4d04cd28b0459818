#include "app/screens.h"

#include "castles/screen/castle_manager.h"
#include "maingame/main_game_screen.h"
#include "profile/title/title_screen.h"

namespace ks {

void RegisterScreens() {
    TitleScreenManager::Register();
    MainGameScreen::Register();
    CastleManager::Register();
}

}  // namespace ks
