#pragma once
// What the platform tells the game about the application as a whole.
#include <functional>
#include <string>

#include "engine/signal.h"

namespace ks {

struct AppEvents {
    // Asked when the player closes the window (or the platform asks to quit). Returning false
    // refuses; the game may then ask the player and call Engine::Quit itself.
    std::function<bool()> wantsToQuit;

    Signal<> onBackground;  // minimized / hidden
    Signal<> onForeground;  // shown again
    Signal<> onFocusLost;
    Signal<> onFocusGained;
    Signal<> onQuitting;  // the run ends now; save what must be saved

    std::string systemLanguage = "English";  // the device's language name
    std::string versionText;                 // the application's version
};

}  // namespace ks
