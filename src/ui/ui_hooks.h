#pragma once
// What the screen framework needs from the services above it, set once at start: the text
// of a key, the click sound, and whether a running main game blocks sprite buttons.
#include <functional>
#include <string>
#include <string_view>

namespace ks {

struct UiHooks {
    std::function<std::string(std::string_view key)> text;
    std::function<void()> click;
    std::function<bool()> isMainGameBlocked;

    static UiHooks& Shared();
    static std::string Text(std::string_view key);
    static void Click();
    static bool isMainGameBlockedNow();
};

}  // namespace ks
