#pragma once
// The first screen: the game's name over the valley backdrop, and the way out.
#include "engine/scene.h"
#include "ui/game_controller.h"

namespace ks {

class UIContainer;

class TitleScreenManager : public GameController {
public:
    TitleScreenManager();
    ~TitleScreenManager() override;
    static TitleScreenManager* instance;

    static void Register();
    static void Build(Scene& scene);

    UIContainer* container = nullptr;
    // The exit button: asks "SureToLeave" first.
    void GoExit();
};

}  // namespace ks
