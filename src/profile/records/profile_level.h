/*
 * Keeps what is known of one level as plain counts, flags and two lists of shared entries, and
 * ties each member to the name it has in the saved record. Levels are found by their number within
 * a campaign's list, not by their place in it.
 */
#pragma once
// The player's result on one level of one campaign.
#include <memory>

#include "profile/records/profile_enums.h"
#include "profile/records/profile_res.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct ProfileLevel {
    int level = 0;
    int cardsLeft = 0;
    serial::List<std::shared_ptr<ProfileRes>> resourcesLeft;
    // After a win these are the same objects as the type 1 entries of resourcesLeft, not copies.
    serial::List<std::shared_ptr<ProfileRes>> emeraldsLeft;
    int cashCollected = 0;
    int stars = 0;
    bool isUnlocked = false;
    bool isPlayed = false;
    ProfileFlow flowType = ProfileFlow::STANDARD;
    ProfileGameMode mode = ProfileGameMode::NORMAL;
};

template <>
struct serial::RecordBinding<ProfileLevel> {
    static constexpr std::string_view kClassName = "ProfileLevel";
    static constexpr auto Fields() {
        using R = ProfileLevel;
        // The codec sees just the members listed here, so a new member needs its own entry.
        return std::make_tuple(
            serial::Field("level", &R::level), serial::Field("cardsLeft", &R::cardsLeft),
            serial::Field("resourcesLeft", &R::resourcesLeft),
            serial::Field("emeraldsLeft", &R::emeraldsLeft),
            serial::Field("cashCollected", &R::cashCollected), serial::Field("stars", &R::stars),
            serial::Field("isUnlocked", &R::isUnlocked), serial::Field("isPlayed", &R::isPlayed),
            serial::Field("flowType", &R::flowType), serial::Field("mode", &R::mode));
    }
};

}  // namespace ks
