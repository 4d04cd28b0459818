/*
 * Holds the settings as plain values together with the defaults a new record starts from, and
 * names each member for the codec. A setting added here needs a member with a default and an entry
 * in Fields().
 */
#pragma once
// The record of the settings file; it exists only to be read and written.
#include <optional>
#include <string>

#include "serial/record_binding.h"

namespace ks {

// With no file read, the sliders stand in the middle, the game runs in a window with the system's
// cursor, and the remaining switches are on.
struct SettingsSave {
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    float ambientVolume = 0.5f;
    // The saved name has this same spelling, so both have to stay as they are for existing files
    // to match.
    float snowIntencity = 0.5f;
    float brightness = 0.5f;
    bool isFullscreen = false;
    bool isCustomCursor = false;
    bool isAutoPlay = true;
    bool isMahjongLight = true;
    bool isTutorial = true;
    bool isBonusSolitaireTimerOn = true;
    bool isMahjongTimerOn = true;
    // The optional may also hold no value, which is not the same as the empty default, so test it
    // before reading.
    std::optional<std::string> langPrefix = std::string();  // empty: no language chosen yet
};

template <>
struct serial::RecordBinding<SettingsSave> {
    static constexpr std::string_view kClassName = "SettingsSave";
    static constexpr auto Fields() {
        using R = SettingsSave;
        return std::make_tuple(
            serial::Field("musicVolume", &R::musicVolume),
            serial::Field("soundVolume", &R::soundVolume),
            serial::Field("ambientVolume", &R::ambientVolume),
            serial::Field("snowIntencity", &R::snowIntencity),
            serial::Field("brightness", &R::brightness),
            serial::Field("isFullscreen", &R::isFullscreen),
            serial::Field("isCustomCursor", &R::isCustomCursor),
            serial::Field("isAutoPlay", &R::isAutoPlay),
            serial::Field("isMahjongLight", &R::isMahjongLight),
            serial::Field("isTutorial", &R::isTutorial),
            serial::Field("isBonusSolitaireTimerOn", &R::isBonusSolitaireTimerOn),
            serial::Field("isMahjongTimerOn", &R::isMahjongTimerOn),
            serial::Field("langPrefix", &R::langPrefix));
    }
};

}  // namespace ks
