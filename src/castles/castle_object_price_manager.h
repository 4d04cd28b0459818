#pragma once
// Holds both campaigns' castle price tables for the whole run, so any screen can ask
// whether the player can build something without loading a castle picture.
#include <string_view>

#include "castles/castle_price_table.h"
#include "castles/records/castle_price_container.h"
#include "engine/single_instance.h"
#include "profile/records/profile.h"

namespace ks {

class Resources;

class CastleObjectPriceManager : public SingleInstance<CastleObjectPriceManager> {
  public:
    static constexpr std::string_view kStandardResource = "CastlePrices_Standard";
    static constexpr std::string_view kCollectorsResource = "CastlePrices_Collectors";

    // The run's manager while one exists.

    CastlePriceContainer containerStandard;
    CastlePriceContainer containerCollectors;

    CastleObjectPriceManager() : SingleInstance(this, kClaimLater) {}
    ~CastleObjectPriceManager();
    CastleObjectPriceManager(const CastleObjectPriceManager&) = delete;
    CastleObjectPriceManager& operator=(const CastleObjectPriceManager&) = delete;

    // Becomes the run's instance. A second copy gets false and is to be dropped by its owner.
    bool Awake();
    // Reads both tables. A table that is missing or unreadable stays empty (and so offers
    // nothing) with a line in the log; returns whether both were read.
    bool Start(const Resources& resources);

    // For the current player (ProfileManager.profile; none: false) and their campaign: can a
    // part of its current castle be bought now?
    bool canPlayerBuildAnything() const;
    bool canPlayerBuildAnything(const Profile& profile) const;

    CastlePriceTable Standard(const Profile& profile) const { return {containerStandard, profile}; }
    CastlePriceTable Collectors(const Profile& profile) const {
        return {containerCollectors, profile};
    }
};

}  // namespace ks
