#pragma once
// One builder per castle picture; BuildCastleArt picks among them.
#include "art/castles/castle_art.h"

namespace ks::art {

CastleArt BuildTitleCastle();
CastleArt BuildHillFort();
CastleArt BuildRiverCastle();
CastleArt BuildMountainKeep();
CastleArt BuildWhitePalace();
CastleArt BuildRoyalCitadel();
CastleArt BuildSeaFortress();
CastleArt BuildForestCastle();
CastleArt BuildSkyCastle();

}  // namespace ks::art
