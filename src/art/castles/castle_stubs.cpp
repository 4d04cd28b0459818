/*
 * Each builder returns a value-initialized CastleArt and draws nothing; a program may link only
 * one definition of each, BuildTitleCastle included.
 */
#include "art/castles/castle_builders.h"
namespace ks::art {
CastleArt BuildTitleCastle() { return {}; }
CastleArt BuildRiverCastle() { return {}; }
CastleArt BuildMountainKeep() { return {}; }
CastleArt BuildWhitePalace() { return {}; }
CastleArt BuildRoyalCitadel() { return {}; }
CastleArt BuildSeaFortress() { return {}; }
CastleArt BuildForestCastle() { return {}; }
CastleArt BuildSkyCastle() { return {}; }
}  // namespace ks::art
