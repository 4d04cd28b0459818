/*
 * Loads the two castle price tables and answers whether the player can build some castle part now.
 * Start fills both containers, so it has to run before the answer means anything. The profile's
 * flow type then picks the campaign, and the question is asked for that campaign's current castle.
 */
#include "castles/castle_object_price_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "profile/profile_manager.h"
#include "serial/record_codec.h"

namespace ks {

namespace {

bool ReadTable(const Resources& resources, std::string_view name, CastlePriceContainer& out) {
    const auto bytes = resources.ReadBytes(name);
    if (!bytes) {
        Log("Castle prices missing: " + std::string(name));
        out = CastlePriceContainer{};
        return false;
    }
    std::string error;
    // Decoding goes into a local table, so a failure halfway cannot leave out partly filled; out
    // is reset instead of keeping old prices.
    CastlePriceContainer table;
    if (!serial::Decode(*bytes, table, &error)) {
        Log("Castle prices unreadable: " + std::string(name) + ": " + error);
        out = CastlePriceContainer{};
        return false;
    }
    out = std::move(table);
    return true;
}

}  // namespace

CastleObjectPriceManager::~CastleObjectPriceManager() = default;

bool CastleObjectPriceManager::Awake() {
    return ClaimInstance();
}

bool CastleObjectPriceManager::Start(const Resources& resources) {
    // Both reads run before their results are combined, so a missing standard table does not keep
    // the collector's from loading.
    const bool standard = ReadTable(resources, kStandardResource, containerStandard);
    const bool collectors = ReadTable(resources, kCollectorsResource, containerCollectors);
    return standard && collectors;
}

bool CastleObjectPriceManager::canPlayerBuildAnything() const {
    // With no current profile the answer is false.
    return ProfileManager::profile && canPlayerBuildAnything(*ProfileManager::profile);
}

bool CastleObjectPriceManager::canPlayerBuildAnything(const Profile& profile) const {
    switch (profile.flowType) {
        case ProfileFlow::COLLECTORS:
            return Collectors(profile).isAnyCastlePartBuildable(ProfileFlow::COLLECTORS,
                                                                profile.currCollectorsCastle);
        case ProfileFlow::STANDARD:
            return Standard(profile).isAnyCastlePartBuildable(ProfileFlow::STANDARD,
                                                              profile.currStandardCastle);
    }
    return false;
}

}  // namespace ks
