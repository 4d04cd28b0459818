#pragma once
// The "TitleScreen", the game's main menu: the game's name over the chosen castle, the
// current player, play (continue, or a new game in a chosen mode), the game mode, the
// players, the settings, the credits, the background, the collector's extras, and the way
// out.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/single_instance.h"
#include "ui/game_controller.h"

namespace ks {

class BonusGamesPopUp;
class Button;
class ModeButton;
class UIContainer;

class TitleScreenManager : public GameController, public SingleInstance<TitleScreenManager> {
  public:
    TitleScreenManager();
    ~TitleScreenManager() override;

    static void Register();
    static void Build(Scene& scene);

    UIContainer* container = nullptr;
    Node* playerTitle = nullptr;
    Node* playerTitle2 = nullptr;  // the same line in the players pop-up
    Button* buttonPlay = nullptr;
    ModeButton* modeButton = nullptr;
    Node* menuRow = nullptr;  // the row of secondary buttons under play
    std::vector<Button*> menuButtons;
    BonusGamesPopUp* bonusGames = nullptr;  // the bonus games menu, once the games are there

    // Play: the standard campaign; continue when it can, else pick a mode for a new game.
    void GoPlay();
    void GoPlayers();
    void GoSettings();
    void GoCredits();
    void GoBackground();
    void GoCEScreen();
    void GoBonusGames();
    void GoAwards();
    // The exit button (and Escape): asks "SureToLeave" first.
    void GoExit();
    // A new game in the profile's mode, on the map.
    void GoNewGame();
    // The widest the player line may be, in world units (it fits an 800x600 window).
    static constexpr float kPlayerLineWidth = 9.f;
    // The player line: "Players" and the current player's name; the mode button shows
    // while there is a game to continue.
    void UpdatePlayerName();

    void Start() override;
    void Update(float dt) override;
    // What the update follows (the player, the language, the window, the keys) changes
    // with an event, or while the screen fades, which keeps the frames coming.
    bool IsQuiet() const override { return true; }

  private:
    void LayOutMenu();
    bool isInputBlocked() const;

    // What the player line was last made from (label, name and the window's scale), so it is
    // measured again only when one of them changes, not every frame.
    std::string playerLineLabel_, playerLineName_, playerLine_;
    float playerLineScale_ = 0;
};

}  // namespace ks
