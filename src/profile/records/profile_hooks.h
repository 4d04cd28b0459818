#pragma once
// What the profile's operations need from the running game, set once at start by the
// services above this layer (the global object, the main game, the awards). The records
// stay free of the engine, so tools and tests use the operations with no hooks set; an
// unset hook means "nothing running": no map data, no main game, no award checks.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "profile/records/profile_enums.h"

namespace ks {

class Profile;
struct Level;

struct ProfileHooks {
    // A diagnostic line for the platform log.
    std::function<void(std::string_view)> log;
    // Emeralds of a level by the map level data.
    std::function<int(ProfileFlow flow, int levelId)> levelEmeralds;
    // The running main game writes its table back into the saved level.
    std::function<void(Level&)> rebuildLevel;
    // The ranks held in the running main game's wild-card row; none outside a main game.
    std::function<std::optional<std::vector<int>>()> heldWildCards;
    // Award checks after gold was added, and after a completed minute of play.
    std::function<void(Profile&)> onCashAdded;
    std::function<void(Profile&)> onPlayMinute;
    // A new game switches the tutorial tips on again.
    std::function<void()> onNewGame;
    // The current player's profile, or none.
    std::function<Profile*()> currentProfile;

    static ProfileHooks& Shared() {
        static ProfileHooks hooks;
        return hooks;
    }
};

}  // namespace ks
