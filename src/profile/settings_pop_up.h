#pragma once
// The settings pop-up: music, sound and ambience sliders, the tips switch, full screen and
// the game's cursor, help, language and card design; in a running level also go to map,
// restart level and main menu (or the extras in the collector's campaign). Slider moves
// reach the settings at once and the settings file with the next save.
#include <functional>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class LanguagePopUp;
class Settings;
class Slider;
class TickBox;

class SettingsPopUp : public PopUp, public SingleInstance<SettingsPopUp> {
  public:
    SettingsPopUp();
    ~SettingsPopUp() override;

    struct Options {
        // The level buttons (go to map, restart, main menu or extras) are offered.
        bool inGame = false;
    };
    static SettingsPopUp& Create(Node& parent, UIContainer& root, const Options& options);
    static SettingsPopUp& Create(Node& parent, UIContainer& root) {
        return Create(parent, root, {});
    }

    // Filled by the screens that bring these pop-ups and by the tips; unset, the buttons
    // do nothing.
    static inline std::function<void()> openHelp;
    static inline std::function<void()> openCards;
    static inline std::function<void()> onTipsSwitchedOff;

    Options options;
    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
    Slider* ambientSlider = nullptr;
    TickBox* tutorialTick = nullptr;
    Settings* desktop = nullptr;
    Button* helpButton = nullptr;
    Button* languageButton = nullptr;
    Button* cardsButton = nullptr;
    Button* goToMapButton = nullptr;
    Button* restartButton = nullptr;
    Button* mainMenuButton = nullptr;
    Button* extrasButton = nullptr;
    Button* closeButton = nullptr;

    // Shows the settings as they are now, and only the buttons that lead somewhere.
    void Refresh();

    // One switch per button that leads to something built elsewhere: the help and card
    // pop-ups once a screen fills their hook, the map once its screen is registered.
    static bool isHelpOffered();
    static bool isCardsOffered();
    static bool isGoToMapOffered();

    void SwitchTutorial();
    void GoHelp();
    void GoLanguage();
    void GoCards();
    void GoToMap();
    void GoRestartLevel();
    void GoMainMenu();
    void GoClose();

    void OnShow() override;
    void UpdateStandard() override;

  private:
    LanguagePopUp* language_ = nullptr;  // opened by the language button
};

}  // namespace ks
