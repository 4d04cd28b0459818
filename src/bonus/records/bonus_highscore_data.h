#pragma once
// The best times of one bonus game or mahjong layout, fastest first, at most five.
#include <memory>

#include "bonus/records/bonus_highscore_record.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct BonusHighscoreData {
    serial::List<std::shared_ptr<BonusHighscoreRecord>> records;
};

template <>
struct serial::RecordBinding<BonusHighscoreData> {
    static constexpr std::string_view kClassName = "BonusHighscoreData";
    static constexpr auto Fields() {
        using R = BonusHighscoreData;
        return std::make_tuple(serial::Field("records", &R::records));
    }
};

}  // namespace ks
