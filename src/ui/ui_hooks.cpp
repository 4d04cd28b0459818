/*
 * Keeps one shared set of callbacks; an unset one falls back to the key itself, to no sound, or to
 * "not blocked".
 */
#include "ui/ui_hooks.h"

namespace ks {

UiHooks& UiHooks::Shared() {
    static UiHooks hooks;
    return hooks;
}

std::string UiHooks::Text(std::string_view key) {
    auto& h = Shared();
    return h.text ? h.text(key) : std::string(key);
}

void UiHooks::Click() {
    if (auto& c = Shared().click) c();
}

bool UiHooks::isMainGameBlockedNow() {
    auto& b = Shared().isMainGameBlocked;
    return b && b();
}

}  // namespace ks
