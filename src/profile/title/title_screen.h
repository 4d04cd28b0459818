#pragma once
// The first screen: the game's name over the valley backdrop, and the way out.
#include "engine/scene.h"
#include "engine/single_instance.h"
#include "ui/game_controller.h"

namespace ks {

class UIContainer;

class TitleScreenManager : public GameController, public SingleInstance<TitleScreenManager> {
  public:
    TitleScreenManager();
    ~TitleScreenManager() override;

    static void Register();
    static void Build(Scene& scene);

    UIContainer* container = nullptr;
    Node* playerTitle = nullptr;

    // Play: the standard campaign's current level (the map comes with its own screen).
    void GoPlay();
    void GoSettings();
    // The exit button: asks "SureToLeave" first.
    void GoExit();
    // The widest the player line may be, in world units (it fits an 800x600 window).
    static constexpr float kPlayerLineWidth = 9.f;
    // The player line: "Players" and the current player's name.
    void UpdatePlayerName();

    void Start() override;
    void Update(float dt) override;
};

}  // namespace ks
