#pragma once
// The state of one castle of one campaign.
#include "serial/sequence.h"

namespace ks {

struct ProfileCastle {
    int castleId = 0;
    bool isFullyBuildAndPlayedOnce = false;
    bool isCaptionShowed = false;
    bool isBuilt = false;
    serial::List<int> objectsBuild;  // part ids in buying order
};

}  // namespace ks
