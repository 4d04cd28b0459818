/*
 * Turns a castle id into a picture resource and loads it, and corrects or sets castle fields in
 * the player's profile. The profile functions write to the profile they are given, so a call that
 * reads like a query can change it. Nothing here saves the profile.
 */
#include "castles/castle_campaign.h"

#include "castles/castle.h"
#include "castles/castle_picture_format.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace ks {

std::string CastleCampaign::PictureName(int castleId) {
    if (castleId <= 0) return "Castles/TitleCastle";
    if (castleId <= 5) return "Castles/Standard/Castle-" + std::to_string(castleId);
    return "Castles/Collectors/Castle-" + std::to_string(castleId);
}

bool CastleCampaign::LoadPicture(const Resources& resources, int castleId, Castle& out) {
    const std::string name = PictureName(castleId);
    const auto text = resources.ReadText(name);
    if (!text) {
        Log("Castle picture missing: " + name);
        return false;
    }
    std::string error;
    if (!ReadCastlePicture(*text, out, &error)) {
        Log("Castle picture unreadable: " + name + ": " + error);
        return false;
    }
    return true;
}

int CastleCampaign::CurrentCastle(Profile& p, ProfileFlow flow) {
    if (flow == ProfileFlow::COLLECTORS) {
        // A value of 3, say, becomes 6, the first id that PictureName looks for under Collectors.
        if (p.currCollectorsCastle <= 5) p.currCollectorsCastle = 6;
        return p.currCollectorsCastle;
    }
    if (p.currStandardCastle == 0) p.currStandardCastle = 1;
    return p.currStandardCastle;
}

// The flag is cleared first, so a request left from an earlier check drops when the conditions no
// longer hold. Only the flag of the profile's current flow is touched.
void CastleCampaign::CheckIfShowNotAllCastles(Profile& p) {
    if (p.flowType == ProfileFlow::COLLECTORS) {
        p.isNotAllCastlePopUpToBeShowedCE = false;
        if (p.currCollectorsLevel == kLastCollectorsLevel &&
            p.isLevelPlayed(ProfileFlow::COLLECTORS, kLastCollectorsLevel) &&
            !p.isAllCastlesBuilt(ProfileFlow::COLLECTORS))
            p.isNotAllCastlePopUpToBeShowedCE = true;
        return;
    }
    p.isNotAllCastlePopUpToBeShowedSE = false;
    if (p.currStandardLevel == kLastStandardLevel &&
        p.isLevelPlayed(ProfileFlow::STANDARD, kLastStandardLevel) &&
        !p.isAllCastlesBuilt(ProfileFlow::STANDARD))
        p.isNotAllCastlePopUpToBeShowedSE = true;
}

}  // namespace ks
