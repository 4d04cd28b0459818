#include "app/screens.h"

#include "bonus/screen/bo_sol_game.h"
#include "castles/screen/castle_buy_panel.h"
#include "castles/screen/castle_manager.h"
#include "debug/cheats_panel.h"
#include "engine/engine.h"
#include "engine/sdl/jpeg_file.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/svg_helper.h"
#include "engine/sdl/svg_rasterizer.h"
#include "extras/ce_screen.h"
#include "extras/ending_screen.h"
#include "extras/wallpaper.h"
#include "features/awards_manager.h"
#include "features/cards_selector.h"
#include "features/shop.h"
#include "features/tutorial_manager.h"
#include "features/tutorial_pop_up.h"
#include "mahjong/screen/mahjong_game.h"
#include "maingame/debug_win.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_screen.h"
#include "map/map_manager.h"
#include "profile/title/title_screen.h"

namespace ks {

// The collector's wallpapers are drawn and encoded by the picture backend: in a window by
// its picture helper, like every other picture.
void ConnectWallpapers() {
    Wallpaper::Backend& b = Wallpaper::backend();
    b.rasterize = [](std::string_view svg, int width, int height) {
        Engine* engine = Engine::Current();
        auto* window = engine ? dynamic_cast<SdlBackend*>(&engine->backend()) : nullptr;
        SvgHelper* helper = window ? window->svgHelper() : nullptr;
        RgbaImage image;
        if (!helper || !helper->Rasterize(svg, width, height, image))
            image = RasterizeSvg(svg, width, height);
        return WallpaperPixels{image.width, image.height, std::move(image.pixels)};
    };
    b.encodeJpeg = [](const WallpaperPixels& pixels, int quality) {
        return EncodeJpeg(RgbaImage{pixels.width, pixels.height, pixels.rgba}, quality);
    };
}

// The cheats panel on the screens that show a player's progress; each shows a cheat's
// change at once.
void ConnectDebugTools(Engine& engine) {
    engine.onSceneLoaded.Connect([](Scene& scene) {
        const std::string& name = scene.name();
        CheatsPanel* panel = nullptr;
        if (name == "MainGame") {
            panel = CheatsPanel::AttachTo(scene.root(), [](int stars) {
                GameLogic* g = GameLogic::instance;
                return g ? DebugWin::Begin(*g, stars) : WinNowResult{};
            });
            if (panel)
                panel->onProfileChanged = [] {
                    if (GameLogic* g = GameLogic::instance) g->UpdateLabels();
                };
        } else if (name == "MapScreen" || name == "CEMap") {
            panel = CheatsPanel::AttachTo(scene.root());
            if (panel)
                panel->onProfileChanged = [] {
                    if (MapManager* m = MapManager::instance) m->ShowProfile();
                };
        } else if (name == "CastleScreen") {
            panel = CheatsPanel::AttachTo(scene.root());
            if (panel)
                panel->onProfileChanged = [] {
                    CastleManager* c = CastleManager::instance;
                    if (!c) return;
                    c->RefreshEmeralds();
                    if (c->panel) c->panel->RefreshPrices();
                };
        }
    });
}

void RegisterScreens() {
    ConnectWallpapers();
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
    MahjongGame::Register();
    // The awards check and show what the screens report from the first screen on.
    AwardsManager::Install();
    CardsSelector::Install();
    TutorialPopUp::Install();
    TutorialManager::Install();
}

}  // namespace ks
