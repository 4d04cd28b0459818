// The profile's castle operations.
#include "profile/records/profile.h"
#include "profile/records/profile_list_ops.h"

namespace ks {

using profile_ops::CastlesOf;
using profile_ops::Contains;

namespace {

// The last castle of each campaign: the current castle never moves past it.
constexpr int kLastStandardCastle = 5;
// Collector's castle ids run on from the standard ones, so they are 6 to 8.
constexpr int kLastCollectorsCastle = 8;  // five standard castles plus three collector's

// Yes/no queries answer only for the two campaigns; any other flow value reads "no".
const ProfileCastle* QueryCastle(const Profile& p, ProfileFlow flow, int castleId) {
    // Needed because GetCastleIfExist treats every value other than STANDARD as the collector's
    // campaign and would answer from that list.
    if (flow != ProfileFlow::STANDARD && flow != ProfileFlow::COLLECTORS) return nullptr;
    return p.GetCastleIfExist(flow, castleId);
}

}  // namespace

// Finds or creates, so it never fails, but merely asking for an unknown id adds an empty castle to
// the saved data. Use GetCastleIfExist to look without adding.
ProfileCastle& Profile::GetCastle(ProfileFlow flow, int castleId) {
    if (ProfileCastle* c = GetCastleIfExist(flow, castleId)) return *c;
    auto created = std::make_shared<ProfileCastle>();
    created->castleId = castleId;
    // The list's copy of the pointer keeps the castle alive after the local one is gone, so the
    // returned reference stays good.
    CastlesOf(*this, flow).push_back(created);
    return *created;
}

ProfileCastle* Profile::GetCastleIfExist(ProfileFlow flow, int castleId) {
    for (auto& c : CastlesOf(*this, flow))
        if (c && c->castleId == castleId) return c.get();
    return nullptr;
}

// The same search for a const profile, which the yes/no queries need.
const ProfileCastle* Profile::GetCastleIfExist(ProfileFlow flow, int castleId) const {
    for (const auto& c : CastlesOf(*this, flow))
        if (c && c->castleId == castleId) return c.get();
    return nullptr;
}

ProfileCastle& Profile::GetCurrCastle(ProfileFlow flow) {
    const int id = flow != ProfileFlow::STANDARD ? currCollectorsCastle : currStandardCastle;
    return GetCastle(flowType, id);
}

void Profile::CastleObjectBuild(ProfileFlow flow, int castleId, int objectId) {
    ProfileCastle& c = GetCastle(flow, castleId);
    // A part is recorded once however often it is reported, so the counts below are of distinct
    // parts.
    if (!Contains(c.objectsBuild, objectId)) c.objectsBuild.push_back(objectId);
}

bool Profile::isCastleObjectBuild(ProfileFlow flow, int castleId, int objectId) const {
    const ProfileCastle* c = QueryCastle(*this, flow, castleId);
    return c && Contains(c->objectsBuild, objectId);
}

void Profile::BuiltCastle(ProfileFlow flow, int castleId) {
    if (ProfileCastle* c = GetCastleIfExist(flow, castleId)) c->isBuilt = true;
}

void Profile::SetCastleCaptionShowed(ProfileFlow flow, int castleId) {
    if (ProfileCastle* c = GetCastleIfExist(flow, castleId)) c->isCaptionShowed = true;
}

void Profile::SetCastleFullyPlayedOnce(ProfileFlow flow, int castleId) {
    if (ProfileCastle* c = GetCastleIfExist(flow, castleId)) c->isFullyBuildAndPlayedOnce = true;
}

bool Profile::isCastleBuilt(ProfileFlow flow, int castleId) const {
    const ProfileCastle* c = QueryCastle(*this, flow, castleId);
    return c && c->isBuilt;
}

bool Profile::isCastleCaptionShowed(ProfileFlow flow, int castleId) const {
    const ProfileCastle* c = QueryCastle(*this, flow, castleId);
    return c && c->isCaptionShowed;
}

bool Profile::isCastlePlayedOnceFull(ProfileFlow flow, int castleId) const {
    const ProfileCastle* c = QueryCastle(*this, flow, castleId);
    return c && c->isFullyBuildAndPlayedOnce;
}

bool Profile::isCastleBuiltButCaptionNotShowed(ProfileFlow flow, int castleId) const {
    return isCastleBuilt(flow, castleId) && !isCastleCaptionShowed(flow, castleId);
}

bool Profile::isAllCastlesBuilt(ProfileFlow flow) const {
    // The range starts out empty so that an unknown flow is caught by the check below; otherwise
    // the loop would run zero times and the answer would be true.
    int first = 0, last = -1;
    if (flow == ProfileFlow::STANDARD) {
        first = 1;
        last = kLastStandardCastle;
    } else if (flow == ProfileFlow::COLLECTORS) {
        first = kLastStandardCastle + 1;
        last = kLastCollectorsCastle;
    }
    if (last < first) return false;
    for (int id = first; id <= last; ++id)
        if (!isCastleBuilt(flow, id)) return false;
    return true;
}

void Profile::CheckNextCastle_Standard() {
    // Advances only from a castle that is built and not yet marked. With castle 2 built, the first
    // call marks it and moves to 3; a second call finds 3 unbuilt and stops.
    if (!isCastleBuilt(flowType, currStandardCastle) ||
        isCastlePlayedOnceFull(flowType, currStandardCastle))
        return;
    // Must come before the id changes, or the mark would land on the next castle.
    SetCastleFullyPlayedOnce(flowType, currStandardCastle);
    // At castle 5 the id stays 5, and the mark just set makes later calls return early.
    currStandardCastle = std::min(currStandardCastle + 1, kLastStandardCastle);
}

void Profile::CheckNextCastle_Collectors() {
    if (!isCastleBuilt(flowType, currCollectorsCastle) ||
        isCastlePlayedOnceFull(flowType, currCollectorsCastle))
        return;
    SetCastleFullyPlayedOnce(flowType, currCollectorsCastle);
    // The same rule with the collector's limit: 7 moves to 8, and 8 stays 8.
    currCollectorsCastle = std::min(currCollectorsCastle + 1, kLastCollectorsCastle);
}

// Standard castles only. With 5 parts there and 4 in collector's castles this gives 5, while
// CountCastleObjectsBuild gives 9.
int Profile::CountBuildingCastleParts() const {
    int n = 0;
    for (const auto& c : standardCastles)
        if (c) n += static_cast<int>(c->objectsBuild.size());
    return n;
}

int Profile::CountCastleObjectsBuild() const {
    int n = CountBuildingCastleParts();
    for (const auto& c : collectorsCastles)
        if (c) n += static_cast<int>(c->objectsBuild.size());
    return n;
}

bool Profile::isCEUnlocked() const {
    // Both conditions must hold, and both name the standard campaign outright, so the answer does
    // not depend on flowType. The 5 is the last standard castle.
    return isCastleBuilt(ProfileFlow::STANDARD, 5) && isLevelPlayed(ProfileFlow::STANDARD, 200);
}

}  // namespace ks
