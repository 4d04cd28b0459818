/*
 * Asks for a player name and hands the confirmed text to a callback, so the caller decides what to
 * do with it. Set_NEW or Set_EDIT must come first: they store the callbacks and the profile being
 * edited, pick the heading and show the pop-up. Opening it and changing the text both lead to
 * OnTextChanged, where Judge turns the text and the existing profiles into two flags. Those flags
 * drive the look of the buttons and are tested again by the click handlers, so the keyboard paths
 * obey them too.
 */
#include "profile/title/enter_name_pop_up.h"

#include "art/ui/settings_art.h"
#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "texts/lang_localize.h"
#include "texts/text_tag.h"
#include "ui/button.h"
#include "ui/input_field.h"
#include "ui/ui_hooks.h"

namespace ks {

EnterNamePopUp::EnterNamePopUp() : SingleInstance(this) {}
EnterNamePopUp::~EnterNamePopUp() = default;

namespace {
constexpr Vec2 kSize{9.4f, 5.4f};

// Both headings are built at the same place, so just one may be active at a time; Set_NEW and
// Set_EDIT see to that. The centre lies at 5.4 / 2 - 0.1 = 2.6, so the 1.3 high ribbon straddles
// the panel's top edge at 2.7.
Node& Heading(Node& parent, const char* name, const char* key) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = {0, kSize.y / 2 - 0.1f, -0.003f};
    n.AddSprite(Image::FromSvg("settings-ribbon", art::HeadingRibbonSvg(620, 130)), {6.2f, 1.3f});
    Node& t = n.AddChild("title");
    t.transform.localPosition = {0, 0.16f, -0.001f};
    Text& tt = t.AddText(UiHooks::Text(key), 0.44f, Font::SERIF_BOLD);
    tt.color = Color::Hex(0xfff4d8);
    tt.outline = 0.07f;
    tt.outlineColor = Color::Hex(0x4a140d);
    tt.fitWidth = 5.4f;
    t.Add<LangLocalize>(key);
    return n;
}
}  // namespace

EnterNamePopUp& EnterNamePopUp::Create(Node& parent, UIContainer& rootContainer) {
    Node& n = parent.AddChild("EnterNamePopUp");
    n.AddSprite(Image::FromSvg("name-panel", art::PanelSvg(kSize.x * 100, kSize.y * 100)), kSize);
    n.AddCollider(kSize);
    EnterNamePopUp& p = n.Add<EnterNamePopUp>();
    p.root = &rootContainer;
    // A little below the middle, so its heading stays clear of the players pop-up's.
    p.centerAnchor = {0, -0.5f, 0};
    p.titleNew = &Heading(n, "titleNew", "EnterNameNew");
    p.titleEdit = &Heading(n, "titleEdit", "EnterNameEdit");

    p.inputField = &InputField::Create(n, "inputField", {6.6f, 0.95f}, 0.48f);
    p.inputField->node().transform.localPosition = {0, 0.45f, -0.002f};
    p.inputField->onValueChanged = [&p](const std::string& t) { p.OnTextChanged(t); };
    // Submitting from the field bypasses the OK button, so the flag is checked here as well as in
    // ClickOK.
    p.inputField->onSubmit = [&p] {
        if (p.isOkAvailable) p.ClickOK();
    };

    Node& exists = n.AddChild("existInfo");
    exists.transform.localPosition = {0, -0.45f, -0.002f};
    Text& et = exists.AddText(UiHooks::Text("NameExists"), 0.32f, Font::SANS_BOLD);
    et.color = Color::Hex(0xb0281a);
    et.wrapWidth = kSize.x - 1.4f;
    exists.Add<LangLocalize>("NameExists");
    exists.SetActive(false);
    p.existInfo = &exists;

    const Vec2 bsize{2.9f, 0.95f};
    p.okButton = &Button::Create(n, "ok", UiHooks::Text("OK"), bsize, ButtonLook::PRIMARY,
                                 [&p] { p.ClickOK(); });
    p.okButton->node().transform.localPosition = {-1.75f, -1.6f, -0.002f};
    p.okButton->label()->Add<LangLocalize>("OK");
    p.cancelButton = &Button::Create(n, "cancel", UiHooks::Text("Cancel"), bsize,
                                     ButtonLook::DANGER, [&p] { p.ClickCancel(); });
    p.cancelButton->node().transform.localPosition = {1.75f, -1.6f, -0.002f};
    p.cancelButton->label()->Add<LangLocalize>("Cancel");
    p.StartPopUp();
    return p;
}

