#pragma once
// The profile's enumerations, saved as 32-bit values under these type names.
#include <cstdint>

#include "serial/record_binding.h"

namespace ks {

enum class ProfileFlow : std::int32_t { STANDARD = 0, COLLECTORS = 1 };

enum class ProfileGameMode : std::int32_t { NORMAL = 0, TIMED = 1, RELAXED = 2, HARD = 3 };

// The screen of a campaign the player was last on.
enum class ProfileScreen : std::int32_t {
    NONE = 0,
    MAP_SCREEN = 1,
    CASTLE_SCREEN = 2,
    MAIN_GAME = 3
};

// Where a bonus solitaire or mahjong game returns to.
enum class BonusScreenOut : std::int32_t { MAIN_MENU = 0, MAP = 1 };

template <>
struct serial::EnumBinding<ProfileFlow> {
    static constexpr std::string_view kTypeName = "ProfileFlow";
};

template <>
struct serial::EnumBinding<ProfileGameMode> {
    static constexpr std::string_view kTypeName = "ProfileGameMode";
};

template <>
struct serial::EnumBinding<ProfileScreen> {
    static constexpr std::string_view kTypeName = "ProfileScreen";
};

template <>
struct serial::EnumBinding<BonusScreenOut> {
    static constexpr std::string_view kTypeName = "BonusScreenOut";
};

}  // namespace ks
