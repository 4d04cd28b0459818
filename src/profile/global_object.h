#pragma once
// The run-wide global object: it outlives every screen, changes screens behind the dark
// fade, and asks before the application quits.
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class SceneFader;

class GlobalObject : public Behaviour {
public:
    GlobalObject();
    ~GlobalObject() override;
    static GlobalObject* instance;

    // Made once at the start of the run under the engine's run-wide root.
    static GlobalObject& Create(Node& persistentRoot);

    // Ask for a screen change; ignored while a fade runs or for an unknown screen.
    void ChangeScene(const std::string& sceneName);
    // The global object exists and the dark layer is not clear.
    static bool isFading();

    SceneFader* fader = nullptr;

    void Start() override;
};

// Holds back the platform's quit until the player has confirmed it.
struct QuitPreventer {
    static bool isQuitAllowed;
    static void RunOnStart();
    // The platform asks to quit: refuse and ask the player, unless already confirmed.
    static bool WantsToQuit();
    static void YesExit();
};

}  // namespace ks