// Works from its arguments alone and changes nothing. With one other player stored, "   " gives OK
// off and Cancel on, while that player's own name also turns isExisting on.
EnterNamePopUp::Verdict EnterNamePopUp::Judge(const ProfileManager& players,
                                              const std::string& text, const Profile* edited) {
    Verdict v;
    const bool isEmpty = TrimWhitespace(text).empty();
    // With no profiles there is nothing to go back to, so Cancel is off, and no name to clash
    // with, so isExisting stays false.
    if (players.profiles.empty()) {
        v.isCancelAvailable = false;
        v.isOkAvailable = !isEmpty;
        return v;
    }
    v.isExisting = players.NameExist(text, edited);
    v.isOkAvailable = !isEmpty && !v.isExisting;
    return v;
}

void EnterNamePopUp::Set_NEW(std::function<void(const std::string&)> onOk,
                             std::function<void()> onCancel) {
    // No profile is exempt from the duplicate check for a new player. This must be set before the
    // text is judged, or a profile from an earlier rename would still be let through.
    profileEdited = nullptr;
    callbackOK = std::move(onOk);
    callbackCancel = std::move(onCancel);
    titleNew->SetActive(true);
    titleEdit->SetActive(false);
    existInfo->SetActive(false);
    inputField->SetText("");
    Show();
}

void EnterNamePopUp::Set_EDIT(Profile& profile, std::function<void(const std::string&)> onOk,
                              std::function<void()> onCancel) {
    // The address is kept, not a copy, so the profile must stay alive while the text can still be
    // judged. It lets the player confirm the unchanged name.
    profileEdited = &profile;
    callbackOK = std::move(onOk);
    callbackCancel = std::move(onCancel);
    titleNew->SetActive(false);
    titleEdit->SetActive(true);
    existInfo->SetActive(false);
    Show();
    inputField->SetText(profile.profileName.value_or(""));
}

void EnterNamePopUp::OnShow() {
    isOn = true;
    inputField->Focus();
    // Judging at once replaces flags left from the previous use; an empty field therefore starts
    // with OK off.
    OnTextChanged(inputField->text());
}

void EnterNamePopUp::OnHide() {
    isOn = false;
    inputField->Blur();
}

void EnterNamePopUp::OnTextChanged(const std::string& text) {
    if (!ProfileManager::instance) return;
    const Verdict v = Judge(*ProfileManager::instance, text, profileEdited);
    isOkAvailable = v.isOkAvailable;
    isCancelAvailable = v.isCancelAvailable;
    existInfo->SetActive(v.isExisting);
    ApplyButtons();
}

// Also called through OnUnlocked, where it puts the stored flags back on the buttons without
// judging the text again.
void EnterNamePopUp::ApplyButtons() {
    if (!okButton || !cancelButton) return;
    okButton->interactable = isOkAvailable;
    cancelButton->interactable = isCancelAvailable;
    for (Button* b : {okButton, cancelButton})
        if (Node* l = b->label()) l->text()->alpha = b->interactable ? 1.f : 0.45f;
}

void EnterNamePopUp::ClickOK() {
    if (!isWorking() || !isOkAvailable) return;
    UiHooks::Click();
    // A copy is taken so that hiding the pop-up cannot affect the text passed to the callback.
    const std::string typed = inputField->text();
    if (GlobalObject::isDebugCode(typed)) {
        // The access code is never a name: the debug mode comes on and the title reloads.
        GlobalObject::SwitchOnDebugMode();
        if (GlobalObject* g = GlobalObject::instance) g->ChangeScene("TitleScreen");
        return;
    }
    // Hiding starts before the callback runs, so whatever the callback refreshes finds this pop-up
    // already on its way out.
    StartHide();
    if (callbackOK) callbackOK(typed);
}

void EnterNamePopUp::ClickCancel() {
    // Escape and the button both end here; for the first player neither closes the pop-up.
    if (!isWorking() || !isCancelAvailable) return;
    UiHooks::Click();
    StartHide();
    if (callbackCancel) callbackCancel();
}

void EnterNamePopUp::UpdateStandard() {
    if (!isThisCurrentPopUp()) return;
    if (Engine::Get().input.isKeyReleased(Key::ESCAPE) && isCancelAvailable) ClickCancel();
}

}  // namespace ks
