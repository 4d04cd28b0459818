#pragma once
// The castles' part in the campaign's flow, shared by the castle screen and the level
// summary: the castle pictures by id, and the end-of-campaign check.
#include <string>

#include "profile/records/profile.h"

namespace ks {

class Castle;
class Resources;

struct CastleCampaign {
    static constexpr int kLastStandardLevel = 200;
    static constexpr int kLastCollectorsLevel = 320;

    // The packaged picture of a castle: 0 the title's castle, 1-5 the standard castles,
    // 6 and up the collector's.
    static std::string PictureName(int castleId);
    // Reads and initialises a castle picture; false (with a log line) when it is missing or
    // unreadable.
    static bool LoadPicture(const Resources& resources, int castleId, Castle& out);

    // The campaign's castle the castle screen shows, made valid on the way: the standard
    // campaign's castle 0 becomes 1, a collector's castle of 5 or below becomes 6.
    static int CurrentCastle(Profile& p, ProfileFlow flow);

    // The end-of-campaign check: on the campaign's last level, won, with castles still
    // unbuilt, the map is to show the not-all-castles message once.
    static void CheckIfShowNotAllCastles(Profile& p);
};

}  // namespace ks
