#pragma once
// The confirmation pop-up: a text, an OK and optionally a Cancel button, an action for each.
// Escape answers Cancel when there is a Cancel button, else OK, while it is on top and working.
#include <functional>
#include <string>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;

class InfoPopUp : public PopUp, public SingleInstance<InfoPopUp> {
  public:
    InfoPopUp();
    ~InfoPopUp() override;

    // Builds the pop-up's panel under parent, belonging to the screen container root.
    static InfoPopUp& Create(Node& parent, UIContainer& root);
    // Where another pop-up of the screen goes so it stands among the screen's pop-ups:
    // beside the confirmation pop-up, which every screen has; else under the screen itself.
    static Node& PopUpParent(UIContainer& screen);

    Button* buttonOK = nullptr;
    Button* buttonCancel = nullptr;
    Button* buttonOKCenter = nullptr;
    Button* buttonCancelCenter = nullptr;
    Node* text = nullptr;
    std::function<void()> callbackOK, callbackCancel;
    bool isOkButton = true, isCancelButton = false;

    // `textKey` is looked up in the text table.
    void SetData(const std::string& textKey, bool isButtonOK, bool isButtonCancel,
                 std::function<void()> onOk, std::function<void()> onCancel);
    // After SetData: shows `message` as it is (already in the player's language) instead of
    // the text of the key; a long message takes a smaller size, so it stays inside the panel
    // above the buttons.
    void SetMessage(const std::string& message);
    void ClickOK();
    void ClickCancel();

    void UpdateStandard() override;
};

}  // namespace ks
