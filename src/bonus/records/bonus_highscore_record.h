#pragma once
// One best time: the text shown, the player who made it, and the time itself.
#include <optional>
#include <string>

namespace ks {

struct BonusHighscoreRecord {
    std::optional<std::string> time;  // "mm:ss" as the timer showed it
    std::optional<std::string> profileName;
    float timer = 0.0f;  // seconds; the sort key
};

}  // namespace ks
