#pragma once
// The language pop-up of the settings: one button per language, the current one ticked.
// A click changes the language at once; the choice reaches the settings file with the
// next save.
#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class LangSelector;

class LanguagePopUp : public PopUp, public SingleInstance<LanguagePopUp> {
  public:
    LanguagePopUp();
    ~LanguagePopUp() override;

    // Builds the pop-up's panel under parent, belonging to the screen container root.
    static LanguagePopUp& Create(Node& parent, UIContainer& root);

    LangSelector* selector = nullptr;
    Button* closeButton = nullptr;

    void GoClose();

    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
