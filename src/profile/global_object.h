#pragma once
// The run-wide global object: it outlives every screen, holds the player's settings and
// the map level data, changes screens behind the dark fade, counts play time, keeps the
// cursor and full-screen mode in step with the settings, saves on the way out, and asks
// before the application quits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/single_instance.h"
#include "engine/storage.h"
#include "map/records/map_level_data.h"
#include "profile/records/profile_enums.h"
#include "profile/records/settings_save.h"
#include "sound/sound_volumes.h"

namespace ks {

class InfoPopUp;
class SceneFader;

class GlobalObject : public Behaviour, public SingleInstance<GlobalObject> {
  public:
    static constexpr std::string_view kSettingsFile = "/settings.dat";
    static constexpr std::string_view kStandardMapData = "MapLevelsStandard";
    static constexpr std::string_view kCollectorsMapData = "CE/MapLevels";
    // The game's cursor picture's tip, in pixels.
    static constexpr Vec2 kCursorHotSpot{2, 2};

    GlobalObject();
    ~GlobalObject() override;

    // While set, SaveAll does nothing (a debug key sets it).
    static inline bool dontSaveThisTime = false;
    static inline bool showBonusGamesWindowOnMainMenu = false;
    static inline bool showBonusGamesWindowOnMap = false;
    static inline bool showMahjongWindowOnMainMenu = false;
    static inline bool showMahjongWindowOnMap = false;

    struct StartOptions {
        // The command line's --fullscreen / --windowed; unset: the saved setting decides.
        std::optional<bool> fullscreen;
    };
    // Made once at the start of the run under the engine's run-wide root; it reads the map
    // data, the settings, the languages and the texts at once. A second call returns the
    // first object.
    static GlobalObject& Create(Node& persistentRoot, const StartOptions& options);
    static GlobalObject& Create(Node& persistentRoot) { return Create(persistentRoot, {}); }

    // Ask for a screen change; ignored while a fade runs or for an unknown screen.
    void ChangeScene(const std::string& sceneName);
    // The global object exists and the dark layer is not clear.
    static bool isFading();

    // Settings.
    bool LoadSettings();
    bool SaveSettings();
    void SaveAll();
    SettingsSave ToSettingsSave() const;
    void FromSettingsSave(const SettingsSave& s);

    // A failed write of any of the game's files: the first one of the run is told to the
    // player in the confirmation pop-up (the reason and the folder) as soon as a screen can
    // show it; every one is logged, and the next save simply tries again.
    void OnWriteFailed(const Storage::WriteFailure& failure);
    bool isSaveFailureTold() const { return saveFailureTold_; }
    // The pop-up's text for a failure, in the current language.
    static std::string SaveFailureText(const Storage::WriteFailure& failure,
                                       const std::string& folder);

    // Emeralds of a level by the map data (0 for a level the data does not hold).
    int GetLevelEmeralds(ProfileFlow flow, int levelId) const;

    void SetMusicVolume(float v) { musicVolume = v; }
    void SetSoundVolume(float v) { soundVolume = v; }
    void SetAmbientVolume(float v) { ambientVolume = v; }
    // Full screen and the game's cursor follow these at once.
    void SetFullscreen(bool on);
    void SetCustomCursor(bool on);

    // The shared confirmation pop-up of the current screen.
    InfoPopUp* infoPopUp() const;

    // The debug access code, compared after trimming and upper-casing. Entering it switches
    // the debug mode on for the rest of the run.
    static bool isDebugCode(std::string_view name);
    static void SwitchOnDebugMode();

    // What the sound manager reads every frame (the fields below share the names the
    // interface would need, so it is a small view onto them).
    const SoundVolumes& volumes() const { return volumes_; }

    SceneFader* fader = nullptr;
    ImageRef cursorSprite;
    float snowWaitTime = 0;
    int snowCurr = 0;
    bool isCE = false;  // which castle set the title background picker offers

    // The settings, under their saved names.
    bool isFullscreen = false;
    bool isCustomCursor = false;
    bool isAutoPlay = true;
    bool isMahjongLight = true;
    bool isTutorial = true;
    bool isBonusSolitaireTimer = true;
    bool isMahjongTimerOn = true;
    float soundVolume = 0.5f;
    float musicVolume = 0.5f;
    float ambientVolume = 0.5f;
    float snowIntencity = 0.5f;
    float brightness = 0.5f;
    std::string langPrefix;
    // Not in the settings file: the built-in value is its only source.
    std::string debugAccessCode;

    std::vector<MapLevelData> levelData_Standard;
    std::vector<MapLevelData> levelData_Collectors;
    std::vector<int> bonusSolitairePrice;
    std::vector<int> mahjongLevelPrice;
    std::vector<int> mahjongGatesPrice;

    void Update(float dt) override;
    // Quiet but while a save failure waits for a moment to be told: the sound's fades ask
    // for their frames, and the play time counts the time a sleep took.
    bool IsQuiet() const override { return !pendingSaveFailure_; }
    void OnDestroy() override;

  private:
    struct Volumes : SoundVolumes {
        const GlobalObject* g = nullptr;
        float soundVolume() const override { return g->soundVolume; }
        float musicVolume() const override { return g->musicVolume; }
        float ambientVolume() const override { return g->ambientVolume; }
    };

    void StartRun(const StartOptions& options);
    void LoadMapData();
    void StartTexts();
    void ConnectEvents();
    void KeepFullscreenInStep();
    void ApplyCursor();
    void ShowPendingSaveFailure();

    Volumes volumes_;
    std::optional<Storage::WriteFailure> pendingSaveFailure_;
    bool saveFailureTold_ = false;
    int languageListener_ = 0;
    std::vector<int> eventTokens_;
    bool cursorShown_ = false;
    bool backendFullscreen_ = false;
};

// Holds back the platform's quit until the player has confirmed it.
struct QuitPreventer {
    static bool isQuitAllowed;
    static void RunOnStart();
    // The platform asks to quit: refuse and ask the player, unless already confirmed.
    static bool WantsToQuit();
    static void YesExit();
};

}  // namespace ks
