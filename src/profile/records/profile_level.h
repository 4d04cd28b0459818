#pragma once
// The player's result on one level of one campaign.
#include <memory>

#include "profile/records/profile_enums.h"
#include "profile/records/profile_res.h"
#include "serial/sequence.h"

namespace ks {

struct ProfileLevel {
    int level = 0;
    int cardsLeft = 0;
    serial::List<std::shared_ptr<ProfileRes>> resourcesLeft;
    serial::List<std::shared_ptr<ProfileRes>> emeraldsLeft;
    int cashCollected = 0;
    int stars = 0;
    bool isUnlocked = false;
    bool isPlayed = false;
    ProfileFlow flowType = ProfileFlow::STANDARD;
    ProfileGameMode mode = ProfileGameMode::NORMAL;
};

}  // namespace ks
