#pragma once
// The price table's questions about one player's castles: which layer is being built and
// whether anything can be bought now, answered without loading a castle picture.
#include <string>

#include "castles/records/castle_price_container.h"
#include "profile/records/profile.h"

namespace ks {

class CastlePriceTable {
  public:
    CastlePriceTable(const CastlePriceContainer& container, const Profile& profile)
        : container_(container), profile_(profile) {}

    // The highest layer among the castle's parts; 0 when it has none.
    static int FindMaximumPhase(const CastlePriceCastle& castle);

    bool isCastleObjectBuild(ProfileFlow flow, const CastlePriceCastle& castle, int objectId) const;
    // Every part of that layer is built (true for a layer without parts).
    bool isCastlePhaseDone(ProfileFlow flow, const CastlePriceCastle& castle, int phase) const;
    // The first layer not yet done. Layers are built strictly in order; when all are done the
    // answer is 2 for a one-layer castle and 1 otherwise, a layer with nothing left to offer.
    int FindCastlePhase(ProfileFlow flow, const CastlePriceCastle& castle) const;
    // A part of the layer now being built is unbuilt and affordable. A castle id the table
    // does not hold answers false.
    bool isAnyCastlePartBuildable(ProfileFlow flow, int castleId) const;

    // The sum of every part's price over the table, in decimal.
    std::string GetCastlesPrices() const;

    // The table's entry for a castle: position id - 1 in the standard table, id - 6 in the
    // collector's; null when the position is outside the table.
    const CastlePriceCastle* CastleFor(ProfileFlow flow, int castleId) const;

  private:
    const CastlePriceContainer& container_;
    const Profile& profile_;
};

}  // namespace ks
