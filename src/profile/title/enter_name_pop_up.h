#pragma once
// The name pop-up of the title screen, for a new player's name or a new name for the
// current player. OK is refused for an empty name and for another player's name (letter
// case does not count); the very first player cannot cancel. The debug access code typed
// as a name switches the debug mode on instead.
#include <functional>
#include <string>

#include "engine/single_instance.h"
#include "profile/title/title_pop_ups.h"

namespace ks {

class Button;
class InputField;
class Profile;
class ProfileManager;

class EnterNamePopUp : public TitlePopUp, public SingleInstance<EnterNamePopUp> {
  public:
    EnterNamePopUp();
    ~EnterNamePopUp() override;

    static EnterNamePopUp& Create(Node& parent, UIContainer& root);

    // Whether a typed name may be confirmed: not empty (blanks alone count as empty), and
    // not another player's name, upper-cased (the edited player's own name is allowed).
    struct Verdict {
        bool isOkAvailable = false;
        bool isCancelAvailable = true;
        bool isExisting = false;  // the exists note shows
    };
    static Verdict Judge(const ProfileManager& players, const std::string& text,
                         const Profile* edited);

    bool isOn = false;
    InputField* inputField = nullptr;
    Profile* profileEdited = nullptr;
    std::function<void(const std::string&)> callbackOK;
    std::function<void()> callbackCancel;
    Node* existInfo = nullptr;
    Node* titleNew = nullptr;
    Node* titleEdit = nullptr;
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    bool isOkAvailable = false;
    bool isCancelAvailable = true;

    // Opens for a new name.
    void Set_NEW(std::function<void(const std::string&)> onOk, std::function<void()> onCancel);
    // Opens to rename `profile`, the field filled with its name.
    void Set_EDIT(Profile& profile, std::function<void(const std::string&)> onOk,
                  std::function<void()> onCancel);
    // Checks the text after every change.
    void OnTextChanged(const std::string& text);
    void ClickOK();
    void ClickCancel();

    void OnShow() override;
    void OnHide() override;
    void OnUnlocked() override { ApplyButtons(); }
    void UpdateStandard() override;

  private:
    void ApplyButtons();
};

}  // namespace ks
