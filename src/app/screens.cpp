#include "app/screens.h"

#include "bonus/screen/bo_sol_game.h"
#include "maingame/main_game_screen.h"
#include "profile/title/title_screen.h"

namespace ks {

void RegisterScreens() {
    TitleScreenManager::Register();
    MainGameScreen::Register();
    BoSolGame::Register();
}

}  // namespace ks
