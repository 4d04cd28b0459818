#pragma once
// One best time: the text shown, the player who made it, and the time itself.
#include <optional>
#include <string>

#include "serial/record_binding.h"

namespace ks {

struct BonusHighscoreRecord {
    std::optional<std::string> time;  // "mm:ss" as the timer showed it
    std::optional<std::string> profileName;
    float timer = 0.0f;  // seconds; the sort key
};

template <>
struct serial::RecordBinding<BonusHighscoreRecord> {
    static constexpr std::string_view kClassName = "BonusHighscoreRecord";
    static constexpr auto Fields() {
        using R = BonusHighscoreRecord;
        return std::make_tuple(serial::Field("time", &R::time),
                               serial::Field("profileName", &R::profileName),
                               serial::Field("timer", &R::timer));
    }
};

}  // namespace ks
