#pragma once
// Small list helpers shared by the profile's operation files.
#include <algorithm>
#include <memory>

#include "profile/records/profile.h"

namespace ks::profile_ops {

template <class Seq, class V>
bool Contains(const Seq& list, const V& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Removes the first occurrence; false when there was none.
template <class Seq, class V>
bool RemoveFirst(Seq& list, const V& v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Find and find-or-create operations: anything but STANDARD is the collector's campaign.
inline serial::List<std::shared_ptr<ProfileLevel>>& LevelsOf(Profile& p, ProfileFlow flow) {
    return flow == ProfileFlow::STANDARD ? p.standardFlowLevels : p.collectorsFlowLevels;
}
inline const serial::List<std::shared_ptr<ProfileLevel>>& LevelsOf(const Profile& p,
                                                                   ProfileFlow flow) {
    return flow == ProfileFlow::STANDARD ? p.standardFlowLevels : p.collectorsFlowLevels;
}
inline serial::List<std::shared_ptr<ProfileCastle>>& CastlesOf(Profile& p, ProfileFlow flow) {
    return flow == ProfileFlow::STANDARD ? p.standardCastles : p.collectorsCastles;
}
inline const serial::List<std::shared_ptr<ProfileCastle>>& CastlesOf(const Profile& p,
                                                                     ProfileFlow flow) {
    return flow == ProfileFlow::STANDARD ? p.standardCastles : p.collectorsCastles;
}

}  // namespace ks::profile_ops
