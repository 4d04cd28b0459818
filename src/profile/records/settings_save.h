#pragma once
// The record of the settings file; it exists only to be read and written.
#include <optional>
#include <string>

namespace ks {

struct SettingsSave {
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    float ambientVolume = 0.5f;
    float snowIntencity = 0.5f;
    float brightness = 0.5f;
    bool isFullscreen = false;
    bool isCustomCursor = false;
    bool isAutoPlay = true;
    bool isMahjongLight = true;
    bool isTutorial = true;
    bool isBonusSolitaireTimerOn = true;
    bool isMahjongTimerOn = true;
    std::optional<std::string> langPrefix = std::string();  // empty: no language chosen yet
};

}  // namespace ks
