#pragma once
// The "CEScreen", the collector's extras: the door to the collector's campaign (play, or
// continue where it was left), the extras above it (the music player, the wallpapers, the strategy
// guide), the places of the bonus games menu and the shop (shown once they are offered), and the
// way back to the title.
#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/single_instance.h"
#include "ui/game_controller.h"

namespace ks {

class BonusGamesPopUp;
class Button;
class BookPopUp;
class MusicPopUp;
class UIContainer;
class WallpapersPopUp;

class CEScreenManager : public GameController, public SingleInstance<CEScreenManager> {
  public:
    CEScreenManager();
    ~CEScreenManager() override;

    static void Register();
    static void Build(Scene& scene);

    // Filled by the shop when it comes; until then its place on this screen stays hidden.
    static inline std::function<void(UIContainer& screen)> openShop;

    UIContainer* container = nullptr;
    Button* buttonPlay = nullptr;
    Node* bonusGamesPlace = nullptr;
    BonusGamesPopUp* bonusGames = nullptr;  // the collector's games, once they are there
    Node* shopPlace = nullptr;
    // The extras, in a row above the door to the campaign.
    Node* extrasRow = nullptr;
    MusicPopUp* music = nullptr;
    WallpapersPopUp* wallpapers = nullptr;
    BookPopUp* guide = nullptr;     // the strategy guide
    BookPopUp* makingOf = nullptr;  // how the game was made

    // The collector's campaign: its castle screen or level when it was left there, else
    // its map (level 201 unlocked on the way).
    void GoPlay();
    void GoBonusGames();
    void GoShop();
    void GoMusic();
    void GoWallpapers();
    void GoGuide();
    void GoMakingOf();
    void GoBack();

    void Start() override;
    void Update(float dt) override;

    // A pop-up is open or the screen is changing.
    bool isInputBlocked() const;
};

}  // namespace ks
