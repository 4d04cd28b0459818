/*
 * Keeps one castle's bought parts and its progress flags, with a binding that lets the castle be
 * saved inside the profile's castle lists.
 */
#pragma once
// The state of one castle of one campaign.
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct ProfileCastle {
    int castleId = 0;
    // CheckNextCastle_Standard and CheckNextCastle_Collectors set this as they move on, and skip
    // castles that already have it.
    bool isFullyBuildAndPlayedOnce = false;
    bool isCaptionShowed = false;
    bool isBuilt = false;
    serial::List<int> objectsBuild;  // part ids in buying order
};

template <>
struct serial::RecordBinding<ProfileCastle> {
    static constexpr std::string_view kClassName = "ProfileCastle";
    static constexpr auto Fields() {
        using R = ProfileCastle;
        return std::make_tuple(
            serial::Field("castleId", &R::castleId),
            serial::Field("isFullyBuildAndPlayedOnce", &R::isFullyBuildAndPlayedOnce),
            serial::Field("isCaptionShowed", &R::isCaptionShowed),
            serial::Field("isBuilt", &R::isBuilt), serial::Field("objectsBuild", &R::objectsBuild));
    }
};

}  // namespace ks
