#pragma once
// The special cards of a level. They add no fields; their class is what the game reads,
// and only x, y and rotation of the base are used.
#include "maingame/records/level_card.h"

namespace ks {

struct LevelSickleCard : LevelCard {};
struct LevelHammerCard : LevelCard {};
struct LevelKeyCard : LevelCard {};
struct LevelLockCard : LevelCard {};

}  // namespace ks
