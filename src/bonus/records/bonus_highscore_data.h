#pragma once
// The best times of one bonus game or mahjong layout, fastest first, at most five.
#include <memory>

#include "bonus/records/bonus_highscore_record.h"
#include "serial/sequence.h"

namespace ks {

struct BonusHighscoreData {
    serial::List<std::shared_ptr<BonusHighscoreRecord>> records;
};

}  // namespace ks
