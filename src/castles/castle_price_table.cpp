/*
 * Answers whether a player can buy a castle part, from the price records and the profile alone.
 * isAnyCastlePartBuildable finds the castle's record by id, works out the layer being built, and
 * looks there for an unbuilt part within the player's emeralds. The table stores references, so
 * the container and the profile must outlive it. Null parts are skipped.
 */
#include "castles/castle_price_table.h"

#include <algorithm>

#include "engine/log.h"

namespace ks {

int CastlePriceTable::FindMaximumPhase(const CastlePriceCastle& castle) {
    int highest = 0;
    for (const auto& part : castle.castleObjects)
        if (part) highest = std::max(highest, part->layer);
    return highest;
}

bool CastlePriceTable::isCastleObjectBuild(ProfileFlow flow, const CastlePriceCastle& castle,
                                           int objectId) const {
    return profile_.isCastleObjectBuild(flow, castle.castleId, objectId);
}

bool CastlePriceTable::isCastlePhaseDone(ProfileFlow flow, const CastlePriceCastle& castle,
                                         int phase) const {
    for (const auto& part : castle.castleObjects)
        if (part && part->layer == phase && !isCastleObjectBuild(flow, castle, part->objectId))
            return false;
    return true;
}

int CastlePriceTable::FindCastlePhase(ProfileFlow flow, const CastlePriceCastle& castle) const {
    const int highest = FindMaximumPhase(castle);
    // Without a part on a positive layer, 1 is returned and the profile is not asked.
    if (highest <= 0) return 1;
    for (int phase = 1; phase <= highest; ++phase)
        if (!isCastlePhaseDone(flow, castle, phase)) return phase;
    return highest == 1 ? 2 : 1;
}

bool CastlePriceTable::isAnyCastlePartBuildable(ProfileFlow flow, int castleId) const {
    const CastlePriceCastle* castle = CastleFor(flow, castleId);
    if (!castle) return false;
    const int phase = FindCastlePhase(flow, *castle);
    Log("Highest phase: " + std::to_string(phase));
    const int emeralds = profile_.CountEmeralds();
    for (const auto& part : castle->castleObjects) {
        // Parts of later layers do not count even when affordable, since layers are built in
        // order.
        if (!part || part->layer != phase) continue;
        if (isCastleObjectBuild(flow, *castle, part->objectId)) continue;
        if (part->price <= emeralds) return true;
    }
    return false;
}

std::string CastlePriceTable::GetCastlesPrices() const {
    long long sum = 0;
    for (const auto& castle : container_.castles) {
        if (!castle) continue;
        for (const auto& part : castle->castleObjects)
            if (part) sum += part->price;
    }
    return std::to_string(sum);
}

const CastlePriceCastle* CastlePriceTable::CastleFor(ProfileFlow flow, int castleId) const {
    // The long long literals widen the subtraction, so an extreme id cannot overflow. In the
    // collector's table id 6 gives index 0 and id 5 gives -1, which is answered with null.
    const long long index = flow == ProfileFlow::STANDARD ? castleId - 1LL : castleId - 6LL;
    if (index < 0 || index >= static_cast<long long>(container_.castles.size())) return nullptr;
    return container_.castles[static_cast<size_t>(index)].get();
}

}  // namespace ks
