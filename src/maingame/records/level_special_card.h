#pragma once
// The special cards of a level. They add no fields; their class is what the game reads,
// and only x, y and rotation of the base are used.
#include "maingame/records/level_card.h"
#include "serial/record_binding.h"

namespace ks {

struct LevelSickleCard : LevelCard {};
struct LevelHammerCard : LevelCard {};
struct LevelKeyCard : LevelCard {};
struct LevelLockCard : LevelCard {};

template <>
struct serial::RecordBinding<LevelSickleCard> {
    static constexpr std::string_view kClassName = "LevelSickleCard";
    static constexpr auto Fields() { return serial::RecordBinding<LevelCard>::Fields(); }
};

template <>
struct serial::RecordBinding<LevelHammerCard> {
    static constexpr std::string_view kClassName = "LevelHammerCard";
    static constexpr auto Fields() { return serial::RecordBinding<LevelCard>::Fields(); }
};

template <>
struct serial::RecordBinding<LevelKeyCard> {
    static constexpr std::string_view kClassName = "LevelKeyCard";
    static constexpr auto Fields() { return serial::RecordBinding<LevelCard>::Fields(); }
};

template <>
struct serial::RecordBinding<LevelLockCard> {
    static constexpr std::string_view kClassName = "LevelLockCard";
    static constexpr auto Fields() { return serial::RecordBinding<LevelCard>::Fields(); }
};

}  // namespace ks
