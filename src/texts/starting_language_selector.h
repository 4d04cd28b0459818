#pragma once
// The chooser shown over the first screen at the very first start: the screen's own objects
// step aside, the player picks a language (the screen's texts follow at once) and confirms.
// The choice is saved straight away, so it survives even a run that ends before any save.
// It is a pop-up of the screen it covers: it appears at once (no slide), the screen below is
// locked and dimmed while it is open, and Escape, which would ask to quit, does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class LangSelector;

class StartingLanguageSelector : public PopUp, public SingleInstance<StartingLanguageSelector> {
  public:
    StartingLanguageSelector();
    ~StartingLanguageSelector() override;

    // Opacity falls by this much per second after the confirmation.
    static constexpr float kFadeSpeed = 3;

    // Builds the chooser under parent, as a pop-up of the nearest screen container above it;
    // hidden until Show.
    static StartingLanguageSelector& Create(Node& parent);

    // Whether a run starting with this saved prefix should ask: no usable saved choice and
    // more than one language to choose from.
    static bool ShouldShowAtStart(const std::string& savedPrefix);

    std::vector<NodeRef> objectsToDisable;
    LangSelector* selector = nullptr;
    Button* confirmButton = nullptr;
    // Stores the prefix as the settings' `langPrefix` and writes the settings file at once.
    std::function<void(const std::string& prefix)> onConfirm;

    bool isShown() const { return shown_; }
    bool isFading() const { return fading_; }

    void Show() override;
    void Confirm();

    void Update(float dt) override;

  private:
    bool shown_ = false;
    bool fading_ = false;
    float alpha_ = 1;
};

}  // namespace ks
