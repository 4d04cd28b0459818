#pragma once
// A coin or emerald piece lying on the board, saved among the level's cards.
#include "maingame/records/level_card.h"

namespace ks {

struct LevelRes : LevelCard {
    int type = 0;   // 0 a gold coin, 1 an emerald
    int resId = 0;  // level number * 100 + the piece's position in the level source
};

}  // namespace ks
